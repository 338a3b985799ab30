#include "tests/curvature/TestMeshes.h"
#include "tests/support/ConsoleCapture.h"

#include <CGAL/Polyhedron_incremental_builder_3.h>

#include <cmath>
#include <iostream>
#include <map>
#include <utility>

TriangleMesh torusGrid(double R, double r, int nu, int nv) {
  TriangleMesh mesh;
  for (int i = 0; i < nu; ++i) {
    const double u = 2.0 * M_PI * i / nu;
    for (int j = 0; j < nv; ++j) {
      const double v = 2.0 * M_PI * j / nv;
      const double rho = R + r * std::cos(v);
      mesh.points.push_back(Point_3(rho * std::cos(u), rho * std::sin(u), r * std::sin(v)));
    }
  }
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const int a = i * nv + j, b = ((i + 1) % nu) * nv + j;
      const int c = ((i + 1) % nu) * nv + (j + 1) % nv, d = i * nv + (j + 1) % nv;
      mesh.triangles.push_back({a, b, c});
      mesh.triangles.push_back({a, c, d});
    }
  return mesh;
}

static Point_3 onSphere(const Point_3& p, double r) {
  const Vector_3 u = p - CGAL::ORIGIN;
  return CGAL::ORIGIN + u * (r / std::sqrt(u.squared_length()));
}

static int midpoint(TriangleMesh& mesh, std::map<std::pair<int, int>, int>& made, int a, int b,
                    double r) {
  const std::pair<int, int> key(std::min(a, b), std::max(a, b));
  std::map<std::pair<int, int>, int>::const_iterator found = made.find(key);
  if (found != made.end()) return found->second;
  mesh.points.push_back(onSphere(CGAL::midpoint(mesh.points[a], mesh.points[b]), r));
  const int index = static_cast<int>(mesh.points.size()) - 1;
  made[key] = index;
  return index;
}

TriangleMesh icosphere(double r, int levels) {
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
      split.push_back({f[0], ab, ca});
      split.push_back({f[1], bc, ab});
      split.push_back({f[2], ca, bc});
      split.push_back({ab, bc, ca});
    }
    mesh.triangles = split;
  }
  return mesh;
}

TriangleMesh saddleFan(int k) {
  TriangleMesh mesh;
  mesh.points.push_back(Point_3(0, 0, 0));
  for (int i = 0; i < k; ++i) {
    const double angle = 2.0 * M_PI * i / k;
    const double distance = 1.0 + 0.4 * ((i * 7) % k) / k;
    const double x = distance * std::cos(angle), y = distance * std::sin(angle);
    mesh.points.push_back(Point_3(x, y, 0.2 * x * x - 0.1 * y * y));
  }
  for (int i = 0; i < k; ++i) mesh.triangles.push_back({0, 1 + i, 1 + (i + 1) % k});
  return mesh;
}

// Feeds a TriangleMesh to CGAL's incremental builder.
struct MeshFeeder : public CGAL::Modifier_base<Polyhedron::HalfedgeDS> {
  const TriangleMesh& mesh;
  explicit MeshFeeder(const TriangleMesh& m) : mesh(m) {}
  void operator()(Polyhedron::HalfedgeDS& hds) {
    CGAL::Polyhedron_incremental_builder_3<Polyhedron::HalfedgeDS> builder(hds, true);
    builder.begin_surface(mesh.points.size(), mesh.triangles.size());
    for (const Point_3& p : mesh.points) builder.add_vertex(p);
    for (const Triangle& f : mesh.triangles) builder.add_facet(f.begin(), f.end());
    builder.end_surface();
  }
};

bool buildModel(Model& model, const TriangleMesh& mesh) {
  model.polyhedron->clear();
  MeshFeeder feeder(mesh);
  model.polyhedron->delegate(feeder);
  return model.polyhedron->size_of_vertices() == mesh.points.size();
}

bool readOff(Model& model, const std::string& off) {
  std::istringstream in(off);
  model.polyhedron->clear();
  in >> *model.polyhedron;
  return !in.fail() && model.polyhedron->size_of_vertices() > 0;
}

void computeNormalsQuietly(Model& model) {
  ConsoleCapture swallowed;
  model.computeNormalsAndTagVertices();
}

std::string curvatureLog(const std::string& messages) {
  const std::string dashes(55, '-');
  return dashes + "\n--- Calculate normals, curvatures and directions\n" + dashes + "\n" +
         messages + "\tdone...\n\n";
}
