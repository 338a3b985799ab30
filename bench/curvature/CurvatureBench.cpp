// Times the curvature step: whole on one thread and on every hardware thread,
// gathering and fit apart, the same fits replayed through our LAPACK solver
// and through CGAL's default Eigen solver, and the bare dgelss_ solves
// replayed on the same systems; counts heap allocations while gathering and
// the heap peak of the step. Then the same step on 8 threads over two shapes
// whose 3-rings hold every vertex: the pillow (two k-gons back to back) after
// one sqrt(3) step, and the flat fan (n triangles around one centre) as it is;
// for each, the step's time and heap peak, and gathering alone on 8 threads.
// Usage: curvature_bench [bunny00.off]  the bunny (default: extracted from
//                                       CGAL's data), then every shape size
//        curvature_bench pillow K | fan N   that one shape only
// The all-threads figure needs every core: run it on a quiet machine.

#include "mesh/Curvature.h"
#include "mesh/Model.h"
#include "mesh/Subdivision.h"
#include "mesh/WorkerThreads.h"
#include "tests/support/TestShapes.h"

#include <CGAL/Eigen_svd.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Heap bookkeeping of the whole binary, shared by every thread. Timed runs
// switch it off: contended counters would slow the threads they measure.
static std::atomic<bool> countingHeap{true};
static std::atomic<unsigned long long> allocationCount{0};
static std::atomic<long long> liveBytes{0}, peakBytes{0};

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (!countingHeap.load(std::memory_order_relaxed)) return p;
  ++allocationCount;
  const long long live = liveBytes += static_cast<long long>(malloc_usable_size(p));
  long long peak = peakBytes;
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  if (countingHeap.load(std::memory_order_relaxed))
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
  double stepPerVertex = 0, parallelStepPerVertex = 0, stagedStepPerVertex = 0;
  double gatherPerVertex = 0, fitPerVertex = 0, replayFitPerVertex = 0, eigenFitPerVertex = 0;
  double solveMicroseconds = 0, warmAllocationsPerVertex = 0;
  double peakMegabytes = 0, parallelPeakMegabytes = 0;
  unsigned long long gatherAllocations = 0;
};

static bool readMesh(Model& model, std::istream& in, bool subdivide) {
  in >> *model.polyhedron;
  if (!in || model.polyhedron->size_of_vertices() == 0) return false;
  QuietConsole quiet;
  if (subdivide) subdivideSqrt3(*model.polyhedron);
  model.computeNormalsAndTagVertices();
  return true;
}

// The whole step as the viewer runs it on the given threads (0: all), from
// fresh area-weighted normals; gives the seconds it took.
static double runWholeStep(Model& model, int threads) {
  QuietConsole quiet;
  curvatureThreadCount = threads;
  model.computeNormalsAndTagVertices();
  const Clock::time_point start = Clock::now();
  model.computeCurvatures();
  const double seconds = secondsSince(start);
  curvatureThreadCount = 0;
  return seconds;
}

// Runs the step once with the heap counted; gives its heap peak above what
// was live before it, in MB, and sets seconds to the time it took.
static double countedHeapPeakMegabytes(Model& model, int threads, double& seconds) {
  countingHeap = true;
  peakBytes = liveBytes.load();
  const long long before = liveBytes;
  seconds = runWholeStep(model, threads);
  return (peakBytes - before) / 1048576.0;
}

// The best of a few alternated runs on 1 thread and on all threads, the heap
// uncounted; then one counted run of each for its heap peak.
static void timeWholeStep(Model& model, MeshFigures& figures) {
  const int rounds = 3;
  double serial = 1e300, parallel = 1e300;
  countingHeap = false;
  for (int round = 0; round < rounds; ++round) {
    serial = std::min(serial, runWholeStep(model, 1));
    parallel = std::min(parallel, runWholeStep(model, 0));
  }
  figures.stepPerVertex = serial / figures.vertices;
  figures.parallelStepPerVertex = parallel / figures.vertices;
  double seconds = 0;
  figures.peakMegabytes = countedHeapPeakMegabytes(model, 1, seconds);
  figures.parallelPeakMegabytes = countedHeapPeakMegabytes(model, 0, seconds);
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
    VertexMessages messages;
    start = Clock::now();
    const bool fitted = fitJet(storage.pointList, form, messages);
    fitSeconds += secondsSince(start);
    double k1 = fitted ? form.coefficients()[0] : 0.0, k2 = fitted ? form.coefficients()[1] : 0.0;
    orientFit(v->normal, form, k1, k2, messages);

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
  Clock::time_point start = Clock::now();
  for (const std::vector<Point_3>& points : pointLists) {
    MongeForm form;
    VertexMessages messages;
    fitJet(points, form, messages);
  }
  figures.replayFitPerVertex = secondsSince(start) / pointLists.size();

  // CGAL's default traits solve through CGAL::Eigen_svd.
  volatile double curvatureSum = 0.0;
  start = Clock::now();
  for (const std::vector<Point_3>& points : pointLists) {
    if (points.size() < 16) continue;
    CGAL::Monge_via_jet_fitting<Kernel> fitter;
    curvatureSum = curvatureSum + fitter(points.begin(), points.end(), 4, 4).coefficients()[0];
  }
  figures.eigenFitPerVertex = secondsSince(start) / pointLists.size();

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
  std::ifstream in(path);
  if (!readMesh(model, in, subdivide)) return false;
  figures.vertices = model.polyhedron->size_of_vertices();
  timeWholeStep(model, figures);
  timeStages(model, figures);
  timeReplays(collectPointLists(model), figures);
  return true;
}

static void printFigures(const char* name, const MeshFigures& f, unsigned threads) {
  std::cout << name << ": " << f.vertices << " vertices\n"
            << "  step, 1 thread  " << 1e6 * f.stepPerVertex << " us/vertex\n"
            << "  step, " << threads << " threads " << 1e6 * f.parallelStepPerVertex
            << " us/vertex\n"
            << "  step, staged    " << 1e6 * f.stagedStepPerVertex << " us/vertex\n"
            << "  gathering       " << 1e6 * f.gatherPerVertex << " us/vertex\n"
            << "  fit (pipeline)  " << 1e6 * f.fitPerVertex << " us/vertex\n"
            << "  fit (replayed)  " << 1e6 * f.replayFitPerVertex << " us/vertex\n"
            << "  fit (Eigen_svd) " << 1e6 * f.eigenFitPerVertex << " us/vertex (replayed)\n"
            << "  bare dgelss_    " << f.solveMicroseconds << " us/solve (replayed)\n"
            << "  allocations while gathering: " << f.gatherAllocations << " in all, "
            << f.warmAllocationsPerVertex << " per vertex once warm\n"
            << "  heap peak of the step: " << f.peakMegabytes << " MB on 1 thread, "
            << f.parallelPeakMegabytes << " MB on " << threads << "\n";
}

static void printRatio(const char* what, double value, double target) {
  std::cout << "  " << what << " = " << value << " (target <= " << target << ", "
            << (value <= target ? "met" : "NOT met") << ")\n";
}

static void printSpeedUp(const char* what, double value, double target) {
  std::cout << "  " << what << " = " << value << " (target >= " << target << ", "
            << (value >= target ? "met" : "NOT met") << ")\n";
}

// The shapes run on 8 threads whatever the machine has, so that their
// figures compare from one machine to another.
static const int shapeThreads = 8;
static const double shapePeakTargetMegabytes = 100.0;
static const double shapeGatherShareTarget = 0.15;

// Gathers and clears every vertex's neighbourhood on the given threads, in
// chunks as the step does, without fitting; gives the seconds it took and
// the longest point list.
static double runGatheringOnly(Model& model, int threads, std::size_t& longestList) {
  std::vector<Vertex_handle> vertices;
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v)
    vertices.push_back(v);
  ChunkCounter chunks(vertices.size(), curvatureVerticesPerChunk);
  std::mutex longestMutex;
  const Clock::time_point start = Clock::now();
  runOnThreads(threadsFor(threads, chunks.chunkCount()), chunks, [&] {
    NeighbourhoodStorage storage;
    storage.marks.assign(vertices.size(), 0);
    std::size_t first = 0, last = 0, longest = 0;
    while (chunks.take(first, last))
      for (std::size_t i = first; i < last; ++i) {
        gatherNeighbourhood(vertices[i], storage);
        longest = std::max(longest, storage.pointList.size());
        clearNeighbourhood(vertices[i], storage);
      }
    std::lock_guard<std::mutex> lock(longestMutex);
    longestList = std::max(longestList, longest);
  });
  return secondsSince(start);
}

// One counted run of the step on shapeThreads threads, then gathering alone;
// prints each figure as soon as it is known.
static bool measureShape(const std::string& name, const std::string& off, bool subdivide,
                         bool peakTargeted) {
  Model model;
  std::istringstream in(off);
  if (!readMesh(model, in, subdivide)) return false;
  std::cout << name << ": " << model.polyhedron->size_of_vertices() << " vertices" << std::endl;
  double stepSeconds = 0;
  const double peakMegabytes = countedHeapPeakMegabytes(model, shapeThreads, stepSeconds);
  std::cout << "  step, " << shapeThreads << " threads  " << stepSeconds << " s\n"
            << "  heap peak of the step: " << peakMegabytes << " MB" << std::endl;
  if (peakTargeted) printRatio("heap peak (MB)", peakMegabytes, shapePeakTargetMegabytes);
  std::size_t longestList = 0;
  const double gatherSeconds = runGatheringOnly(model, shapeThreads, longestList);
  std::cout << "  gathering alone, " << shapeThreads << " threads  " << gatherSeconds
            << " s; longest point list " << longestList << "\n";
  printRatio("gathering / step", gatherSeconds / stepSeconds, shapeGatherShareTarget);
  std::cout << std::flush;
  return true;
}

static bool measurePillow(int k) {
  return measureShape("pillow, k = " + std::to_string(k) + ", one sqrt(3) step", pillowOffText(k),
                      true, k == 10000);
}

static bool measureFan(int n) {
  return measureShape("flat fan, n = " + std::to_string(n) + ", not subdivided",
                      offText(flatFan(n)), false, false);
}

static bool measureEveryShape() {
  for (int k : {2000, 5000, 10000})
    if (!measurePillow(k)) return false;
  for (int n : {2000, 4000, 8000})
    if (!measureFan(n)) return false;
  return true;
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

static void printPeakResidentSet() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::cout << "peak resident set of the run: " << usage.ru_maxrss / 1024.0 << " MB\n";
}

int main(int argc, char** argv) {
  if (argc == 3 && (std::string(argv[1]) == "pillow" || std::string(argv[1]) == "fan")) {
    const int size = std::atoi(argv[2]);
    if (size < 3 || !(argv[1][0] == 'p' ? measurePillow(size) : measureFan(size))) {
      std::cerr << "cannot build the shape " << argv[1] << " " << argv[2] << "\n";
      return 1;
    }
    printPeakResidentSet();
    return 0;
  }
  const std::string path = argc > 1 ? argv[1] : extractBunny();
  MeshFigures small, large;
  const bool measured = !path.empty() && measure(path, false, small) && measure(path, true, large);
  if (argc <= 1 && !path.empty()) removeExtracted(path);
  if (!measured) {
    std::cerr << "cannot read the mesh " << path << "\n";
    return 1;
  }
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const double speedUpTarget = 0.75 * std::min(threads, 8u);
  printFigures("bunny00.off", small, threads);
  printFigures("bunny00.off, one sqrt(3) step", large, threads);
  std::cout << "ratios\n";
  printSpeedUp("speed-up, 1 thread / all threads (small)",
               small.stepPerVertex / small.parallelStepPerVertex, speedUpTarget);
  printSpeedUp("speed-up, 1 thread / all threads (large)",
               large.stepPerVertex / large.parallelStepPerVertex, speedUpTarget);
  printRatio("gathering / step (small)", small.gatherPerVertex / small.stagedStepPerVertex, 0.10);
  printRatio("gathering / step (large)", large.gatherPerVertex / large.stagedStepPerVertex, 0.10);
  printRatio("fit in pipeline / replayed (small)", small.fitPerVertex / small.replayFitPerVertex,
             1.2);
  printRatio("fit in pipeline / replayed (large)", large.fitPerVertex / large.replayFitPerVertex,
             1.2);
  printRatio("per vertex large / small", large.stepPerVertex / small.stepPerVertex, 1.2);
  std::cout << "  fit (replayed) / same fits through Eigen_svd (small) = "
            << small.replayFitPerVertex / small.eigenFitPerVertex << "\n"
            << "  step on 1 thread / same fits through Eigen_svd (small) = "
            << small.stepPerVertex / small.eigenFitPerVertex << "\n"
            << "  step on all threads / same fits through Eigen_svd (small) = "
            << small.parallelStepPerVertex / small.eigenFitPerVertex << "\n";
  std::cout << "  fit / bare dgelss_ (small) = " << 1e6 * small.fitPerVertex / small.solveMicroseconds
            << "\n" << std::flush;
  if (!measureEveryShape()) {
    std::cerr << "cannot build the shapes\n";
    return 1;
  }
  printPeakResidentSet();
  return 0;
}
