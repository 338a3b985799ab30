/*
 * Performs one sqrt(3) refinement: each old facet is fanned around its centroid, old vertices are
 * smoothed, and old interior edges are flipped. The last old vertex, edge and facet are recorded
 * first because new ones are appended after them, so each loop stops at the old elements.
 */
#include "mesh/Subdivision.h"

#include "mesh/ConsoleLog.h"

#include <cmath>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

const double twoPi = 6.283185307179586;

// The number of halfedges pointing to v; 0 when one of them lies on a border.
unsigned long closedFanSize(const Vertex& v) {
  Polyhedron::Halfedge_const_handle start = v.halfedge();
  Polyhedron::Halfedge_const_handle h = start;
  unsigned long incoming = 0;
  do {
    // One border edge anywhere in the fan makes the count 0.
    if (h->is_border_edge()) return 0;
    ++incoming;
    h = h->next()->opposite();
  } while (h != start);
  return incoming;
}

// Replaces the old edge of e by the edge between the centres of its two facets.
void flipEdge(Polyhedron& P, Halfedge_handle e) {
  // hn survives join_facet, which removes e; afterwards hn and hn->next()->next() end at the two
  // facet centres, which split_facet joins.
  Halfedge_handle hn = e->next();
  P.join_facet(e);
  P.split_facet(hn, hn->next()->next());
}

}  // namespace

void createCenterVertex(Polyhedron& P, Facet_handle f) {
  Halfedge_handle h0 = f->halfedge();
  double x = 0.0, y = 0.0, z = 0.0;
  double k = 0.0;
  Halfedge_handle h = h0;
  do {
    const Point_3& p = h->vertex()->point();
    x += p.x();
    y += p.y();
    z += p.z();
    k += 1.0;
    h = h->next();
  } while (h != h0);
  // The centroid is summed before the split, while f keeps its old boundary; the returned halfedge
  // ends at the new vertex.
  Halfedge_handle r = P.create_center_vertex(h0);
  r->vertex()->point() = Point_3(x / k, y / k, z / k);
}

// A border vertex keeps its position: the rule below needs a closed fan.
Point_3 SmoothOldVertex::operator()(const Vertex& v) const {
  const Point_3& p = v.point();
  const unsigned long incoming = closedFanSize(v);
  if (incoming == 0) return p;
  // After centre insertion the fan alternates old neighbours and centres, so incoming is twice the
  // old valence: valence 6 gives incoming 12, m 6, alpha (4 - 2cos(pi/3))/9 = 1/3.
  const double m = static_cast<double>(incoming / 2);
  const double alpha = (4.0 - 2.0 * std::cos(twoPi / m)) / 9.0;
  double x = (1.0 - alpha) * p.x();
  double y = (1.0 - alpha) * p.y();
  double z = (1.0 - alpha) * p.z();
  const Polyhedron::Halfedge_const_handle start = v.halfedge();
  Polyhedron::Halfedge_const_handle h = start;
  do {
    const Point_3& q = h->opposite()->vertex()->point();
    x += (alpha * q.x()) / m;
    y += (alpha * q.y()) / m;
    z += (alpha * q.z()) / m;
    h = h->next()->opposite()->next()->opposite();
  } while (h != start);
  return Point_3(x, y, z);
}

void subdivideSqrt3(Polyhedron& P) {
  printBanner(std::cout, "--- Subdivise the mesh");
  std::cout << "Before subdiv : number of facets = " << P.size_of_facets() << std::endl;
  if (P.size_of_facets() == 0) return;

  const std::size_t nv = P.size_of_vertices();
  Polyhedron::Vertex_iterator lastVertex = std::prev(P.vertices_end());
  Polyhedron::Edge_iterator lastEdge = std::prev(P.edges_end());
  Polyhedron::Facet_iterator lastFacet = std::prev(P.facets_end());

  Polyhedron::Facet_iterator f = P.facets_begin();
  // The test uses f before incrementing, so lastFacet itself is split before the loop ends.
  do {
    createCenterVertex(P, f);
  } while (f++ != lastFacet);

  std::vector<Point_3> smoothed;
  smoothed.reserve(nv);
  const SmoothOldVertex smooth;
  const Polyhedron::Vertex_iterator endOld = std::next(lastVertex);
  // All positions are computed before any is written, since each reads unsmoothed neighbours.
  for (Polyhedron::Vertex_iterator v = P.vertices_begin(); v != endOld; ++v) smoothed.push_back(smooth(*v));
  Polyhedron::Vertex_iterator v = P.vertices_begin();
  for (const Point_3& p : smoothed) (v++)->point() = p;

  // Border edges stay: flipping needs a facet on both sides.
  const Polyhedron::Edge_iterator endOldEdges = std::next(lastEdge);
  Polyhedron::Edge_iterator e = P.edges_begin();
  while (e != endOldEdges) {
    Halfedge_handle h = e;
    // e moves on before the flip, which removes h's edge.
    ++e;
    if (!h->is_border_edge()) flipEdge(P, h);
  }

  std::cout << "After subdiv : number of facets = " << P.size_of_facets() << std::endl;
  printDone(std::cout);
}
