#ifndef QUILLMARK_MESH_MODEL_H
#define QUILLMARK_MESH_MODEL_H

#include "mesh/Polyhedron.h"

#include <string>

// The current model: bounding box (min, max per axis), the owned mesh and the
// path it was loaded from. The box is all zeros until a vertex has been seen.
struct Model {
  double xMin, xMax, yMin, yMax, zMin, zMax;
  Polyhedron* polyhedron;
  std::string fileName;

  Model();
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Writes normal (area-weighted, single-precision unit) and index of every
  // vertex; prints its banner and done line on standard output.
  void computeNormalsAndTagVertices();
  // Sets the six bounds from the vertices; leaves them when there is none.
  void computeBoundingBox();
  // Principal curvatures, directions and oriented normals by jet fitting over
  // the 3-ring, on curvatureThreadCount threads (Curvature.h); prints its
  // banner, the per-vertex messages in vertex order and its done line.
  void computeCurvatures();
  std::string getFileName() const;
  // Leaves the model as a failed read does: no mesh, the box at zero.
  void clearMesh();
};

// The model every pass works on; null until the viewer creates one.
extern Model* currentModel;

// Reads the OFF file at path into currentModel, asks the two console
// questions on standard input and runs subdivision, normals, box and
// curvatures as answered. False when the file could not be opened or read,
// when memory ran out in a step (the model is then left without mesh, the
// step named on standard error) or the mesh cannot be drawn.
bool loadModel(std::string path);

#endif
