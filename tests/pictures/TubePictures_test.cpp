// The ridge-line program on a tube, drawn by display() after initScene.
#include "app/MenuEntries.h"
#include "app/ViewerState.h"
#include "mesh/Model.h"
#include "tests/pictures/PictureFrame.h"
#include "tests/pictures/PictureMeasures.h"
#include "tests/support/TestShapes.h"
#include "tests/support/ViewerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A tube around the x axis: curvature -1/r around it, 0 along it. The fit
// either kept its normal (d1 along the axis with k1 = 0) or was flipped
// (its normal pointed inwards: d1 around the tube, so k1 = 0 lies along d2).
void setTubeData(double radius, bool fitFlipped) {
  const Vector_3 axis(1, 0, 0);
  for (auto v = currentModel->polyhedron->vertices_begin();
       v != currentModel->polyhedron->vertices_end(); ++v) {
    Vector_3 n(0, v->point().y(), v->point().z());
    n = n / std::sqrt(n.squared_length());
    Vector_3 around = CGAL::cross_product(axis, n);  // around x axis = n
    v->normal = n;
    v->k1 = 0.0;
    v->k2 = -1.0 / radius;
    v->d1 = fitFlipped ? around : axis;
    v->d2 = fitFlipped ? -axis : -around;
  }
}

// A tube seen across its axis inks bands along both silhouettes, where the
// view foreshortens the curved direction, whichever way the fit was oriented.
TEST(TubePictures, EachCurvatureIsPairedWithItsOwnDirection) {
  ASSERT_TRUE(ensureViewerPrograms());
  restoreViewerDefaults();
  const double radius = 1.0;
  ASSERT_TRUE(loadModelFromText(offText(tube(radius, 3.2 * radius, 128, 64))));
  pick(showQuillmarkId);
  tau = -0.8f;  // framed kappa -0.4: kappa / cos(theta) < tau where cos(theta) < 0.5

  std::vector<unsigned char> pictures[2];
  for (bool fitFlipped : {false, true}) {
    setTubeData(radius, fitFlipped);
    setUpScene();
    pictures[fitFlipped] = displayFrame();
  }

  // Down the middle column: ink near both silhouettes, none on the axis.
  const int x = windowWidth / 2, cy = windowHeight / 2;
  const double top = silhouetteRadius(radius * framedScale());
  EXPECT_TRUE(isInk(pixelAt(pictures[1], x, int(cy + top) - 3)));
  EXPECT_TRUE(isInk(pixelAt(pictures[1], x, int(cy - top) + 3)));
  EXPECT_FALSE(isInk(pixelAt(pictures[1], x, cy)));
  int ink = countPixels(pictures[0], isInk);
  EXPECT_GT(ink, 20000);
  EXPECT_LE(countDifferences(pictures[0], pictures[1], 2), 20);
}

}  // namespace
