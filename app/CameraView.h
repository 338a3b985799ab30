#ifndef QUILLMARK_APP_CAMERAVIEW_H
#define QUILLMARK_APP_CAMERAVIEW_H

#include <glm/glm.hpp>

// True when lookAt(eye, center, up) gives a view in single precision: the
// step from eye to center and up each have a squared length that is a
// normal float (so eye and center differ and up is not zero, and neither
// is too small, too large or not a number), up is at least 1e-3 radians off
// the view line, and every entry of the view matrix is finite.
bool usableView(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& up);

// True when every entry of a camera-to-world pose is finite and its view
// before any framing is usable: from the origin along the camera's +z axis,
// up its -y axis. Framing moves and scales that view but does not turn it.
bool usablePose(const glm::mat4& pose);

// The viewer's projection: a perspective of fovy degrees vertically at the
// width / height aspect, near plane 0.1, far plane 200.
glm::mat4 perspectiveProjection(float fovy, float aspect);

// True when fovy (degrees) lies in (0, 180) and its perspectiveProjection at
// aspect has every entry finite in single precision: a field of view too
// narrow overflows the diagonal.
bool usableFieldOfView(float fovy, float aspect);

#endif
