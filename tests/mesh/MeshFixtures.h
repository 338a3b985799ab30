#ifndef QUILLMARK_TESTS_MESH_MESHFIXTURES_H
#define QUILLMARK_TESTS_MESH_MESHFIXTURES_H

#include "mesh/Polyhedron.h"

#include <string>
#include <vector>

// Path of a file in tests/mesh/data.
std::string dataPath(const std::string& name);
// Reads tests/mesh/data/<name> into P; false when the read failed.
bool readFixture(const std::string& name, Polyhedron& P);
// Reads OFF text into P; false when the read failed.
bool readText(const std::string& text, Polyhedron& P);
// Points of P in vertex-list order.
std::vector<Point_3> pointsOf(const Polyhedron& P);
// Number of undirected edges of P.
std::size_t edgeCount(const Polyhedron& P);
// True when every facet of P is a triangle.
bool allTriangles(const Polyhedron& P);

#endif
