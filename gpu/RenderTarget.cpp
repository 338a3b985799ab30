/*
 * Sizes, allocates and re-sizes the offscreen colour texture and depth renderbuffer that the model
 * pass draws into, and keeps renderTargetReady telling whether they are usable. Each creation or
 * resize sets the flag true; then every image allocation goes through checkAllocation, which
 * clears it on any OpenGL error, and a framebuffer that is not complete clears it too. Errors
 * pending before an allocation are held, so only that allocation's own errors count.
 * createRenderTexture must run before createFrameBuffer, which attaches object->colorTexture.
 */
#include "gpu/RenderTarget.h"

#include "gpu/GLError.h"

#include <algorithm>
#include <iostream>

int maxTargetWidth = 1024;
int maxTargetHeight = 1024;

bool renderTargetReady = false;

void queryTargetLimits() {
  GLint textureSize = 0, renderbufferSize = 0;
  GLint viewportDims[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSize);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportDims);
  // A target must fit all three limits, so the smallest wins: texture 16384, renderbuffer 8192 and
  // viewport 16384 x 16384 give 8192 on each axis.
  maxTargetWidth = std::min({textureSize, renderbufferSize, viewportDims[0]});
  maxTargetHeight = std::min({textureSize, renderbufferSize, viewportDims[1]});
}

// Reads the errors that an image allocation just raised. Any error clears
// renderTargetReady; the first one of a target is reported on standard error.
static void checkAllocation(int width, int height) {
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR) return;
  // Drains any further flags so a later checkGLError does not report them; only the first code is
  // named in the message.
  while (glGetError() != GL_NO_ERROR) {
  }
  // A second failing allocation of the same target finds the flag already cleared and stays
  // silent, so one target gives at most one line.
  if (!renderTargetReady) return;
  renderTargetReady = false;
  std::cerr << "Error: cannot allocate the render target of " << width << " x " << height
            << " pixels (" << glErrorText(code) << "); the model is not drawn." << std::endl;
}

// Level 0 of the bound 2D texture: RGB bytes of width x height, no data.
// Errors pending before it are held for the next checkGLError.
static void allocateColorImage(int width, int height) {
  holdPendingGLErrors();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  checkAllocation(width, height);
}

// Depth storage of the bound renderbuffer, checked in the same way.
static void allocateDepthImage(int width, int height) {
  holdPendingGLErrors();
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
  checkAllocation(width, height);
}

void createRenderTexture(VBOObject* object, int width, int height) {
  glGenTextures(1, &object->colorTexture);
  glBindTexture(GL_TEXTURE_2D, object->colorTexture);
  // Set before the colour allocation; createFrameBuffer does not set it again, so a failed colour
  // image keeps it false through the depth allocation.
  renderTargetReady = true;
  allocateColorImage(width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void createFrameBuffer(VBOObject* object, int width, int height) {
  glGenFramebuffers(1, &object->frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, object->frameBuffer);
  glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, object->colorTexture, 0);
  glGenRenderbuffers(1, &object->depthRenderBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, object->depthRenderBuffer);
  allocateDepthImage(width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            object->depthRenderBuffer);
  const GLenum drawBuffers[1] = {GL_COLOR_ATTACHMENT0};
  glDrawBuffers(1, drawBuffers);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    std::cout << "Erreur : FrameBuffer (render to texture) not OK !" << std::endl;
    renderTargetReady = false;
  }
}

void resizeRenderTarget() {
  if (!modelVBO) return;
  // Re-arms the flag for the new size; the existing texture and renderbuffer names are
  // re-specified rather than regenerated.
  renderTargetReady = true;
  glBindTexture(GL_TEXTURE_2D, modelVBO->colorTexture);
  allocateColorImage(windowWidth, windowHeight);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, modelVBO->depthRenderBuffer);
  allocateDepthImage(windowWidth, windowHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, modelVBO->frameBuffer);
  // The depth renderbuffer is attached again after its storage changed, before completeness is
  // checked at the new size.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            modelVBO->depthRenderBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) renderTargetReady = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
