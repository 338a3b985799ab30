#include "gpu/GLError.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <deque>
#include <iostream>

static const char* const errorRule = "-----------------------------------------";

// Errors taken from OpenGL by holdPendingGLErrors, oldest first, not yet
// reported. Like OpenGL's own error flags, each code is held at most once.
static std::deque<GLenum> heldErrors;

const char* glErrorText(GLenum code) {
  const GLubyte* text = gluErrorString(code);
  return text ? reinterpret_cast<const char*>(text) : "unknown error";
}

void holdPendingGLErrors() {
  for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError())
    if (std::find(heldErrors.begin(), heldErrors.end(), code) == heldErrors.end()) heldErrors.push_back(code);
}

// The oldest held error, else the one glGetError gives. OpenGL's errors
// raised while some were held join them first, so that an error of a held
// code is reported once, as OpenGL would have kept it.
static GLenum nextError() {
  if (heldErrors.empty()) return glGetError();
  holdPendingGLErrors();
  const GLenum code = heldErrors.front();
  heldErrors.pop_front();
  return code;
}

bool checkGLError(const char* tag) {
  GLenum code = nextError();
  if (code == GL_NO_ERROR) return true;
  std::cerr << errorRule << "\n"
            << "OpenGL Error  : " << tag << " : " << glErrorText(code) << "\n"
            << errorRule << std::endl;
  return false;
}
