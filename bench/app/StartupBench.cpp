// Start-up of the viewer on one model, step by step as runViewer takes them:
// load (OFF read, normals, box), curvature, window and GLEW, programs, scene
// set-up with framing, first frame; then the peak memory of the process.
// Each start-up runs in a fresh process of this program, alternately with the
// curvature step on 1 thread and on every hardware thread; the best run of
// each is shown, then their ratio.
// Usage: startup_bench [OFF file], run from the project root (shaders/).
#include "app/Display.h"
#include "app/Scene.h"
#include "app/Startup.h"
#include "mesh/Curvature.h"
#include "mesh/Model.h"
#include "tests/support/GLContext.h"

#include <GL/glew.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

const char* const threadsOption = "--threads";
const char* const totalLabel = "launch to first frame";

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

// One start-up in this process with the curvature step on the given threads;
// prints its steps. The process's exit status.
int startOnce(const std::string& path, int threads) {
  curvatureThreadCount = threads;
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
  std::printf("model %s: %zu vertices, %zu facets, curvature on %s\n", path.c_str(),
              currentModel->polyhedron->size_of_vertices(),
              currentModel->polyhedron->size_of_facets(),
              threads == 1 ? "1 thread" : "every hardware thread");
  for (const Step& step : steps)
    std::printf("  %-28s %9.1f ms  %5.1f %%\n", step.name, step.milliseconds,
                100.0 * step.milliseconds / total);
  std::printf("  %-28s %9.1f ms\n", totalLabel, total);
  std::printf("  peak resident memory         %9.1f MB\n", peakResidentKilobytes() / 1024.0);
  return 0;
}

struct Run {
  std::string report;
  double milliseconds = 0.0;
};

// This program's own file, for the shell to start again.
std::string ownExecutable() {
  char buffer[4096];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, length) : std::string();
}

// Runs one start-up in a child process; false when it failed.
bool startInChild(const std::string& path, int threads, Run& run) {
  const std::string command = "'" + ownExecutable() + "' " + threadsOption + " " +
                              std::to_string(threads) + " '" + path + "'";
  FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  char line[512];
  run = Run();
  while (std::fgets(line, sizeof line, child)) {
    run.report += line;
    const char* label = std::strstr(line, totalLabel);
    if (label) run.milliseconds = std::atof(label + std::strlen(totalLabel));
  }
  return pclose(child) == 0 && run.milliseconds > 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], threadsOption) == 0)
    return startOnce(argv[3], std::atoi(argv[2]));
  const std::string path = argc > 1 ? argv[1] : "models/Gong12_decim0.10.off";
  const int rounds = 5;
  Run serial, parallel;
  for (int round = 0; round < rounds; ++round) {
    Run run;
    if (!startInChild(path, 1, run)) return 1;
    if (round == 0 || run.milliseconds < serial.milliseconds) serial = run;
    if (!startInChild(path, 0, run)) return 1;
    if (round == 0 || run.milliseconds < parallel.milliseconds) parallel = run;
  }
  const double ratio = parallel.milliseconds / serial.milliseconds;
  const double target = 0.6;
  std::printf("best of %d start-ups each\n%s%s", rounds, serial.report.c_str(),
              parallel.report.c_str());
  std::printf("launch to first frame, %u threads / 1 thread = %.3f (target <= %.1f, %s)\n",
              std::thread::hardware_concurrency(), ratio, target,
              ratio <= target ? "met" : "NOT met");
  return 0;
}
