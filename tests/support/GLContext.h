#ifndef QUILLMARK_TESTS_GLCONTEXT_H
#define QUILLMARK_TESTS_GLCONTEXT_H

// Opens, once per process, a freeglut window of the viewer's initial size
// (gpu/WindowSize.h) with an OpenGL 3.3 debug context (under Xvfb in the
// test command) and loads GLEW. True when the context is current; later
// calls return the first answer.
bool ensureGLContext();

#endif
