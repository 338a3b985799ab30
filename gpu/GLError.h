#ifndef QUILLMARK_GPU_GLERROR_H
#define QUILLMARK_GPU_GLERROR_H

#include <GL/glew.h>

// Reads one pending OpenGL error. None: prints nothing, true. Otherwise prints
// on standard error 41 dashes, "OpenGL Error  : <tag> : <GLU text>", 41 dashes,
// and returns false.
bool checkGLError(const char* tag);

// GLU's text for an OpenGL error code, or "unknown error" when GLU has none.
const char* glErrorText(GLenum code);

#endif
