#include "app/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// Below this sine of the angle between up and the view line, the side axis
// of the view would come from rounding rather than from up.
static const float smallestUpSine = 1e-3f;

// normalize gives a unit vector only when the squared length is a normal
// float: not zero, not below the normal range, not overflowed, a number.
static bool normalizable(const glm::vec3& v) { return std::isnormal(glm::dot(v, v)); }

static bool isFinite(const glm::mat4& matrix) {
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      if (!std::isfinite(matrix[column][row])) return false;
  return true;
}

bool usableView(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& up) {
  const glm::vec3 step = center - eye;
  if (!normalizable(step) || !normalizable(up)) return false;
  const float upSine = glm::length(glm::cross(glm::normalize(step), glm::normalize(up)));
  if (!(upSine >= smallestUpSine)) return false;
  return isFinite(glm::lookAt(eye, center, up));
}

glm::mat4 perspectiveProjection(float fovy, float aspect) {
  return glm::perspective(glm::radians(fovy), aspect, 0.1f, 200.0f);
}

bool usableFieldOfView(float fovy, float aspect) {
  if (!(fovy > 0.0f && fovy < 180.0f)) return false;
  return isFinite(perspectiveProjection(fovy, aspect));
}

bool usablePose(const glm::mat4& pose) {
  const glm::vec3 direction(pose * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  const glm::vec3 up(pose * glm::vec4(0.0f, -1.0f, 0.0f, 0.0f));
  return isFinite(pose) && usableView(glm::vec3(0.0f), direction, up);
}
