// The ridge-line and Phong programs on a sphere, drawn by display() after
// initScene's framing, with the threshold and colours picked from the menu.
#include "app/MenuEntries.h"
#include "app/ViewerState.h"
#include "mesh/Model.h"
#include "tests/pictures/PictureFrame.h"
#include "tests/pictures/PictureMeasures.h"
#include "tests/support/TestShapes.h"
#include "tests/support/ViewerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A unit tangent at the unit normal n.
Vector_3 tangentAt(const Vector_3& n) {
  Vector_3 t = CGAL::cross_product(n, std::abs(n.x()) < 0.9 ? Vector_3(1, 0, 0) : Vector_3(0, 1, 0));
  return t / std::sqrt(t.squared_length());
}

// Sphere data at every vertex: outward normal, k1 = k2 = curvature (model
// units; the sphere's own is -1/r), d1, d2 a tangent frame with d1 x d2 =
// normal. sideSign -1 describes the same surface with inward normals
// (normal and curvatures negated).
void setSphereData(double curvature, double sideSign) {
  for (auto v = currentModel->polyhedron->vertices_begin();
       v != currentModel->polyhedron->vertices_end(); ++v) {
    Vector_3 n = v->point() - CGAL::ORIGIN;
    n = n / std::sqrt(n.squared_length());
    v->d1 = tangentAt(n);
    v->d2 = CGAL::cross_product(n, v->d1);
    v->normal = sideSign * n;
    v->k1 = v->k2 = sideSign * curvature;
  }
}

void clearCurvatureData(bool clearNormals) {
  for (auto v = currentModel->polyhedron->vertices_begin();
       v != currentModel->polyhedron->vertices_end(); ++v) {
    v->k1 = v->k2 = 0;
    v->d1 = v->d2 = CGAL::NULL_VECTOR;
    if (clearNormals) v->normal = CGAL::NULL_VECTOR;
  }
}

// Curvature of the sphere's data in the framed scene (its z extent of 2r is
// framed to 5): -2.8 puts the inner rim of every menu threshold, where
// cos(theta) = kappa / tau, between the centre and the silhouette.
const double framedCurvature = -2.8;

class SpherePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureViewerPrograms());
    restoreViewerDefaults();
    loadSphere(1.0);
  }

  void loadSphere(double r) {
    radius = r;
    ASSERT_TRUE(loadModelFromText(offText(icosphere(radius, 5))));
  }

  // Data whose framed curvature is framedCurvature, whatever the radius.
  void setMenuSphereData(double sideSign) { setSphereData(framedCurvature * 2.5 / radius, sideSign); }

  // The scene set up anew from currentModel's data, then one frame.
  std::vector<unsigned char> draw() {
    setUpScene();
    return displayFrame();
  }

  // The sphere's radius in the units of the framed scene.
  double framedRadius() const { return radius * framedScale(); }

  double radius = 1.0;
};

TEST_F(SpherePictures, PhongDrawsALitDiscOnTheBackground) {
  setSphereData(-1.0 / radius, 1);
  pick(idOf(meshColorEntries, "Rouge"));
  std::vector<unsigned char> picture = draw();

  const double silhouette = silhouetteRadius(framedRadius());
  int misplaced = 0;
  for (int y = 0; y < windowHeight; ++y)
    for (int x = 0; x < windowWidth; ++x) {
      double rho = radiusOf(x, y);
      bool background = isBackground(pixelAt(picture, x, y));
      misplaced += (rho < silhouette - 2 && background) || (rho > silhouette + 2 && !background);
    }
  EXPECT_EQ(misplaced, 0);

  // The light comes from the right, below and in front.
  const int cx = windowWidth / 2, cy = windowHeight / 2;
  const int d = int(0.4 * silhouette);
  Pixel towardsLight = pixelAt(picture, cx + d, cy - d);
  Pixel awayFromLight = pixelAt(picture, cx - d, cy + d);
  EXPECT_GT(towardsLight.r, awayFromLight.r + 60);
  EXPECT_GT(awayFromLight.r, 40);  // unlit parts keep some ambient light
}

TEST_F(SpherePictures, BackFacesAreLitWithTheirNormalTurnedTowardsTheEye) {
  setSphereData(-1.0 / radius, 1);
  std::vector<unsigned char> outward = draw();
  setSphereData(-1.0 / radius, -1);
  std::vector<unsigned char> inward = draw();
  EXPECT_LE(countDifferences(outward, inward, 2), 20);
}

class SphereRim : public SpherePictures, public ::testing::WithParamInterface<ValueEntry> {};

// Ink where kappa / cos(theta) < tau: the rim outside cos(theta) = kappa / tau.
TEST_P(SphereRim, InnerBoundaryLiesWhereTheViewCosineIsCurvatureOverThreshold) {
  setMenuSphereData(1);
  pick(showQuillmarkId);
  pick(GetParam().id);
  std::vector<unsigned char> picture = draw();

  const double R = framedRadius();
  const double inner = radiusAtViewCosine(R, framedCurvature / GetParam().value);
  const double silhouette = silhouetteRadius(R);
  int inkInside = 0, inkOutside = 0, bareRim = 0, dimSurface = 0;
  for (int y = 0; y < windowHeight; ++y)
    for (int x = 0; x < windowWidth; ++x) {
      double rho = radiusOf(x, y);
      Pixel p = pixelAt(picture, x, y);
      bool ink = isInk(p);
      inkInside += ink && rho < inner - 2;
      inkOutside += ink && rho > silhouette + 2;
      bareRim += !ink && rho > inner + 2 && rho < silhouette - 2;
      dimSurface += !ink && rho < silhouette - 2 && p.brightest() < 90;
    }
  EXPECT_EQ(inkInside, 0);
  EXPECT_EQ(inkOutside, 0);
  EXPECT_EQ(bareRim, 0);
  EXPECT_EQ(dimSurface, 0);
  EXPECT_GT(silhouette - inner, 4.0) << "the rim is wide enough to be measured";

  // Closed all the way round.
  int gaps = 0;
  for (int ray = 0; ray < 72; ++ray) {
    double angle = ray * M_PI / 36;
    bool found = false;
    for (double rho = inner - 2; rho <= silhouette + 2 && !found; rho += 0.25) {
      int x = int(std::floor(windowWidth / 2.0 + rho * std::cos(angle)));
      int y = int(std::floor(windowHeight / 2.0 + rho * std::sin(angle)));
      found = isInk(pixelAt(picture, x, y));
    }
    gaps += !found;
  }
  EXPECT_EQ(gaps, 0);
}

std::string entryName(const ::testing::TestParamInfo<ValueEntry>& info) {
  return "id" + std::to_string(info.param.id);
}

INSTANTIATE_TEST_SUITE_P(MenuThresholds, SphereRim, ::testing::ValuesIn(thresholdEntries), entryName);

// Each threshold of the menu, from the highest down: fewer inked pixels.
TEST_F(SpherePictures, LowerMenuThresholdsInkFewerPixels) {
  setMenuSphereData(1);
  pick(showQuillmarkId);
  std::vector<ValueEntry> entries(std::begin(thresholdEntries), std::end(thresholdEntries));
  std::sort(entries.begin(), entries.end(),
            [](const ValueEntry& a, const ValueEntry& b) { return a.value > b.value; });
  int previous = windowWidth * windowHeight;
  for (const ValueEntry& entry : entries) {
    pick(entry.id);
    const int ink = countPixels(draw(), isInk);
    EXPECT_LT(ink, previous) << "threshold " << entry.label;
    EXPECT_GT(ink, 1000) << "threshold " << entry.label;
    previous = ink;
  }
}

TEST_F(SpherePictures, ThresholdMeansTheSameAtEveryModelSize) {
  pick(showQuillmarkId);
  pick(idOf(thresholdEntries, "-5.9"));
  setMenuSphereData(1);
  std::vector<unsigned char> small = draw();
  loadSphere(40.0);
  setMenuSphereData(1);
  std::vector<unsigned char> large = draw();
  int ink = countPixels(small, isInk);
  EXPECT_GT(ink, 10000);
  EXPECT_NEAR(countPixels(large, isInk), ink, ink / 200);
}

TEST_F(SpherePictures, SurfaceSeenAgainstItsNormalsGivesTheSamePicture) {
  pick(showQuillmarkId);
  pick(idOf(thresholdEntries, "-5.9"));
  setMenuSphereData(1);
  std::vector<unsigned char> outward = draw();
  setMenuSphereData(-1);
  std::vector<unsigned char> inward = draw();
  EXPECT_GT(countPixels(outward, isInk), 10000);
  EXPECT_LE(countDifferences(outward, inward, 2), 20);
}

// The fitter's convention: with outward normals a sphere's curvatures are
// -1/r, so the fitted data draw the rim that the exact data draw. The
// threshold, off the menu, inks a wide ring for the sphere's own curvature.
TEST_F(SpherePictures, FittedCurvaturesAreNegativeOutwardAndDrawTheSameRim) {
  {
    ConsoleCapture console;
    currentModel->computeCurvatures();
  }
  int wrong = 0;
  for (auto v = currentModel->polyhedron->vertices_begin();
       v != currentModel->polyhedron->vertices_end(); ++v) {
    Vector_3 radial = v->point() - CGAL::ORIGIN;
    wrong += v->normal * radial <= 0 || std::abs(v->k1 + 1 / radius) > 0.02 / radius ||
             std::abs(v->k2 + 1 / radius) > 0.02 / radius;
  }
  EXPECT_EQ(wrong, 0);
  pick(showQuillmarkId);
  tau = -0.8f;
  int fitted = countPixels(draw(), isInk);
  setSphereData(-1.0 / radius, 1);
  int exact = countPixels(draw(), isInk);
  EXPECT_GT(exact, 10000);
  EXPECT_NEAR(fitted, exact, exact / 100);
}

TEST_F(SpherePictures, UnfittedVerticesNeverInk) {
  pick(showQuillmarkId);
  tau = -1e-6f;
  for (bool clearNormals : {false, true}) {
    clearCurvatureData(clearNormals);
    std::vector<unsigned char> picture = draw();
    EXPECT_EQ(countPixels(picture, isInk), 0) << "normals cleared: " << clearNormals;
    const double silhouette = silhouetteRadius(framedRadius());
    int dim = 0;
    for (int y = 0; y < windowHeight; ++y)
      for (int x = 0; x < windowWidth; ++x)
        dim += radiusOf(x, y) < silhouette - 2 && pixelAt(picture, x, y).brightest() < 90;
    EXPECT_EQ(dim, 0) << "normals cleared: " << clearNormals;
  }
}

}  // namespace
