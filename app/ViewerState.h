#ifndef QUILLMARK_APP_VIEWERSTATE_H
#define QUILLMARK_APP_VIEWERSTATE_H

#include "gpu/Shader.h"

#include <glm/glm.hpp>
#include <string>

// The viewer's state: one instance of each, on the main thread only.
// Window size, currentModel, modelVBO and screenQuad live with their rooms.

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
extern bool cameraFileLoaded;
extern glm::vec3 defaultEye;  // (0, 0, 7)

extern glm::vec4 backgroundColor;  // (0.4, 0.4, 0.4, 1)
extern glm::vec4 meshColor;        // (0.7, 0.7, 0.7, 1)
extern float tau;                  // ridge-line threshold, -2.9
extern float intensity;            // contour strength, 5
extern float contourThickness;     // texels between contour samples, 1
extern float tcOffsets[18];        // nine (x, y) texel offsets
extern bool showQuillmark;         // model pass uses quillmarkProgram
extern bool detectContours;        // screen pass uses quillmarkTextureProgram
extern bool showLines;             // model pass draws outlines

extern int leftButtonDown;  // 1 when the last button event was the left button
extern int lastMouseX;
extern int lastMouseY;

// The program each pass draws with: quillmarkProgram while showQuillmark,
// else phongProgram; quillmarkTextureProgram while detectContours, else
// stdTextureProgram.
ShaderProgram* currentModelPassProgram();
ShaderProgram* currentScreenPassProgram();

#endif
