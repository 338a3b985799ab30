/*
 * Rebuilds the global currentModel from OFF text through CGAL's stream reader, then computes
 * normals while swallowing their console lines.
 */
#include "tests/gpu/TestMesh.h"

#include "tests/support/ConsoleCapture.h"

#include <CGAL/IO/Polyhedron_iostream.h>

#include <sstream>

bool makeCurrentModel(const std::string& offText, const std::string& fileName) {
  delete currentModel;
  currentModel = new Model();
  currentModel->fileName = fileName;
  std::istringstream in(offText);
  in >> *currentModel->polyhedron;
  // The old model is already deleted, so a failed read leaves currentModel as the new, partly read
  // Model.
  if (!in) return false;
  ConsoleCapture swallowed;
  currentModel->computeNormalsAndTagVertices();
  return true;
}
