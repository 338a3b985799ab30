#ifndef QUILLMARK_TESTS_CURVATURE_TESTMESHES_H
#define QUILLMARK_TESTS_CURVATURE_TESTMESHES_H

#include "mesh/Model.h"
#include "tests/support/TestShapes.h"

#include <string>

// A centre vertex at the origin and k neighbours around it on the saddle
// z = 0.2 x^2 - 0.1 y^2, at uneven distances: every 3-ring holds k + 1 points.
TriangleMesh saddleFan(int k);

// Replaces model's polyhedron by mesh (vertex order kept); true on success.
bool buildModel(Model& model, const TriangleMesh& mesh);
// Reads an OFF text into model's polyhedron with CGAL's own stream reader,
// not the viewer's checked readOff; true when it read some vertices.
bool readOffTextWithCgal(Model& model, const std::string& off);
// The dragon, as the viewer loads it at start (read as readOffTextWithCgal).
bool readDragon(Model& model);
// The pillow of k vertices (pillowOffText) after one quiet sqrt(3) step: two
// centres joined by k parallel edges, every 3-ring the whole mesh.
bool readSubdividedPillow(Model& model, int k);
// Runs one sqrt(3) step with its console lines swallowed.
void subdivideQuietly(Model& model);
// Runs the normals pass with its console lines swallowed.
void computeNormalsQuietly(Model& model);

// The console lines of computeCurvatures around the given message lines.
std::string curvatureLog(const std::string& messages);

#endif
