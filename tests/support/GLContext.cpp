#include "tests/support/GLContext.h"

#include "gpu/WindowSize.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <dlfcn.h>

// Keeps Mesa's driver libraries mapped until exit, so the leak checker can
// still name them (and its suppressions match) after the GL library's own
// clean-up has closed them.
static void pinDriverLibraries() {
  const char* const libraries[] = {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
  for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

static bool openContext() {
  pinDriverLibraries();
  int argc = 1;
  char name[] = "quillmark-test";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitContextVersion(3, 3);
  glutInitContextFlags(GLUT_DEBUG);
  glutInitWindowSize(initialWindowWidth, initialWindowHeight);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("quillmark-test");
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK || !GLEW_VERSION_3_3) {
    std::fprintf(stderr, "test context: no OpenGL 3.3\n");
    return false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}

bool ensureGLContext() {
  static const bool ready = openContext();
  return ready;
}
