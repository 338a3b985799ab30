/*
 * Writes test meshes as OFF text. The icosphere starts from a unit icosahedron and, at each level,
 * splits every triangle into four, pushing new midpoints onto the unit sphere before a final scale
 * to radius. The tube is built from rings of points around the x axis joined by triangle pairs.
 * Both go through writeOff.
 */
#include "tests/pictures/TestMeshes.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

typedef std::array<int, 3> Triangle;

static bool writeOff(const std::string& path, const std::vector<glm::dvec3>& points,
                     const std::vector<Triangle>& triangles) {
  std::ofstream out(path);
  // Seventeen significant digits let each double be read back as the same value.
  out.precision(17);
  // The header gives vertex, face and edge counts; the edge count is written as 0.
  out << "OFF\n" << points.size() << " " << triangles.size() << " 0\n";
  for (const glm::dvec3& p : points) out << p.x << " " << p.y << " " << p.z << "\n";
  for (const Triangle& t : triangles) out << "3 " << t[0] << " " << t[1] << " " << t[2] << "\n";
  return bool(out);
}

// Index of the point halfway along edge (a, b), pushed onto the unit sphere.
static int midpoint(int a, int b, std::vector<glm::dvec3>& points,
                    std::map<std::pair<int, int>, int>& made) {
  // Ordering the endpoints makes the two triangles sharing an edge get one shared midpoint instead
  // of duplicate vertices.
  std::pair<int, int> key(std::min(a, b), std::max(a, b));
  auto found = made.find(key);
  if (found != made.end()) return found->second;
  // Points stay on the unit sphere until the final scaling, so normalising the sum places the
  // midpoint on the sphere.
  points.push_back(glm::normalize(points[a] + points[b]));
  made[key] = int(points.size()) - 1;
  return made[key];
}

bool writeIcosphereOff(const std::string& path, double radius, int levels) {
  // The golden ratio: cyclic permutations of (±1, ±g, 0) are the icosahedron's twelve vertices.
  const double g = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<glm::dvec3> points = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                                    {0, -1, g}, {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                                    {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
  for (glm::dvec3& p : points) p = glm::normalize(p);
  std::vector<Triangle> triangles = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each level multiplies triangles by four. Five levels give 20 · 4^5 = 20480 triangles and 10 ·
  // 4^5 + 2 = 10242 points.
  for (int level = 0; level < levels; ++level) {
    // The midpoint map is per level, because each level's edges are new.
    std::map<std::pair<int, int>, int> made;
    std::vector<Triangle> finer;
    for (const Triangle& t : triangles) {
      int ab = midpoint(t[0], t[1], points, made);
      int bc = midpoint(t[1], t[2], points, made);
      int ca = midpoint(t[2], t[0], points, made);
      // The three corner triangles keep the parent's winding order, and the fourth fills the
      // centre.
      finer.push_back({t[0], ab, ca});
      finer.push_back({t[1], bc, ab});
      finer.push_back({t[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    triangles.swap(finer);
  }
  for (glm::dvec3& p : points) p *= radius;
  return writeOff(path, points, triangles);
}

bool writeTubeOff(const std::string& path, double radius, double length, int around, int along) {
  std::vector<glm::dvec3> points;
  // There are along + 1 rings. For example, with along = 2 and length 3.2, x takes the values
  // -1.6, 0 and 1.6.
  for (int i = 0; i <= along; ++i) {
    double x = length * (double(i) / along - 0.5);
    for (int j = 0; j < around; ++j) {
      double angle = 2.0 * M_PI * j / around;
      points.push_back({x, radius * std::cos(angle), radius * std::sin(angle)});
    }
  }
  std::vector<Triangle> triangles;
  for (int i = 0; i < along; ++i) {
    for (int j = 0; j < around; ++j) {
      // The modulo joins the last column to the first so each ring closes. Ends are left open,
      // giving 2 · around · along triangles.
      int a = i * around + j, b = i * around + (j + 1) % around;
      int c = a + around, d = b + around;
      // Counter-clockwise seen from outside.
      triangles.push_back({a, b, d});
      triangles.push_back({a, d, c});
    }
  }
  return writeOff(path, points, triangles);
}
