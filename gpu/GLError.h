#ifndef QUILLMARK_GPU_GLERROR_H
#define QUILLMARK_GPU_GLERROR_H

#include <GL/glew.h>

// Reads one pending OpenGL error, a held one first. None: prints nothing,
// true. Otherwise prints on standard error 41 dashes,
// "OpenGL Error  : <tag> : <GLU text>", 41 dashes, and returns false.
bool checkGLError(const char* tag);

// Takes every error pending in OpenGL and holds it, in order, for the next
// checkGLError calls, so that a caller can read the errors of its own next
// calls alone while the earlier ones are still reported where they would be.
// As with OpenGL's own flags, a code is held once: the same error raised
// again before it is reported joins it.
void holdPendingGLErrors();

// GLU's text for an OpenGL error code, or "unknown error" when GLU has none.
const char* glErrorText(GLenum code);

#endif
