#include "app/Framing.h"

#include "app/CameraView.h"
#include "app/ViewerState.h"
#include "gpu/WindowSize.h"
#include "gpu/VBOObject.h"
#include "mesh/ConsoleLog.h"
#include "mesh/Model.h"

#include <GL/freeglut.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

// A scale that a float holds at full precision: finite, normal and positive.
static bool usableScale(double scale) {
  const float rounded = static_cast<float>(scale);
  return std::isnormal(rounded) && rounded > 0.0f;
}

// 5 / (2 * halfZ) in double precision. Without a positive z extent that a
// float scale can follow, the largest extent of the box is scaled to 5
// instead, and a box without extent keeps 1.
static float scaleToFive(float halfZ, const Model& model) {
  const double byZ = 5.0 / (2.0 * halfZ);
  if (halfZ > 0.0f && usableScale(byZ)) return static_cast<float>(byZ);
  const double largest = std::max({model.xMax - model.xMin, model.yMax - model.yMin,
                                   model.zMax - model.zMin});
  const double byLargest = 5.0 / largest;
  if (largest > 0.0 && usableScale(byLargest)) return static_cast<float>(byLargest);
  return 1.0f;
}

static void printFraming(const Model& m, float transX, float transY, float transZ,
                         float transZcor, float scalingFactor) {
  std::cout << "min/maxX=(" << m.xMin << "|" << m.xMax << "),\nmin/maxY=(" << m.yMin << "|"
            << m.yMax << "),\nmin/maxZ=(" << m.zMin << "|" << m.zMax << ")" << std::endl;
  std::cout << "transX=" << transX << ",\ntransY=" << transY << ",\ntransZ=" << transZ
            << ",\ntransZcor=" << transZcor << std::endl;
  std::cout << "scalingFactor=" << scalingFactor << std::endl;
  std::cout << "\tdone..." << std::endl << std::endl;
}

// lookAt for the pose read from a camera settings file, carried by framing,
// into view; false, view untouched, when that gives no usable view.
static bool fileCamera(const glm::mat4& framing, glm::mat4& view) {
  const glm::mat4 placed = framing * cameraPose;
  const glm::vec3 eye(placed * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  const glm::vec3 center(placed * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  const glm::vec3 up(cameraPose * glm::vec4(0.0f, -1.0f, 0.0f, 0.0f));
  if (!usableView(eye, center, up)) return false;
  view = glm::lookAt(eye, center, up);
  return true;
}

// lookAt from defaultEye to the origin, up perpendicular to the x axis.
static glm::mat4 defaultCamera() {
  const glm::vec3 eye = defaultEye;
  const glm::vec3 center(0.0f, 0.0f, 0.0f);
  const glm::vec3 toCenter = center - eye;
  const glm::vec3 n = toCenter * (1.0f / std::sqrt(glm::dot(toCenter, toCenter)));
  const glm::vec3 up = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), n);
  return glm::lookAt(eye, center, up);
}

glm::mat4 viewerProjection(float aspect) {
  return perspectiveProjection(fovy, aspect);
}

void fitModelToView() {
  printBanner(std::cout, "--- Model recalage and scaling to origin");
  const Model& model = *currentModel;
  const float transX = static_cast<float>(model.xMin + model.xMax) / 2.0f;
  const float transY = static_cast<float>(model.yMin + model.yMax) / 2.0f;
  const float transZ = static_cast<float>(model.zMin + model.zMax) / 2.0f;
  const float transZcor = static_cast<float>(model.zMax - model.zMin) / 2.0f;
  const glm::mat4 T = glm::translate(glm::mat4(1.0f), glm::vec3(-transX, -transY, -transZ));
  const float scalingFactor = scaleToFive(transZcor, model);
  const glm::mat4 S = glm::scale(glm::mat4(1.0f), glm::vec3(scalingFactor));
  printFraming(model, transX, transY, transZ, transZcor, scalingFactor);

  if (cameraFileLoaded && !fileCamera(S * T, cameraMatrix)) {
    std::cerr << "Error: the camera of the settings file gives no usable view of this model in single "
                 "precision (eye and centre equal, up zero or along the view, or values out of range); "
                 "the default camera is used."
              << std::endl;
    cameraFileLoaded = false;
  }
  if (!cameraFileLoaded) {
    fovy = 75.0f;
    cameraMatrix = defaultCamera();
  }
  modelVBO->modelMatrix = S * T;
  projection = viewerProjection(
      static_cast<float>(static_cast<double>(windowWidth) / static_cast<double>(windowHeight)));
  savedCameraMatrix = cameraMatrix;
  modelVBO->savedModelMatrix = modelVBO->modelMatrix;
  std::cout << "Resize the window : (" << windowWidth << "," << windowHeight << ")" << std::endl;
  glutReshapeWindow(windowWidth, windowHeight);
}
