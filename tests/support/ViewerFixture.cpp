/*
 * Brings the viewer's global state to known points for tests: builds the shader programs once,
 * loads a model from OFF text, and resets settings between tests.
 */
#include "tests/support/ViewerFixture.h"

#include "app/ProgramSwitch.h"
#include "app/Startup.h"
#include "app/ViewerState.h"
#include "gpu/WindowSize.h"
#include "gpu/VBOObject.h"
#include "mesh/Model.h"
#include "tests/support/GLContext.h"
#include "tests/support/TempDir.h"

static bool buildPrograms() {
  if (!ensureGLContext()) return false;
  // Swallows what initShaders prints while compiling.
  ConsoleCapture console;
  return initShaders();
}

bool ensureViewerPrograms() {
  static const bool ready = buildPrograms();
  return ready;
}

bool loadModelFromText(const std::string& offText) {
  TempDir folder;
  const std::string path = folder.write("model.off", offText);
  Model* replaced = currentModel;
  // The new Model is installed before the old one is deleted, so currentModel never points at
  // freed memory.
  currentModel = new Model();
  delete replaced;
  // Answers loadModel's two prompts; the capture and the folder last until after loadModel
  // returns.
  ConsoleCapture console("n n");
  return loadModel(path);
}

void restoreViewerDefaults() {
  ConsoleCapture console;
  // Switching programs needs both buffers and both current programs, so before any scene exists
  // only the plain values are reset.
  if (modelVBO && screenQuad && currentModelPassProgram() && currentScreenPassProgram()) {
    switchModelPassProgram(initialShowQuillmark);
    switchScreenPassProgram(initialDetectContours);
  }
  showLines = initialShowLines;
  backgroundColor = initialBackgroundColor;
  meshColor = initialMeshColor;
  tau = initialTau;
  intensity = initialIntensity;
  contourThickness = initialContourThickness;
  cameraFileLoaded = initialCameraFileLoaded;
  windowWidth = initialWindowWidth;
  windowHeight = initialWindowHeight;
  leftButtonDown = initialMouseState;
  lastMouseX = initialMouseState;
  lastMouseY = initialMouseState;
}
