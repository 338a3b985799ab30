#ifndef QUILLMARK_GPU_RENDERTARGET_H
#define QUILLMARK_GPU_RENDERTARGET_H

#include "gpu/VBOObject.h"
#include "gpu/WindowSize.h"

// The largest render target and viewport: per axis the smallest of the
// context's GL_MAX_TEXTURE_SIZE, GL_MAX_RENDERBUFFER_SIZE and
// GL_MAX_VIEWPORT_DIMS. 1024 x 1024, what every OpenGL 3.3 context supports,
// until queryTargetLimits has read them.
extern int maxTargetWidth;
extern int maxTargetHeight;
void queryTargetLimits();

// True while the render target last created or resized holds both its images
// and is complete; the model pass draws into it only then.
extern bool renderTargetReady;

// The three functions below check each image allocation with its own OpenGL
// errors only: errors pending before it are held for the next checkGLError
// (gpu/GLError.h).

// RGB texture of width x height, nearest filtering, into object->colorTexture.
// A failed allocation is reported on standard error.
void createRenderTexture(VBOObject* object, int width, int height);
// Framebuffer with that texture and a depth renderbuffer; reports a failed
// allocation on standard error and an incomplete framebuffer on standard
// output.
void createFrameBuffer(VBOObject* object, int width, int height);
// Re-specifies modelVBO's texture and depth images at windowWidth x windowHeight
// (same names), reporting a failed allocation; nothing when modelVBO is null.
void resizeRenderTarget();

#endif
