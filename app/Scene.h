#ifndef QUILLMARK_APP_SCENE_H
#define QUILLMARK_APP_SCENE_H

// Builds a new modelVBO (buffers, render target, converted mesh) and a new
// screenQuad, their vertex arrays for the current programs, and frames the
// model. The objects it replaces are released.
void initScene();

#endif
