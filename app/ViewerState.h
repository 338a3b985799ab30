#ifndef QUILLMARK_APP_VIEWERSTATE_H
#define QUILLMARK_APP_VIEWERSTATE_H

#include "gpu/Shader.h"

#include <glm/glm.hpp>
#include <string>

// The viewer's state: one instance of each, on the main thread only.
// Window size, currentModel, modelVBO and screenQuad live with the code that
// makes them (gpu/WindowSize.h, mesh/Model.h, gpu/VBOObject.h). Each
// setting that the menus and keys change starts from the named initial value
// declared beside it.

extern std::string windowTitle;  // "Quillmark"

extern ShaderProgram* phongProgram;             // model pass, shaded
extern ShaderProgram* quillmarkProgram;         // model pass, ridge lines
extern ShaderProgram* stdTextureProgram;        // screen pass, plain
extern ShaderProgram* quillmarkTextureProgram;  // screen pass, contours

extern glm::mat4 cameraMatrix;       // view matrix; identity at start
extern glm::mat4 savedCameraMatrix;  // copy taken by the last framing
extern glm::mat4 projection;         // perspective, near 0.1, far 200
extern float fovy;                   // vertical field of view, degrees
extern glm::mat4 cameraPose;         // camera-to-world pose from a camera file
const bool initialCameraFileLoaded = false;
extern bool cameraFileLoaded;
const glm::vec3 initialDefaultEye(0.0f, 0.0f, 7.0f);
extern glm::vec3 defaultEye;  // eye of the default camera, looking at the origin

const glm::vec4 initialBackgroundColor(0.4f, 0.4f, 0.4f, 1.0f);
extern glm::vec4 backgroundColor;  // clear colour of the model pass
const glm::vec4 initialMeshColor(0.7f, 0.7f, 0.7f, 1.0f);
extern glm::vec4 meshColor;  // sent as "globalColor" in the model pass
const float initialTau = -2.9f;
extern float tau;  // ridge-line threshold
const float initialIntensity = 5.0f;
extern float intensity;  // contour strength
const float initialContourThickness = 1.0f;
extern float contourThickness;  // texels between contour samples
extern float tcOffsets[18];     // nine (x, y) texel offsets
const bool initialShowQuillmark = false;
extern bool showQuillmark;  // model pass uses quillmarkProgram
const bool initialDetectContours = false;
extern bool detectContours;  // screen pass uses quillmarkTextureProgram
const bool initialShowLines = false;
extern bool showLines;  // model pass draws outlines

const int initialMouseState = 0;
extern int leftButtonDown;  // 1 when the last button event was the left button
extern int lastMouseX;
extern int lastMouseY;

// The program each pass draws with: quillmarkProgram while showQuillmark,
// else phongProgram; quillmarkTextureProgram while detectContours, else
// stdTextureProgram.
ShaderProgram* currentModelPassProgram();
ShaderProgram* currentScreenPassProgram();

#endif
