/*
 * Defines the viewer's shared state, each setting starting from the named initial value in the
 * header. The four program pointers stay null until they are assigned, and the matrices start as
 * identity. Two selectors choose each pass's program from the current toggles, so flipping a flag
 * changes the program on the next lookup.
 */
#include "app/ViewerState.h"

static std::string initWindowTitle() { return "Quillmark"; }

std::string windowTitle = initWindowTitle();

ShaderProgram* phongProgram = nullptr;
ShaderProgram* quillmarkProgram = nullptr;
ShaderProgram* stdTextureProgram = nullptr;
ShaderProgram* quillmarkTextureProgram = nullptr;

glm::mat4 cameraMatrix(1.0f);
glm::mat4 savedCameraMatrix(1.0f);
glm::mat4 projection(1.0f);
float fovy = 0.0f;
glm::mat4 cameraPose(1.0f);
bool cameraFileLoaded = initialCameraFileLoaded;
glm::vec3 defaultEye = initialDefaultEye;

glm::vec4 backgroundColor = initialBackgroundColor;
glm::vec4 meshColor = initialMeshColor;
float tau = initialTau;
float intensity = initialIntensity;
float contourThickness = initialContourThickness;
// All eighteen offsets start at zero.
float tcOffsets[18] = {};
bool showQuillmark = initialShowQuillmark;
bool detectContours = initialDetectContours;
bool showLines = initialShowLines;

int leftButtonDown = initialMouseState;
int lastMouseX = initialMouseState;
int lastMouseY = initialMouseState;

// Gives null while the chosen program has not been assigned.
ShaderProgram* currentModelPassProgram() {
  return showQuillmark ? quillmarkProgram : phongProgram;
}

ShaderProgram* currentScreenPassProgram() {
  return detectContours ? quillmarkTextureProgram : stdTextureProgram;
}
