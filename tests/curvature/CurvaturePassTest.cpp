/*
 * Tests the serial curvature step on meshes from TestMeshes: 3-ring gathering, the exact console
 * lines printed for vertices that are skipped or whose normal cannot be inverted, and fitted
 * curvatures and directions against analytic surfaces. Gathering marks vertices through their
 * visited flags, so nearly every test also checks that all flags are back to zero afterwards. The
 * last tests show that results depend only on each vertex's own neighbourhood, and that degenerate
 * input leaves zeroed fields rather than NaN.
 */
#include "mesh/Curvature.h"
#include "tests/curvature/TestMeshes.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Compared byte for byte, so the doubled space must stay exactly as written.
const std::string tooFewLine =
    ">> Error during  curvature estimating : too few points in the cloud !\n";
const std::string inversionLine = ">> Error during normal inversion !\n";

// A flag left nonzero means some cleanup missed a vertex that gathering had marked.
bool allUnvisited(const Polyhedron& P) {
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v)
    if (v->visited != 0) return false;
  return true;
}

// The capture is still alive when str() is read, so every line the step printed is returned.
std::string runCurvatures(Model& model) {
  ConsoleCapture console;
  model.computeCurvatures();
  return console.out.str();
}

// d1 unless the fit was flipped: the fit's normal is d1 x d2, and a flip
// leaves normal = -(d1 x d2) with d2 along k1.
Vector_3 directionOfK1(const Vertex& v) {
  return v.normal * CGAL::cross_product(v.d1, v.d2) > 0.0 ? v.d1 : v.d2;
}

// Same flip test as directionOfK1, with the two results swapped.
Vector_3 directionOfK2(const Vertex& v) {
  return v.normal * CGAL::cross_product(v.d1, v.d2) > 0.0 ? v.d2 : v.d1;
}

// Unit vector from centre towards p; p equal to centre would divide by zero.
Vector_3 outward(const Point_3& p, const Point_3& centre) {
  const Vector_3 u = p - centre;
  return u / std::sqrt(u.squared_length());
}

// On the 24 by 12 torus grid every vertex has valence six, so its three rings hold 6, 12 and 18
// vertices: 1 + 6 + 12 + 18 = 37 points with the centre first.
TEST(Rings, ValenceSixTorusGathersThirtySevenPointsAndPrintsNothing) {
  Model model;
  ASSERT_TRUE(buildModel(model, torusGrid(3.0, 1.0, 24, 12)));
  computeNormalsQuietly(model);
  NeighbourhoodStorage storage;
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    gatherNeighbourhood(v, storage);
    ASSERT_EQ(storage.pointList.size(), 37u);
    EXPECT_EQ(storage.pointList.front(), v->point());
    EXPECT_TRUE(storage.queue.empty());
    // Clearing after each vertex is required, or flags left from one gathering would hide points
    // from the next.
    clearNeighbourhood(v, storage);
    ASSERT_TRUE(allUnvisited(*model.polyhedron));
  }
  EXPECT_EQ(runCurvatures(model), curvatureLog(""));
  EXPECT_TRUE(allUnvisited(*model.polyhedron));
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v)
    EXPECT_NEAR(v->d1.squared_length(), 1.0, 1e-9);  // fitted
}

// Entries 1 to 6 must be the one-ring in the order given by h = h->next()->opposite() from
// v->halfedge(); the neighbour is the vertex at the far end, h->opposite()->vertex().
TEST(Rings, FirstRingFollowsCirculationAndEachPointEntersOnce) {
  Model model;
  ASSERT_TRUE(buildModel(model, torusGrid(3.0, 1.0, 24, 12)));
  NeighbourhoodStorage storage;
  const Vertex_handle v = model.polyhedron->vertices_begin();
  gatherNeighbourhood(v, storage);
  Halfedge_handle h = v->halfedge();
  for (std::size_t i = 1; i <= 6; ++i, h = h->next()->opposite())
    EXPECT_EQ(storage.pointList[i], h->opposite()->vertex()->point());
  std::vector<Point_3> sorted = storage.pointList;
  std::sort(sorted.begin(), sorted.end());
  // std::unique returns end only when the sorted list has no two equal points.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // A vertex can be queued from several edges, so the queue holds more than 36 entries while the
  // point list still gets each vertex only once.
  EXPECT_GT(storage.queuedList.size(), 36u);  // repeats are queued
  clearNeighbourhood(v, storage);
  EXPECT_TRUE(storage.queuedList.empty() && storage.pointList.empty());
  EXPECT_TRUE(allUnvisited(*model.polyhedron));
}

// saddleFan(14) yields 15 vertices, so every cloud has at most 15 points and each vertex prints
// both lines, while saddleFan(15) gives the centre 16 points and a fit.
TEST(Rings, FifteenPointsAreSkippedSixteenAreFitted) {
  {
    Model model;
    ASSERT_TRUE(buildModel(model, saddleFan(14)));
    computeNormalsQuietly(model);
    std::string expected;
    for (int i = 0; i < 15; ++i) expected += tooFewLine + inversionLine;
    EXPECT_EQ(runCurvatures(model), curvatureLog(expected));
    // A skipped vertex keeps k1 at 0.0.
    EXPECT_EQ(model.polyhedron->vertices_begin()->k1, 0.0);
  }
  Model model;
  ASSERT_TRUE(buildModel(model, saddleFan(15)));
  computeNormalsQuietly(model);
  EXPECT_EQ(runCurvatures(model).find(tooFewLine), std::string::npos);
  const Vertex& centre = *model.polyhedron->vertices_begin();
  // z = 0.2 x^2 - 0.1 y^2 at the origin: curvatures 0.4 and -0.2 along x and y.
  EXPECT_NEAR(centre.k1, 0.4, 0.02);
  EXPECT_NEAR(centre.k2, -0.2, 0.02);
  // Only the axis matters, since a principal direction's sign is free.
  EXPECT_NEAR(std::abs(directionOfK1(centre).x()), 1.0, 0.01);
  EXPECT_NEAR(std::abs(directionOfK2(centre).y()), 1.0, 0.01);
  EXPECT_GT(centre.normal.z(), 0.999);
  EXPECT_TRUE(allUnvisited(*model.polyhedron));
}

// Meshes of 4 and 6 vertices, too small for any vertex to be fitted.
const char* const tetrahedronOff =
    "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
    "3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";
const char* const octahedronOff =
    "OFF\n6 8 0\n1 0 0\n-1 0 0\n0 1 0\n0 -1 0\n0 0 1\n0 0 -1\n"
    "3 0 2 4\n3 2 1 4\n3 1 3 4\n3 3 0 4\n3 2 0 5\n3 1 2 5\n3 3 1 5\n3 0 3 5\n";

TEST(SmallMeshes, EveryVertexPrintsBothLinesAndKeepsItsNormal) {
  for (const char* off : {tetrahedronOff, octahedronOff}) {
    Model model;
    ASSERT_TRUE(readOffTextWithCgal(model, off));
    computeNormalsQuietly(model);
    std::vector<Vector_3> areaNormals;
    std::string expected;
    for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
         v != model.polyhedron->vertices_end(); ++v) {
      // Normals from computeNormalsQuietly are saved so that the skipped step can be shown to
      // leave them bit for bit unchanged.
      areaNormals.push_back(v->normal);
      expected += tooFewLine + inversionLine;
    }
    EXPECT_EQ(runCurvatures(model), curvatureLog(expected));
    std::size_t i = 0;
    for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
         v != model.polyhedron->vertices_end(); ++v, ++i) {
      EXPECT_EQ(v->normal, areaNormals[i]);
      EXPECT_EQ(v->k1, 0.0);
      EXPECT_EQ(v->k2, 0.0);
      EXPECT_EQ(v->d1, CGAL::NULL_VECTOR);
      EXPECT_EQ(v->d2, CGAL::NULL_VECTOR);
    }
    EXPECT_TRUE(allUnvisited(*model.polyhedron));
  }
}

// With outward normals a sphere of radius 2 should give k1 = k2 = -1/r = -0.5, with a tolerance of
// 1 percent of that.
TEST(Accuracy, SphereGivesOutwardNormalsAndMinusOneOverRadius) {
  const double r = 2.0;
  Model model;
  ASSERT_TRUE(buildModel(model, icosphere(r, 4)));
  computeNormalsQuietly(model);
  EXPECT_EQ(runCurvatures(model), curvatureLog(""));
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    // A dot product above 0.999 puts the normal within about 2.6 degrees of the radial direction.
    EXPECT_GT(v->normal * outward(v->point(), CGAL::ORIGIN), 0.999);
    EXPECT_NEAR(v->k1, -1.0 / r, 0.02 / r);
    EXPECT_NEAR(v->k2, -1.0 / r, 0.02 / r);
    EXPECT_NEAR(v->normal.squared_length(), 1.0, 1e-6);
  }
  EXPECT_TRUE(allUnvisited(*model.polyhedron));
}

TEST(Accuracy, TorusGivesTubeAndAxisCurvatures) {
  const double R = 3.0, r = 1.0;
  const int nu = 96, nv = 32;
  Model model;
  ASSERT_TRUE(buildModel(model, torusGrid(R, r, nu, nv)));
  computeNormalsQuietly(model);
  EXPECT_EQ(runCurvatures(model), curvatureLog(""));
  // j follows the assumption that vertices come ring by ring around the tube, with nv vertices per
  // ring and the tube angle index cycling fastest.
  int j = 0;
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v, j = (j + 1) % nv) {
    const double angle = 2.0 * M_PI * j / nv;
    const Point_3 p = v->point();
    const double rho = std::sqrt(p.x() * p.x() + p.y() * p.y());
    // The nearest point on the core circle of radius R in the z = 0 plane, so the outward
    // direction from it is the exact torus normal.
    const Point_3 tubeCentre(p.x() * R / rho, p.y() * R / rho, 0.0);
    EXPECT_GT(v->normal * outward(p, tubeCentre), 0.999);
    // On the outer equator (angle 0) this is -1/(3 + 1) = -0.25; on the inner equator (angle pi)
    // it is +1/(3 - 1) = 0.5.
    const double alongAxis = -std::cos(angle) / (R + r * std::cos(angle));
    EXPECT_NEAR(v->k1, alongAxis, 0.03 / r);
    EXPECT_NEAR(v->k2, -1.0 / r, 0.03 / r);
    // Unit tangent of the circle around the z axis through p; k1 must run along it and k2 across
    // it.
    const Vector_3 alongTube(-p.y() / rho, p.x() / rho, 0.0);
    EXPECT_GT(std::abs(directionOfK1(*v) * alongTube), 0.99);
    EXPECT_LT(std::abs(directionOfK2(*v) * alongTube), 0.05);
  }
}

TEST(Accuracy, ResultsDependOnlyOnEachVertexNeighbourhood) {
  TriangleMesh forward = torusGrid(3.0, 1.0, 40, 16);
  TriangleMesh reversed = forward;
  const int n = static_cast<int>(forward.points.size());
  // Reversing the points and mapping each index i to n - 1 - i describes the same surface with the
  // vertex order reversed.
  std::reverse(reversed.points.begin(), reversed.points.end());
  for (Triangle& f : reversed.triangles)
    for (int& i : f) i = n - 1 - i;
  Model first, second;
  ASSERT_TRUE(buildModel(first, forward));
  ASSERT_TRUE(buildModel(second, reversed));
  for (Model* model : {&first, &second}) {
    computeNormalsQuietly(*model);
    runCurvatures(*model);
  }
  std::vector<const Vertex*> backwards;
  for (Polyhedron::Vertex_iterator v = second.polyhedron->vertices_begin();
       v != second.polyhedron->vertices_end(); ++v)
    backwards.insert(backwards.begin(), &*v);
  std::size_t i = 0;
  for (Polyhedron::Vertex_iterator v = first.polyhedron->vertices_begin();
       v != first.polyhedron->vertices_end(); ++v, ++i) {
    const Vertex& w = *backwards[i];
    ASSERT_EQ(v->point(), w.point());
    EXPECT_NEAR(v->k1, w.k1, 1e-9);
    EXPECT_NEAR(v->k2, w.k2, 1e-9);
    EXPECT_NEAR((v->normal - w.normal).squared_length(), 0.0, 1e-12);
  }
}

// All 96 points of the 12 by 8 grid sit at (1, 2, 3), so every neighbourhood has enough points but
// no extent. Only the inversion line is printed, and all fields stay zero or null.
TEST(Failures, CollapsedNeighbourhoodsAreNotFittedAndStoreNoNaN) {
  TriangleMesh collapsed = torusGrid(3.0, 1.0, 12, 8);
  for (Point_3& p : collapsed.points) p = Point_3(1.0, 2.0, 3.0);
  Model model;
  ASSERT_TRUE(buildModel(model, collapsed));
  computeNormalsQuietly(model);
  std::string expected;
  for (std::size_t i = 0; i < collapsed.points.size(); ++i) expected += inversionLine;
  EXPECT_EQ(runCurvatures(model), curvatureLog(expected));
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    EXPECT_EQ(v->k1, 0.0);
    EXPECT_EQ(v->k2, 0.0);
    EXPECT_EQ(v->d1, CGAL::NULL_VECTOR);
    EXPECT_EQ(v->d2, CGAL::NULL_VECTOR);
    EXPECT_EQ(v->normal, CGAL::NULL_VECTOR);
  }
  EXPECT_TRUE(allUnvisited(*model.polyhedron));
}

}  // namespace
