// convertToVBOObject when an allocation fails at any point: no GL context
// is needed, the conversion makes no GL call.
#include "gpu/VBOObject.h"
#include "mesh/Model.h"
#include "tests/support/FailingNew.h"
#include "tests/support/QuietConsole.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two 12-pointed star facets back to back: the conversion triangulates
// both inside their outline.
std::string starPillowOff() {
  // The second facet lists the same twelve vertices in reverse order, so the two facets face
  // opposite ways.
  std::vector<int> forward, backward;
  for (int i = 0; i < 12; ++i) {
    forward.push_back(i);
    backward.push_back(11 - i);
  }
  return polygonOffText(starOutline(12, 1.0, 0.4), {forward, backward});
}

void loadQuietly(const std::string& path) {
  // Each call starts from a fresh Model, so a conversion that failed and cleared the model cannot
  // affect the next attempt.
  delete currentModel;
  currentModel = new Model();
  // "n n" declines both console questions asked during loading.
  QuietConsole console("n n");
  ASSERT_TRUE(loadModel(path));
}

bool arraysReleased(const VBOObject& object) {
  return !object.vertices && !object.normals && !object.colors && !object.minCurv && !object.maxCurv &&
         !object.minDir && !object.maxDir && !object.texCoords && !object.indices;
}

TEST(ConversionMemory, EveryAllocationOfTheConversionMayFail) {
  TempDir dir;
  const std::string path = dir.write("pillow.off", starPillowOff());
  const std::string outOfMemory =
      "Error: not enough memory to build the drawing buffers of '" + path + "'; the model is not drawn.\n";
  int failures = 0;
  // The loop makes the nth allocation fail, for n = 1, 2, …, until one conversion runs with no
  // error. That proves every allocation before that point is handled.
  for (long n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    loadQuietly(path);
    delete modelVBO;
    modelVBO = new VBOObject();
    std::string errors;
    {
      QuietConsole console("");
      failNthNew(n);
      convertToVBOObject();
      // Failure injection is turned off before the captured text is read, so reading it cannot
      // fail.
      failNthNew(0);
      errors = console.err.text();
    }
    if (errors.empty()) {
      EXPECT_EQ(modelVBO->nbVertices, 12u);
      // Each 12-gon fans into 12 - 2 = 10 triangles, so 20 in all.
      EXPECT_EQ(modelVBO->nbFaces, 20u);
      break;
    }
    ++failures;
    EXPECT_EQ(errors, outOfMemory);
    EXPECT_EQ(modelVBO->nbVertices, 0u);
    EXPECT_EQ(modelVBO->nbNormals, 0u);
    EXPECT_EQ(modelVBO->nbFaces, 0u);
    EXPECT_TRUE(arraysReleased(*modelVBO));
    // A failed conversion also empties the model: no vertices, and xMax back to 0.
    EXPECT_EQ(currentModel->polyhedron->size_of_vertices(), 0u);
    EXPECT_EQ(currentModel->xMax, 0.0);
  }
  // More than ten separate allocation points must have been hit.
  EXPECT_GT(failures, 10);
  delete modelVBO;
  modelVBO = nullptr;
}

}  // namespace
