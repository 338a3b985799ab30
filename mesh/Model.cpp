/*
 * Creates the owned empty mesh with a zero box, frees it on destruction, and empties it in place
 * when cleared.
 */
#include "mesh/Model.h"

Model* currentModel = nullptr;

Model::Model()
    : xMin(0.0), xMax(0.0), yMin(0.0), yMax(0.0), zMin(0.0), zMax(0.0),
      polyhedron(new Polyhedron()), fileName() {}

Model::~Model() { delete polyhedron; }

std::string Model::getFileName() const { return fileName; }

void Model::clearMesh() {
  polyhedron->clear();
  xMin = xMax = yMin = yMax = zMin = zMax = 0.0;
}
