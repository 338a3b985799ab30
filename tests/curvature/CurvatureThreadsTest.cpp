/*
 * Checks that the curvature step gives the same vertex fields and console text, bit for bit, for
 * every thread count. It runs each mesh once serially and again with curvatureThreadCount changed
 * through a scoped guard. Vertex records are flattened into plain doubles so that memcmp compares
 * them exactly, with signed zeros and NaN payloads told apart too. The mesh cases mix fitted,
 * skipped and degenerate components so that message lines span chunks. Further tests scramble the
 * index field and compare gathering by per-thread marks with gathering by visited flags.
 */
#include "mesh/Curvature.h"
#include "tests/curvature/TestMeshes.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string tooFewLine =
    ">> Error during  curvature estimating : too few points in the cloud !\n";
const std::string inversionLine = ">> Error during normal inversion !\n";

// Sets curvatureThreadCount while it lives.
struct ThreadCountSetting {
  int saved;
  // The destructor puts the saved count back, so later runs and tests see the original setting.
  explicit ThreadCountSetting(int threads) : saved(curvatureThreadCount) {
    curvatureThreadCount = threads;
  }
  ~ThreadCountSetting() { curvatureThreadCount = saved; }
};

// Every field of one vertex record after the step, compared bit for bit.
struct VertexFields {
  // Point at 0 to 2, normal at 3 to 5, d1 at 6 to 8, d2 at 9 to 11, then k1 and k2 at 12 and 13.
  double values[14];
  std::int32_t visited, index;
};

struct StepResult {
  std::string console;
  std::vector<VertexFields> vertices;
};

void putVector(const Vector_3& u, double* into) {
  into[0] = u.x();
  into[1] = u.y();
  into[2] = u.z();
}

// Builds a model with prepare, computes its normals, then runs the curvature
// step on the given number of threads; retouch runs between the two.
StepResult runStep(const std::function<bool(Model&)>& prepare, int threads,
                   const std::function<void(Model&)>& retouch = [](Model&) {}) {
  StepResult result;
  Model model;
  // A failed prepare returns an empty result, which callers catch by asserting that the vertex
  // list is not empty.
  if (!prepare(model)) return result;
  computeNormalsQuietly(model);
  retouch(model);
  {
    // Both guards end before the fields are read, so the thread count is restored and the capture
    // is closed.
    ThreadCountSetting setting(threads);
    ConsoleCapture console;
    model.computeCurvatures();
    result.console = console.out.str();
  }
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    VertexFields fields;
    fields.values[0] = v->point().x();
    fields.values[1] = v->point().y();
    fields.values[2] = v->point().z();
    putVector(v->normal, fields.values + 3);
    putVector(v->d1, fields.values + 6);
    putVector(v->d2, fields.values + 9);
    fields.values[12] = v->k1;
    fields.values[13] = v->k2;
    fields.visited = v->visited;
    fields.index = v->index;
    result.vertices.push_back(fields);
  }
  return result;
}

// Vertex numbers whose fields differ bitwise (the index field left out).
std::vector<std::size_t> differingVertices(const StepResult& a, const StepResult& b) {
  std::vector<std::size_t> differing;
  // Only the shorter length is walked; callers assert that the sizes are equal.
  for (std::size_t i = 0; i < a.vertices.size() && i < b.vertices.size(); ++i)
    if (std::memcmp(a.vertices[i].values, b.vertices[i].values, sizeof a.vertices[i].values) !=
            0 ||
        a.vertices[i].visited != b.vertices[i].visited)
      differing.push_back(i);
  return differing;
}

// A vertex counts as fitted when d1 (values 6 to 8) is not the null vector, which is what skipped
// vertices keep.
std::size_t fittedCount(const StepResult& result) {
  std::size_t fitted = 0;
  for (const VertexFields& fields : result.vertices)
    if (fields.values[6] != 0.0 || fields.values[7] != 0.0 || fields.values[8] != 0.0) ++fitted;
  return fitted;
}

bool allUnvisited(const StepResult& result) {
  for (const VertexFields& fields : result.vertices)
    if (fields.visited != 0) return false;
  return true;
}

TriangleMesh collapsedTorus() {
  TriangleMesh mesh = torusGrid(3.0, 1.0, 12, 8);
  // 12 by 8 gives 96 coincident vertices, each printing only the inversion line.
  for (Point_3& p : mesh.points) p = Point_3(1.0, 2.0, 3.0);
  return mesh;
}

// Appends part to mesh as a separate component.
void appendMesh(TriangleMesh& mesh, const TriangleMesh& part) {
  // Shifts part's indices past the points already present; appending to the 288-point torus maps
  // part's index 0 to 288. f is a copy, so part itself is untouched.
  const int offset = static_cast<int>(mesh.points.size());
  mesh.points.insert(mesh.points.end(), part.points.begin(), part.points.end());
  for (Triangle f : part.triangles) {
    for (int& i : f) i += offset;
    mesh.triangles.push_back(f);
  }
}

// Components whose vertices print nothing, both lines, or the inversion line
// only, so that message lines fall in several chunks and between them.
TriangleMesh mixedMesh(std::string& messages) {
  const std::string both = tooFewLine + inversionLine;
  TriangleMesh mesh = torusGrid(3.0, 1.0, 24, 12);
  appendMesh(mesh, saddleFan(14));
  for (int i = 0; i < 15; ++i) messages += both;
  appendMesh(mesh, collapsedTorus());
  for (int i = 0; i < 96; ++i) messages += inversionLine;
  appendMesh(mesh, icosphere(2.0, 4));
  appendMesh(mesh, saddleFan(14));
  for (int i = 0; i < 15; ++i) messages += both;
  return mesh;
}

struct MeshCase {
  const char* name;
  std::function<bool(Model&)> prepare;
  std::size_t fittedAtLeast;
};

const std::vector<MeshCase>& meshCases() {
  static const std::vector<MeshCase> cases = {
      {"torus", [](Model& m) { return buildModel(m, torusGrid(3.0, 1.0, 48, 16)); }, 768},
      {"sphere", [](Model& m) { return buildModel(m, icosphere(2.0, 4)); }, 2562},
      {"dragon", readDragon, 9900},
      {"mixed",
       [](Model& m) {
         std::string messages;
         return buildModel(m, mixedMesh(messages));
       },
       288 + 2562},
      {"pillow", [](Model& m) { return readSubdividedPillow(m, 200); }, 202},
      {"octahedron", [](Model& m) {
         return readOffTextWithCgal(m, "OFF\n6 8 0\n1 0 0\n-1 0 0\n0 1 0\n0 -1 0\n0 0 1\n0 0 -1\n"
                           "3 0 2 4\n3 2 1 4\n3 1 3 4\n3 3 0 4\n3 2 0 5\n3 1 2 5\n3 3 1 5\n"
                           "3 0 3 5\n");
       },
       0},
  };
  return cases;
}

// 0 is every hardware thread; 1000 is more threads than any case has chunks.
const int parallelCounts[] = {2, 3, 8, 0, 1000};

// The one-thread run is the reference; each count in parallelCounts must reproduce its console
// text and every field exactly, and leave no visited flag set.
TEST(CurvatureThreads, EveryThreadCountGivesTheSerialFieldsAndConsoleBitForBit) {
  for (const MeshCase& c : meshCases()) {
    const StepResult serial = runStep(c.prepare, 1);
    ASSERT_FALSE(serial.vertices.empty()) << c.name;
    EXPECT_GE(fittedCount(serial), c.fittedAtLeast) << c.name;
    EXPECT_TRUE(allUnvisited(serial)) << c.name;
    for (int threads : parallelCounts) {
      const StepResult parallel = runStep(c.prepare, threads);
      ASSERT_EQ(parallel.vertices.size(), serial.vertices.size()) << c.name;
      EXPECT_EQ(parallel.console, serial.console) << c.name << ", " << threads << " threads";
      EXPECT_EQ(differingVertices(serial, parallel), std::vector<std::size_t>())
          << c.name << ", " << threads << " threads";
      EXPECT_TRUE(allUnvisited(parallel)) << c.name << ", " << threads << " threads";
    }
  }
}

// Message lines must come out in vertex order, whatever the thread count.
TEST(CurvatureThreads, MessageLinesKeepVertexOrderAcrossChunks) {
  std::string messages;
  const TriangleMesh mesh = mixedMesh(messages);
  for (int threads : {1, 3, 0}) {
    const StepResult result =
        runStep([&](Model& m) { return buildModel(m, mesh); }, threads);
    EXPECT_EQ(result.console, curvatureLog(messages)) << threads << " threads";
  }
}

TEST(CurvatureThreads, IndicesOutOfListOrderGiveTheSameResults) {
  // Each retouch makes index useless as a distinct number in [0, size): all zero, reversed, one
  // far too large or one negative. The results must still match the reference run.
  const std::function<void(Model&)> retouches[] = {
      [](Model& m) {
        for (Polyhedron::Vertex_iterator v = m.polyhedron->vertices_begin();
             v != m.polyhedron->vertices_end(); ++v)
          v->index = 0;
      },
      [](Model& m) {
        std::int32_t i = static_cast<std::int32_t>(m.polyhedron->size_of_vertices());
        for (Polyhedron::Vertex_iterator v = m.polyhedron->vertices_begin();
             v != m.polyhedron->vertices_end(); ++v)
          v->index = --i;
      },
      [](Model& m) { m.polyhedron->vertices_begin()->index = 1 << 30; },
      [](Model& m) { std::prev(m.polyhedron->vertices_end())->index = -1; },
  };
  // The fallback runs on one thread: the dragon and the mixed mesh suffice.
  for (const MeshCase& c : {meshCases()[2], meshCases()[3]}) {
    const StepResult reference = runStep(c.prepare, 1);
    ASSERT_FALSE(reference.vertices.empty()) << c.name;
    for (const std::function<void(Model&)>& retouch : retouches) {
      const StepResult retouched = runStep(c.prepare, 0, retouch);
      ASSERT_EQ(retouched.vertices.size(), reference.vertices.size()) << c.name;
      EXPECT_EQ(retouched.console, reference.console) << c.name;
      EXPECT_EQ(differingVertices(reference, retouched), std::vector<std::size_t>()) << c.name;
      EXPECT_TRUE(allUnvisited(retouched)) << c.name;
    }
  }
}

TEST(CurvatureThreads, MarksGatherTheSameListsAsVisitedFlags) {
  Model model;
  ASSERT_TRUE(readDragon(model));
  computeNormalsQuietly(model);
  NeighbourhoodStorage byFlags, byMarks;
  // One mark per vertex, so this storage gathers by marks and not by visited flags.
  byMarks.marks.assign(model.polyhedron->size_of_vertices(), 0);
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    gatherNeighbourhood(v, byFlags);
    const std::vector<Point_3> flagged = byFlags.pointList;
    clearNeighbourhood(v, byFlags);
    gatherNeighbourhood(v, byMarks);
    // Gathering with marks must leave the vertex's visited flag untouched.
    ASSERT_EQ(v->visited, 0);
    ASSERT_EQ(byMarks.pointList, flagged);
    // Exactly one mark per listed point, which shows that marks and flags reach the same vertices.
    ASSERT_EQ(std::count(byMarks.marks.begin(), byMarks.marks.end(), 1),
              static_cast<std::ptrdiff_t>(flagged.size()));
    clearNeighbourhood(v, byMarks);
  }
  // After each clear every mark is zero again, so the storage can be reused for the next vertex.
  EXPECT_EQ(std::count(byMarks.marks.begin(), byMarks.marks.end(), 0),
            static_cast<std::ptrdiff_t>(byMarks.marks.size()));
}

}  // namespace
