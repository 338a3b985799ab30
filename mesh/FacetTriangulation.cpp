// Triangles of polygon facets, inside each facet's own outline.
#include "mesh/FacetTriangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_3.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/exceptions.h>

#include <algorithm>
#include <cmath>

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel PlaneKernel;
typedef PlaneKernel::Point_3 PlanePoint;
typedef PlaneKernel::Vector_3 PlaneNormal;
// 2D predicates on 3D points seen along a normal.
typedef CGAL::Projection_traits_3<PlaneKernel> PlaneTraits;
// Vertex info: the corner's position in the outline; face info: inside it.
typedef CGAL::Triangulation_vertex_base_with_info_2<std::size_t, PlaneTraits> CornerVertex;
typedef CGAL::Triangulation_face_base_with_info_2<bool, PlaneTraits> InsideFace;
typedef CGAL::Constrained_triangulation_face_base_2<PlaneTraits, InsideFace> OutlineFace;
typedef CGAL::Triangulation_data_structure_2<CornerVertex, OutlineFace> OutlineStructure;
// Crossing constraints throw instead of being split at a new point.
typedef CGAL::Constrained_Delaunay_triangulation_2<PlaneTraits, OutlineStructure,
                                                   CGAL::No_constraint_intersection_tag>
    OutlineTriangulation;

std::vector<CornerTriple> fanTriangles(std::size_t k) {
  std::vector<CornerTriple> triangles;
  triangles.reserve(k - 2);
  for (std::size_t i = 1; i + 1 < k; ++i) triangles.push_back({0, i, i + 1});
  return triangles;
}

// Newell's normal, summed from the first corner: twice the outline's area
// vector, pointing to where the outline runs counterclockwise.
PlaneNormal newellNormal(const std::vector<PlanePoint>& corners) {
  PlaneNormal sum = CGAL::NULL_VECTOR;
  for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    sum = sum + CGAL::cross_product(corners[i] - corners[0], corners[i + 1] - corners[0]);
  return sum;
}

bool finiteVector(const PlaneNormal& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Finite and, unless zero, with its largest entry in the normal range.
bool representable(const PlaneNormal& v) {
  const double largest = std::max({std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())});
  return finiteVector(v) && (largest == 0.0 || std::isnormal(largest));
}

// The projection's two base vectors as CGAL 5.5's Projection_traits_3
// derives them from the normal: the second is of order |normal|^2.
void planeBases(const PlaneNormal& n, PlaneNormal& base1, PlaneNormal& base2) {
  if (std::fabs(n.z()) >= std::fabs(n.y()))
    base1 = PlaneNormal(n.z(), 0, -n.x());
  else
    base1 = PlaneNormal(n.y(), -n.x(), 0);
  base2 = CGAL::cross_product(n, base1);
}

// False for an outline without area and for a normal from which the
// projection would derive a base that overflows or leaves the normal range
// (its exact fallback cannot take an infinity).
bool usablePlane(const PlaneNormal& normal) {
  if (!representable(normal) || normal == CGAL::NULL_VECTOR) return false;
  PlaneNormal base1, base2;
  planeBases(normal, base1, base2);
  return representable(base1) && representable(base2) && base2 != CGAL::NULL_VECTOR;
}

bool turnsOneWay(const std::vector<PlanePoint>& corners, const PlaneTraits& plane) {
  const PlaneTraits::Orientation_2 orientation = plane.orientation_2_object();
  const std::size_t k = corners.size();
  for (std::size_t i = 0; i < k; ++i)
    if (orientation(corners[i], corners[(i + 1) % k], corners[(i + 2) % k]) == CGAL::RIGHT_TURN)
      return false;
  return true;
}

// Faces reached from the infinite face without crossing the outline are
// outside; every other face is inside.
void markInside(OutlineTriangulation& triangulation) {
  for (OutlineTriangulation::All_faces_iterator f = triangulation.all_faces_begin();
       f != triangulation.all_faces_end(); ++f)
    f->info() = true;
  std::vector<OutlineTriangulation::Face_handle> pending(1, triangulation.infinite_face());
  while (!pending.empty()) {
    const OutlineTriangulation::Face_handle face = pending.back();
    pending.pop_back();
    if (!face->info()) continue;
    face->info() = false;
    for (int i = 0; i < 3; ++i)
      if (!face->is_constrained(i)) pending.push_back(face->neighbor(i));
  }
}

// The constrained triangulation of the outline; false when its corners are
// not k distinct points or when its edges cross or overlap.
bool triangulateOutline(const std::vector<PlanePoint>& corners,
                        OutlineTriangulation& triangulation) {
  const std::size_t k = corners.size();
  std::vector<OutlineTriangulation::Vertex_handle> vertices;
  vertices.reserve(k);
  OutlineTriangulation::Face_handle hint;
  for (std::size_t i = 0; i < k; ++i) {
    vertices.push_back(triangulation.insert(corners[i], hint));
    vertices.back()->info() = i;
    hint = vertices.back()->face();
  }
  if (triangulation.number_of_vertices() != k) return false;
  try {
    for (std::size_t i = 0; i < k; ++i)
      triangulation.insert_constraint(vertices[i], vertices[(i + 1) % k]);
  } catch (const OutlineTriangulation::Intersection_of_constraints_exception&) {
    return false;
  } catch (const CGAL::Failure_exception&) {
    return false;
  }
  return true;
}

// True when the k - 2 triangles hold every edge of the outline once, in the
// outline's direction: a vertex that touched an edge would have split it.
bool coversOutline(const std::vector<CornerTriple>& triangles, std::size_t k) {
  if (triangles.size() != k - 2) return false;
  std::size_t outlineEdges = 0;
  for (const CornerTriple& t : triangles)
    for (int c = 0; c < 3; ++c) outlineEdges += t[(c + 1) % 3] == (t[c] + 1) % k;
  return outlineEdges == k;
}

bool insideTriangles(const std::vector<PlanePoint>& corners, const PlaneTraits& plane,
                     std::vector<CornerTriple>& triangles) {
  OutlineTriangulation triangulation(plane);
  if (!triangulateOutline(corners, triangulation)) return false;
  markInside(triangulation);
  for (OutlineTriangulation::Finite_faces_iterator f = triangulation.finite_faces_begin();
       f != triangulation.finite_faces_end(); ++f)
    if (f->info())
      triangles.push_back({f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()});
  return coversOutline(triangles, corners.size());
}

}  // namespace

std::vector<CornerTriple> outlineTriangles(const std::vector<Point_3>& outline) {
  const std::size_t k = outline.size();
  std::vector<PlanePoint> corners;
  corners.reserve(k);
  for (const Point_3& p : outline) corners.push_back(PlanePoint(p.x(), p.y(), p.z()));
  const PlaneNormal normal = newellNormal(corners);
  if (!usablePlane(normal)) return fanTriangles(k);
  const PlaneTraits plane(normal);
  if (turnsOneWay(corners, plane)) return fanTriangles(k);
  std::vector<CornerTriple> triangles;
  if (!insideTriangles(corners, plane, triangles)) return fanTriangles(k);
  return triangles;
}

void appendFacetTriangles(Polyhedron::Facet_const_handle facet, std::vector<std::uint32_t>& indices) {
  const Polyhedron::Halfedge_const_handle first = facet->halfedge();
  Polyhedron::Halfedge_const_handle edge = first;
  if (first->next()->next()->next() == first) {
    for (int c = 0; c < 3; ++c, edge = edge->next())
      indices.push_back(static_cast<std::uint32_t>(edge->vertex()->index));
    return;
  }
  std::vector<std::uint32_t> cycle;
  std::vector<Point_3> outline;
  do {
    cycle.push_back(static_cast<std::uint32_t>(edge->vertex()->index));
    outline.push_back(edge->vertex()->point());
    edge = edge->next();
  } while (edge != first);
  for (const CornerTriple& t : outlineTriangles(outline))
    for (std::size_t corner : t) indices.push_back(cycle[corner]);
}
