#include "gpu/RenderTarget.h"
#include "gpu/VBOObject.h"
#include "tests/pictures/PictureMeasures.h"
#include "tests/pictures/PictureScene.h"
#include "tests/support/GLContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A two-colour image: a rectangle of one colour on a field of another.
const int left = 300, right = 700, bottom = 200, top = 480;  // rectangle: [left, right) x [bottom, top)
const unsigned char field[3] = {60, 90, 160};
const unsigned char inside[3] = {230, 200, 120};

bool inRectangle(int x, int y) { return x >= left && x < right && y >= bottom && y < top; }

std::vector<unsigned char> twoColourImage() {
  std::vector<unsigned char> image(size_t(3) * windowWidth * windowHeight);
  for (int y = 0; y < windowHeight; ++y)
    for (int x = 0; x < windowWidth; ++x)
      for (int c = 0; c < 3; ++c)
        image[3 * (size_t(y) * windowWidth + x) + c] = inRectangle(x, y) ? inside[c] : field[c];
  return image;
}

// Pixels whose 3 x 3 neighbourhood holds both colours.
bool nextToBoundary(int x, int y) {
  bool any = false, all = true;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      bool in = inRectangle(x + dx, y + dy);
      any |= in;
      all &= in;
    }
  return any && !all;
}

class ContourPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureGLContext());
    windowWidth = 1021;
    windowHeight = 681;
    image = twoColourImage();
    createRenderTexture(&texture, windowWidth, windowHeight);
    glBindTexture(GL_TEXTURE_2D, texture.colorTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                    image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    setupPictureQuad();
  }

  std::vector<unsigned char> draw(const ShaderProgram* program, float intensity) {
    PictureSettings settings;
    settings.intensity = intensity;
    drawScreenPass(program, texture.colorTexture, settings);
    return readWindowPixels();
  }

  VBOObject texture;
  std::vector<unsigned char> image;
};

TEST_F(ContourPictures, PlainProgramShowsTheImage) {
  EXPECT_EQ(countDifferences(draw(picturePrograms().plain, 5.0f), image, 0), 0);
}

TEST_F(ContourPictures, IntensityZeroLeavesTheImageAsItWas) {
  EXPECT_EQ(countDifferences(draw(picturePrograms().contour, 0.0f), image, 0), 0);
}

TEST_F(ContourPictures, DarkLineAlongTheBoundaryAndNothingInTheFlatParts) {
  std::vector<unsigned char> picture = draw(picturePrograms().contour, 5.0f);
  savePpm("/tmp/quillmark_contour.ppm", picture);
  int changedFlat = 0, lightLine = 0;
  for (int y = 0; y < windowHeight; ++y)
    for (int x = 0; x < windowWidth; ++x) {
      Pixel p = pixelAt(picture, x, y);
      Pixel original = pixelAt(image, x, y);
      if (nextToBoundary(x, y))
        lightLine += p.brightest() > original.brightest() / 4;
      else
        changedFlat += p.r != original.r || p.g != original.g || p.b != original.b;
    }
  EXPECT_EQ(changedFlat, 0);
  EXPECT_EQ(lightLine, 0);
}

TEST_F(ContourPictures, IntensityScalesTheLines) {
  // A point on the rectangle's left side, just inside.
  int previous = 256;
  for (float intensity : {0.0f, 0.5f, 1.0f, 2.0f}) {
    Pixel p = pixelAt(draw(picturePrograms().contour, intensity), left, (bottom + top) / 2);
    EXPECT_LT(p.brightest(), previous) << "intensity " << intensity;
    previous = p.brightest();
  }
}

}  // namespace
