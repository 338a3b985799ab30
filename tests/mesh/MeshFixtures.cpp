/*
 * Helpers for the mesh tests that read OFF data with readOff, from a file under the test-data
 * directory or from a string, into a Polyhedron. They also read back the vertex points in list
 * order, the undirected edge count and whether every facet is a triangle.
 */
#include "MeshFixtures.h"

#include "mesh/OffReader.h"

#include <fstream>
#include <sstream>

std::string dataPath(const std::string& name) { return std::string(QUILLMARK_TEST_DATA) + "/" + name; }

bool readFixture(const std::string& name, Polyhedron& P) {
  std::ifstream in(dataPath(name).c_str());
  // A file that cannot be opened gives false before readOff is called.
  return in && readOff(in, P);
}

bool readText(const std::string& text, Polyhedron& P) {
  std::istringstream in(text);
  return readOff(in, P);
}

std::vector<Point_3> pointsOf(const Polyhedron& P) {
  std::vector<Point_3> points;
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v)
    points.push_back(v->point());
  return points;
}

// Each undirected edge is stored as two opposite halfedges, so a tetrahedron's 12 halfedges give 6
// edges.
std::size_t edgeCount(const Polyhedron& P) { return P.size_of_halfedges() / 2; }

bool allTriangles(const Polyhedron& P) {
  for (Polyhedron::Facet_const_iterator f = P.facets_begin(); f != P.facets_end(); ++f)
    if (!f->is_triangle()) return false;
  return true;
}
