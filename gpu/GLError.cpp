#include "gpu/GLError.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <iostream>

static const char* const errorRule = "-----------------------------------------";

const char* glErrorText(GLenum code) {
  const GLubyte* text = gluErrorString(code);
  return text ? reinterpret_cast<const char*>(text) : "unknown error";
}

bool checkGLError(const char* tag) {
  GLenum code = glGetError();
  if (code == GL_NO_ERROR) return true;
  std::cerr << errorRule << "\n"
            << "OpenGL Error  : " << tag << " : " << glErrorText(code) << "\n"
            << errorRule << std::endl;
  return false;
}
