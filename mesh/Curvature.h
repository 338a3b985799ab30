#ifndef QUILLMARK_MESH_CURVATURE_H
#define QUILLMARK_MESH_CURVATURE_H

#include "mesh/LapackSvd.h"
#include "mesh/Polyhedron.h"

#include <CGAL/Monge_via_jet_fitting.h>

#include <cstddef>
#include <vector>

// Pieces of Model::computeCurvatures (Curvature.cpp).
//
// Sign convention (checked by the sphere and torus tests): k1 >= k2 are
// measured against the final, outward-oriented normal, so a convex region
// has negative curvatures: a sphere of radius r gives k1 = k2 = -1/r, and a
// torus gives -1/r around the tube and -cos v / (R + r cos v) along it.

typedef CGAL::Monge_via_jet_fitting<Kernel, Kernel, LapackSvd> JetFitter;
typedef JetFitter::Monge_form MongeForm;

// Threads that computeCurvatures runs on; 0 (or less) means every hardware
// thread.
inline int curvatureThreadCount = 0;

// Vertices a thread takes at a time.
inline const std::size_t curvatureVerticesPerChunk = 32;

// The console lines one vertex owes, printed after the fits in vertex order.
struct VertexMessages {
  bool tooFewPoints = false;
  bool doubtfulNormal = false;
};

// First-in first-out sequence of halfedges; clearing keeps its storage.
struct HalfedgeQueue {
  std::vector<Halfedge_handle> entries;
  std::size_t front = 0;

  bool empty() const { return front == entries.size(); }
  void push(Halfedge_handle h) { entries.push_back(h); }
  Halfedge_handle pop() { return entries[front++]; }
  void clear() {
    entries.clear();
    front = 0;
  }
};

// Working storage of one thread of a curvature pass, reused for every vertex.
// A queue entry h stands for the vertex h->opposite()->vertex(). queuedList
// holds every entry queued for the current vertex (to clear the flags): at
// most one per edge among the gathered vertices, since each vertex queues its
// unreached neighbours once. pointList is the fit's input, the vertex's own
// point first. marks holds the thread's own reached flags by vertex index;
// while it is empty the vertices' visited fields serve instead.
struct NeighbourhoodStorage {
  HalfedgeQueue queue;
  std::vector<Halfedge_handle> queuedList;
  std::vector<Point_3> pointList;
  std::vector<unsigned char> marks;
  int currentRing = 0;
  int currentRingCount = 0;
  int nextRingCount = 0;
};

// Appends v and every vertex at most 3 edges away to storage.pointList,
// once each, ring by ring, and sets their flags (marks or visited) to 1.
// Breadth first: a vertex is reached when its first queue entry is popped,
// and only then (in rings 1 and 2) queues its neighbours not yet reached.
void gatherNeighbourhood(Vertex_handle v, NeighbourhoodStorage& storage);

// Sets the flags back to 0 on v and every queued vertex and empties the
// lists, keeping their storage.
void clearNeighbourhood(Vertex_handle v, NeighbourhoodStorage& storage);

// Fits a degree-4 jet (Monge degree 4) to points, centred on points[0], into
// form. With 15 points or fewer fits nothing and sets messages.tooFewPoints.
// A failed solve or a fit with non-finite results leaves the zero form.
// True when form holds a fit.
bool fitJet(const std::vector<Point_3>& points, MongeForm& form, VertexMessages& messages);

// Orients form against incomingNormal: below a dot product of 0, k1 and k2
// become -k2 and -k1; from 0 up to 0.1 sets messages.doubtfulNormal. Then
// form.comply_wrt_given_normal(incomingNormal).
void orientFit(const Vector_3& incomingNormal, MongeForm& form, double& k1, double& k2,
               VertexMessages& messages);

// Prints the lines messages holds on std::cout: the too-few-points line, then
// ">> Error during normal inversion !".
void printVertexMessages(const VertexMessages& messages);

#endif
