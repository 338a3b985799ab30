// Model::computeNormalsAndTagVertices: area-weighted normals and indices.
#include "mesh/ConsoleLog.h"
#include "mesh/Model.h"
#include "mesh/SinglePrecision.h"

#include <iostream>

// Twice the area vector of the corner triangles around v, each oriented by
// its facet's cycle (the hole's cycle for a border halfedge).
static Vector_3 summedAreaVector(const Vertex& v) {
  const Point_3& p = v.point();
  Vector_3 sum = CGAL::NULL_VECTOR;
  Polyhedron::Halfedge_const_handle start = v.halfedge();
  Polyhedron::Halfedge_const_handle h = start;
  do {
    const Point_3& a = h->opposite()->vertex()->point();
    const Point_3& b = h->opposite()->next()->vertex()->point();
    sum = sum + CGAL::cross_product(p - a, a - b);
    h = h->next()->opposite();
  } while (h != start);
  return sum;
}

void Model::computeNormalsAndTagVertices() {
  printBanner(std::cout, "--- Calculate normals and tag vertices");
  std::int32_t counter = 0;
  for (Polyhedron::Vertex_iterator v = polyhedron->vertices_begin();
       v != polyhedron->vertices_end(); ++v) {
    v->index = counter++;
    v->normal = normalizeSinglePrecision(summedAreaVector(*v));
  }
  printDone(std::cout);
}
