// Draws N frames of each pass and of each program pairing on one mesh at
// 1021 x 681 (glFinish after every frame) and prints milliseconds per frame
// and the ratios ridge-line / Phong and contour / plain.
// Usage, from the project root: gpu_passes_bench MESH.off [frames] [n]
// (a third argument "n" skips the sqrt(3) step).

#include "gpu/RenderTarget.h"
#include "gpu/VBOObject.h"
#include "mesh/Model.h"
#include "tests/pictures/PictureScene.h"
#include "tests/support/GLContext.h"

#include <GL/glew.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <string>

// Milliseconds per frame of draw, each frame finished with glFinish.
static double millisecondsPerFrame(int frames, const std::function<void()>& draw) {
  for (int i = 0; i < 3; ++i) draw();  // warm-up
  glFinish();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    draw();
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
  if (!ensureGLContext()) return 1;
  if (!loadPictureModel(path, subdivide)) {
    std::cerr << "cannot read " << path << std::endl;
    return 1;
  }
  fitPictureCurvatures();
  const PicturePrograms& programs = picturePrograms();
  if (!programs.phong || !programs.quillmark || !programs.contour || !programs.plain) return 1;
  setupPictureScene();
  std::cout << "mesh " << path << (subdivide ? " (sqrt(3) step)" : "") << ": "
            << modelVBO->nbVertices << " vertices, " << modelVBO->nbFaces << " triangles, "
            << windowWidth << " x " << windowHeight << ", " << frames << " frames" << std::endl;

  const PictureSettings settings;
  auto modelPass = [&](const ShaderProgram* program) {
    return millisecondsPerFrame(frames, [&] { drawModelPass(program, settings); });
  };
  auto screenPass = [&](const ShaderProgram* program) {
    return millisecondsPerFrame(
        frames, [&] { drawScreenPass(program, modelVBO->colorTexture, settings); });
  };
  auto bothPasses = [&](const ShaderProgram* model, const ShaderProgram* screen) {
    return millisecondsPerFrame(frames, [&] { drawPicture(model, screen, settings); });
  };

  const double phong = modelPass(programs.phong);
  const double ridge = modelPass(programs.quillmark);
  const double plain = screenPass(programs.plain);
  const double contour = screenPass(programs.contour);
  std::cout << "model pass" << std::endl;
  printRow("Phong", phong);
  printRow("ridge-line", ridge);
  std::cout << "screen pass" << std::endl;
  printRow("plain", plain);
  printRow("contour", contour);
  std::cout << "frame (both passes)" << std::endl;
  printRow("Phong + plain", bothPasses(programs.phong, programs.plain));
  printRow("Phong + contour", bothPasses(programs.phong, programs.contour));
  printRow("ridge-line + plain", bothPasses(programs.quillmark, programs.plain));
  printRow("ridge-line + contour", bothPasses(programs.quillmark, programs.contour));
  std::cout << std::setprecision(2) << "ratio ridge-line / Phong model pass: " << ridge / phong
            << " (target <= 1.5)" << std::endl;
  std::cout << "ratio contour / plain screen pass: " << contour / plain << " (target <= 2)"
            << std::endl;
  return 0;
}
