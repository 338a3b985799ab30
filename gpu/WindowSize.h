#ifndef QUILLMARK_GPU_WINDOWSIZE_H
#define QUILLMARK_GPU_WINDOWSIZE_H

// Size in pixels of the window and of the render target, from the initial
// size on; never below 1 nor above the target limits: reshape clamps it and
// a camera file cannot ask for more or less.
const int initialWindowWidth = 1021;
const int initialWindowHeight = 681;
extern int windowWidth;
extern int windowHeight;

#endif
