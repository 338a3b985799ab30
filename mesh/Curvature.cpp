/*
 * Estimates per-vertex curvature: a breadth-first walk over halfedges collects the points up to
 * three rings around a vertex into per-thread NeighbourhoodStorage, a jet is fitted to them
 * through the LAPACK-backed fitter, and the fit is oriented against the vertex's incoming normal.
 * Each gatherNeighbourhood must be followed by clearNeighbourhood before the next vertex, because
 * the reached flags stay set until then. Console messages are gathered into VertexMessages rather
 * than printed while fitting, and the thread-local LapackSvd::lastSolveFailed flag carries solve
 * failures out of the fitter.
 */
#include "mesh/Curvature.h"

#include <CGAL/exceptions.h>

#include <cmath>
#include <iostream>

static const int ringsGathered = 3;
// A degree-4 jet has 15 coefficients, so 16 points are the fewest that over-determine the fit.
static const std::size_t fewestFittedPoints = 16;
static const std::size_t jetDegree = 4;
static const std::size_t mongeDegree = 4;
static const double doubtfulDot = 0.1;

static bool isReached(const NeighbourhoodStorage& storage, Vertex_handle w) {
  // An empty marks vector means the flags live on the vertices; otherwise marks must cover every
  // vertex index.
  return storage.marks.empty() ? w->visited != 0 : storage.marks[w->index] != 0;
}

static void setReached(NeighbourhoodStorage& storage, Vertex_handle w, bool reached) {
  if (storage.marks.empty())
    w->visited = reached ? 1 : 0;
  else
    storage.marks[w->index] = reached ? 1 : 0;
}

static void queueEntry(NeighbourhoodStorage& storage, Halfedge_handle h) {
  storage.queue.push(h);
  // queuedList lets clearNeighbourhood reset only the flags that were touched, without walking the
  // mesh.
  storage.queuedList.push_back(h);
}

// Queues every halfedge pointing to the head of toW whose tail is unvisited.
static void queueUnvisitedNeighbours(NeighbourhoodStorage& storage, Halfedge_handle toW) {
  Halfedge_handle g = toW;
  do {
    if (!isReached(storage, g->opposite()->vertex())) {
      queueEntry(storage, g);
      // Counts entries, not distinct vertices; a vertex queued twice is popped twice, but only its
      // first pop expands it.
      ++storage.nextRingCount;
    }
    // next()->opposite() is the next halfedge into the same head, so the loop circles the head's
    // one-ring.
    g = g->next()->opposite();
  } while (g != toW);
}

void gatherNeighbourhood(Vertex_handle v, NeighbourhoodStorage& storage) {
  storage.currentRing = 1;
  storage.currentRingCount = 0;
  storage.nextRingCount = 0;
  const Halfedge_handle start = v->halfedge();
  Halfedge_handle h = start;
  do {
    // Each entry points into v, and its tail is a ring-1 neighbour.
    queueEntry(storage, h);
    ++storage.currentRingCount;
    h = h->next()->opposite();
  } while (h != start);
  setReached(storage, v, true);
  storage.pointList.push_back(v->point());

  while (!storage.queue.empty() && storage.currentRing <= ringsGathered) {
    --storage.currentRingCount;
    const Halfedge_handle entry = storage.queue.pop();
    const Vertex_handle w = entry->opposite()->vertex();
    // Only the pop that reaches w expands it: whatever a later pop of w
    // would queue, this one queued before, in the same or an earlier ring.
    if (!isReached(storage, w)) {
      setReached(storage, w, true);
      storage.pointList.push_back(w->point());
      if (storage.currentRing < ringsGathered)
        queueUnvisitedNeighbours(storage, entry->opposite());
    }
    // With 6 neighbours, ring 1 starts at 6 entries; after the sixth pop, ring 2 takes the count
    // queued meanwhile.
    if (storage.currentRingCount == 0) {
      ++storage.currentRing;
      storage.currentRingCount = storage.nextRingCount;
      storage.nextRingCount = 0;
    }
  }
}

void clearNeighbourhood(Vertex_handle v, NeighbourhoodStorage& storage) {
  // Every reached vertex other than v is the tail of some queued entry; v is reached before any
  // entry is queued and so is never queued itself.
  for (const Halfedge_handle& e : storage.queuedList)
    setReached(storage, e->opposite()->vertex(), false);
  setReached(storage, v, false);
  storage.queue.clear();
  storage.queuedList.clear();
  storage.pointList.clear();
}

static bool isFinite(const Vector_3& u) {
  return std::isfinite(u.x()) && std::isfinite(u.y()) && std::isfinite(u.z());
}

// What the pass reads of a fit: both curvatures, both directions, the normal.
static bool hasFiniteResults(const MongeForm& form) {
  return form.coefficients().size() >= 2 && std::isfinite(form.coefficients()[0]) &&
         std::isfinite(form.coefficients()[1]) && isFinite(form.maximal_principal_direction()) &&
         isFinite(form.minimal_principal_direction()) && isFinite(form.normal_direction());
}

bool fitJet(const std::vector<Point_3>& points, MongeForm& form, VertexMessages& messages) {
  JetFitter fitter;
  if (points.size() < fewestFittedPoints) {
    messages.tooFewPoints = true;
    return false;
  }
  // Cleared first so that a stale failure from an earlier vertex on this thread cannot reject this
  // fit.
  LapackSvd::lastSolveFailed = false;
  try {
    form = fitter(points.begin(), points.end(), jetDegree, mongeDegree);
  } catch (const CGAL::Failure_exception&) {
    form = MongeForm();
    return false;
  }
  // A failed solve returns zeros without throwing, so only the flag reveals it.
  if (LapackSvd::lastSolveFailed || !hasFiniteResults(form)) {
    form = MongeForm();
    return false;
  }
  return true;
}

void orientFit(const Vector_3& incomingNormal, MongeForm& form, double& k1, double& k2,
               VertexMessages& messages) {
  const double dot = incomingNormal * form.normal_direction();
  if (dot < 0.0) {
    // For example, k1 = 0.5 and k2 = -0.2 become k1 = 0.2 and k2 = -0.5, which keeps k1 >= k2 with
    // the signs reversed.
    const double fittedK1 = k1;
    k1 = -k2;
    k2 = -fittedK1;
  } else if (dot < doubtfulDot) {
    messages.doubtfulNormal = true;
  }
  // Flips form's own normal, directions and coefficients to agree with incomingNormal; k1 and k2
  // were already adjusted above.
  form.comply_wrt_given_normal(incomingNormal);
}

void printVertexMessages(const VertexMessages& messages) {
  if (messages.tooFewPoints)
    std::cout << ">> Error during  curvature estimating : too few points in the cloud !"
              << std::endl;
  if (messages.doubtfulNormal) std::cout << ">> Error during normal inversion !" << std::endl;
}
