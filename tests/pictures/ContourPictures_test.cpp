// The contour screen pass drawn by display() over the model pass's image of
// a flat rectangle, with thickness and intensity picked from the menu.
#include "app/MenuEntries.h"
#include "app/ViewerState.h"
#include "tests/pictures/PictureFrame.h"
#include "tests/pictures/PictureMeasures.h"
#include "tests/support/ViewerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A flat rectangle facing the default camera: the ridge-line program draws
// it in one colour on the background, two colours in all.
const char* const rectangleOff =
    "OFF\n4 2 0\n-1 -0.6 0\n1 -0.6 0\n1 0.6 0\n-1 0.6 0\n3 0 1 2\n3 0 2 3\n";

bool samePixel(const Pixel& a, const Pixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Whether the nine samples at (x, y) + step * (-1..1, -1..1), clamped to the
// image as the contour program clamps them, hold more than one colour.
bool samplesMix(const std::vector<unsigned char>& image, int x, int y, int step) {
  const Pixel centre = pixelAt(image, x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int sx = std::clamp(x + dx * step, 0, windowWidth - 1);
      const int sy = std::clamp(y + dy * step, 0, windowHeight - 1);
      if (!samePixel(pixelAt(image, sx, sy), centre)) return true;
    }
  return false;
}

double luminance(const Pixel& p) { return (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) / 255.0; }

class ContourPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureViewerPrograms());
    restoreViewerDefaults();
    ASSERT_TRUE(loadModelFromText(rectangleOff));
    pick(idOf(backgroundEntries, "Blanc"));
    pick(idOf(meshColorEntries, "Rouge"));
    setUpScene();
  }

  // One frame: the picture handed to the swap, and the model pass's image
  // that the screen pass sampled.
  void drawFrame() {
    picture = displayFrame();
    image = renderTargetImage();
  }

  std::vector<unsigned char> picture, image;
};

TEST_F(ContourPictures, PlainScreenPassShowsTheModelPassImage) {
  pick(showQuillmarkId);
  drawFrame();
  const Pixel background = pixelAt(image, 0, 0);
  const Pixel rectangle = pixelAt(image, windowWidth / 2, windowHeight / 2);
  EXPECT_FALSE(samePixel(background, rectangle));
  int others = 0, inside = 0;
  for (int y = 0; y < windowHeight; ++y)
    for (int x = 0; x < windowWidth; ++x) {
      const Pixel p = pixelAt(image, x, y);
      inside += samePixel(p, rectangle);
      others += !samePixel(p, rectangle) && !samePixel(p, background);
    }
  EXPECT_EQ(others, 0);
  EXPECT_GT(inside, 50000);
  EXPECT_EQ(countDifferences(picture, image, 0), 0);
}

TEST_F(ContourPictures, IntensityZeroLeavesTheImageAsItWas) {
  pick(detectContoursId);
  pick(idOf(intensityEntries, "0"));
  drawFrame();
  EXPECT_EQ(countDifferences(picture, image, 0), 0);
}

class ContourThickness : public ContourPictures, public ::testing::WithParamInterface<ValueEntry> {};

// A dark line wherever the samples, thickness texels apart, straddle the
// rectangle's border, and nothing changed elsewhere.
TEST_P(ContourThickness, DarkLineWhereTheSamplesStraddleTheBorder) {
  pick(detectContoursId);
  pick(GetParam().id);
  drawFrame();
  const int step = int(GetParam().value);
  int changedFlat = 0, lightLine = 0, line = 0;
  for (int y = 0; y < windowHeight; ++y)
    for (int x = 0; x < windowWidth; ++x) {
      const Pixel p = pixelAt(picture, x, y);
      const Pixel original = pixelAt(image, x, y);
      if (samplesMix(image, x, y, step)) {
        ++line;
        lightLine += p.brightest() > original.brightest() / 4;
      } else {
        changedFlat += !samePixel(p, original);
      }
    }
  EXPECT_EQ(changedFlat, 0);
  EXPECT_EQ(lightLine, 0);
  // The rectangle's border is about 2 x (316 + 190) pixels long.
  EXPECT_GT(line, 2 * step * 900);
}

std::string entryName(const ::testing::TestParamInfo<ValueEntry>& info) {
  return "id" + std::to_string(info.param.id);
}

INSTANTIATE_TEST_SUITE_P(MenuThicknesses, ContourThickness, ::testing::ValuesIn(thicknessEntries),
                         entryName);

// Just inside the rectangle's left side the samples' luminance steps by delta
// across the column on the left: the pixel keeps 1 - intensity * delta of
// its colour, nothing once that reaches 0.
TEST_F(ContourPictures, IntensityFromTheMenuScalesTheDarkening) {
  pick(detectContoursId);
  for (const ValueEntry& entry : intensityEntries) {
    SCOPED_TRACE(entry.label);
    pick(entry.id);
    drawFrame();
    const int y = windowHeight / 2;
    int x = 0;
    while (x < windowWidth / 2 && samePixel(pixelAt(image, x, y), pixelAt(image, 0, y))) ++x;
    ASSERT_LT(x, windowWidth / 2);
    const Pixel inside = pixelAt(image, x, y);
    const double delta = luminance(pixelAt(image, x - 1, y)) - luminance(inside);
    const double kept = 1.0 - std::min(1.0, entry.value * delta);
    EXPECT_NEAR(pixelAt(picture, x, y).r, inside.r * kept, 2.0);
    EXPECT_NEAR(pixelAt(picture, x, y).g, inside.g * kept, 2.0);
  }
}

}  // namespace
