// The 3-ring gathering against a reference copy of the search that expanded
// a vertex on every pop of one of its entries, not only on the first.
#include "mesh/Curvature.h"
#include "tests/curvature/TestMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The reference: breadth first over halfedges, a vertex reached when one of
// its entries is first popped, and every popped entry of rings 1 and 2
// expanded, whether its vertex was reached before or not.
std::vector<Point_3> everyPopExpandedList(Vertex_handle v, std::vector<unsigned char>& marks) {
  std::vector<Halfedge_handle> queue;
  std::size_t front = 0;
  int ring = 1, ringCount = 0, nextRingCount = 0;
  Halfedge_handle h = v->halfedge();
  do {
    queue.push_back(h);
    ++ringCount;
    h = h->next()->opposite();
  } while (h != v->halfedge());
  marks[v->index] = 1;
  std::vector<Point_3> points(1, v->point());
  while (front < queue.size() && ring <= 3) {
    --ringCount;
    const Halfedge_handle entry = queue[front++];
    const Vertex_handle w = entry->opposite()->vertex();
    if (!marks[w->index]) {
      marks[w->index] = 1;
      points.push_back(w->point());
    }
    if (ring < 3) {
      Halfedge_handle g = entry->opposite();
      do {
        if (!marks[g->opposite()->vertex()->index]) {
          queue.push_back(g);
          ++nextRingCount;
        }
        g = g->next()->opposite();
      } while (g != entry->opposite());
    }
    if (ringCount == 0) {
      ++ring;
      ringCount = nextRingCount;
      nextRingCount = 0;
    }
  }
  for (const Halfedge_handle& e : queue) marks[e->opposite()->vertex()->index] = 0;
  marks[v->index] = 0;
  return points;
}

// Edges whose two ends are reached in storage.marks, parallel edges counted
// apart: each reached vertex counts its halfedges from reached tails, and
// every such edge is counted from both ends.
std::size_t edgesAmongReached(const NeighbourhoodStorage& storage, Vertex_handle v) {
  std::vector<Vertex_handle> reached(1, v);
  std::vector<unsigned char> listed(storage.marks.size(), 0);
  listed[v->index] = 1;
  for (const Halfedge_handle& e : storage.queuedList) {
    const Vertex_handle tail = e->opposite()->vertex();
    if (!listed[tail->index]) reached.push_back(tail);
    listed[tail->index] = 1;
  }
  std::size_t ends = 0;
  for (const Vertex_handle& u : reached) {
    Halfedge_handle g = u->halfedge();
    do {
      if (storage.marks[g->opposite()->vertex()->index]) ++ends;
      g = g->next()->opposite();
    } while (g != u->halfedge());
  }
  return ends / 2;
}

bool readSubdividedFan(Model& model) {
  if (!buildModel(model, flatFan(40))) return false;
  subdivideQuietly(model);
  return true;
}

struct GatherCase {
  const char* name;
  std::function<bool(Model&)> prepare;
};

const GatherCase gatherCases[] = {
    {"pillow, k = 200, sqrt(3)", [](Model& m) { return readSubdividedPillow(m, 200); }},
    {"flat fan, n = 40, sqrt(3)", readSubdividedFan},
    {"torus", [](Model& m) { return buildModel(m, torusGrid(3.0, 1.0, 24, 12)); }},
    {"dragon", readDragon},
};

typedef std::function<void(Vertex_handle, const NeighbourhoodStorage&)> GatheredCheck;

// Builds the case's mesh with its normals and indices, then gathers every
// vertex with thread marks, as the step on several threads does, handing
// each neighbourhood to check before it is cleared.
bool gatherEveryVertex(const GatherCase& c, const GatheredCheck& check) {
  Model model;
  if (!c.prepare(model)) return false;
  computeNormalsQuietly(model);
  NeighbourhoodStorage storage;
  storage.marks.assign(model.polyhedron->size_of_vertices(), 0);
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    gatherNeighbourhood(v, storage);
    check(v, storage);
    clearNeighbourhood(v, storage);
  }
  return true;
}

TEST(Gathering, EveryPointListIsTheOneOfTheEveryPopReference) {
  for (const GatherCase& c : gatherCases) {
    std::vector<unsigned char> referenceMarks;
    std::size_t differing = 0;
    ASSERT_TRUE(gatherEveryVertex(c, [&](Vertex_handle v, const NeighbourhoodStorage& storage) {
      referenceMarks.resize(storage.marks.size(), 0);
      if (storage.pointList != everyPopExpandedList(v, referenceMarks)) ++differing;
    })) << c.name;
    EXPECT_EQ(differing, 0u) << c.name;
  }
}

// The queue's storage keeps every entry pushed for one vertex, so its size
// after gathering is the largest the queue grew to.
TEST(Gathering, QueueHoldsAtMostOneEntryPerEdgeOfTheThreeRing) {
  for (const GatherCase& c : gatherCases) {
    std::size_t beyond = 0, largest = 0;
    ASSERT_TRUE(gatherEveryVertex(c, [&](Vertex_handle v, const NeighbourhoodStorage& storage) {
      EXPECT_EQ(storage.queue.entries.size(), storage.queuedList.size());
      if (storage.queue.entries.size() > edgesAmongReached(storage, v)) ++beyond;
      largest = std::max(largest, storage.queue.entries.size());
    })) << c.name;
    EXPECT_EQ(beyond, 0u) << c.name << ", largest queue " << largest;
  }
}

TEST(Gathering, PillowReachesEveryVertexWithinItsSixHundredEdges) {
  // 202 vertices and 600 edges: k rim-to-centre edges on each side and k
  // parallel edges between the two centres.
  std::size_t vertices = 0;
  ASSERT_TRUE(gatherEveryVertex(gatherCases[0], [&](Vertex_handle v,
                                                    const NeighbourhoodStorage& storage) {
    ++vertices;
    EXPECT_EQ(storage.pointList.size(), 202u);
    EXPECT_EQ(edgesAmongReached(storage, v), 600u);
    EXPECT_LE(storage.queue.entries.size(), 600u);
  }));
  EXPECT_EQ(vertices, 202u);
}

}  // namespace
