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
bool cameraFileLoaded = false;
glm::vec3 defaultEye(0.0f, 0.0f, 7.0f);

glm::vec4 backgroundColor(0.4f, 0.4f, 0.4f, 1.0f);
glm::vec4 meshColor(0.7f, 0.7f, 0.7f, 1.0f);
float tau = -2.9f;
float intensity = 5.0f;
float contourThickness = 1.0f;
float tcOffsets[18] = {};
bool showQuillmark = false;
bool detectContours = false;
bool showLines = false;

int leftButtonDown = 0;
int lastMouseX = 0;
int lastMouseY = 0;

ShaderProgram* currentModelPassProgram() {
  return showQuillmark ? quillmarkProgram : phongProgram;
}

ShaderProgram* currentScreenPassProgram() {
  return detectContours ? quillmarkTextureProgram : stdTextureProgram;
}
