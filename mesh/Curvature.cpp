#include "mesh/Curvature.h"

#include "mesh/ConsoleLog.h"
#include "mesh/Model.h"
#include "mesh/SinglePrecision.h"

#include <CGAL/exceptions.h>

#include <cmath>
#include <iostream>

static const int ringsGathered = 3;
static const std::size_t fewestFittedPoints = 16;
static const std::size_t jetDegree = 4;
static const std::size_t mongeDegree = 4;
static const double doubtfulDot = 0.1;

static void queueEntry(NeighbourhoodStorage& storage, Halfedge_handle h) {
  storage.queue.push(h);
  storage.queuedList.push_back(h);
}

// Queues every halfedge pointing to the head of toW whose tail is unvisited.
static void queueUnvisitedNeighbours(NeighbourhoodStorage& storage, Halfedge_handle toW) {
  Halfedge_handle g = toW;
  do {
    if (g->opposite()->vertex()->visited == 0) {
      queueEntry(storage, g);
      ++storage.nextRingCount;
    }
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
    queueEntry(storage, h);
    ++storage.currentRingCount;
    h = h->next()->opposite();
  } while (h != start);
  v->visited = 1;
  storage.pointList.push_back(v->point());

  while (!storage.queue.empty() && storage.currentRing <= ringsGathered) {
    --storage.currentRingCount;
    const Halfedge_handle entry = storage.queue.pop();
    const Vertex_handle w = entry->opposite()->vertex();
    if (w->visited == 0) {
      w->visited = 1;
      storage.pointList.push_back(w->point());
    }
    if (storage.currentRing < ringsGathered) queueUnvisitedNeighbours(storage, entry->opposite());
    if (storage.currentRingCount == 0) {
      ++storage.currentRing;
      storage.currentRingCount = storage.nextRingCount;
      storage.nextRingCount = 0;
    }
  }
}

void clearNeighbourhood(Vertex_handle v, NeighbourhoodStorage& storage) {
  for (const Halfedge_handle& e : storage.queuedList) e->opposite()->vertex()->visited = 0;
  v->visited = 0;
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

bool fitJet(const std::vector<Point_3>& points, MongeForm& form) {
  JetFitter fitter;
  if (points.size() < fewestFittedPoints) {
    std::cout << ">> Error during  curvature estimating : too few points in the cloud !"
              << std::endl;
    return false;
  }
  LapackSvd::lastSolveFailed = false;
  try {
    form = fitter(points.begin(), points.end(), jetDegree, mongeDegree);
  } catch (const CGAL::Failure_exception&) {
    form = MongeForm();
    return false;
  }
  if (LapackSvd::lastSolveFailed || !hasFiniteResults(form)) {
    form = MongeForm();
    return false;
  }
  return true;
}

void orientFit(const Vector_3& incomingNormal, MongeForm& form, double& k1, double& k2) {
  const double dot = incomingNormal * form.normal_direction();
  if (dot < 0.0) {
    const double fittedK1 = k1;
    k1 = -k2;
    k2 = -fittedK1;
  } else if (dot < doubtfulDot) {
    std::cout << ">> Error during normal inversion !" << std::endl;
  }
  form.comply_wrt_given_normal(incomingNormal);
}

void Model::computeCurvatures() {
  printBanner(std::cout, "--- Calculate normals, curvatures and directions");
  NeighbourhoodStorage storage;
  for (Polyhedron::Vertex_iterator v = polyhedron->vertices_begin();
       v != polyhedron->vertices_end(); ++v) {
    gatherNeighbourhood(v, storage);
    MongeForm form;
    const bool fitted = fitJet(storage.pointList, form);
    if (fitted) {
      v->d2 = form.minimal_principal_direction();
      v->d1 = form.maximal_principal_direction();
      v->k1 = form.coefficients()[0];
      v->k2 = form.coefficients()[1];
    }
    orientFit(v->normal, form, v->k1, v->k2);
    if (fitted) v->normal = normalizeSinglePrecision(form.normal_direction());
    clearNeighbourhood(v, storage);
  }
  printDone(std::cout);
}
