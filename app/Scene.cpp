#include "app/Scene.h"

#include "app/Framing.h"
#include "app/ProgramSwitch.h"
#include "app/ViewerState.h"
#include "gpu/RenderTarget.h"
#include "gpu/VBOObject.h"

void initScene() {
  VBOObject* replacedModel = modelVBO;
  VBOObject* replacedQuad = screenQuad;

  modelVBO = new VBOObject();
  genBuffers(modelVBO);
  createRenderTexture(modelVBO, windowWidth, windowHeight);
  createFrameBuffer(modelVBO, windowWidth, windowHeight);
  convertToVBOObject();
  uploadBuffers(modelVBO);

  screenQuad = new VBOObject();
  genBuffers(screenQuad);
  createScreenQuad();
  uploadBuffers(screenQuad);

  bindVertexArrayForProgram(currentModelPassProgram(), modelVBO);
  bindVertexArrayForProgram(currentScreenPassProgram(), screenQuad);

  // Nothing refers to the old pair any more; released after the new one is
  // made, so the new GL names never reuse the old ones.
  delete replacedModel;
  delete replacedQuad;

  fitModelToView();
}
