#include "tests/gpu/TestMesh.h"

#include <CGAL/IO/Polyhedron_iostream.h>

#include <iostream>
#include <sstream>

bool makeCurrentModel(const std::string& offText, const std::string& fileName) {
  delete currentModel;
  currentModel = new Model();
  currentModel->fileName = fileName;
  std::istringstream in(offText);
  in >> *currentModel->polyhedron;
  if (!in) return false;
  std::ostringstream swallowed;
  std::streambuf* saved = std::cout.rdbuf(swallowed.rdbuf());
  currentModel->computeNormalsAndTagVertices();
  std::cout.rdbuf(saved);
  return true;
}
