#ifndef QUILLMARK_APP_FRAMING_H
#define QUILLMARK_APP_FRAMING_H

#include <glm/glm.hpp>

// Centres currentModel's box on the origin and scales its z extent to 5
// (modelVBO's model matrix), places the default or the file camera, builds
// the projection, saves both matrices, prints its report and asks the window
// for windowWidth x windowHeight. A file camera that gives no usable view
// (app/CameraView.h) of the framed model is reported on standard error and
// replaced by the default camera, with cameraFileLoaded cleared.
void fitModelToView();

// The viewer's perspective: fovy degrees vertically, the given aspect,
// near plane 0.1 and far plane 200.
glm::mat4 viewerProjection(float aspect);

#endif
