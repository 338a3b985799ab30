#include "mesh/FacetTriangulation.h"
#include "tests/support/TestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Flat {
  double x, y;
};

// Twice the signed area of triangle (a, b, c).
double doubledArea(const Flat& a, const Flat& b, const Flat& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double doubledArea(const std::vector<Flat>& outline) {
  double sum = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Flat& p = outline[i];
    const Flat& q = outline[(i + 1) % outline.size()];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

// Crossing-number test; the point must not lie on the outline.
bool inside(const std::vector<Flat>& outline, const Flat& p) {
  bool in = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Flat& a = outline[i];
    const Flat& b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      in = !in;
  }
  return in;
}

std::vector<CornerTriple> fan(size_t k) {
  std::vector<CornerTriple> triangles;
  for (size_t i = 1; i + 1 < k; ++i) triangles.push_back({0, i, i + 1});
  return triangles;
}

// The outline in the plane z = 0, or turned 50 degrees about x, 20 about z
// and moved far from the origin.
std::vector<Point_3> placed(const std::vector<Flat>& outline, bool tilted) {
  const double a = 50 * M_PI / 180, b = 20 * M_PI / 180;
  std::vector<Point_3> points;
  for (const Flat& p : outline) {
    if (!tilted) {
      points.push_back(Point_3(p.x, p.y, 0));
      continue;
    }
    const double y = p.y * std::cos(a), z = p.y * std::sin(a);
    points.push_back(Point_3(1000 + p.x * std::cos(b) - y * std::sin(b),
                             -500 + p.x * std::sin(b) + y * std::cos(b), 250 + z));
  }
  return points;
}

std::vector<Flat> flat(const std::vector<Point_3>& points, double scale = 1.0) {
  std::vector<Flat> outline;
  for (const Point_3& p : points) outline.push_back({scale * p.x(), scale * p.y()});
  return outline;
}

std::vector<Flat> reversed(std::vector<Flat> outline) {
  return std::vector<Flat>(outline.rbegin(), outline.rend());
}

struct Case {
  std::string name;
  std::vector<Flat> outline;
  bool fanned;  // the fan from corner 0, else triangles inside the outline
  bool tilted;  // also run turned out of the plane z = 0
};

// Two outlines stay flat: turned, a corner on a side leaves it by a rounding,
// which makes the square no longer convex and may make the other cross.
const Case cases[] = {
    {"star", flat(starOutline(10, 1.0, 0.4)), false, true},
    {"clockwise star", reversed(flat(starOutline(10, 1.0, 0.4))), false, true},
    {"L hexagon", flat(lHexagon()), false, true},
    {"U octagon", flat(uOctagon()), false, true},
    {"L beyond the double range", flat(lHexagon(), 1e300), true, false},
    {"convex pentagon", {{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}}, true, true},
    {"square with a corner on a side", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true, false},
    {"symmetric bow-tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true, true},
    {"lopsided bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}, true, true},
    {"collinear", {{0, 0}, {1, 0}, {3, 0}, {2, 0}}, true, true},
    {"repeated corner", {{2, 1}, {1, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}}, true, true},
    {"pinched at one point",
     {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, true, true},
    {"corner on another side",
     {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 0}, {1, 4}, {0, 4}}, true, false},
};

// k - 2 triangles over the outline's corners, each wound as the outline with
// its centroid inside, that together cover its area: a triangulation of it.
void expectTriangulationOf(const std::vector<Flat>& outline,
                           const std::vector<CornerTriple>& triangles) {
  const size_t k = outline.size();
  ASSERT_EQ(triangles.size(), k - 2);
  const double outlineArea = doubledArea(outline);
  double covered = 0;
  int wrongWay = 0, outside = 0;
  for (const CornerTriple& t : triangles) {
    ASSERT_TRUE(t[0] < k && t[1] < k && t[2] < k);
    const Flat& a = outline[t[0]];
    const Flat& b = outline[t[1]];
    const Flat& c = outline[t[2]];
    const double area = doubledArea(a, b, c);
    wrongWay += !(area * outlineArea > 0);
    outside += !inside(outline, {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3});
    covered += area;
  }
  EXPECT_EQ(wrongWay, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_NEAR(covered, outlineArea, 1e-12 * std::abs(outlineArea));
}

TEST(FacetTriangulation, KMinusTwoTrianglesInsideTheOutlineOrTheFan) {
  for (const Case& c : cases)
    for (int turn = 0; turn <= int(c.tilted); ++turn) {
      const bool tilted = turn == 1;
      SCOPED_TRACE(c.name + (tilted ? ", tilted" : ""));
      const size_t k = c.outline.size();
      const std::vector<CornerTriple> triangles = outlineTriangles(placed(c.outline, tilted));
      if (c.fanned) {
        EXPECT_EQ(triangles, fan(k));
        continue;
      }
      expectTriangulationOf(c.outline, triangles);
      EXPECT_NE(triangles, fan(k)) << "the fan leaves the outline";
    }
}

TEST(FacetTriangulation, TriangleIsItsOwnCycle) {
  const std::vector<CornerTriple> expected = {{0, 1, 2}};
  EXPECT_EQ(outlineTriangles({Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0)}), expected);
  EXPECT_EQ(outlineTriangles({Point_3(0, 0, 0), Point_3(0, 1, 0), Point_3(1, 0, 0)}), expected);
  EXPECT_EQ(outlineTriangles({Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(2, 0, 0)}), expected);
}

// Thin spikes over corners on two circles: ties in every Delaunay test.
TEST(FacetTriangulation, LargeStar) {
  const std::vector<Point_3> star = starOutline(2000, 1.0, 0.9);
  expectTriangulationOf(flat(star), outlineTriangles(star));
}

// A star of 13 spikes whose corner 0 lies on the line through its
// neighbours up to rounding, so that filtered predicates fall back to exact
// arithmetic; turned by tilt degrees about x and 20 about z, then scaled.
std::vector<Point_3> nearlyStraightStar(double tilt, double scale) {
  std::vector<Point_3> star = starOutline(26, 1.0, 0.4);
  star[0] = CGAL::midpoint(star[25], star[1]);
  const double a = tilt * M_PI / 180, b = 20 * M_PI / 180;
  std::vector<Point_3> placedStar;
  for (const Point_3& p : star) {
    const double y = p.y() * std::cos(a), z = p.y() * std::sin(a);
    placedStar.push_back(Point_3(scale * (p.x() * std::cos(b) - y * std::sin(b)),
                                 scale * (p.x() * std::sin(b) + y * std::cos(b)), scale * z));
  }
  return placedStar;
}

// The plane's second base vector grows as the square of its normal, which
// grows as the square of the outline: beyond about 1e77 it overflows, below
// about 1e-77 it leaves the normal range, and the facet keeps its fan.
TEST(FacetTriangulation, FarOutPlanesKeepTheFan) {
  struct ScaleCase {
    double tilt, scale;
    bool fanned;
  };
  const ScaleCase cases[] = {
      {35, 1, false},    {90, 1, false},     {35, 1e70, false},  {90, 1e75, false},
      {35, 1e-70, false}, {35, 1e77, true},   {80, 1e77, true},   {90, 1e100, true},
      {90, 1e150, true},  {10, 1e150, true},  {35, 1e-80, true},  {90, 1e-150, true},
  };
  const std::vector<Flat> outline = flat(nearlyStraightStar(0, 1));
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << ", scale " << c.scale);
    const std::vector<CornerTriple> triangles = outlineTriangles(nearlyStraightStar(c.tilt, c.scale));
    ASSERT_EQ(triangles.size(), 24u);
    if (c.fanned) {
      EXPECT_EQ(triangles, fan(26));
      continue;
    }
    expectTriangulationOf(outline, triangles);
  }
}

}  // namespace
