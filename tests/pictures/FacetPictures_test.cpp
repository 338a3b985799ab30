// Polygon facets drawn by display() after initScene, against the same area
// given as triangles.
#include "mesh/Model.h"
#include "tests/pictures/PictureFrame.h"
#include "tests/pictures/PictureMeasures.h"
#include "tests/support/TestShapes.h"
#include "tests/support/ViewerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

bool isCovered(const Pixel& p) { return !isBackground(p); }

// The star as ten triangles around its centre.
TriangleMesh starTriangles() {
  TriangleMesh mesh;
  mesh.points = starOutline(10, 1.0, 0.4);
  mesh.points.push_back(CGAL::ORIGIN);
  for (int i = 0; i < 10; ++i) mesh.triangles.push_back({10, i, (i + 1) % 10});
  return mesh;
}

TriangleMesh lTriangles() { return {lHexagon(), {{4, 5, 0}, {4, 0, 1}, {4, 1, 3}, {1, 2, 3}}}; }

TriangleMesh uTriangles() {
  return {uOctagon(), {{4, 5, 0}, {4, 0, 1}, {4, 1, 3}, {1, 2, 3}, {5, 6, 7}, {5, 7, 0}}};
}

// The current model's facets fanned from the vertex each facet's halfedge
// points to.
TriangleMesh fannedModel() {
  TriangleMesh mesh;
  const Polyhedron& polyhedron = *currentModel->polyhedron;
  for (auto v = polyhedron.vertices_begin(); v != polyhedron.vertices_end(); ++v)
    mesh.points.push_back(v->point());
  for (auto f = polyhedron.facets_begin(); f != polyhedron.facets_end(); ++f) {
    auto first = f->halfedge();
    for (auto edge = first->next(); edge->next() != first; edge = edge->next())
      mesh.triangles.push_back({first->vertex()->index, edge->vertex()->index,
                                edge->next()->vertex()->index});
  }
  return mesh;
}

// box(low, high) turned about x, with its faces as quads.
std::string quadBoxOff(const Point_3& low, const Point_3& high, double degreesAboutX) {
  return polygonOffText(turnedAboutX(box(low, high), degreesAboutX).points,
                        {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                         {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
}

Vector_3 facingTheCamera(const Point_3&) { return Vector_3(0, 0, 1); }

// Normals that lean with the position: the shading inside a facet then shows
// which corners each of its triangles joins.
Vector_3 leaningOutwards(const Point_3& p) {
  const Vector_3 n(p.x(), p.y(), 2.0);
  return n / std::sqrt(n.squared_length());
}

class FacetPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureViewerPrograms());
    restoreViewerDefaults();
  }

  // Loads off and draws it with normalOf(point) as every vertex's normal.
  std::vector<unsigned char> draw(const std::string& off, Vector_3 (*normalOf)(const Point_3&)) {
    EXPECT_TRUE(loadModelFromText(off));
    for (auto v = currentModel->polyhedron->vertices_begin();
         v != currentModel->polyhedron->vertices_end(); ++v)
      v->normal = normalOf(v->point());
    setUpScene();
    return displayFrame();
  }
};

TEST_F(FacetPictures, NonConvexFacetsCoverTheirOwnArea) {
  struct Case {
    const char* name;
    std::vector<Point_3> outline;
    TriangleMesh triangles;
  };
  const Case cases[] = {{"star", starOutline(10, 1.0, 0.4), starTriangles()},
                        {"L", lHexagon(), lTriangles()},
                        {"U", uOctagon(), uTriangles()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<unsigned char> facet = draw(facetOffText(c.outline), facingTheCamera);
    const std::vector<unsigned char> triangles = draw(offText(c.triangles), facingTheCamera);
    const int covered = countPixels(triangles, isCovered);
    EXPECT_GT(covered, 20000);
    EXPECT_NEAR(countPixels(facet, isCovered), covered, covered / 100);
    EXPECT_LE(countDifferences(facet, triangles, 2), covered / 100);
  }
}

// Convex facets and a facet that crosses itself keep the fan: the same
// picture as the fan's triangles, drawn with no OpenGL error (displayFrame
// fails on any).
TEST_F(FacetPictures, ConvexFacetsAndABowTieDrawTheirFan) {
  const struct {
    const char* name;
    std::string off;
  } cases[] = {
      {"pentagon", facetOffText({Point_3(0, 0, 0), Point_3(2, 0, 0), Point_3(2, 1, 0),
                                 Point_3(1, 2, 0), Point_3(0, 1, 0)})},
      {"quad cube", quadBoxOff(Point_3(-1, -1, -1), Point_3(1, 1, 1), 30.0)},
      {"bow-tie", facetOffText({Point_3(0, 0, 0), Point_3(2, 2, 0), Point_3(2, 0, 0),
                                Point_3(0, 1, 0)})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<unsigned char> facets = draw(c.off, leaningOutwards);
    const std::string fanOff = offText(fannedModel());
    const std::vector<unsigned char> fan = draw(fanOff, leaningOutwards);
    EXPECT_GT(countPixels(fan, isCovered), 20000);
    EXPECT_EQ(countDifferences(facets, fan, 0), 0);
  }
}

}  // namespace
