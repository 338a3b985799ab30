#include "mesh/ConsoleAnswers.h"
#include "mesh/ConsoleLog.h"
#include "mesh/Model.h"
#include "mesh/OffReader.h"
#include "mesh/OutOfMemory.h"
#include "mesh/RegularFile.h"
#include "mesh/Subdivision.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

// The model is drawn from floats. Its largest extent sets the framing scale
// 5 / extent, whose square the shaders form when they normalise transformed
// normals, so the extent stays within [1e-18, 1e18]; and it spans at least
// 2^20 float steps at the model's own magnitude, or its vertices merge.
static const double largestExtent = 1e18;
static const double smallestExtent = 1e-18;
static const double extentResolution = 0x1p-20;

// The step named when memory runs out while the file is read.
static const char* const readAction = "read";

// Asks whether to subdivide and whether to compute curvatures; both answers
// are read from standard input, the presets stand when it has ended.
static void askParameters(char& subdivide, char& curvature) {
  printBanner(std::cout, "--- Parameters ");
  std::cout << ">> Subdivide the mesh ? (y/n)" << std::endl;
  subdivide = readAnswer(std::cin, subdivide);
  std::cout << "\n>> Calculate the curvature value and directions ? (y [recommanded] /n)" << std::endl;
  curvature = readAnswer(std::cin, curvature);
  printDone(std::cout);
}

// The largest coordinate magnitude of P; infinite when a coordinate is not
// finite (subdivision can overflow).
static double largestMagnitude(const Polyhedron& P) {
  double magnitude = 0.0;
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v) {
    const Point_3& p = v->point();
    for (double c : {p.x(), p.y(), p.z()}) {
      if (!std::isfinite(c)) return HUGE_VAL;
      magnitude = std::max(magnitude, std::fabs(c));
    }
  }
  return magnitude;
}

// Why the processed model cannot be drawn in single precision; null when it
// can (a model without vertices draws nothing and is kept).
static const char* undrawableReason(const Model& m) {
  if (m.polyhedron->size_of_vertices() == 0) return nullptr;
  const double magnitude = largestMagnitude(*m.polyhedron);
  const double extent = std::max({m.xMax - m.xMin, m.yMax - m.yMin, m.zMax - m.zMin});
  if (!std::isfinite(magnitude) || !(extent <= largestExtent)) return "its extent exceeds 1e+18";
  if (extent < smallestExtent || extent < magnitude * extentResolution) return "its extent is too small to scale";
  return nullptr;
}

// Opens and reads the OFF file at path into currentModel, printing why
// when it cannot be opened or read; a read that failed because memory ran
// out is abandoned as such.
static bool readModelFile(const std::string& path) {
  currentModel->fileName = path;
  std::unique_ptr<std::istream> file = openRegularFile(path);
  if (!file) {
    std::cerr << "Error: cannot open the OFF file :" << path << "' for reading." << std::endl;
    return false;
  }
  const MemoryWatch watch;
  if (readOff(*file, *currentModel->polyhedron)) return true;
  if (watch.ranOut())
    abandonForMemory(readAction, path);
  else
    std::cerr << "Error: reading OFF file failed :" << path << "(verify the quality of the mesh)" << std::endl;
  return false;
}

bool loadModel(std::string path) {
  printBanner(std::cout, "--- Reading OFF file and convert to Polyhedron_3 surface...");
  bool read = false;
  if (!runWithinMemory(readAction, path, [&] { read = readModelFile(path); }) || !read) return false;
  printDone(std::cout);

  char subdivide = 'n';
  char curvature = 'y';
  askParameters(subdivide, curvature);

  Polyhedron& polyhedron = *currentModel->polyhedron;
  if (isYes(subdivide) && !runWithinMemory("subdivide", path, [&] { subdivideSqrt3(polyhedron); }))
    return false;
  currentModel->computeNormalsAndTagVertices();
  currentModel->computeBoundingBox();
  if (const char* reason = undrawableReason(*currentModel)) {
    std::cerr << "Error: cannot draw the OFF file '" << path << "' in single precision: " << reason
              << "." << std::endl;
    currentModel->clearMesh();
    return false;
  }
  if (isYes(curvature) &&
      !runWithinMemory("compute the curvatures of", path, [] { currentModel->computeCurvatures(); }))
    return false;
  return true;
}
