/*
 * A pass changes program by first disabling the current program's attribute arrays while its flag
 * still selects it. The flag is then set, and the newly selected program gets a vertex array.
 */
#include "app/ProgramSwitch.h"

#include "app/ViewerState.h"

void bindVertexArrayForProgram(const ShaderProgram* program, VBOObject* object) {
  glUseProgram(program->program_id);
  setupVertexArray(program, object);
  glUseProgram(0);
}

void switchModelPassProgram(bool useQuillmark) {
  disableAttribArrays(currentModelPassProgram());
  showQuillmark = useQuillmark;
  bindVertexArrayForProgram(currentModelPassProgram(), modelVBO);
}

void switchScreenPassProgram(bool useContours) {
  disableAttribArrays(currentScreenPassProgram());
  detectContours = useContours;
  bindVertexArrayForProgram(currentScreenPassProgram(), screenQuad);
}
