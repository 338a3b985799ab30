#include "app/ProgramSwitch.h"

#include "app/ViewerState.h"
#include "gpu/VBOObject.h"

static ShaderProgram* modelPassProgram() {
  return showQuillmark ? quillmarkProgram : phongProgram;
}

static ShaderProgram* screenPassProgram() {
  return detectContours ? quillmarkTextureProgram : stdTextureProgram;
}

static void bindForProgram(const ShaderProgram* program, VBOObject* object) {
  glUseProgram(program->program_id);
  setupVertexArray(program, object);
  glUseProgram(0);
}

void switchModelPassProgram(bool useQuillmark) {
  disableAttribArrays(modelPassProgram());
  showQuillmark = useQuillmark;
  bindForProgram(modelPassProgram(), modelVBO);
}

void switchScreenPassProgram(bool useContours) {
  disableAttribArrays(screenPassProgram());
  detectContours = useContours;
  bindForProgram(screenPassProgram(), screenQuad);
}
