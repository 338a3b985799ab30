// initScene: new objects each time, the replaced ones released, memory flat.
#include "app/Scene.h"
#include "app/ViewerState.h"
#include "gpu/VBOObject.h"
#include "tests/support/TestShapes.h"
#include "tests/support/ViewerFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__.
#define QUILLMARK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLMARK_ASAN 1
#endif
#ifdef QUILLMARK_ASAN
// Under AddressSanitizer the sanitizer's allocator serves the heap, so its own counter is read
// instead of mallinfo2.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the process holds on the heap (Mesa's buffers and textures included).
std::size_t liveHeapBytes() {
#ifdef QUILLMARK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  // uordblks counts the bytes in use in the arena, and hblkhd counts the bytes in memory-mapped
  // blocks.
  return info.uordblks + info.hblkhd;
#endif
}

void setUpScene() {
  ConsoleCapture console;
  initScene();
}

// These are the GL names of the objects that one initScene creates.
struct SceneNames {
  GLuint vao, vertexBuffer, indexBuffer, frameBuffer, depthRenderBuffer, colorTexture;
  GLuint quadVao, quadVertexBuffer;
};

SceneNames currentNames() {
  return {modelVBO->vao,         modelVBO->vertexBuffer,      modelVBO->indexBuffer,
          modelVBO->frameBuffer, modelVBO->depthRenderBuffer, modelVBO->colorTexture,
          screenQuad->vao,       screenQuad->vertexBuffer};
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ensureViewerPrograms()); }
};

TEST_F(SceneTest, BuildsModelAndQuadAndFramesLast) {
  ASSERT_TRUE(loadModelFromText(offText(icosphere(1.0, 2))));
  ConsoleCapture console;
  initScene();
  // A level-2 icosphere has 10·4²+2 = 162 vertices and 20·4² = 320 faces.
  EXPECT_EQ(162u, modelVBO->nbVertices);
  EXPECT_EQ(320u, modelVBO->nbFaces);
  EXPECT_EQ(2u, screenQuad->nbFaces);
  // The unit sphere's z extent of 2 is scaled to 5, which gives 2.5.
  EXPECT_FLOAT_EQ(2.5f, modelVBO->modelMatrix[0][0]);
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(0, program);
  const std::string text = console.out.str();
  const std::size_t conversion = text.find("- to VBOObject\n");
  const std::size_t framing = text.find("--- Model recalage and scaling to origin\n");
  ASSERT_NE(std::string::npos, conversion);
  ASSERT_NE(std::string::npos, framing);
  EXPECT_LT(conversion, framing);
  // The resize line is 31 characters long, so this checks that it is the last thing printed.
  EXPECT_EQ(text.size() - 31, text.rfind("Resize the window : (1021,681)\n"));
}

TEST_F(SceneTest, SecondSetUpGivesNewNamesAndReleasesTheFirst) {
  ASSERT_TRUE(loadModelFromText(offText(icosphere(1.0, 2))));
  setUpScene();
  const SceneNames first = currentNames();
  const VBOObject* firstModel = modelVBO;
  setUpScene();
  const SceneNames second = currentNames();
  EXPECT_NE(firstModel, modelVBO);
  EXPECT_NE(first.vao, second.vao);
  EXPECT_NE(first.vertexBuffer, second.vertexBuffer);
  EXPECT_NE(first.indexBuffer, second.indexBuffer);
  EXPECT_NE(first.frameBuffer, second.frameBuffer);
  EXPECT_NE(first.depthRenderBuffer, second.depthRenderBuffer);
  EXPECT_NE(first.colorTexture, second.colorTexture);
  EXPECT_NE(first.quadVao, second.quadVao);
  EXPECT_NE(first.quadVertexBuffer, second.quadVertexBuffer);
  EXPECT_TRUE(glIsVertexArray(second.vao));
  EXPECT_TRUE(glIsBuffer(second.vertexBuffer));
  EXPECT_TRUE(glIsFramebuffer(second.frameBuffer));
  EXPECT_TRUE(glIsTexture(second.colorTexture));
  EXPECT_FALSE(glIsVertexArray(first.vao));
  EXPECT_FALSE(glIsBuffer(first.vertexBuffer));
  EXPECT_FALSE(glIsBuffer(first.indexBuffer));
  EXPECT_FALSE(glIsFramebuffer(first.frameBuffer));
  EXPECT_FALSE(glIsRenderbuffer(first.depthRenderBuffer));
  EXPECT_FALSE(glIsTexture(first.colorTexture));
  EXPECT_FALSE(glIsVertexArray(first.quadVao));
  EXPECT_FALSE(glIsBuffer(first.quadVertexBuffer));
}

// One set-up of this model holds some megabytes (arrays, GL buffers, render
// target); twenty of them kept alive would hold twenty times that.
TEST_F(SceneTest, TwentySetUpsLeaveTheHeapFlat) {
  ASSERT_TRUE(loadModelFromText(offText(icosphere(1.0, 5))));
  // Two set-ups run before the measurement, so that allocations made once, and the first
  // replacement, are already counted in before.
  setUpScene();
  setUpScene();
  const std::size_t before = liveHeapBytes();
  setUpScene();
  // oneMore is only printed, to show the size of a single set-up next to the growth.
  const std::size_t oneMore = liveHeapBytes();
  for (int i = 0; i < 19; ++i) setUpScene();
  const std::size_t after = liveHeapBytes();
  // The difference is signed because the heap may also shrink.
  const long long growth = static_cast<long long>(after) - static_cast<long long>(before);
  std::cout << "heap before " << before << " B, after 20 set-ups " << after << " B, growth "
            << growth << " B (one set-up: " << static_cast<long long>(oneMore - before) << " B)"
            << std::endl;
  // 256 KiB is far below the megabytes that a single set-up holds.
  EXPECT_LT(growth, 256 * 1024);
}

}  // namespace
