/*
 * Builds small test meshes and loads them into a Model's polyhedron. saddleFan computes a fan on a
 * known saddle surface. buildModel pushes any TriangleMesh through CGAL's incremental builder.
 * readOffTextWithCgal parses OFF text with CGAL's stream operator. The subdivision and normals
 * helpers run inside a ConsoleCapture so their output is swallowed. curvatureLog builds the exact
 * console text a curvature pass is expected to print.
 */
#include "tests/curvature/TestMeshes.h"
#include "mesh/Subdivision.h"
#include "tests/support/ConsoleCapture.h"

#include <CGAL/IO/Polyhedron_iostream.h>
#include <CGAL/Polyhedron_incremental_builder_3.h>

#include <cmath>
#include <fstream>
#include <sstream>

TriangleMesh saddleFan(int k) {
  TriangleMesh mesh;
  mesh.points.push_back(Point_3(0, 0, 0));
  for (int i = 0; i < k; ++i) {
    const double angle = 2.0 * M_PI * i / k;
    // The distance is 1 + 0.4 * ((7i) mod k) / k. For example, k = 5 and i = 1 give 7 mod 5 = 2,
    // so 1 + 0.4 * 2 / 5 = 1.16.
    const double distance = 1.0 + 0.4 * ((i * 7) % k) / k;
    const double x = distance * std::cos(angle), y = distance * std::sin(angle);
    mesh.points.push_back(Point_3(x, y, 0.2 * x * x - 0.1 * y * y));
  }
  // The angle grows with i, so each triangle (0, i, i + 1) winds counter-clockwise seen from +z.
  // The modulo closes the fan from the last neighbour back to vertex 1.
  for (int i = 0; i < k; ++i) mesh.triangles.push_back({0, 1 + i, 1 + (i + 1) % k});
  return mesh;
}

// Feeds a TriangleMesh to CGAL's incremental builder.
struct MeshFeeder : public CGAL::Modifier_base<Polyhedron::HalfedgeDS> {
  const TriangleMesh& mesh;
  explicit MeshFeeder(const TriangleMesh& m) : mesh(m) {}
  void operator()(Polyhedron::HalfedgeDS& hds) {
    // The second argument turns on the builder's verbose error reports.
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
  // Success is judged only by the vertex count. A build that ends with fewer vertices than the
  // mesh, for example after a rejected facet, returns false.
  return model.polyhedron->size_of_vertices() == mesh.points.size();
}

bool readOffTextWithCgal(Model& model, const std::string& off) {
  std::istringstream in(off);
  model.polyhedron->clear();
  in >> *model.polyhedron;
  // Both a stream failure and a parse that yields no vertices count as failure.
  return !in.fail() && model.polyhedron->size_of_vertices() > 0;
}

bool readDragon(Model& model) {
  // The path is relative to the working directory. If the file does not open, the text is empty
  // and the read returns false.
  std::ifstream in("models/Gong12_decim0.10.off");
  std::ostringstream text;
  text << in.rdbuf();
  return readOffTextWithCgal(model, text.str());
}

bool readSubdividedPillow(Model& model, int k) {
  // If the pillow text fails to parse, no subdivision runs.
  if (!readOffTextWithCgal(model, pillowOffText(k))) return false;
  subdivideQuietly(model);
  return true;
}

void subdivideQuietly(Model& model) {
  // The capture lives until the function returns, so every line subdivideSqrt3 prints is
  // swallowed.
  ConsoleCapture swallowed;
  subdivideSqrt3(*model.polyhedron);
}

void computeNormalsQuietly(Model& model) {
  ConsoleCapture swallowed;
  model.computeNormalsAndTagVertices();
}

std::string curvatureLog(const std::string& messages) {
  // A rule of 55 dashes frames the header line. The given messages sit between the header and the
  // closing "\tdone...".
  const std::string dashes(55, '-');
  return dashes + "\n--- Calculate normals, curvatures and directions\n" + dashes + "\n" +
         messages + "\tdone...\n\n";
}
