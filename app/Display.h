#ifndef QUILLMARK_APP_DISPLAY_H
#define QUILLMARK_APP_DISPLAY_H

// Draws one frame: the model into the render target, then the screen quad
// into the window; swaps buffers.
void display();
// Follows a new window size: size globals, texel offsets, projection and
// render target; asks for a redisplay.
void reshape(int width, int height);

#endif
