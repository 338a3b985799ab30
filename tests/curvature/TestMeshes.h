#ifndef QUILLMARK_TESTS_CURVATURE_TESTMESHES_H
#define QUILLMARK_TESTS_CURVATURE_TESTMESHES_H

#include "mesh/Model.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

typedef std::array<int, 3> Triangle;

// Vertex positions and counterclockwise triangles (seen from outside).
struct TriangleMesh {
  std::vector<Point_3> points;
  std::vector<Triangle> triangles;
};

// Torus around the z axis: nu vertices along the tube, nv around it (v = 0 on
// the outer equator), every quad split along one diagonal: valence 6.
TriangleMesh torusGrid(double R, double r, int nu, int nv);
// Icosahedron split `levels` times 1:4, projected on the sphere of radius r.
TriangleMesh icosphere(double r, int levels);
// A centre vertex at the origin and k neighbours around it on the saddle
// z = 0.2 x^2 - 0.1 y^2, at uneven distances: every 3-ring holds k + 1 points.
TriangleMesh saddleFan(int k);

// Replaces model's polyhedron by mesh (vertex order kept); true on success.
bool buildModel(Model& model, const TriangleMesh& mesh);
// Reads an OFF text into model's polyhedron with CGAL's reader.
bool readOff(Model& model, const std::string& off);
// Runs the normals pass with its console lines swallowed.
void computeNormalsQuietly(Model& model);

// The console lines of computeCurvatures around the given message lines.
std::string curvatureLog(const std::string& messages);

#endif
