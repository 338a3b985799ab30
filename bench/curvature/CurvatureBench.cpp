// Times the curvature step: whole, gathering and fit apart, the same fits
// replayed, and the bare dgelss_ solves replayed on the same systems; counts
// heap allocations while gathering and the heap peak of the step.
// Usage: curvature_bench [bunny00.off] (default: extracted from CGAL's data).
// Pin it to one core (taskset -c N) on a shared machine.

#include "mesh/Curvature.h"
#include "mesh/Model.h"
#include "mesh/Subdivision.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

// Heap bookkeeping of the whole binary.
static unsigned long long allocationCount = 0;
static long long liveBytes = 0, peakBytes = 0;

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++allocationCount;
  liveBytes += static_cast<long long>(malloc_usable_size(p));
  if (liveBytes > peakBytes) peakBytes = liveBytes;
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

typedef std::chrono::steady_clock Clock;

static double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Swallows std::cout while it lives.
struct QuietConsole {
  std::ostringstream sink;
  std::streambuf* saved;
  QuietConsole() : saved(std::cout.rdbuf(sink.rdbuf())) {}
  ~QuietConsole() { std::cout.rdbuf(saved); }
};

// dgelss_ replayed on a copy of every system the fitter solves.
static const int replayRounds = 5;
static double replayedSolveSeconds = 0.0;
static unsigned long long replayedSolves = 0;

struct ReplayingSvd {
  typedef LapackSvd::FT FT;
  typedef LapackSvd::Vector Vector;
  typedef LapackSvd::Matrix Matrix;
  static FT solve(Matrix& M, Vector& B) {
    for (int round = 0; round < replayRounds; ++round) {
      Matrix systemCopy = M;
      Vector rightCopy = B;
      const Clock::time_point start = Clock::now();
      LapackSvd::solve(systemCopy, rightCopy);
      replayedSolveSeconds += secondsSince(start);
      ++replayedSolves;
    }
    return LapackSvd::solve(M, B);
  }
};

struct MeshFigures {
  std::size_t vertices = 0;
  double stepPerVertex = 0, stagedStepPerVertex = 0, gatherPerVertex = 0;
  double fitPerVertex = 0, replayFitPerVertex = 0;
  double solveMicroseconds = 0, warmAllocationsPerVertex = 0, peakMegabytes = 0;
  unsigned long long gatherAllocations = 0;
};

static bool readMesh(Model& model, const std::string& path, bool subdivide) {
  std::ifstream in(path);
  in >> *model.polyhedron;
  if (!in || model.polyhedron->size_of_vertices() == 0) return false;
  QuietConsole quiet;
  if (subdivide) subdivideSqrt3(*model.polyhedron);
  model.computeNormalsAndTagVertices();
  return true;
}

// The whole step as the viewer runs it: time per vertex and heap peak.
static void timeWholeStep(Model& model, MeshFigures& figures) {
  QuietConsole quiet;
  peakBytes = liveBytes;
  const long long before = liveBytes;
  const Clock::time_point start = Clock::now();
  model.computeCurvatures();
  figures.stepPerVertex = secondsSince(start) / figures.vertices;
  figures.peakMegabytes = (peakBytes - before) / 1048576.0;
}

// The step's loop with its stages timed apart.
static void timeStages(Model& model, MeshFigures& figures) {
  QuietConsole quiet;
  const std::size_t warmUp = 100;
  NeighbourhoodStorage storage;
  double gatherSeconds = 0, fitSeconds = 0;
  unsigned long long warmAllocations = 0;
  std::size_t i = 0;
  const Clock::time_point passStart = Clock::now();
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v, ++i) {
    unsigned long long allocationsBefore = allocationCount;
    Clock::time_point start = Clock::now();
    gatherNeighbourhood(v, storage);
    gatherSeconds += secondsSince(start);
    unsigned long long gathered = allocationCount - allocationsBefore;

    MongeForm form;
    start = Clock::now();
    const bool fitted = fitJet(storage.pointList, form);
    fitSeconds += secondsSince(start);
    double k1 = fitted ? form.coefficients()[0] : 0.0, k2 = fitted ? form.coefficients()[1] : 0.0;
    orientFit(v->normal, form, k1, k2);

    allocationsBefore = allocationCount;
    start = Clock::now();
    clearNeighbourhood(v, storage);
    gatherSeconds += secondsSince(start);
    gathered += allocationCount - allocationsBefore;
    figures.gatherAllocations += gathered;
    if (i >= warmUp) warmAllocations += gathered;
  }
  figures.stagedStepPerVertex = secondsSince(passStart) / figures.vertices;
  figures.gatherPerVertex = gatherSeconds / figures.vertices;
  figures.fitPerVertex = fitSeconds / figures.vertices;
  figures.warmAllocationsPerVertex = double(warmAllocations) / (figures.vertices - warmUp);
}

static std::vector<std::vector<Point_3> > collectPointLists(Model& model) {
  std::vector<std::vector<Point_3> > pointLists;
  pointLists.reserve(model.polyhedron->size_of_vertices());
  NeighbourhoodStorage storage;
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    gatherNeighbourhood(v, storage);
    pointLists.push_back(storage.pointList);
    clearNeighbourhood(v, storage);
  }
  return pointLists;
}

static void timeReplays(const std::vector<std::vector<Point_3> >& pointLists,
                        MeshFigures& figures) {
  QuietConsole quiet;
  const Clock::time_point start = Clock::now();
  for (const std::vector<Point_3>& points : pointLists) {
    MongeForm form;
    fitJet(points, form);
  }
  figures.replayFitPerVertex = secondsSince(start) / pointLists.size();

  replayedSolveSeconds = 0.0;
  replayedSolves = 0;
  for (const std::vector<Point_3>& points : pointLists) {
    if (points.size() < 16) continue;
    CGAL::Monge_via_jet_fitting<Kernel, Kernel, ReplayingSvd> fitter;
    fitter(points.begin(), points.end(), 4, 4);
  }
  figures.solveMicroseconds = 1e6 * replayedSolveSeconds / replayedSolves;
}

static bool measure(const std::string& path, bool subdivide, MeshFigures& figures) {
  Model model;
  if (!readMesh(model, path, subdivide)) return false;
  figures.vertices = model.polyhedron->size_of_vertices();
  timeWholeStep(model, figures);
  timeStages(model, figures);
  timeReplays(collectPointLists(model), figures);
  return true;
}

static void printFigures(const char* name, const MeshFigures& f) {
  std::cout << name << ": " << f.vertices << " vertices\n"
            << "  step            " << 1e6 * f.stepPerVertex << " us/vertex\n"
            << "  step, staged    " << 1e6 * f.stagedStepPerVertex << " us/vertex\n"
            << "  gathering       " << 1e6 * f.gatherPerVertex << " us/vertex\n"
            << "  fit (pipeline)  " << 1e6 * f.fitPerVertex << " us/vertex\n"
            << "  fit (replayed)  " << 1e6 * f.replayFitPerVertex << " us/vertex\n"
            << "  bare dgelss_    " << f.solveMicroseconds << " us/solve (replayed)\n"
            << "  allocations while gathering: " << f.gatherAllocations << " in all, "
            << f.warmAllocationsPerVertex << " per vertex once warm\n"
            << "  heap peak of the step: " << f.peakMegabytes << " MB\n";
}

static void printRatio(const char* what, double value, double target) {
  std::cout << "  " << what << " = " << value << " (target <= " << target << ", "
            << (value <= target ? "met" : "NOT met") << ")\n";
}

// Extracts data/meshes/bunny00.off from CGAL's data archive into a temporary folder.
static std::string extractBunny() {
  char folder[] = "/tmp/curvature_bench_XXXXXX";
  if (!mkdtemp(folder)) return "";
  const std::string command = std::string("tar -xzf /usr/share/doc/libcgal-dev/data.tar.gz -C ") +
                              folder + " data/meshes/bunny00.off";
  if (std::system(command.c_str()) != 0) return "";
  return std::string(folder) + "/data/meshes/bunny00.off";
}

// Removes the extracted file and the folders tar made for it.
static void removeExtracted(const std::string& path) {
  std::remove(path.c_str());
  std::string folder = path;
  for (int level = 0; level < 3; ++level) {
    folder = folder.substr(0, folder.rfind('/'));
    rmdir(folder.c_str());
  }
}

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : extractBunny();
  MeshFigures small, large;
  const bool measured = !path.empty() && measure(path, false, small) && measure(path, true, large);
  if (argc <= 1 && !path.empty()) removeExtracted(path);
  if (!measured) {
    std::cerr << "cannot read the mesh " << path << "\n";
    return 1;
  }
  const double exampleMicroseconds = 150.0;  // CGAL's example estimator, same settings
  printFigures("bunny00.off", small);
  printFigures("bunny00.off, one sqrt(3) step", large);
  std::cout << "ratios\n";
  printRatio("gathering / step (small)", small.gatherPerVertex / small.stagedStepPerVertex, 0.10);
  printRatio("gathering / step (large)", large.gatherPerVertex / large.stagedStepPerVertex, 0.10);
  printRatio("fit in pipeline / replayed (small)", small.fitPerVertex / small.replayFitPerVertex,
             1.2);
  printRatio("fit in pipeline / replayed (large)", large.fitPerVertex / large.replayFitPerVertex,
             1.2);
  printRatio("per vertex large / small", large.stepPerVertex / small.stepPerVertex, 1.2);
  printRatio("step / CGAL example's 150 us (small)", 1e6 * small.stepPerVertex / exampleMicroseconds,
             0.6);
  std::cout << "  fit / bare dgelss_ (small) = " << 1e6 * small.fitPerVertex / small.solveMicroseconds
            << "\n";
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::cout << "peak resident set of the run: " << usage.ru_maxrss / 1024.0 << " MB\n";
  return 0;
}
