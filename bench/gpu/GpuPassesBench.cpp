// Draws N frames with the viewer's display() for each program pairing on one
// mesh at the initial window size (glFinish after every frame) and prints
// milliseconds per frame and the ratios ridge-line / Phong (plain screen
// pass) and contour / plain (Phong model pass).
// Usage, from the project root: gpu_passes_bench MESH.off [frames] [n]
// (a third argument "n" skips the sqrt(3) step).

#include "app/Display.h"
#include "app/ProgramSwitch.h"
#include "app/Scene.h"
#include "gpu/WindowSize.h"
#include "gpu/VBOObject.h"
#include "mesh/Model.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ViewerFixture.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

// Milliseconds per frame of display() with the given programs, each frame
// finished with glFinish.
static double millisecondsPerFrame(int frames, bool quillmark, bool contours) {
  switchModelPassProgram(quillmark);
  switchScreenPassProgram(contours);
  for (int i = 0; i < 3; ++i) display();  // warm-up
  glFinish();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    display();
    glFinish();
  }
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / frames;
}

static void printRow(const std::string& label, double ms) {
  std::cout << "  " << std::left << std::setw(26) << label << std::right << std::fixed
            << std::setprecision(2) << std::setw(9) << ms << " ms" << std::endl;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: gpu_passes_bench MESH.off [frames] [n]" << std::endl;
    return 1;
  }
  const std::string path = argv[1];
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
  const bool subdivide = !(argc > 3 && std::string(argv[3]) == "n");
  if (!ensureViewerPrograms()) return 1;
  currentModel = new Model();
  {
    ConsoleCapture console(subdivide ? "y y" : "n y");
    if (!loadModel(path)) {
      std::cerr << "cannot read " << path << std::endl;
      return 1;
    }
    initScene();
  }
  std::cout << "mesh " << path << (subdivide ? " (sqrt(3) step)" : "") << ": "
            << modelVBO->nbVertices << " vertices, " << modelVBO->nbFaces << " triangles, "
            << windowWidth << " x " << windowHeight << ", " << frames << " frames" << std::endl;

  const double phongPlain = millisecondsPerFrame(frames, false, false);
  const double phongContour = millisecondsPerFrame(frames, false, true);
  const double ridgePlain = millisecondsPerFrame(frames, true, false);
  const double ridgeContour = millisecondsPerFrame(frames, true, true);
  std::cout << "frame (both passes, display())" << std::endl;
  printRow("Phong + plain", phongPlain);
  printRow("Phong + contour", phongContour);
  printRow("ridge-line + plain", ridgePlain);
  printRow("ridge-line + contour", ridgeContour);
  std::cout << std::setprecision(2) << "ratio ridge-line / Phong frame: " << ridgePlain / phongPlain
            << std::endl;
  std::cout << "ratio contour / plain frame: " << phongContour / phongPlain << std::endl;
  return 0;
}
