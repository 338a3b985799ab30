// display and reshape: pixels of the model pass, GL state after a frame,
// offsets, projection and render target after a reshape.
#include "app/CameraSettings.h"
#include "app/Display.h"
#include "app/ProgramSwitch.h"
#include "app/Scene.h"
#include "app/ViewerState.h"
#include "gpu/RenderTarget.h"
#include "gpu/VBOObject.h"
#include "tests/support/TargetLimits.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestShapes.h"
#include "tests/support/ViewerFixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

typedef std::array<int, 3> Rgb;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureViewerPrograms());
    if (!modelVBO) {
      ASSERT_TRUE(loadModelFromText(offText(icosphere(1.0, 3))));
      ConsoleCapture console;
      initScene();
    }
  }

  void TearDown() override {
    restoreViewerDefaults();
    reshape(initialWindowWidth, initialWindowHeight);
  }

  // One frame; what it reported on standard error.
  std::string drawFrame() {
    ConsoleCapture console;
    display();
    return console.err.str();
  }
};

// A pixel of the render target's colour image.
Rgb renderTargetPixel(int x, int y) {
  unsigned char pixel[4] = {0, 0, 0, 0};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, modelVBO->frameBuffer);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return {pixel[0], pixel[1], pixel[2]};
}

GLint integerState(GLenum name) {
  GLint value = -1;
  glGetIntegerv(name, &value);
  return value;
}

bool allFinite(const float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

TEST_F(DisplayTest, ModelPassDrawsTheMeshOnTheBackground) {
  EXPECT_EQ("", drawFrame());
  const Rgb corner = renderTargetPixel(2, 2);
  EXPECT_EQ((Rgb{102, 102, 102}), corner);
  const Rgb centre = renderTargetPixel(1021 / 2, 681 / 2);
  EXPECT_EQ(centre[0], centre[1]);
  EXPECT_EQ(centre[0], centre[2]);
  EXPECT_GT(std::abs(centre[0] - 102), 10);

  meshColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  drawFrame();
  const Rgb red = renderTargetPixel(1021 / 2, 681 / 2);
  EXPECT_GT(red[0], 40);
  EXPECT_LE(red[1], 2);
  EXPECT_LE(red[2], 2);
}

// Every program pair and both polygon modes: no GL error, and the frame ends
// on framebuffer 0, no program, vertex array or texture, depth test and
// blending off, filled polygons.
TEST_F(DisplayTest, EveryProgramPairEndsOnTheSameGLState) {
  for (int combination = 0; combination < 8; ++combination) {
    SCOPED_TRACE(combination);
    switchModelPassProgram(combination & 1);
    switchScreenPassProgram(combination & 2);
    showLines = combination & 4;
    EXPECT_EQ("", drawFrame());
    EXPECT_EQ(0, integerState(GL_DRAW_FRAMEBUFFER_BINDING));
    EXPECT_EQ(0, integerState(GL_CURRENT_PROGRAM));
    EXPECT_EQ(0, integerState(GL_VERTEX_ARRAY_BINDING));
    EXPECT_EQ(0, integerState(GL_ACTIVE_TEXTURE) - GL_TEXTURE0);
    EXPECT_EQ(0, integerState(GL_TEXTURE_BINDING_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(GL_FILL, polygonMode[0]);
  }
}

TEST_F(DisplayTest, ReshapeFollowsTheNewSize) {
  const GLuint texture = modelVBO->colorTexture;
  reshape(800, 600);
  EXPECT_EQ(800, windowWidth);
  EXPECT_EQ(600, windowHeight);
  const float dx = 1.0f / 800.0f, dy = 1.0f / 600.0f;
  const float expected[18] = {-dx, dy, 0, dy, dx, dy, -dx, 0, 0, 0, dx, 0, -dx, -dy, 0, -dy, dx, -dy};
  for (int i = 0; i < 18; ++i) EXPECT_FLOAT_EQ(expected[i], tcOffsets[i]) << i;
  EXPECT_EQ(glm::perspective(glm::radians(fovy), 800.0f / 600.0f, 0.1f, 200.0f), projection);

  EXPECT_EQ(texture, modelVBO->colorTexture);
  GLint width = 0, height = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(800, width);
  EXPECT_EQ(600, height);
  glBindRenderbuffer(GL_RENDERBUFFER, modelVBO->depthRenderBuffer);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
  EXPECT_EQ(800, width);
  EXPECT_EQ(600, height);

  EXPECT_EQ("", drawFrame());
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(800, viewport[2]);
  EXPECT_EQ(600, viewport[3]);
  EXPECT_EQ((Rgb{102, 102, 102}), renderTargetPixel(799, 599));
}

// A zero size keeps 1 pixel: finite offsets and projection, a complete target.
TEST_F(DisplayTest, ReshapeToZeroSendsNothingInfinite) {
  reshape(0, 0);
  EXPECT_EQ(1, windowWidth);
  EXPECT_EQ(1, windowHeight);
  EXPECT_TRUE(allFinite(tcOffsets, 18));
  EXPECT_TRUE(allFinite(&projection[0][0], 16));
  EXPECT_EQ("", drawFrame());
}

GLint textureWidth(GLuint texture, GLenum dimension) {
  GLint value = -1;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, dimension, &value);
  glBindTexture(GL_TEXTURE_2D, 0);
  return value;
}

// Marks the render target, so that a frame drawn into it shows.
void clearRenderTargetToBlue() {
  glBindFramebuffer(GL_FRAMEBUFFER, modelVBO->frameBuffer);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Camera files that differ only in their image size, each read through the
// camera dialogue and followed by a model load and its scene set-up: sizes
// the render target can hold become the window size, the others are
// refused with every setting kept; the scene draws either way.
TEST_F(DisplayTest, CameraFileWindowSizesWithinTheTargetLimits) {
  queryTargetLimits();
  const int sizes[] = {6, 5616, 110000, 180224, 200000, 1000000000, 2147483647};
  const TempDir dir;
  const std::string path = dir.path() + "/camera.txt";
  for (const int size : sizes) {
    SCOPED_TRACE(size);
    std::ofstream(path.c_str()) << "CAMERA " << size << " " << size
                                << " 0.1 0.2 0.3 0.4 0.5 1 0.7 0.8 " << size / 2
                                << " 0.10 0.11 0.12 0.13 1 0 0 0 0 1 0 0 0 0 1 0\n";
    windowWidth = 1021;
    windowHeight = 681;
    fovy = 33.0f;
    std::string dialogue;
    {
      ConsoleCapture console("y " + path);
      loadCameraSettings();
      dialogue = console.output();
    }
    const int pixels = static_cast<int>(size / 5.5);
    const bool fits = pixels <= maxTargetWidth && pixels <= maxTargetHeight;
    std::ostringstream sizeLine;
    sizeLine << "width: " << static_cast<float>(size / 5.5) << "height: " << static_cast<float>(size / 5.5) << "\n";
    EXPECT_NE(std::string::npos, dialogue.find(fits ? sizeLine.str() : ">> Error : during file reading !\n"));
    EXPECT_EQ(cameraFileLoaded, fits);
    EXPECT_EQ(windowWidth, fits ? pixels : 1021);
    EXPECT_EQ(windowHeight, fits ? pixels : 681);
    if (!fits) {
      EXPECT_EQ(fovy, 33.0f);
    }

    ASSERT_TRUE(loadModelFromText(offText(icosphere(1.0, 3))));
    {
      ConsoleCapture console;
      initScene();
    }
    EXPECT_TRUE(renderTargetReady);
    EXPECT_EQ(windowWidth, textureWidth(modelVBO->colorTexture, GL_TEXTURE_WIDTH));
    EXPECT_EQ(windowHeight, textureWidth(modelVBO->colorTexture, GL_TEXTURE_HEIGHT));
    clearRenderTargetToBlue();
    EXPECT_EQ("", drawFrame());
    EXPECT_NE((Rgb{0, 0, 255}), renderTargetPixel(0, 0)) << "no frame was drawn";
  }
  cameraFileLoaded = false;
  windowWidth = 1021;
  windowHeight = 681;
  ConsoleCapture console;
  initScene();
}

// A window larger than the limits is drawn at the limits: the size globals
// and the target hold the clamped size, the window is asked to shrink and
// no frame is drawn until a size within the limits comes.
TEST_F(DisplayTest, WindowBeyondTheLimitsIsClampedAndNotDrawnUntilItShrinks) {
  const TargetLimits limits(900, 700);
  backgroundColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  std::string output;
  {
    ConsoleCapture console;
    reshape(1200, 800);
    output = console.output();
  }
  EXPECT_EQ("The window of (1200,800) exceeds the OpenGL limits: resized to (900,700)\n", output);
  EXPECT_EQ(900, windowWidth);
  EXPECT_EQ(700, windowHeight);
  EXPECT_EQ(900, textureWidth(modelVBO->colorTexture, GL_TEXTURE_WIDTH));
  EXPECT_EQ(700, textureWidth(modelVBO->colorTexture, GL_TEXTURE_HEIGHT));
  clearRenderTargetToBlue();
  EXPECT_EQ("", drawFrame());
  EXPECT_EQ((Rgb{0, 0, 255}), renderTargetPixel(2, 2)) << "a frame was drawn";

  reshape(800, 600);
  EXPECT_EQ("", drawFrame());
  EXPECT_EQ((Rgb{255, 0, 0}), renderTargetPixel(2, 2));
  backgroundColor = glm::vec4(0.4f, 0.4f, 0.4f, 1.0f);
}

// A target whose images cannot be allocated is reported and the model pass
// skips it: no drawing error follows, and a later resize recovers.
TEST_F(DisplayTest, FailedTargetIsNotDrawnInto) {
  queryTargetLimits();
  std::string errors;
  windowWidth = maxTargetWidth + 1;
  {
    ConsoleCapture console;
    resizeRenderTarget();
    errors = console.errors();
  }
  EXPECT_EQ("Error: cannot allocate the render target of " + std::to_string(windowWidth) +
                " x 681 pixels (invalid value); the model is not drawn.\n",
            errors);
  EXPECT_FALSE(renderTargetReady);
  EXPECT_EQ("", drawFrame());
  reshape(1021, 681);
  EXPECT_TRUE(renderTargetReady);
  EXPECT_EQ("", drawFrame());
  EXPECT_EQ((Rgb{102, 102, 102}), renderTargetPixel(2, 2));
}

}  // namespace
