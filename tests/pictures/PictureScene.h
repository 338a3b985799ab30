#ifndef QUILLMARK_TESTS_PICTURES_PICTURESCENE_H
#define QUILLMARK_TESTS_PICTURES_PICTURESCENE_H

#include "gpu/Shader.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// What one frame is drawn with, as the viewer's menu would set it.
struct PictureSettings {
  glm::vec4 background{0.4f, 0.4f, 0.4f, 1.0f};
  glm::vec4 meshColor{0.7f, 0.7f, 0.7f, 1.0f};
  float threshold = -2.9f;
  float intensity = 5.0f;
  float thickness = 1.0f;
};

// The viewer's framing constants: eye distance, vertical field of view
// (degrees) and the z extent a model is scaled to.
const float pictureEyeDistance = 7.0f;
const float pictureFovy = 75.0f;
const float pictureZExtent = 5.0f;

// The four programs, built once per process from shaders/.
struct PicturePrograms {
  ShaderProgram* phong;
  ShaderProgram* quillmark;
  ShaderProgram* contour;
  ShaderProgram* plain;
};
const PicturePrograms& picturePrograms();

// New currentModel from the OFF file at path, with normals and box, one
// sqrt(3) step when asked, no curvature (console output swallowed).
bool loadPictureModel(const std::string& path, bool subdivide = false);
// Jet-fitted curvatures of currentModel (its console output swallowed).
void fitPictureCurvatures();
// New modelVBO (render target, converted currentModel) and screenQuad at
// windowWidth x windowHeight, framed as the viewer frames a model.
void setupPictureScene();
// New screenQuad, filled and uploaded.
void setupPictureQuad();
// Uniform scale the framing gave the model.
float pictureModelScale();
// One frame like the viewer's display: model pass into the render target,
// screen pass into the window's back buffer. No swap.
void drawPicture(const ShaderProgram* modelProgram, const ShaderProgram* screenProgram,
                 const PictureSettings& settings);
// Only the model pass, into modelVBO's render target.
void drawModelPass(const ShaderProgram* modelProgram, const PictureSettings& settings);
// Only the screen pass, showing texture on the window's back buffer.
void drawScreenPass(const ShaderProgram* screenProgram, unsigned texture,
                    const PictureSettings& settings);
// The window's back buffer, RGB bytes, bottom row first.
std::vector<unsigned char> readWindowPixels();
// Writes pixels (as readWindowPixels gives them) to a binary PPM at path.
bool savePpm(const std::string& path, const std::vector<unsigned char>& pixels);

#endif
