/*
 * Builds the meshes and OFF texts the tests use as input: subdivided spheres, tori, tubes, boxes,
 * fans and flat outlines. Meshes are point lists with index triangles; offText and polygonOffText
 * share writeOffPoints for the header and coordinates, then add one facet line per triangle or
 * polygon.
 */
#include "tests/support/TestShapes.h"

#include <cmath>
#include <map>
#include <sstream>
#include <utility>

// Scales p along its ray from the origin to length r; p must not be the origin.
static Point_3 onSphere(const Point_3& p, double r) {
  const Vector_3 u = p - CGAL::ORIGIN;
  return CGAL::ORIGIN + u * (r / std::sqrt(u.squared_length()));
}

// Index of the point halfway along edge (a, b), pushed onto the sphere.
static int midpoint(TriangleMesh& mesh, std::map<std::pair<int, int>, int>& made, int a, int b,
                    double r) {
  // Ordering the pair lets edge (a, b) and its twin (b, a) in the neighbouring triangle share one
  // midpoint, keeping the split mesh connected.
  const std::pair<int, int> key(std::min(a, b), std::max(a, b));
  std::map<std::pair<int, int>, int>::const_iterator found = made.find(key);
  if (found != made.end()) return found->second;
  mesh.points.push_back(onSphere(CGAL::midpoint(mesh.points[a], mesh.points[b]), r));
  const int index = static_cast<int>(mesh.points.size()) - 1;
  made[key] = index;
  return index;
}

TriangleMesh icosphere(double r, int levels) {
  // The golden ratio; (0, ±1, ±t) and its cyclic permutations are the twelve corners of a regular
  // icosahedron.
  const double t = (1.0 + std::sqrt(5.0)) / 2.0;
  const double corners[12][3] = {{-1, t, 0}, {1, t, 0},  {-1, -t, 0}, {1, -t, 0},
                                 {0, -1, t}, {0, 1, t},  {0, -1, -t}, {0, 1, -t},
                                 {t, 0, -1}, {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  TriangleMesh mesh;
  for (const double* c : corners) mesh.points.push_back(onSphere(Point_3(c[0], c[1], c[2]), r));
  mesh.triangles = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                    {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                    {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                    {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int level = 0; level < levels; ++level) {
    std::map<std::pair<int, int>, int> made;
    std::vector<Triangle> split;
    for (const Triangle& f : mesh.triangles) {
      const int ab = midpoint(mesh, made, f[0], f[1], r);
      const int bc = midpoint(mesh, made, f[1], f[2], r);
      const int ca = midpoint(mesh, made, f[2], f[0], r);
      // The three corner triangles keep their corner and orientation, and the fourth joins the
      // midpoints. One level turns 20 triangles into 80, and the 30 edges add 30 points: 12 + 30 =
      // 42.
      split.push_back({f[0], ab, ca});
      split.push_back({f[1], bc, ab});
      split.push_back({f[2], ca, bc});
      split.push_back({ab, bc, ca});
    }
    mesh.triangles = split;
  }
  return mesh;
}

TriangleMesh torusGrid(double R, double r, int nu, int nv) {
  TriangleMesh mesh;
  for (int i = 0; i < nu; ++i) {
    const double u = 2.0 * M_PI * i / nu;
    for (int j = 0; j < nv; ++j) {
      const double v = 2.0 * M_PI * j / nv;
      // rho is the distance from the z axis; v = 0 gives R + r, the outer equator.
      const double rho = R + r * std::cos(v);
      mesh.points.push_back(Point_3(rho * std::cos(u), rho * std::sin(u), r * std::sin(v)));
    }
  }
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      // Point (i, j) has index i * nv + j, and the modulo wraps the last row and column to 0,
      // closing the torus. With nu = nv = 4, cell (3, 3) uses a = 15, b = 3, c = 0, d = 12.
      const int a = i * nv + j, b = ((i + 1) % nu) * nv + j;
      const int c = ((i + 1) % nu) * nv + (j + 1) % nv, d = i * nv + (j + 1) % nv;
      mesh.triangles.push_back({a, b, c});
      mesh.triangles.push_back({a, c, d});
    }
  return mesh;
}

TriangleMesh tube(double radius, double length, int around, int along) {
  TriangleMesh mesh;
  for (int i = 0; i <= along; ++i) {
    // along segments need along + 1 rings, running from x = -length / 2 to +length / 2.
    const double x = length * (double(i) / along - 0.5);
    for (int j = 0; j < around; ++j) {
      const double angle = 2.0 * M_PI * j / around;
      mesh.points.push_back(Point_3(x, radius * std::cos(angle), radius * std::sin(angle)));
    }
  }
  for (int i = 0; i < along; ++i)
    for (int j = 0; j < around; ++j) {
      // Only the angular index wraps, so c and d come from the next ring without a modulo and both
      // ends stay open.
      const int a = i * around + j, b = i * around + (j + 1) % around;
      const int c = a + around, d = b + around;
      mesh.triangles.push_back({a, b, d});
      mesh.triangles.push_back({a, d, c});
    }
  return mesh;
}

TriangleMesh box(const Point_3& low, const Point_3& high) {
  TriangleMesh mesh;
  for (int i = 0; i < 8; ++i) {
    // i % 4 walks the bottom square counterclockwise seen from +z: 0 at low x and y, 1 at high x,
    // 2 at high x and y, 3 at high y; i >= 4 repeats it on top.
    const bool right = i % 4 == 1 || i % 4 == 2, back = i % 4 >= 2, top = i >= 4;
    mesh.points.push_back(Point_3(right ? high.x() : low.x(), back ? high.y() : low.y(),
                                  top ? high.z() : low.z()));
  }
  // Bottom triangles such as {0, 2, 1} run clockwise seen from above, which is counterclockwise
  // seen from below, outside the box.
  mesh.triangles = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                    {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  return mesh;
}

TriangleMesh flatFan(int n) {
  TriangleMesh mesh;
  mesh.points.push_back(Point_3(0, 0, 0));
  // Equal radii make the rim a regular n-gon, with rim point i at index 1 + i after the centre.
  const std::vector<Point_3> rim = starOutline(n, 1.0, 1.0);
  mesh.points.insert(mesh.points.end(), rim.begin(), rim.end());
  for (int i = 0; i < n; ++i) mesh.triangles.push_back({0, 1 + i, 1 + (i + 1) % n});
  return mesh;
}

TriangleMesh turnedAboutX(const TriangleMesh& mesh, double degrees) {
  const double angle = degrees * M_PI / 180.0;
  const double c = std::cos(angle), s = std::sin(angle);
  TriangleMesh turned = mesh;
  // Rotation about x: y' = y cos - z sin and z' = y sin + z cos, x unchanged.
  for (Point_3& p : turned.points) p = Point_3(p.x(), p.y() * c - p.z() * s, p.y() * s + p.z() * c);
  return turned;
}

// The OFF header and the points' lines, 17 significant digits.
static void writeOffPoints(std::ostringstream& off, const std::vector<Point_3>& points,
                           size_t facets) {
  // 17 significant digits are enough for a double to read back exactly.
  off.precision(17);
  off << "OFF\n" << points.size() << " " << facets << " 0\n";
  for (const Point_3& p : points) off << p.x() << " " << p.y() << " " << p.z() << "\n";
}

std::string offText(const TriangleMesh& mesh) {
  std::ostringstream off;
  writeOffPoints(off, mesh.points, mesh.triangles.size());
  for (const Triangle& t : mesh.triangles) off << "3 " << t[0] << " " << t[1] << " " << t[2] << "\n";
  return off.str();
}

std::vector<Point_3> starOutline(int corners, double outer, double inner) {
  std::vector<Point_3> outline;
  for (int i = 0; i < corners; ++i) {
    // Even corners take outer and odd ones inner, so the first corner, on +x, is at the outer
    // radius.
    const double angle = 2.0 * M_PI * i / corners, radius = i % 2 ? inner : outer;
    outline.push_back(Point_3(radius * std::cos(angle), radius * std::sin(angle), 0));
  }
  return outline;
}

std::vector<Point_3> lHexagon() {
  return {Point_3(2, 1, 0), Point_3(1, 1, 0), Point_3(1, 2, 0),
          Point_3(0, 2, 0), Point_3(0, 0, 0), Point_3(2, 0, 0)};
}

std::vector<Point_3> uOctagon() {
  return {Point_3(2, 1, 0), Point_3(1, 1, 0), Point_3(1, 2, 0), Point_3(0, 2, 0),
          Point_3(0, 0, 0), Point_3(3, 0, 0), Point_3(3, 2, 0), Point_3(2, 2, 0)};
}

std::string polygonOffText(const std::vector<Point_3>& points,
                           const std::vector<std::vector<int>>& facets) {
  std::ostringstream off;
  writeOffPoints(off, points, facets.size());
  for (const std::vector<int>& facet : facets) {
    off << facet.size();
    for (int corner : facet) off << " " << corner;
    off << "\n";
  }
  return off.str();
}

std::string facetOffText(const std::vector<Point_3>& outline) {
  std::vector<int> facet;
  for (size_t i = 0; i < outline.size(); ++i) facet.push_back(int(i));
  return polygonOffText(outline, {facet});
}

// The reversed list gives the second k-gon the opposite orientation, so the two facets over the
// same outline face away from each other.
std::string pillowOffText(int k) {
  std::vector<int> forward, backward;
  for (int i = 0; i < k; ++i) {
    forward.push_back(i);
    backward.push_back(k - 1 - i);
  }
  return polygonOffText(starOutline(k, 1.0, 1.0), {forward, backward});
}
