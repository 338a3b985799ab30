#ifndef QUILLMARK_MESH_FACETTRIANGULATION_H
#define QUILLMARK_MESH_FACETTRIANGULATION_H

#include "mesh/Polyhedron.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One triangle as three positions in its polygon's vertex cycle.
typedef std::array<std::size_t, 3> CornerTriple;

// The k - 2 triangles that cover the polygon whose vertex cycle is outline
// (k = outline.size() >= 3), each wound as the outline. An outline that
// never turns against its winding on its Newell plane (a convex one) is
// fanned from its first corner: (0, i, i + 1) for i = 1 .. k - 2. Any other
// is triangulated inside itself on that plane, by a constrained Delaunay
// triangulation; one that cannot be (crossing or touching edges, repeated
// points, no plane) gets the fan too.
std::vector<CornerTriple> outlineTriangles(const std::vector<Point_3>& outline);

// Appends the triangles of facet to indices, three vertex `index` values
// each: outlineTriangles of the facet's cycle from the vertex its halfedge
// points to. A triangle gives that cycle itself.
void appendFacetTriangles(Polyhedron::Facet_const_handle facet, std::vector<std::uint32_t>& indices);

#endif
