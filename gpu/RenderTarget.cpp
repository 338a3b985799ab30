#include "gpu/RenderTarget.h"

#include <iostream>

int windowWidth = initialWindowWidth;
int windowHeight = initialWindowHeight;

// Level 0 of the bound 2D texture: RGB bytes of width x height, no data.
static void specifyColorImage(int width, int height) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
}

void createRenderTexture(VBOObject* object, int width, int height) {
  glGenTextures(1, &object->colorTexture);
  glBindTexture(GL_TEXTURE_2D, object->colorTexture);
  specifyColorImage(width, height);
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
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            object->depthRenderBuffer);
  const GLenum drawBuffers[1] = {GL_COLOR_ATTACHMENT0};
  glDrawBuffers(1, drawBuffers);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  else
    std::cout << "Erreur : FrameBuffer (render to texture) not OK !" << std::endl;
}

void resizeRenderTarget() {
  if (!modelVBO) return;
  glBindTexture(GL_TEXTURE_2D, modelVBO->colorTexture);
  specifyColorImage(windowWidth, windowHeight);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, modelVBO->depthRenderBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, windowWidth, windowHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, modelVBO->frameBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            modelVBO->depthRenderBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
