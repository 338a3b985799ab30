/*
 * Builds the OFF text of a unit sphere by placing a triangular grid of integer points with
 * |x|+|y|+|z| = n on each of the eight octahedron faces. Points shared between faces are merged
 * through a map, and each point is pushed out to the sphere by dividing it by its length.
 * octaSphereOff runs SphereBuilder over every sign triple and prints the result; writeOctaSphere
 * saves that text to a file.
 */
#include "tests/app/OctaSphere.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

typedef std::array<int, 3> GridPoint;  // integer coordinates, |x|+|y|+|z| = n

struct SphereBuilder {
  int n;
  // A point on an octant border has zero coordinates, and a sign cannot change an integer zero.
  // Neighbouring octants therefore produce the same key, and their shared vertices are stored
  // once.
  std::map<GridPoint, int> numbers;
  std::vector<GridPoint> points;
  std::vector<std::array<int, 3>> facets;

  int vertex(const GridPoint& p) {
    auto found = numbers.find(p);
    if (found != numbers.end()) return found->second;
    numbers[p] = static_cast<int>(points.size());
    points.push_back(p);
    return static_cast<int>(points.size()) - 1;
  }

  // Grid point (n - a - b, a, b) of the octant with the given signs.
  int corner(const GridPoint& signs, int a, int b) {
    return vertex({signs[0] * (n - a - b), signs[1] * a, signs[2] * b});
  }

  void triangle(bool flipped, int v0, int v1, int v2) {
    if (flipped)
      facets.push_back({v0, v2, v1});
    else
      facets.push_back({v0, v1, v2});
  }

  void octant(const GridPoint& signs) {
    // An odd number of negative signs mirrors the octant, which reverses its winding, so its
    // triangles swap v1 and v2 to stay outward.
    const bool flipped = signs[0] * signs[1] * signs[2] < 0;
    for (int a = 0; a < n; ++a) {
      for (int b = 0; a + b < n; ++b) {
        triangle(flipped, corner(signs, a, b), corner(signs, a + 1, b), corner(signs, a, b + 1));
        // Each octant has n(n+1)/2 upward triangles plus n(n-1)/2 of these, n² in all.
        if (a + b < n - 1)
          triangle(flipped, corner(signs, a + 1, b), corner(signs, a + 1, b + 1),
                   corner(signs, a, b + 1));
      }
    }
  }
};

}  // namespace

std::string octaSphereOff(int n) {
  SphereBuilder builder{n, {}, {}, {}};
  for (int sx : {1, -1})
    for (int sy : {1, -1})
      for (int sz : {1, -1}) builder.octant({sx, sy, sz});
  std::ostringstream off;
  off.precision(17);
  off << "OFF\n" << builder.points.size() << " " << builder.facets.size() << " 0\n";
  for (const GridPoint& p : builder.points) {
    // The length is never zero, because every point satisfies |x|+|y|+|z| = n.
    const double length = std::sqrt(double(p[0]) * p[0] + double(p[1]) * p[1] + double(p[2]) * p[2]);
    off << p[0] / length << " " << p[1] / length << " " << p[2] / length << "\n";
  }
  for (const auto& f : builder.facets) off << "3 " << f[0] << " " << f[1] << " " << f[2] << "\n";
  return off.str();
}

bool writeOctaSphere(const std::string& path, int n) {
  std::ofstream file(path);
  file << octaSphereOff(n);
  // The stream state is read after the write, so it reflects both the open and the write.
  return static_cast<bool>(file);
}
