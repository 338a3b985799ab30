// loadModel when an allocation fails at any point of its steps.
#include "mesh/Curvature.h"
#include "mesh/Model.h"
#include "tests/support/FailingNew.h"
#include "tests/support/QuietConsole.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

struct LoadOutcome {
  bool loaded;
  std::string errors;
  std::size_t vertices;
  bool boxAtZero;
};

// A new current model loaded from path with the answers; the n-th
// allocation after the call starts fails (none for 0).
LoadOutcome loadFailingAt(const std::string& path, const std::string& answers, long n) {
  delete currentModel;
  currentModel = new Model();
  std::string argument = path;
  LoadOutcome outcome;
  {
    QuietConsole console(answers);
    failNthNew(n);
    outcome.loaded = loadModel(std::move(argument));
    failNthNew(0);
    outcome.errors = console.err.text();
  }
  const Model& m = *currentModel;
  outcome.vertices = m.polyhedron->size_of_vertices();
  outcome.boxAtZero = m.xMin == 0 && m.xMax == 0 && m.yMin == 0 && m.yMax == 0 && m.zMin == 0 && m.zMax == 0;
  return outcome;
}

std::string outOfMemoryLine(const std::string& action, const std::string& path) {
  return "Error: not enough memory to " + action + " '" + path + "'; the model is not drawn.\n";
}

// Subdivided and fitted on two threads, so that reading, subdivision,
// fitting and starting a worker thread each meet a failure.
TEST(LoadingMemory, EveryAllocationOfALoadMayFail) {
  TempDir dir;
  const std::string path = dir.write("sphere.off", offText(icosphere(1.0, 1)));
  curvatureThreadCount = 2;
  const long before = newCalls();
  const LoadOutcome whole = loadFailingAt(path, "y y", 0);
  const long allocations = newCalls() - before;
  ASSERT_TRUE(whole.loaded);
  ASSERT_EQ(whole.vertices, 122u);
  const std::string actions[] = {"read", "subdivide", "compute the curvatures of"};
  std::set<std::string> failedSteps;
  const long stride = std::max(1L, allocations / 2500);
  for (long n = 1; n <= allocations + 10; n += stride) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
    const LoadOutcome outcome = loadFailingAt(path, "y y", n);
    if (outcome.loaded) {
      EXPECT_EQ(outcome.errors, "");
      EXPECT_EQ(outcome.vertices, 122u);
      continue;
    }
    const std::string* action = std::find_if(std::begin(actions), std::end(actions), [&](const std::string& a) {
      return outcome.errors == outOfMemoryLine(a, path);
    });
    ASSERT_NE(action, std::end(actions)) << outcome.errors;
    failedSteps.insert(*action);
    EXPECT_EQ(outcome.vertices, 0u);
    EXPECT_TRUE(outcome.boxAtZero);
  }
  EXPECT_EQ(failedSteps, std::set<std::string>(std::begin(actions), std::end(actions)));
  const LoadOutcome after = loadFailingAt(path, "y y", 0);
  EXPECT_TRUE(after.loaded);
  EXPECT_EQ(after.errors, "");
  EXPECT_EQ(after.vertices, 122u);
  curvatureThreadCount = 0;
}

// A failed allocation in the read asks no questions: the answers stay for
// the next load, as after a file that cannot be read.
TEST(LoadingMemory, FailedReadAsksNothing) {
  TempDir dir;
  const std::string path = dir.write("box.off", offText(box(Point_3(0, 0, 0), Point_3(1, 1, 1))));
  delete currentModel;
  currentModel = new Model();
  std::string argument = path;
  QuietConsole console("n n");
  failNthNew(1);
  EXPECT_FALSE(loadModel(std::move(argument)));
  failNthNew(0);
  EXPECT_EQ(console.err.text(), outOfMemoryLine("read", path));
  const std::string dashes = "-------------------------------------------------------\n";
  EXPECT_EQ(console.out.text(), dashes + "--- Reading OFF file and convert to Polyhedron_3 surface...\n" + dashes);
  EXPECT_EQ(currentModel->fileName, "");
  char next = 0;
  EXPECT_TRUE(std::cin >> next);
  EXPECT_EQ(next, 'n');
}

}  // namespace
