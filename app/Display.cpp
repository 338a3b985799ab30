#include "app/Display.h"

#include "app/Framing.h"
#include "app/ViewerState.h"
#include "gpu/GLError.h"
#include "gpu/RenderTarget.h"
#include "gpu/VBOObject.h"

#include <GL/freeglut.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <iostream>

// Set while the window is larger than the context can draw into: the driver
// cannot back such a window, so no frame is drawn until it has shrunk.
static bool windowBeyondLimits = false;

// The 3 x 3 texel offsets, rows from +dy down to -dy, each from -dx to +dx.
static void buildTexelOffsets(int width, int height) {
  const float dx = contourThickness / static_cast<float>(width);
  const float dy = contourThickness / static_cast<float>(height);
  const float rows[3] = {dy, 0.0f, -dy};
  const float columns[3] = {-dx, 0.0f, dx};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      tcOffsets[2 * (3 * row + column)] = columns[column];
      tcOffsets[2 * (3 * row + column) + 1] = rows[row];
    }
  }
}

static void drawModelPass(const glm::vec4& lightDirection, const glm::mat4& viewMatrix) {
  glBindFramebuffer(GL_FRAMEBUFFER, modelVBO->frameBuffer);
  glViewport(0, 0, windowWidth, windowHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const ShaderProgram* program = currentModelPassProgram();
  glUseProgram(program->program_id);
  glUniformMatrix4fv(program->projectionMatrixLoc, 1, GL_FALSE, glm::value_ptr(projection));
  glUniformMatrix4fv(program->viewMatrixLoc, 1, GL_FALSE, glm::value_ptr(viewMatrix));
  glUniform4fv(program->lightDirectionLoc, 1, glm::value_ptr(lightDirection));
  glUniform4fv(program->globalColorLoc, 1, glm::value_ptr(meshColor));
  if (program == quillmarkProgram) glUniform1f(program->qmFactorLoc, tau);
  glUniform1i(program->tex0Loc, 0);
  glBindVertexArray(modelVBO->vao);
  glPolygonMode(GL_FRONT_AND_BACK, showLines ? GL_LINE : GL_FILL);
  glDrawElements(GL_TRIANGLES, 3 * modelVBO->nbFaces, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glUseProgram(0);
  checkGLError("Error during drawing");
}

static void drawScreenPass() {
  glDisable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  const ShaderProgram* program = currentScreenPassProgram();
  glUseProgram(program->program_id);
  glUniform1i(program->tex0Loc, 0);
  if (program == quillmarkTextureProgram) {
    glUniform2fv(program->tcOffsetLoc, 9, tcOffsets);
    glUniform1f(program->intensifierLoc, intensity);
  }
  glBindVertexArray(screenQuad->vao);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDrawElements(GL_TRIANGLES, 3 * screenQuad->nbFaces, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glUseProgram(0);
  checkGLError("Error during drawing");
}

void display() {
  if (windowBeyondLimits) return;
  glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, modelVBO->colorTexture);
  glActiveTexture(GL_TEXTURE0);
  const glm::vec4 lightDirection(1.0f, -1.0f, 0.5f, -1.0f);
  buildTexelOffsets(windowWidth, windowHeight);
  const glm::mat4 viewMatrix = cameraMatrix * modelVBO->modelMatrix;

  if (renderTargetReady) drawModelPass(lightDirection, viewMatrix);
  drawScreenPass();

  glBindTexture(GL_TEXTURE_2D, 0);
  glutSwapBuffers();
}

void reshape(int width, int height) {
  // A zero size (a minimised window) is kept at 1 pixel: no infinite aspect
  // or offsets, and the render target stays complete. A size beyond the
  // render target limits is drawn at the limits, and the window is asked to
  // come back to them.
  windowWidth = std::clamp(width, 1, maxTargetWidth);
  windowHeight = std::clamp(height, 1, maxTargetHeight);
  windowBeyondLimits = width > maxTargetWidth || height > maxTargetHeight;
  if (windowBeyondLimits) {
    std::cout << "The window of (" << width << "," << height << ") exceeds the OpenGL limits: resized to ("
              << windowWidth << "," << windowHeight << ")" << std::endl;
    glutReshapeWindow(windowWidth, windowHeight);
  }
  buildTexelOffsets(windowWidth, windowHeight);
  projection = viewerProjection(static_cast<float>(windowWidth) / static_cast<float>(windowHeight));
  resizeRenderTarget();
  glutPostRedisplay();
}
