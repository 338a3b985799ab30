// Start-up of the viewer on one model, step by step as runViewer takes them:
// load (OFF read, normals, box), curvature, window and GLEW, programs, scene
// set-up with framing, first frame; then the peak memory of the process.
// Usage: startup_bench [OFF file], run from the project root (shaders/).
#include "app/Display.h"
#include "app/Scene.h"
#include "app/Startup.h"
#include "mesh/Model.h"
#include "tests/support/GLContext.h"

#include <GL/glew.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

struct Step {
  const char* name;
  double milliseconds;
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long peakResidentKilobytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "models/Gong12_decim0.10.off";
  std::vector<Step> steps;
  std::istringstream answers("n n");
  std::ostringstream console;
  std::streambuf* savedIn = std::cin.rdbuf(answers.rdbuf());
  std::streambuf* savedOut = std::cout.rdbuf(console.rdbuf());

  Clock::time_point start = Clock::now();
  currentModel = new Model();
  const bool loaded = loadModel(path);
  steps.push_back({"load (read, normals, box)", millisecondsSince(start)});
  start = Clock::now();
  currentModel->computeCurvatures();
  steps.push_back({"curvature", millisecondsSince(start)});
  start = Clock::now();
  const bool context = ensureGLContext();
  steps.push_back({"window and GLEW", millisecondsSince(start)});
  bool programs = false;
  if (context) {
    start = Clock::now();
    programs = initShaders();
    glFinish();
    steps.push_back({"programs", millisecondsSince(start)});
  }
  if (programs) {
    start = Clock::now();
    initScene();
    glFinish();
    steps.push_back({"scene set-up and framing", millisecondsSince(start)});
    start = Clock::now();
    display();
    glFinish();
    steps.push_back({"first frame", millisecondsSince(start)});
  }

  std::cin.rdbuf(savedIn);
  std::cout.rdbuf(savedOut);
  if (!loaded || !programs) {
    std::cerr << "startup_bench: could not load " << path << " or build the programs" << std::endl;
    return 1;
  }
  double total = 0.0;
  for (const Step& step : steps) total += step.milliseconds;
  std::printf("model %s: %zu vertices, %zu facets\n", path.c_str(),
              currentModel->polyhedron->size_of_vertices(),
              currentModel->polyhedron->size_of_facets());
  for (const Step& step : steps)
    std::printf("  %-28s %9.1f ms  %5.1f %%\n", step.name, step.milliseconds,
                100.0 * step.milliseconds / total);
  std::printf("  %-28s %9.1f ms\n", "launch to first frame", total);
  std::printf("  peak resident memory         %9.1f MB\n", peakResidentKilobytes() / 1024.0);
  return 0;
}
