/*
 * Tests subdivideSqrt3. Before a step they record old positions and each vertex's ring of
 * neighbours. The console transcript is captured during the step. Afterwards they compare counts,
 * smoothed old vertices, facet centres, flipped edges and border handling against hand-derived
 * values. The expected weights follow the valence: 5/9 for three neighbours, 4/9 for four and 1/3
 * for six. Old vertices must keep their list positions, with one new centre per old facet appended
 * in facet order.
 */
#include "tests/support/ConsoleCapture.h"
#include "MeshFixtures.h"

#include "mesh/Subdivision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

// Capturing with empty input keeps the transcript for comparison and out of the test log.
std::string subdivideQuietly(Polyhedron& P) {
  ConsoleCapture console("");
  subdivideSqrt3(P);
  return console.out.str();
}

// Old neighbours of every vertex, by list position, before the step.
std::vector<std::vector<std::size_t>> neighbourLists(const Polyhedron& P) {
  // Each vertex is keyed by address to its list position, so ring entries index the result of
  // pointsOf.
  std::map<const Vertex*, std::size_t> position;
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v)
    position[&*v] = position.size();
  std::vector<std::vector<std::size_t>> lists;
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v) {
    lists.emplace_back();
    Polyhedron::Halfedge_const_handle h = v->halfedge(), start = h;
    do {
      // h points into v, so the opposite halfedge's vertex is the neighbour across this edge.
      lists.back().push_back(position[&*h->opposite()->vertex()]);
      // next()->opposite() moves to the next halfedge pointing into v. The walk ends on returning
      // to the start, visiting each incident edge once.
      h = h->next()->opposite();
    } while (h != start);
  }
  return lists;
}

void expectPoint(const Point_3& actual, const Point_3& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.x(), expected.x(), tolerance);
  EXPECT_NEAR(actual.y(), expected.y(), tolerance);
  EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

// (1 - a) p + (a / n) * sum of the n old neighbours.
Point_3 smoothed(const std::vector<Point_3>& old, std::size_t i, const std::vector<std::size_t>& ring, double alpha) {
  Vector_3 sum = CGAL::NULL_VECTOR;
  for (std::size_t j : ring) sum = sum + (old[j] - CGAL::ORIGIN);
  // For valence 3 and alpha 5/9, with neighbours summing to (1, 1, 1), the origin moves to (5/27)
  // (1, 1, 1).
  return CGAL::ORIGIN + (old[i] - CGAL::ORIGIN) * (1.0 - alpha) + sum * (alpha / ring.size());
}

bool closed(Polyhedron& P) {
  // CGAL requires normalize_border before size_of_border_edges gives a count; zero border edges
  // means the surface is closed.
  P.normalize_border();
  return P.size_of_border_edges() == 0;
}

TEST(Subdivision, TetrahedronTranscriptCountsAndPositions) {
  Polyhedron P;
  ASSERT_TRUE(readFixture("tetrahedron.off", P));
  const std::vector<Point_3> old = pointsOf(P);
  const std::vector<std::vector<std::size_t>> rings = neighbourLists(P);
  const std::string dashes(55, '-');
  EXPECT_EQ(subdivideQuietly(P), dashes + "\n--- Subdivise the mesh\n" + dashes +
                                     "\nBefore subdiv : number of facets = 4\n"
                                     "After subdiv : number of facets = 12\n\tdone...\n\n");
  ASSERT_EQ(P.size_of_vertices(), 8u);
  EXPECT_EQ(P.size_of_facets(), 12u);
  const std::vector<Point_3> now = pointsOf(P);
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(rings[i].size(), 3u);
    // Each tetrahedron vertex has three neighbours, so alpha is 5/9.
    expectPoint(now[i], smoothed(old, i, rings[i], 5.0 / 9.0));
  }
  // Corner (0, 0, 0): (4/9) p + (5/27) (1, 1, 1).
  expectPoint(now[0], Point_3(5.0 / 27, 5.0 / 27, 5.0 / 27));
  // Centres follow in facet order: (0 2 1), (0 1 3), (0 3 2), (1 2 3).
  expectPoint(now[4], Point_3(1.0 / 3, 1.0 / 3, 0));
  expectPoint(now[5], Point_3(1.0 / 3, 0, 1.0 / 3));
  expectPoint(now[6], Point_3(0, 1.0 / 3, 1.0 / 3));
  expectPoint(now[7], Point_3(1.0 / 3, 1.0 / 3, 1.0 / 3));
  EXPECT_TRUE(P.is_valid());
  EXPECT_TRUE(allTriangles(P));
  EXPECT_TRUE(closed(P));
}

// Closed triangle meshes: V + F vertices, 3E edges, 3F facets, no old edge left.
TEST(Subdivision, ClosedTriangleMeshCountsAndFlips) {
  for (const char* name : {"tetrahedron.off", "bipyramid.off"}) {
    SCOPED_TRACE(name);
    Polyhedron P;
    ASSERT_TRUE(readFixture(name, P));
    // Counts before the step. For the tetrahedron V = 4, E = 6 and F = 4, so the step should give
    // 8 vertices, 18 edges and 12 facets.
    const std::size_t V = P.size_of_vertices(), E = edgeCount(P), F = P.size_of_facets();
    std::set<const Vertex*> oldVertices;
    for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v) oldVertices.insert(&*v);
    subdivideQuietly(P);
    EXPECT_EQ(P.size_of_vertices(), V + F);
    EXPECT_EQ(edgeCount(P), 3 * E);
    EXPECT_EQ(P.size_of_facets(), 3 * F);
    std::size_t centreToCentre = 0;
    for (Polyhedron::Edge_const_iterator e = P.edges_begin(); e != P.edges_end(); ++e) {
      const bool fromOld = oldVertices.count(&*e->vertex()) > 0;
      const bool toOld = oldVertices.count(&*e->opposite()->vertex()) > 0;
      // An edge joining two old vertices would mean some original edge survived the flip.
      EXPECT_FALSE(fromOld && toOld) << "an old edge was not flipped";
      if (!fromOld && !toOld) ++centreToCentre;
    }
    // The 3E edges split as E flipped centre-to-centre edges plus 3F spokes, and on a closed
    // triangle mesh 3F = 2E.
    EXPECT_EQ(centreToCentre, E) << "one flipped edge per old edge";
    EXPECT_TRUE(P.is_valid());
    EXPECT_TRUE(allTriangles(P));
    EXPECT_TRUE(closed(P));
  }
}

TEST(Subdivision, ValenceSixGetsAlphaOneThird) {
  Polyhedron P;
  ASSERT_TRUE(readFixture("bipyramid.off", P));
  const std::vector<Point_3> old = pointsOf(P);
  const std::vector<std::vector<std::size_t>> rings = neighbourLists(P);
  subdivideQuietly(P);
  const std::vector<Point_3> now = pointsOf(P);
  // In the bipyramid the two apices, at positions 6 and 7, have six neighbours and the six ring
  // vertices have four.
  for (std::size_t apex : {6u, 7u}) {
    ASSERT_EQ(rings[apex].size(), 6u);
    expectPoint(now[apex], smoothed(old, apex, rings[apex], 1.0 / 3.0));
  }
  for (std::size_t i = 0; i < 6; ++i) {
    ASSERT_EQ(rings[i].size(), 4u);
    expectPoint(now[i], smoothed(old, i, rings[i], 4.0 / 9.0));
  }
}

TEST(Subdivision, CubeOfQuadsGivesTwentyFourTriangles) {
  Polyhedron P;
  ASSERT_TRUE(readFixture("cube_quads.off", P));
  const std::string out = subdivideQuietly(P);
  // Six quads give 6 centres and 8 + 6 = 14 vertices. Each of the 12 old edges flips into the
  // shared side of two triangles, giving 24 facets.
  EXPECT_NE(out.find("Before subdiv : number of facets = 6\nAfter subdiv : number of facets = 24\n"),
            std::string::npos);
  EXPECT_EQ(P.size_of_facets(), 24u);
  EXPECT_EQ(P.size_of_vertices(), 14u);
  // The centre of facet (0 3 2 1) is the centroid of the bottom square.
  expectPoint(pointsOf(P)[8], Point_3(0.5, 0.5, 0));
  EXPECT_TRUE(P.is_valid());
  EXPECT_TRUE(allTriangles(P));
  EXPECT_TRUE(closed(P));
}

TEST(Subdivision, EmptySurfaceStopsAfterTheFirstCount) {
  Polyhedron P;
  const std::string dashes(55, '-');
  // With no facets the transcript stops after the first count, and no vertex is added.
  EXPECT_EQ(subdivideQuietly(P),
            dashes + "\n--- Subdivise the mesh\n" + dashes + "\nBefore subdiv : number of facets = 0\n");
  EXPECT_EQ(P.size_of_vertices(), 0u);
}

// Open grid: border edges stay, border vertices stay, interior vertices are smoothed.
TEST(Subdivision, OpenGridStaysValidWithItsBorder) {
  Polyhedron P;
  ASSERT_TRUE(readFixture("grid.off", P));
  const std::vector<Point_3> old = pointsOf(P);
  const std::vector<std::vector<std::size_t>> rings = neighbourLists(P);
  const std::size_t V = P.size_of_vertices(), E = edgeCount(P), F = P.size_of_facets();
  subdivideQuietly(P);
  EXPECT_TRUE(P.is_valid());
  EXPECT_TRUE(allTriangles(P));
  EXPECT_EQ(P.size_of_vertices(), V + F);
  EXPECT_EQ(P.size_of_facets(), 3 * F);
  // Each facet adds three spokes to the old E edges, whether each old edge is flipped or kept on
  // the border, giving E + 3F.
  EXPECT_EQ(edgeCount(P), E + 3 * F);
  P.normalize_border();
  // The outline of the 3 × 3 grid square consists of 12 unit edges, and they must all stay border
  // edges.
  EXPECT_EQ(P.size_of_border_edges(), 12u);
  const std::vector<Point_3> now = pointsOf(P);
  for (std::size_t i = 0; i < V; ++i) {
    const double x = old[i].x(), y = old[i].y();
    // The grid spans 0 to 3 in x and y, so a border vertex lies on one of those lines.
    const bool border = x == 0 || y == 0 || x == 3 || y == 3;
    if (border) {
      EXPECT_EQ(now[i], old[i]) << "border vertex " << i;
    } else {
      ASSERT_EQ(rings[i].size(), 6u);
      expectPoint(now[i], smoothed(old, i, rings[i], 1.0 / 3.0));
    }
  }
}

// Closed meshes whose facets share more than one edge: multiple edges appear, nothing breaks.
TEST(Subdivision, FacetsSharingSeveralEdgesStayValid) {
  // Two triangles back to back share all three edges, and two quads back to back share all four.
  for (const char* text : {"OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n3 2 1 0\n",
                           "OFF\n4 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n4 3 2 1 0\n"}) {
    Polyhedron P;
    ASSERT_TRUE(readText(text, P));
    const std::size_t V = P.size_of_vertices(), F = P.size_of_facets();
    subdivideQuietly(P);
    EXPECT_TRUE(P.is_valid());
    EXPECT_TRUE(allTriangles(P));
    EXPECT_EQ(P.size_of_vertices(), V + F);
    EXPECT_TRUE(closed(P));
  }
}

TEST(Subdivision, SingleTriangleKeepsItsCornersAndGainsACentre) {
  Polyhedron P;
  ASSERT_TRUE(readFixture("triangle.off", P));
  subdivideQuietly(P);
  EXPECT_TRUE(P.is_valid());
  EXPECT_EQ(P.size_of_facets(), 3u);
  const std::vector<Point_3> now = pointsOf(P);
  ASSERT_EQ(now.size(), 4u);
  // Every corner of a lone triangle is on the border, so it keeps its position.
  EXPECT_EQ(now[1], Point_3(1, 0, 0));
  // The one new vertex is the centroid of (0, 0, 0), (1, 0, 0) and (0, 1, 0).
  expectPoint(now[3], Point_3(1.0 / 3, 1.0 / 3, 0));
}

}  // namespace
