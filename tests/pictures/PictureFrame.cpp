/*
 * Captures what the viewer's display() shows by replacing the buffer swap. Each swap is counted,
 * checked to happen with the window's framebuffer bound, and has its back buffer copied into
 * swappedPicture. displayFrame clears both before one display() call and returns the copy
 * afterwards. renderTargetImage reads the offscreen colour attachment instead.
 */
#include "tests/pictures/PictureFrame.h"

#include "app/Display.h"
#include "app/Menus.h"
#include "app/Scene.h"
#include "gpu/WindowSize.h"
#include "gpu/VBOObject.h"
#include "tests/support/ConsoleCapture.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

static std::vector<unsigned char> swappedPicture;
static int swaps = 0;

// Reads the bound framebuffer's colour buffer buffer, whole window.
static std::vector<unsigned char> readPicture(GLenum buffer) {
  std::vector<unsigned char> pixels(size_t(3) * windowWidth * windowHeight);
  glReadBuffer(buffer);
  // Rows of 3 * windowWidth bytes must be packed without padding. With the default alignment of 4,
  // a width of 101 would give 304-byte rows, which overruns the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Takes precedence over freeglut's definition for the viewer library linked
// into this executable.
void glutSwapBuffers(void) {
  ++swaps;
  GLint drawn = -1;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  EXPECT_EQ(drawn, 0) << "the frame did not end on the window's framebuffer";
  swappedPicture = readPicture(GL_BACK);
}

std::vector<unsigned char> displayFrame() {
  // Both are reset here, so a picture or count left over from an earlier frame cannot pass the
  // checks below.
  swaps = 0;
  swappedPicture.clear();
  {
    ConsoleCapture console;
    display();
    EXPECT_EQ(console.errors(), "");
  }
  EXPECT_EQ(swaps, 1);
  return swappedPicture;
}

std::vector<unsigned char> renderTargetImage() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, modelVBO->frameBuffer);
  std::vector<unsigned char> pixels = readPicture(GL_COLOR_ATTACHMENT0);
  // The read framebuffer and read buffer go back to the window, so later reads see the back buffer
  // again.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  return pixels;
}

void pick(int id) {
  ConsoleCapture console;
  menuSelect(id);
}

void setUpScene() {
  ConsoleCapture console;
  initScene();
}
