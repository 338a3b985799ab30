#ifndef QUILLMARK_MESH_SUBDIVISION_H
#define QUILLMARK_MESH_SUBDIVISION_H

#include "mesh/Polyhedron.h"

// One sqrt(3) subdivision step on P, in place: a centre vertex per facet,
// smoothed old vertices, every old interior edge flipped. Old vertices keep
// the head of the vertex list, centre vertices follow in old facet order.
// Prints its banner and the facet counts on standard output.
void subdivideSqrt3(Polyhedron& P);

// Splits facet f into triangles around a new vertex at its centroid.
void createCenterVertex(Polyhedron& P, Facet_handle f);

// New position of an old vertex from its old neighbours; reads only.
struct SmoothOldVertex {
  Point_3 operator()(const Vertex& v) const;
};

#endif
