// A model chosen in the menu whose load runs out of memory: the session
// goes on with an empty scene, and the next model loads and is drawn.
#include "app/Display.h"
#include "app/Menus.h"
#include "gpu/VBOObject.h"
#include "gpu/WindowSize.h"
#include "mesh/Model.h"
#include "tests/interaction/TestScene.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FailingNew.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestShapes.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

const int boxEntryId = 20;

struct Selection {
  std::string output, errors;
};

// menuSelect of the box entry with the answers; allocations beyond bytes
// more than are held now fail while it runs (no limit for 0).
Selection selectBox(const std::string& answers, std::size_t bytes) {
  ConsoleCapture console(answers);
  if (bytes != 0) limitNewBytes(newBytesHeld() + bytes);
  menuSelect(boxEntryId);
  limitNewBytes(0);
  return {console.output(), console.errors()};
}

// Red of the render target's centre after a frame.
int centreRed() {
  {
    ConsoleCapture console;
    display();
  }
  unsigned char pixel[4] = {0, 0, 0, 0};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, modelVBO->frameBuffer);
  glReadPixels(windowWidth / 2, windowHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixel[0];
}

TEST(MenuMemory, ModelTooLargeForMemoryLeavesTheSessionGoing) {
  ASSERT_TRUE(ensureTestScene());
  TempDir dir;
  WorkingDir inside(dir.path());
  // About 10,000 vertices, subdivided to 30,000: far beyond 4 MiB.
  dir.write("models/box.off", offText(icosphere(1.0, 5)));
  const Selection failed = selectBox("y y n", 4 << 20);
  const std::regex outOfMemory(
      "Error: not enough memory to (read|subdivide|compute the curvatures of|build the drawing buffers of) "
      "'models/box\\.off'; the model is not drawn\\.\n");
  EXPECT_TRUE(std::regex_match(failed.errors, outOfMemory)) << failed.errors;
  EXPECT_NE(failed.output.find("--- Load camera infos (external file)"), std::string::npos);
  EXPECT_NE(failed.output.find("--- Model recalage and scaling to origin"), std::string::npos);
  EXPECT_EQ(currentModel->polyhedron->size_of_vertices(), 0u);
  EXPECT_EQ(modelVBO->nbVertices, 0u);
  EXPECT_EQ(modelVBO->nbFaces, 0u);
  EXPECT_EQ(centreRed(), 102) << "the failed model is drawn";

  dir.write("models/box.off", cubeOff());
  const Selection loaded = selectBox("n n n", 0);
  EXPECT_EQ(loaded.errors, "");
  EXPECT_EQ(currentModel->polyhedron->size_of_vertices(), 8u);
  EXPECT_EQ(modelVBO->nbFaces, 12u);
  EXPECT_NE(centreRed(), 102) << "the next model is not drawn";
}

}  // namespace
