/*
 * Tests the off-screen render target: a colour texture and a depth renderbuffer attached to a
 * framebuffer, all held by a VBOObject. createRenderTexture and createFrameBuffer make it, and
 * resizeRenderTarget resizes it from the windowWidth and windowHeight globals while keeping the
 * same GL names. The renderTargetReady global records whether the last attempt succeeded. Sizes
 * that GL refuses are reported on stderr, and an incomplete framebuffer on stdout. The helpers
 * query GL and bind 0 again, and tests that change the window globals restore them for the tests
 * that follow.
 */
#include "gpu/GLError.h"
#include "gpu/RenderTarget.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/GLContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Size {
  GLint width, height;
};

Size textureSize(GLuint texture) {
  Size size{-1, -1};
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.height);
  glBindTexture(GL_TEXTURE_2D, 0);
  return size;
}

Size renderbufferSize(GLuint renderbuffer) {
  Size size{-1, -1};
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &size.width);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return size;
}

GLint boundFramebuffer() {
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  return bound;
}

GLint attachedName(GLenum attachment) {
  GLint name = -1;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  return name;
}

// Binds object's framebuffer, checks its attachments and completeness, binds 0.
void expectCompleteTarget(const VBOObject& object) {
  glBindFramebuffer(GL_FRAMEBUFFER, object.frameBuffer);
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(attachedName(GL_COLOR_ATTACHMENT0), GLint(object.colorTexture));
  EXPECT_EQ(attachedName(GL_DEPTH_ATTACHMENT), GLint(object.depthRenderBuffer));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

class RenderTargetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ensureGLContext()); }
  void TearDown() override {
    EXPECT_TRUE(checkGLError("render target test"));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

TEST_F(RenderTargetTest, CreatedAtWindowSizeThenResized) {
  EXPECT_EQ(windowWidth, initialWindowWidth);
  EXPECT_EQ(windowHeight, initialWindowHeight);
  modelVBO = new VBOObject();
  ConsoleCapture capture;
  createRenderTexture(modelVBO, windowWidth, windowHeight);
  createFrameBuffer(modelVBO, windowWidth, windowHeight);
  EXPECT_EQ(capture.out.str(), "");
  // A successful creation leaves the default framebuffer bound.
  EXPECT_EQ(boundFramebuffer(), 0);
  Size texture = textureSize(modelVBO->colorTexture);
  Size depth = renderbufferSize(modelVBO->depthRenderBuffer);
  EXPECT_EQ(texture.width, 1021);
  EXPECT_EQ(texture.height, 681);
  EXPECT_EQ(depth.width, 1021);
  EXPECT_EQ(depth.height, 681);
  GLint magFilter = -1, minFilter = -1;
  glBindTexture(GL_TEXTURE_2D, modelVBO->colorTexture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(magFilter, GL_NEAREST);
  EXPECT_EQ(minFilter, GL_NEAREST);
  expectCompleteTarget(*modelVBO);

  const GLuint names[3] = {modelVBO->frameBuffer, modelVBO->depthRenderBuffer,
                           modelVBO->colorTexture};
  // Resizing must reallocate the storage behind the same three names rather than make new objects.
  windowWidth = 800;
  windowHeight = 600;
  resizeRenderTarget();
  EXPECT_EQ(boundFramebuffer(), 0);
  EXPECT_EQ(modelVBO->frameBuffer, names[0]);
  EXPECT_EQ(modelVBO->depthRenderBuffer, names[1]);
  EXPECT_EQ(modelVBO->colorTexture, names[2]);
  texture = textureSize(modelVBO->colorTexture);
  depth = renderbufferSize(modelVBO->depthRenderBuffer);
  EXPECT_EQ(texture.width, 800);
  EXPECT_EQ(texture.height, 600);
  EXPECT_EQ(depth.width, 800);
  EXPECT_EQ(depth.height, 600);
  expectCompleteTarget(*modelVBO);
  EXPECT_EQ(capture.out.str(), "");

  // The window size is shared state, so it is restored for the tests that follow.
  windowWidth = initialWindowWidth;
  windowHeight = initialWindowHeight;
  delete modelVBO;
  modelVBO = nullptr;
}

TEST_F(RenderTargetTest, IncompleteFramebufferIsReportedAndStaysBound) {
  VBOObject object;
  ConsoleCapture capture;
  createRenderTexture(&object, 0, 0);
  createFrameBuffer(&object, 0, 0);
  EXPECT_EQ(capture.out.str(), "Erreur : FrameBuffer (render to texture) not OK !\n");
  EXPECT_EQ(boundFramebuffer(), GLint(object.frameBuffer));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The limits are what the context can hold: a target of exactly the limit
// is complete, one pixel more is refused by OpenGL, reported once and left
// unready, with no error left pending.
TEST_F(RenderTargetTest, TargetsAtTheLimitsAreCompleteAndBeyondAreReported) {
  // Fills maxTargetWidth and maxTargetHeight, the sizes the context can hold.
  queryTargetLimits();
  EXPECT_GE(maxTargetWidth, 1024);
  EXPECT_GE(maxTargetHeight, 1024);
  struct Case {
    int width, height;
    bool fits;
  };
  // Exactly the limit must be complete, and one pixel more must be refused with GL's invalid
  // value.
  const Case cases[] = {
      {maxTargetWidth, 1, true},
      {1, maxTargetHeight, true},
      {maxTargetWidth + 1, 1, false},
      {1, maxTargetHeight + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    VBOObject object;
    ConsoleCapture capture;
    createRenderTexture(&object, c.width, c.height);
    createFrameBuffer(&object, c.width, c.height);
    EXPECT_EQ(renderTargetReady, c.fits);
    if (c.fits) {
      EXPECT_EQ(capture.err.str(), "");
      EXPECT_EQ(capture.out.str(), "");
      const Size texture = textureSize(object.colorTexture);
      EXPECT_EQ(texture.width, c.width);
      EXPECT_EQ(texture.height, c.height);
      expectCompleteTarget(object);
    } else {
      EXPECT_EQ(capture.err.str(), "Error: cannot allocate the render target of " + std::to_string(c.width) +
                                       " x " + std::to_string(c.height) +
                                       " pixels (invalid value); the model is not drawn.\n");
      EXPECT_EQ(capture.out.str(), "Erreur : FrameBuffer (render to texture) not OK !\n");
    }
    // Neither outcome may leave a GL error pending.
    EXPECT_TRUE(checkGLError("render target limits"));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

TEST_F(RenderTargetTest, FailedResizeIsReportedAndASuccessfulOneRecovers) {
  queryTargetLimits();
  modelVBO = new VBOObject();
  ConsoleCapture capture;
  createRenderTexture(modelVBO, windowWidth, windowHeight);
  createFrameBuffer(modelVBO, windowWidth, windowHeight);
  EXPECT_TRUE(renderTargetReady);
  // Only the width exceeds the limit, so the report keeps the height at 681.
  windowWidth = maxTargetWidth + 1;
  resizeRenderTarget();
  EXPECT_FALSE(renderTargetReady);
  EXPECT_EQ(capture.err.str(), "Error: cannot allocate the render target of " + std::to_string(windowWidth) +
                                   " x 681 pixels (invalid value); the model is not drawn.\n");
  EXPECT_EQ(boundFramebuffer(), 0);
  // Going back to 1021 must make the same object ready and complete again.
  windowWidth = 1021;
  resizeRenderTarget();
  EXPECT_TRUE(renderTargetReady);
  expectCompleteTarget(*modelVBO);
  delete modelVBO;
  modelVBO = nullptr;
}

// An error pending before an allocation (a wrong enum here) is not taken
// for the allocation's: the target is made, or refused for its own error,
// and the next checkGLError still reports the earlier one.
TEST_F(RenderTargetTest, ErrorsPendingBeforeAnAllocationAreLeftToCheckGLError) {
  queryTargetLimits();
  modelVBO = new VBOObject();
  const std::string dashes(41, '-');
  const std::string report =
      dashes + "\nOpenGL Error  : Error during drawing : invalid enumerant\n" + dashes + "\n";
  const std::string tooWide = std::to_string(maxTargetWidth + 1);
  struct Case {
    const char* name;
    void (*run)();
    bool ready;
    std::string refusal;
  };
  const Case cases[] = {
      {"texture", [] { createRenderTexture(modelVBO, windowWidth, windowHeight); }, true, ""},
      {"framebuffer", [] { createFrameBuffer(modelVBO, windowWidth, windowHeight); }, true, ""},
      {"resize", [] { resizeRenderTarget(); }, true, ""},
      {"resize beyond the limit",
       [] {
         // The lambda restores the width itself, so the "resize back" case that follows resizes to
         // the initial window.
         windowWidth = maxTargetWidth + 1;
         resizeRenderTarget();
         windowWidth = initialWindowWidth;
       },
       false,
       "Error: cannot allocate the render target of " + tooWide +
           " x 681 pixels (invalid value); the model is not drawn.\n"},
      {"resize back", [] { resizeRenderTarget(); }, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // glEnable with an enum it does not accept leaves GL_INVALID_ENUM pending before each case
    // runs.
    glEnable(0x1234);
    ConsoleCapture capture;
    c.run();
    EXPECT_EQ(renderTargetReady, c.ready);
    // The first check reports the earlier error and returns false. The second finds nothing, so
    // the error is seen once and never taken for the allocation's own.
    EXPECT_FALSE(checkGLError("Error during drawing"));
    EXPECT_TRUE(checkGLError("Error during drawing"));
    // The refusal line, if any, comes before the later error report on stderr.
    EXPECT_EQ(capture.err.str(), c.refusal + report);
    EXPECT_EQ(capture.out.str(), "");
  }
  // After the whole sequence, the target must be complete again at the initial window size.
  expectCompleteTarget(*modelVBO);
  delete modelVBO;
  modelVBO = nullptr;
}

}  // namespace
