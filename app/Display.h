#ifndef QUILLMARK_APP_DISPLAY_H
#define QUILLMARK_APP_DISPLAY_H

// Draws one frame: the model into the render target (when it is ready), then
// the screen quad into the window; swaps buffers.
void display();
// Follows a new window size, clamped to the render target limits: size
// globals, texel offsets, projection and render target; a window beyond the
// limits is asked to shrink to them and is not drawn until it has. Asks for a
// redisplay.
void reshape(int width, int height);

#endif
