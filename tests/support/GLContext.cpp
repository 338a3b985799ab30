/*
 * Creates the test window and OpenGL 3.3 context through freeglut and GLEW, and caches the outcome
 * in a function-local static so the setup runs once.
 */
#include "tests/support/GLContext.h"

#include "gpu/DriverLibraries.h"
#include "gpu/WindowSize.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>

static bool openContext() {
  // glutInit takes a writable argc and argv, so a one-argument command line is built here.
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
  keepLoadedLibrariesMapped();
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK || !GLEW_VERSION_3_3) {
    std::fprintf(stderr, "test context: no OpenGL 3.3\n");
    return false;
  }
  // Drains errors queued during context setup and glewInit, so a test's first glGetError reports
  // only its own calls.
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}

bool ensureGLContext() {
  static const bool ready = openContext();
  return ready;
}
