// fitModelToView: report, model matrix, both cameras, projection.
#include "app/Display.h"
#include "app/Framing.h"
#include "app/Scene.h"
#include "app/ViewerState.h"
#include "gpu/VBOObject.h"
#include "mesh/Model.h"
#include "tests/support/ViewerFixture.h"
#include "tests/support/GLContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

// These are the six bounds, in the order of the Model fields that placeBox copies them into.
struct Box {
  double xMin, xMax, yMin, yMax, zMin, zMax;
};

// Every test shares the same fixture objects and resets the viewer globals before it runs.
class FramingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureGLContext());
    // The model and the VBO object are made on first use only and are kept for later tests.
    if (!currentModel) currentModel = new Model();
    if (!modelVBO) modelVBO = new VBOObject();
    restoreViewerDefaults();
    // cameraPose is set after the defaults are restored, so a test that does not set it frames
    // from the identity pose.
    cameraPose = glm::mat4(1.0f);
  }

  // Gives the current model this box.
  static void placeBox(const Box& box) {
    currentModel->xMin = box.xMin;
    currentModel->xMax = box.xMax;
    currentModel->yMin = box.yMin;
    currentModel->yMax = box.yMax;
    currentModel->zMin = box.zMin;
    currentModel->zMax = box.zMax;
  }

  // Frames a model with this box; the console report.
  std::string frame(const Box& box) {
    placeBox(box);
    ConsoleCapture console;
    fitModelToView();
    // Only standard output is returned; whatever the framing writes to standard error is dropped.
    return console.out.str();
  }
};

// The report heading sits between two lines of 55 dashes.
const std::string dashes(55, '-');

void expectVec4Near(const glm::vec4& expected, const glm::vec4& actual) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-5f) << "component " << i;
}

// Entries are indexed [column][row], as glm stores them.
void expectMatrixNear(const glm::mat4& expected, const glm::mat4& actual, float tolerance) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(expected[c][r], actual[c][r], tolerance) << c << "," << r;
}

bool allFinite(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

TEST_F(FramingTest, ReportGivesBoxWorkingValuesAndWindowSize) {
  // Worked example: the box centre is (1,1,0), which gives transX, transY and transZ. transZcor is
  // half the z extent, 4/2 = 2. scalingFactor is 5/4 = 1.25, which brings the z extent to 5.
  const std::string report = frame({-1, 3, 0, 2, -2, 2});
  EXPECT_EQ(dashes + "\n--- Model recalage and scaling to origin\n" + dashes + "\n" +
                "min/maxX=(-1|3),\nmin/maxY=(0|2),\nmin/maxZ=(-2|2)\n"
                "transX=1,\ntransY=1,\ntransZ=0,\ntransZcor=2\n"
                "scalingFactor=1.25\n"
                "\tdone...\n\n"
                "Resize the window : (1021,681)\n",
            report);
}

TEST_F(FramingTest, ModelMatrixCentresAndScalesZExtentToFive) {
  frame({-1, 3, 0, 2, -2, 2});
  // The corner (3,2,2) minus the centre (1,1,0) is (2,1,2), and times 1.25 that is (2.5,1.25,2.5).
  expectVec4Near(glm::vec4(2.5f, 1.25f, 2.5f, 1.0f),
                 modelVBO->modelMatrix * glm::vec4(3.0f, 2.0f, 2.0f, 1.0f));
  EXPECT_EQ(modelVBO->modelMatrix, modelVBO->savedModelMatrix);
}

TEST_F(FramingTest, ZRangesGiveHalfExtentAndScale) {
  struct Case {
    double zMin, zMax;
    float transZ, scalingFactor;
  };
  // For z in [1,3], transZ = 2 and the scale is 5/2 = 2.5, so the z translation entry is -2.5·2 =
  // -5.
  const Case cases[] = {{-2, 2, 0, 1.25f}, {0, 4, 2, 1.25f}, {1, 3, 2, 2.5f}, {-3, -1, -2, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zMin);
    frame({0, 1, 0, 1, c.zMin, c.zMax});
    // Equal x and z diagonal entries show that the scaling is uniform.
    EXPECT_FLOAT_EQ(c.scalingFactor, modelVBO->modelMatrix[0][0]);
    EXPECT_FLOAT_EQ(c.scalingFactor, modelVBO->modelMatrix[2][2]);
    EXPECT_FLOAT_EQ(-c.scalingFactor * c.transZ, modelVBO->modelMatrix[3][2]);
  }
}

TEST_F(FramingTest, DefaultCameraLooksDownMinusZFromSeven) {
  // cameraMatrix is filled with junk first, so the check below proves that framing overwrites it.
  cameraMatrix = glm::mat4(2.0f);
  frame({-1, 3, 0, 2, -2, 2});
  EXPECT_FLOAT_EQ(75.0f, fovy);
  expectMatrixNear(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -7.0f)), cameraMatrix,
                   1e-6f);
  EXPECT_EQ(cameraMatrix, savedCameraMatrix);
}

TEST_F(FramingTest, ProjectionIsPerspectiveWithRealAspect) {
  frame({-1, 3, 0, 2, -2, 2});
  // 37.5 degrees is half the default 75. With near 0.1 and far 200, -(far+near)/(far-near) =
  // -200.1/199.9, and -2·far·near/(far-near) = -40/199.9.
  const float t = std::tan(37.5f * 3.14159265f / 180.0f);
  EXPECT_NEAR(1.0f / t, projection[1][1], 1e-5f);
  EXPECT_NEAR(1021.0 / 681.0, projection[1][1] / projection[0][0], 1e-5);
  EXPECT_NEAR(-200.1f / 199.9f, projection[2][2], 1e-6f);
  EXPECT_NEAR(-40.0f / 199.9f, projection[3][2], 1e-6f);
  EXPECT_FLOAT_EQ(-1.0f, projection[2][3]);
  EXPECT_FLOAT_EQ(0.0f, projection[3][3]);
}

TEST_F(FramingTest, IdentityCameraPoseSeesAlongPlusZWithUpMinusY) {
  cameraFileLoaded = true;
  cameraPose = glm::mat4(1.0f);
  fovy = 60.0f;
  frame({-1, 3, 0, 2, -2, 2});
  EXPECT_FLOAT_EQ(60.0f, fovy);
  // This is the pose origin, the model's (0,0,0), carried through the model matrix.
  const glm::vec4 eye(-1.25f, -1.25f, 0.0f, 1.0f);  // scalingFactor * -(transX, transY, transZ)
  expectVec4Near(glm::vec4(0, 0, 0, 1), cameraMatrix * eye);
  // World +z maps to eye -z, and world -y maps to eye +y, so the camera sees along +z with up -y.
  expectVec4Near(glm::vec4(0, 0, -1, 0), cameraMatrix * glm::vec4(0, 0, 1, 0));
  expectVec4Near(glm::vec4(0, 1, 0, 0), cameraMatrix * glm::vec4(0, -1, 0, 0));
  EXPECT_NEAR(1.0f / std::tan(30.0f * 3.14159265f / 180.0f), projection[1][1], 1e-5f);
}

// Every way a file camera can lose its view once framed: framing then uses
// the default camera, says why on one line and clears cameraFileLoaded. A
// pose whose view survives the framing keeps the file camera.
TEST_F(FramingTest, FileCamerasWithoutAFramedViewGiveTheDefaultCamera) {
  const glm::mat4 identity(1.0f);
  const float nan = std::nanf("");
  const Box centred{-1, 1, -1, 1, -2, 2};
  // Worked example: z spans 109.318 around -981.971, so the scale is 5/109.318 ≈ 0.0457 and the
  // eye lands near z = 44.9. That is where a 1e-15 step is lost, as in the usableView case.
  const Box offCentre{-34.4333, 27.1646, -52.6971, 60.1911, -1036.63, -927.312};
  struct Case {
    const char* name;
    glm::mat4 pose;
    Box box;
    bool usable;
  };
  const Case cases[] = {
      {"z scaled by 1e-15, centred model", glm::scale(identity, glm::vec3(1, 1, 1e-15f)), centred, true},
      {"z scaled by 1e-15: step lost in the eye", glm::scale(identity, glm::vec3(1, 1, 1e-15f)), offCentre,
       false},
      {"far along x", glm::translate(identity, glm::vec3(1e38f, 0, 0)), centred, true},
      {"far along z: step lost in the eye", glm::translate(identity, glm::vec3(0, 0, 1e38f)), centred, false},
      {"scaled by 1e30", glm::scale(identity, glm::vec3(1e30f)), centred, false},
      {"zero up", glm::scale(identity, glm::vec3(1, 0, 1)), centred, false},
      {"up along the view",
       glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1)),
       centred, false},
      {"not-a-number translation", glm::translate(identity, glm::vec3(nan, 0, 0)), centred, false},
  };
  const std::string refusal =
      "Error: the camera of the settings file gives no usable view of this model in single precision (eye "
      "and centre equal, up zero or along the view, or values out of range); the default camera is used.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The defaults are restored on every row because a refused row clears cameraFileLoaded and
    // changes fovy.
    restoreViewerDefaults();
    cameraFileLoaded = true;
    cameraPose = c.pose;
    fovy = 60.0f;
    placeBox(c.box);
    ConsoleCapture console;
    fitModelToView();
    EXPECT_TRUE(allFinite(cameraMatrix));
    EXPECT_EQ(cameraMatrix, savedCameraMatrix);
    EXPECT_EQ(cameraFileLoaded, c.usable);
    if (c.usable) {
      EXPECT_EQ(console.errors(), "");
      EXPECT_FLOAT_EQ(60.0f, fovy);
    } else {
      EXPECT_EQ(console.errors(), refusal);
      EXPECT_FLOAT_EQ(75.0f, fovy);
      // A refused row falls back to the default camera: 75 degrees, seven units back along z.
      expectMatrixNear(glm::translate(identity, glm::vec3(0.0f, 0.0f, -7.0f)), cameraMatrix, 1e-6f);
    }
    const std::string out = console.output();
    const std::string last = "Resize the window : (1021,681)\n";
    // std::min keeps substr from throwing when the output is shorter than the expected last line.
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), last.size())), last);
  }
}

TEST_F(FramingTest, TwiceInARowGivesTheSameMatrices) {
  const Box box{-1, 3, 0, 2, -2, 2};
  frame(box);
  const glm::mat4 camera = cameraMatrix, model = modelVBO->modelMatrix, proj = projection;
  // Scribbling over the matrices shows that the second framing recomputes them, and the exact
  // equalities show that it does so identically.
  cameraMatrix = glm::mat4(3.0f);
  modelVBO->modelMatrix = glm::mat4(3.0f);
  frame(box);
  EXPECT_EQ(camera, cameraMatrix);
  EXPECT_EQ(model, modelVBO->modelMatrix);
  EXPECT_EQ(proj, projection);
}

// No z extent: the largest extent is scaled to 5; no extent at all: scale 1.
TEST_F(FramingTest, FlatAndEmptyBoxesGiveFiniteMatrices) {
  struct Case {
    Box box;
    float scalingFactor;
    const char* line;
  };
  // With a flat z extent, x spans 4 and 5/4 gives 1.25. A point box, at the origin or elsewhere,
  // gets a scale of 1 and a zero transZcor.
  const Case cases[] = {
      {{-2, 2, 0, 1, 1, 1}, 1.25f, "transZcor=0\nscalingFactor=1.25\n"},
      {{0, 0, 0, 0, 0, 0}, 1.0f, "transZcor=0\nscalingFactor=1\n"},
      {{5, 5, -1, -1, 3, 3}, 1.0f, "transZcor=0\nscalingFactor=1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string report = frame(c.box);
    EXPECT_NE(std::string::npos, report.find(c.line));
    EXPECT_FLOAT_EQ(c.scalingFactor, modelVBO->modelMatrix[0][0]);
    EXPECT_TRUE(allFinite(modelVBO->modelMatrix));
    EXPECT_TRUE(allFinite(cameraMatrix));
    EXPECT_TRUE(allFinite(projection));
  }
}

// An octahedron with its six corners on the axes at distance size.
std::string octahedronOf(double size) {
  std::ostringstream text;
  // Precision 17 writes each double so that it reads back unchanged. The counts are 6 vertices, 8
  // faces and 12 edges.
  text << std::setprecision(17) << "OFF\n6 8 12\n";
  const double corners[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& c : corners) text << size * c[0] << " " << size * c[1] << " " << size * c[2] << "\n";
  // Each triangle takes one corner from ±x, one from ±y and one from ±z.
  text << "3 0 2 4\n3 2 1 4\n3 1 3 4\n3 3 0 4\n3 2 0 5\n3 1 2 5\n3 3 1 5\n3 0 3 5\n";
  return text.str();
}

std::array<int, 3> renderTargetPixel(int x, int y) {
  unsigned char pixel[4] = {0, 0, 0, 0};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, modelVBO->frameBuffer);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return {pixel[0], pixel[1], pixel[2]};
}

// What the viewer shows of an octahedron of the given size: loaded through
// the loader, set up and framed by the scene set-up, drawn once.
struct ScaledModel {
  bool loaded;
  std::string out, err;
  std::array<int, 3> centre;

  ScaledModel(const std::string& path, double size) {
    std::ofstream(path.c_str()) << octahedronOf(size);
    // The new model is put in place before the old one is deleted, so currentModel never points at
    // freed memory. After a refused load it is left empty.
    Model* replaced = currentModel;
    currentModel = new Model();
    delete replaced;
    // The console is given "n n" as its input for the loader's questions.
    ConsoleCapture console("n n\n");
    loaded = loadModel(path);
    // The set-up and the frame run even after a failed load, so the framing of the empty model and
    // its image can be checked.
    initScene();
    display();
    out = console.output();
    err = console.errors();
    centre = renderTargetPixel(1021 / 2, 681 / 2);
  }
};

// Drawable scales get their z extent scaled to 5 and look as the unit model
// does; the others get the loader's refusal, the framing of an empty model
// and the background only. Every framing is finite.
TEST_F(FramingTest, CoordinateScalesAreFramedOrRefused) {
  ASSERT_TRUE(ensureViewerPrograms());
  const TempDir dir;
  const std::string path = dir.path() + "/scale.off";
  // The centre pixel of the unit octahedron is the image that every drawable scale must reproduce.
  const std::array<int, 3> unitCentre = ScaledModel(path, 1).centre;
  const std::array<int, 3> background{102, 102, 102};
  // Without this check, a reference that showed only background would make the comparisons below
  // pass vacuously.
  ASSERT_NE(background, unitCentre);
  struct Case {
    double size;
    const char* reason;  // null: drawable
  };
  const Case cases[] = {
      {1e-300, "its extent is too small to scale"},
      {1e-30, "its extent is too small to scale"},
      {1e-15, nullptr},
      {1, nullptr},
      {1e15, nullptr},
      {1e30, "its extent exceeds 1e+18"},
      {1e39, "its extent exceeds 1e+18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const ScaledModel shown(path, c.size);
    EXPECT_TRUE(allFinite(modelVBO->modelMatrix));
    EXPECT_TRUE(allFinite(cameraMatrix));
    EXPECT_TRUE(allFinite(projection));
    if (c.reason) {
      EXPECT_FALSE(shown.loaded);
      EXPECT_EQ(shown.err, "Error: cannot draw the OFF file '" + path + "' in single precision: " + c.reason + ".\n");
      // An empty model is framed with every bound at zero and a scale of 1.
      EXPECT_NE(std::string::npos,
                shown.out.find("min/maxZ=(0|0)\ntransX=0,\ntransY=0,\ntransZ=0,\ntransZcor=0\nscalingFactor=1\n"));
      EXPECT_EQ(background, shown.centre);
      continue;
    }
    EXPECT_TRUE(shown.loaded);
    EXPECT_EQ(shown.err, "");
    // The z extent is 2·size, so the scale is 5/(2·size) = 2.5/size; for size 1e15 that is
    // 2.5e-15.
    const float scale = static_cast<float>(2.5 / c.size);
    std::ostringstream line;
    line << "scalingFactor=" << scale << "\n";
    EXPECT_NE(std::string::npos, shown.out.find(line.str()));
    EXPECT_NEAR(modelVBO->modelMatrix[2][2] / scale, 1.0f, 1e-6f);
    // The box is centred on the origin, so the corner (0,0,size) lands at z = 2.5.
    expectVec4Near(glm::vec4(0.0f, 0.0f, 2.5f, 1.0f),
                   modelVBO->modelMatrix * glm::vec4(0.0f, 0.0f, static_cast<float>(c.size), 1.0f));
    // Each channel may differ by at most 1 from the unit model's.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(unitCentre[i], shown.centre[i], 1) << "channel " << i;
  }
}

}  // namespace
