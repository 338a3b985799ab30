#include "mesh/ConsoleAnswers.h"
#include "mesh/ConsoleLog.h"
#include "mesh/Model.h"
#include "mesh/OffReader.h"
#include "mesh/Subdivision.h"

#include <fstream>
#include <iostream>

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

bool loadModel(std::string path) {
  printBanner(std::cout, "--- Reading OFF file and convert to Polyhedron_3 surface...");
  currentModel->fileName = path;
  std::ifstream file(path.c_str());
  if (!file) {
    std::cerr << "Error: cannot open the OFF file :" << path << "' for reading." << std::endl;
    return false;
  }
  if (!readOff(file, *currentModel->polyhedron)) {
    std::cerr << "Error: reading OFF file failed :" << path << "(verify the quality of the mesh)" << std::endl;
    return false;
  }
  printDone(std::cout);

  char subdivide = 'n';
  char curvature = 'y';
  askParameters(subdivide, curvature);

  if (isYes(subdivide)) subdivideSqrt3(*currentModel->polyhedron);
  currentModel->computeNormalsAndTagVertices();
  currentModel->computeBoundingBox();
  if (isYes(curvature)) currentModel->computeCurvatures();
  file.close();
  return true;
}
