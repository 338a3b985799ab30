#include "gpu/RenderTarget.h"
#include "mesh/Model.h"
#include "tests/pictures/PictureMeasures.h"
#include "tests/pictures/PictureScene.h"
#include "tests/pictures/TestMeshes.h"
#include "tests/support/GLContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string spherePath = "/tmp/quillmark_pictures_sphere.off";

// A unit tangent at the unit normal n.
Vector_3 tangentAt(const Vector_3& n) {
  Vector_3 t = CGAL::cross_product(n, std::abs(n.x()) < 0.9 ? Vector_3(1, 0, 0) : Vector_3(0, 1, 0));
  return t / std::sqrt(t.squared_length());
}

// The sphere's exact data at every vertex: outward normal, k1 = k2 = -1/r,
// d1, d2 a tangent frame with d1 x d2 = normal. sideSign -1 describes the
// same surface with inward normals (normal and curvatures negated).
void setSphereData(double radius, double sideSign) {
  for (auto v = currentModel->polyhedron->vertices_begin();
       v != currentModel->polyhedron->vertices_end(); ++v) {
    Vector_3 n = v->point() - CGAL::ORIGIN;
    n = n / std::sqrt(n.squared_length());
    v->d1 = tangentAt(n);
    v->d2 = CGAL::cross_product(n, v->d1);
    v->normal = sideSign * n;
    v->k1 = v->k2 = -sideSign / radius;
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

class SpherePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureGLContext());
    windowWidth = 1021;
    windowHeight = 681;
    ASSERT_TRUE(writeIcosphereOff(spherePath, radius, 5));
    ASSERT_TRUE(loadPictureModel(spherePath));
  }

  // The sphere's radius and curvature in the units of the framed scene.
  double framedRadius() const { return radius * pictureModelScale(); }

  std::vector<unsigned char> draw(const ShaderProgram* program, const PictureSettings& settings) {
    setupPictureScene();
    drawPicture(program, picturePrograms().plain, settings);
    return readWindowPixels();
  }

  double radius = 1.0;
};

bool isBackground(const Pixel& p) {
  return std::abs(p.r - 102) <= 1 && std::abs(p.g - 102) <= 1 && std::abs(p.b - 102) <= 1;
}

TEST_F(SpherePictures, PhongDrawsALitDiscOnTheBackground) {
  setSphereData(radius, 1);
  PictureSettings settings;
  settings.meshColor = glm::vec4(1, 0, 0, 1);
  std::vector<unsigned char> picture = draw(picturePrograms().phong, settings);
  savePpm("/tmp/quillmark_sphere_phong.ppm", picture);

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
  setSphereData(radius, 1);
  std::vector<unsigned char> outward = draw(picturePrograms().phong, PictureSettings());
  setSphereData(radius, -1);
  std::vector<unsigned char> inward = draw(picturePrograms().phong, PictureSettings());
  EXPECT_LE(countDifferences(outward, inward, 2), 20);
}

struct RimCase {
  float threshold;
};

class SphereRim : public SpherePictures, public ::testing::WithParamInterface<RimCase> {};

// Ink where kappa / cos(theta) < threshold: the rim outside cos(theta) = kappa / tau.
TEST_P(SphereRim, InnerBoundaryLiesWhereTheViewCosineIsCurvatureOverThreshold) {
  setSphereData(radius, 1);
  PictureSettings settings;
  settings.threshold = GetParam().threshold;
  std::vector<unsigned char> picture = draw(picturePrograms().quillmark, settings);
  savePpm("/tmp/quillmark_sphere_rim_" + std::to_string(int(-10 * settings.threshold)) + ".ppm",
          picture);

  const double R = framedRadius();
  const double kappa = -1.0 / R;
  const double inner = radiusAtViewCosine(R, kappa / settings.threshold);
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

INSTANTIATE_TEST_SUITE_P(Thresholds, SphereRim,
                         ::testing::Values(RimCase{-2.9f}, RimCase{-1.5f}, RimCase{-0.8f},
                                           RimCase{-0.5f}));

TEST_F(SpherePictures, LowerThresholdsInkFewerPixels) {
  setSphereData(radius, 1);
  int previous = -1;
  for (float threshold : {-12.5f, -2.9f, -1.5f, -0.8f}) {
    PictureSettings settings;
    settings.threshold = threshold;
    int ink = countPixels(draw(picturePrograms().quillmark, settings), isInk);
    EXPECT_GT(ink, previous) << "threshold " << threshold;
    previous = ink;
  }
}

TEST_F(SpherePictures, ThresholdMeansTheSameAtEveryModelSize) {
  PictureSettings settings;
  settings.threshold = -0.8f;
  setSphereData(radius, 1);
  std::vector<unsigned char> small = draw(picturePrograms().quillmark, settings);
  radius = 40.0;
  ASSERT_TRUE(writeIcosphereOff(spherePath, radius, 5));
  ASSERT_TRUE(loadPictureModel(spherePath));
  setSphereData(radius, 1);
  std::vector<unsigned char> large = draw(picturePrograms().quillmark, settings);
  int ink = countPixels(small, isInk);
  EXPECT_GT(ink, 10000);
  EXPECT_NEAR(countPixels(large, isInk), ink, ink / 200);
}

TEST_F(SpherePictures, SurfaceSeenAgainstItsNormalsGivesTheSamePicture) {
  PictureSettings settings;
  settings.threshold = -0.8f;
  setSphereData(radius, 1);
  std::vector<unsigned char> outward = draw(picturePrograms().quillmark, settings);
  setSphereData(radius, -1);
  std::vector<unsigned char> inward = draw(picturePrograms().quillmark, settings);
  EXPECT_LE(countDifferences(outward, inward, 2), 20);
}

// The fitter's convention: with outward normals a sphere's curvatures are
// -1/r, so the fitted data draw the rim that the exact data draw.
TEST_F(SpherePictures, FittedCurvaturesAreNegativeOutwardAndDrawTheSameRim) {
  fitPictureCurvatures();
  int wrong = 0;
  for (auto v = currentModel->polyhedron->vertices_begin();
       v != currentModel->polyhedron->vertices_end(); ++v) {
    Vector_3 radial = v->point() - CGAL::ORIGIN;
    wrong += v->normal * radial <= 0 || std::abs(v->k1 + 1 / radius) > 0.02 / radius ||
             std::abs(v->k2 + 1 / radius) > 0.02 / radius;
  }
  EXPECT_EQ(wrong, 0);
  PictureSettings settings;
  settings.threshold = -0.8f;
  int fitted = countPixels(draw(picturePrograms().quillmark, settings), isInk);
  setSphereData(radius, 1);
  int exact = countPixels(draw(picturePrograms().quillmark, settings), isInk);
  EXPECT_NEAR(fitted, exact, exact / 100);
}

TEST_F(SpherePictures, UnfittedVerticesNeverInk) {
  for (bool clearNormals : {false, true}) {
    clearCurvatureData(clearNormals);
    PictureSettings settings;
    settings.threshold = -1e-6f;
    std::vector<unsigned char> picture = draw(picturePrograms().quillmark, settings);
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
