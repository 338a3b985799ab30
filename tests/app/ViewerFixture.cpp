/*
 * Test helpers for the viewer. The shader programs are built once per process behind a GL context.
 * A model is loaded by writing a temporary octasphere file, swapping currentModel and answering
 * loadModel's console prompts with canned input.
 */
#include "tests/app/ViewerFixture.h"

#include "app/Startup.h"
#include "mesh/Model.h"
#include "tests/app/OctaSphere.h"
#include "tests/support/GLContext.h"

#include <cstdio>
#include <unistd.h>

static bool buildPrograms() {
  if (!ensureGLContext()) return false;
  ConsoleCapture console;
  return initShaders();
}

bool ensureViewerPrograms() {
  static const bool ready = buildPrograms();
  return ready;
}

bool loadOctaSphereModel(int n) {
  // The process id and n keep parallel test processes and different sizes from sharing one file.
  const std::string path =
      "/tmp/quillmark-app-test-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".off";
  if (!writeOctaSphere(path, n)) return false;
  Model* replaced = currentModel;
  currentModel = new Model();
  delete replaced;
  bool loaded;
  {
    ConsoleCapture console("n n");
    loaded = loadModel(path);
  }
  std::remove(path.c_str());
  return loaded;
}
