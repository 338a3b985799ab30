#ifndef QUILLMARK_GPU_RENDERTARGET_H
#define QUILLMARK_GPU_RENDERTARGET_H

#include "gpu/VBOObject.h"

// Size in pixels of the window and of the render target, from the initial
// size on; never below 1: reshape clamps it and a camera file cannot ask for less.
const int initialWindowWidth = 1021;
const int initialWindowHeight = 681;
extern int windowWidth;
extern int windowHeight;

// RGB texture of width x height, nearest filtering, into object->colorTexture.
void createRenderTexture(VBOObject* object, int width, int height);
// Framebuffer with that texture and a depth renderbuffer; reports an
// incomplete one on standard output.
void createFrameBuffer(VBOObject* object, int width, int height);
// Re-specifies modelVBO's texture and depth images at windowWidth x windowHeight
// (same names); nothing when modelVBO is null.
void resizeRenderTarget();

#endif
