// Times the loading path phase by phase on a large mesh (default: CGAL's
// bunny00.off, extracted from its data archive) with the peak memory after
// each phase, against CGAL's operator>> and Sqrt3_subdivision, and prints the
// ratios. Usage: mesh_bench [file.off]
#include "mesh/Model.h"
#include "mesh/OffReader.h"
#include "mesh/Subdivision.h"

#include <CGAL/IO/Polyhedron_iostream.h>
#include <CGAL/Subdivision_method_3/subdivision_methods_3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const int repeats = 3;

long peakKilobytes() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Best wall time of a few runs, in milliseconds; setup runs untimed before each.
double bestMilliseconds(const std::function<void()>& setup, const std::function<void()>& phase) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    setup();
    const auto start = std::chrono::steady_clock::now();
    phase();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (spent.count() < best) best = spent.count();
  }
  return best;
}

void report(const std::string& phase, double ms) {
  std::printf("  %-34s %10.2f ms   peak %8ld KB\n", phase.c_str(), ms, peakKilobytes());
}

bool readPlain(const std::string& path, Polyhedron& P) {
  std::ifstream in(path.c_str());
  return static_cast<bool>(in >> P);
}

bool readOurs(const std::string& path, Polyhedron& P) {
  std::ifstream in(path.c_str());
  return in && readOff(in, P);
}

// Extracts bunny00.off into a new directory under /tmp; empty on failure.
std::string extractBunny(std::string& dir) {
  char name[] = "/tmp/quillmark_bench_XXXXXX";
  if (!mkdtemp(name)) return "";
  dir = name;
  const std::string command = "tar -xzf /usr/share/doc/libcgal-dev/data.tar.gz -C " + dir + " data/meshes/bunny00.off";
  if (std::system(command.c_str()) != 0) return "";
  return dir + "/data/meshes/bunny00.off";
}

// Runs every phase on the mesh at path; returns the subdivided mesh written to a file.
std::string benchmark(const std::string& path, std::ostream& quiet) {
  std::streambuf* console = std::cout.rdbuf();
  Polyhedron plain;
  readPlain(path, plain);  // warms the file cache
  std::printf("%s: %zu vertices, %zu facets\n", path.c_str(), plain.size_of_vertices(), plain.size_of_facets());

  const double plainRead = bestMilliseconds([&] { plain.clear(); }, [&] { readPlain(path, plain); });
  report("CGAL operator>>", plainRead);

  Model* model = nullptr;
  auto fresh = [&] { delete model; model = new Model(); };
  const double read = bestMilliseconds(fresh, [&] { readOurs(path, *model->polyhedron); });
  report("read (readOff)", read);
  std::cout.rdbuf(quiet.rdbuf());
  const double normals = bestMilliseconds([] {}, [&] { model->computeNormalsAndTagVertices(); });
  std::cout.rdbuf(console);
  report("normals and indices", normals);
  const double box = bestMilliseconds([] {}, [&] { model->computeBoundingBox(); });
  report("bounding box", box);

  Polyhedron ours;
  std::cout.rdbuf(quiet.rdbuf());
  const double subdivision =
      bestMilliseconds([&] { ours = *model->polyhedron; }, [&] { subdivideSqrt3(ours); });
  std::cout.rdbuf(console);
  report("subdivideSqrt3", subdivision);

  Polyhedron theirs;
  const double cgalSubdivision = bestMilliseconds([&] { theirs = plain; },
                                                  [&] { CGAL::Subdivision_method_3::Sqrt3_subdivision(theirs); });
  report("CGAL Sqrt3_subdivision", cgalSubdivision);

  std::printf("  ratio (read + normals + box) / operator>>   %.3f (target <= 1.2)\n",
              (read + normals + box) / plainRead);
  std::printf("  ratio subdivideSqrt3 / Sqrt3_subdivision    %.3f (target <= 1.5)\n\n",
              subdivision / cgalSubdivision);

  const std::string subdividedPath = path + ".subdivided.off";
  std::ofstream out(subdividedPath.c_str());
  out << std::setprecision(17) << ours;
  delete model;
  return subdividedPath;
}

}  // namespace

int main(int argc, char** argv) {
  std::string extracted;
  const std::string path = argc > 1 ? argv[1] : extractBunny(extracted);
  if (path.empty()) {
    std::cerr << "mesh_bench: no mesh (give a path or install libcgal-demo)" << std::endl;
    return 1;
  }
  std::ostringstream quiet;
  const std::string subdivided = benchmark(path, quiet);
  const std::string twice = benchmark(subdivided, quiet);
  std::remove(subdivided.c_str());
  std::remove(twice.c_str());
  if (!extracted.empty()) std::system(("rm -r " + extracted).c_str());
  return 0;
}
