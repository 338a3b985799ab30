// The six bounds of a Model from its vertices.
#include "mesh/Model.h"

void Model::computeBoundingBox() {
  // Without vertices the previous bounds stay, which are zero after construction or clearMesh.
  if (polyhedron->size_of_vertices() == 0) return;
  // Seeding with the first point rather than zero keeps a box that excludes the origin from being
  // stretched to reach it.
  const Point_3& first = polyhedron->vertices_begin()->point();
  xMin = xMax = first.x();
  yMin = yMax = first.y();
  zMin = zMax = first.z();
  for (Polyhedron::Vertex_const_iterator v = polyhedron->vertices_begin();
       v != polyhedron->vertices_end(); ++v) {
    const Point_3& p = v->point();
    if (p.x() < xMin) xMin = p.x();
    if (p.x() > xMax) xMax = p.x();
    if (p.y() < yMin) yMin = p.y();
    if (p.y() > yMax) yMax = p.y();
    if (p.z() < zMin) zMin = p.z();
    if (p.z() > zMax) zMax = p.z();
  }
}
