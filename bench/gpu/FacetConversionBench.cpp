// Times convertToVBOObject on one large polygon facet, convex and star
// shaped, and on a triangle mesh, and prints the best of a few runs.
// Usage: facet_conversion_bench [corners]
#include "gpu/VBOObject.h"
#include "mesh/Model.h"
#include "mesh/OffReader.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestShapes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const int repeats = 5;

// currentModel := the model read from offText, normals and indices set.
bool makeModel(const std::string& offText) {
  delete currentModel;
  currentModel = new Model();
  currentModel->fileName = "bench.off";
  std::istringstream in(offText);
  if (!readOff(in, *currentModel->polyhedron)) return false;
  ConsoleCapture console;
  currentModel->computeNormalsAndTagVertices();
  return true;
}

// Best wall time of convertToVBOObject, in milliseconds.
double bestConversionMilliseconds() {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    ConsoleCapture console;
    const auto start = std::chrono::steady_clock::now();
    convertToVBOObject();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count());
  }
  return best;
}

void measure(const char* label, const std::string& offText) {
  if (!makeModel(offText)) {
    std::printf("  %-34s cannot be read\n", label);
    return;
  }
  const double ms = bestConversionMilliseconds();
  std::printf("  %-34s %10.2f ms   %8u vertices %8u triangles\n", label, ms, modelVBO->nbVertices,
              modelVBO->nbFaces);
}

}  // namespace

int main(int argc, char** argv) {
  const int corners = argc > 1 ? std::max(4, std::atoi(argv[1]) / 2 * 2) : 10000;
  modelVBO = new VBOObject();
  std::printf("convertToVBOObject, best of %d runs:\n", repeats);
  measure("convex facet", facetOffText(starOutline(corners, 1.0, 1.0)));
  measure("star facet (radii 1, 0.4)", facetOffText(starOutline(corners, 1.0, 0.4)));
  measure("icosphere, 7 levels (triangles)", offText(icosphere(1.0, 7)));
  delete modelVBO;
  delete currentModel;
  return 0;
}
