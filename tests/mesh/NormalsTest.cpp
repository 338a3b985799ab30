/*
 * Checks the per-vertex normals and vertex tags that computeNormalsAndTagVertices produces, and
 * the six bounds that computeBoundingBox produces. Processed reads a model from a fixture or from
 * inline OFF text, then runs both passes in that order while the console is captured. The tests
 * then read normals, indices and bounds straight off the model. Expected normals are
 * area-weighted, point outward, are stored at single precision and are zero rather than NaN when
 * the weighted sum vanishes.
 */
#include "tests/support/ConsoleCapture.h"
#include "MeshFixtures.h"

#include "mesh/Model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the normals pass quietly on a model read from text or a fixture.
struct Processed {
  Model model;
  // Read failures are reported with EXPECT, so the passes still run on whatever was read and the
  // test goes on to report further mismatches.
  explicit Processed(const std::string& fixture) { EXPECT_TRUE(readFixture(fixture, *model.polyhedron)); run(); }
  // The unused bool only tells this constructor, which takes OFF text, apart from the fixture
  // constructor.
  Processed(const std::string& text, bool) { EXPECT_TRUE(readText(text, *model.polyhedron)); run(); }
  void run() {
    // Captured with empty input, so the passes' banner and done line stay out of the test log.
    ConsoleCapture console("");
    model.computeNormalsAndTagVertices();
    model.computeBoundingBox();
  }
  std::vector<Vector_3> normals() const {
    std::vector<Vector_3> result;
    for (Polyhedron::Vertex_const_iterator v = model.polyhedron->vertices_begin();
         v != model.polyhedron->vertices_end(); ++v)
      result.push_back(v->normal);
    return result;
  }
};

void expectNormal(const Vector_3& actual, double x, double y, double z) {
  EXPECT_NEAR(actual.x(), x, 1e-6);
  EXPECT_NEAR(actual.y(), y, 1e-6);
  EXPECT_NEAR(actual.z(), z, 1e-6);
  // A component must survive a round trip through float unchanged, which shows the normal was
  // computed or stored in single precision.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(actual[i], double(float(actual[i]))) << "single-precision value";
}

TEST(Normals, TetrahedronCornersAreAreaWeightedAndOutward) {
  Processed p("tetrahedron.off");
  const std::vector<Vector_3> n = p.normals();
  // s is the component of the unit vector along (1, 1, 1), since 3 s² = 1.
  const double s = 1.0 / std::sqrt(3.0);
  expectNormal(n[0], -s, -s, -s);
  expectNormal(n[1], 1, 0, 0);
  expectNormal(n[2], 0, 1, 0);
  expectNormal(n[3], 0, 0, 1);
}

TEST(Normals, QuadCornersUseTheNextTwoVerticesOfTheCycle) {
  Processed p("cube_quads.off");
  const std::vector<Vector_3> n = p.normals();
  const double s = 1.0 / std::sqrt(3.0);
  expectNormal(n[0], -s, -s, -s);
  // Each cube corner touches three faces, so its normal is the unit diagonal pointing away from
  // the cube.
  expectNormal(n[6], s, s, s);
  expectNormal(n[5], s, -s, s);
}

// A lone triangle: the two terms at each corner cancel; the normal is zero, not NaN.
TEST(Normals, ZeroSumGivesTheZeroVector) {
  Processed p("triangle.off");
  for (const Vector_3& n : p.normals()) expectNormal(n, 0, 0, 0);
}

TEST(Normals, DegenerateCornersGiveTheZeroVector) {
  // Three collinear points make every corner's cross product zero, so each normal must come out as
  // the zero vector.
  Processed p("OFF\n3 1 0\n0 0 0\n1 0 0\n2 0 0\n3 0 1 2\n", true);
  for (const Vector_3& n : p.normals()) expectNormal(n, 0, 0, 0);
}

TEST(Normals, IndicesNumberTheRemainingVerticesWithoutGaps) {
  // Vertex 1, (7 7 7), is used by no facet. It is dropped, and the four used vertices must be
  // numbered 0 to 3 in list order.
  Processed p("OFF\n5 2 0\n0 0 0\n7 7 7\n1 0 0\n1 1 0\n0 1 0\n3 0 2 3\n3 0 3 4\n", true);
  ASSERT_EQ(p.model.polyhedron->size_of_vertices(), 4u);
  int expected = 0;
  for (Polyhedron::Vertex_const_iterator v = p.model.polyhedron->vertices_begin();
       v != p.model.polyhedron->vertices_end(); ++v)
    EXPECT_EQ(v->index, expected++);
  // An xMax of 1 rather than 7 shows the box is taken over the remaining vertices only.
  EXPECT_EQ(p.model.xMax, 1.0) << "the unused vertex is gone";
}

TEST(Normals, BannerAndDoneLine) {
  Model model;
  ASSERT_TRUE(readFixture("tetrahedron.off", *model.polyhedron));
  ConsoleCapture console("");
  model.computeNormalsAndTagVertices();
  const std::string dashes(55, '-');
  // The exact transcript: a banner between two lines of 55 dashes, then a tab-indented done line
  // and an empty line.
  EXPECT_EQ(console.out.str(), dashes + "\n--- Calculate normals and tag vertices\n" + dashes + "\n\tdone...\n\n");
}

TEST(BoundingBox, MinimumAndMaximumPerAxisInOrder) {
  Processed p("OFF\n4 4 0\n-1 2 5\n3 2 5\n-1 4 5\n-1 2 9\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n", true);
  const double expected[6] = {-1, 3, 2, 4, 5, 9};
  // The six bounds are read as consecutive doubles starting at xMin, so the expected order is
  // xMin, xMax, yMin, yMax, zMin, zMax.
  const double* box = &p.model.xMin;
  EXPECT_EQ((std::vector<double>(box, box + 6)), (std::vector<double>(expected, expected + 6)));
}

TEST(BoundingBox, FlatAxisHasEqualBounds) {
  Processed p("grid.off");
  EXPECT_EQ(p.model.zMin, 0.5);
  EXPECT_EQ(p.model.zMax, 0.5);
  EXPECT_EQ(p.model.xMin, 0.0);
  EXPECT_EQ(p.model.yMax, 3.0);
}

TEST(BoundingBox, NoVertexKeepsTheZeroBox) {
  Model model;
  // With no vertex, the bounds keep the zero values a new Model starts with.
  model.computeBoundingBox();
  const double* box = &model.xMin;
  EXPECT_EQ((std::vector<double>(box, box + 6)), std::vector<double>(6, 0.0));
}

}  // namespace
