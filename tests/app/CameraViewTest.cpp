// usableView, usablePose and usableFieldOfView: every way a camera can fail
// to give a view.
#include "app/CameraView.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace {

// The cases below that hold nan or inf expect false even where the rest of their geometry is a
// usable view, so only the non-finite value decides them.
const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// A unit vector at angle radians from +z, towards +y.
glm::vec3 offZ(float angle) { return glm::vec3(0.0f, std::sin(angle), std::cos(angle)); }

// The rows come in pairs that bracket each limit: a step of 1e-18 is usable but 1e-20 is not, and
// an up 2e-3 radians off the view is usable but 5e-4 is not. In "step lost in the eye", 44.9 +
// 1e-15 rounds back to 44.9 in float, where neighbouring floats are about 4e-6 apart, so eye and
// centre are equal. In "step overflows", 3e38 - (-3e38) = 6e38 passes the float maximum of about
// 3.4e38. In "eye so far the view overflows", the side axis is (1,1,0)/√2, and the eye's distance
// along it is 6e38/√2 ≈ 4.2e38, also past that maximum.
TEST(CameraView, UsableViewCases) {
  struct Case {
    const char* name;
    glm::vec3 eye, center, up;
    bool usable;
  };
  const Case cases[] = {
      {"default camera", {0, 0, 7}, {0, 0, 0}, {0, 1, 0}, true},
      {"identity pose", {0, 0, 0}, {0, 0, 1}, {0, -1, 0}, true},
      {"oblique up", {1, 2, 3}, {-4, 5, 0.5f}, {0.3f, 0.9f, -0.2f}, true},
      {"far eye, unit step", {3e38f, 0, 0}, {3e38f, 0, 1}, {0, -1, 0}, true},
      {"step of 1e-18", {0, 0, 0}, {0, 0, 1e-18f}, {0, -1, 0}, true},
      {"up 2e-3 off the view", {0, 0, 0}, {0, 0, 1}, offZ(2e-3f), true},
      {"eye equals centre", {1, 2, 3}, {1, 2, 3}, {0, 1, 0}, false},
      {"step lost in the eye", {0, 0, 44.9f}, {0, 0, 44.9f + 1e-15f}, {0, -1, 0}, false},
      {"step of 1e-20", {0, 0, 0}, {0, 0, 1e-20f}, {0, -1, 0}, false},
      {"step of 1e-30", {0, 0, 0}, {0, 0, 1e-30f}, {0, -1, 0}, false},
      {"zero up", {0, 0, 7}, {0, 0, 0}, {0, 0, 0}, false},
      {"up of 1e-30", {0, 0, 7}, {0, 0, 0}, {0, 1e-30f, 0}, false},
      {"up along the view", {0, 0, 7}, {0, 0, 0}, {0, 0, -2}, false},
      {"up against the view", {0, 0, 7}, {0, 0, 0}, {0, 0, 3}, false},
      {"up along an oblique view", {0, 0, 0}, {0.440649f, 0.99437f, -0.165956f},
       glm::vec3(0.440649f, 0.99437f, -0.165956f) * 3.59534f, false},
      {"up 5e-4 off the view", {0, 0, 0}, {0, 0, 1}, offZ(5e-4f), false},
      {"step overflows", {-3e38f, 0, 0}, {3e38f, 0, 0}, {0, 1, 0}, false},
      {"huge step", {0, 0, 0}, {0, 0, 1e24f}, {0, 1, 0}, false},
      {"huge up", {0, 0, 7}, {0, 0, 0}, {0, 1e24f, 0}, false},
      {"eye so far the view overflows", {3e38f, 3e38f, 0}, {3e38f, 3e38f, 1}, {1, -1, 0}, false},
      {"not-a-number eye", {nan, 0, 7}, {0, 0, 0}, {0, 1, 0}, false},
      {"infinite centre", {0, 0, 7}, {0, inf, 0}, {0, 1, 0}, false},
      {"not-a-number up", {0, 0, 7}, {0, 0, 0}, {0, nan, 0}, false},
      {"infinite up", {0, 0, 7}, {0, 0, 0}, {inf, 1, 0}, false},
  };
  // Streaming c.name labels a failing row, so one loop still tells the cases apart.
  for (const Case& c : cases) EXPECT_EQ(usableView(c.eye, c.center, c.up), c.usable) << c.name;
}

// The pose's own view: its translation and the camera x axis do not enter
// it, but every entry must be finite.
TEST(CameraView, UsablePoseCases) {
  // Each pose in the table is built from this identity. In "rotated and moved", the 1e30
  // translation stays finite and is accepted.
  const glm::mat4 identity(1.0f);
  struct Case {
    const char* name;
    glm::mat4 pose;
    bool usable;
  };
  // The limits match usableView: z scaled by 1e-20 is the refused step of 1e-20, and y scaled by
  // 1e-30 is the refused up of 1e-30. Only the x axis may shrink to 1e-30. In "y axis along z",
  // the columns are y = (0,0,-1) and z = (0,0,1), so up lies against the view.
  const Case cases[] = {
      {"identity", identity, true},
      {"rotated and moved",
       glm::translate(glm::rotate(identity, 0.7f, glm::vec3(1, -2, 0.5f)), glm::vec3(1e30f, -2, 3)), true},
      {"x scaled by 1e-30", glm::scale(identity, glm::vec3(1e-30f, 1, 1)), true},
      {"z scaled by 1e-20", glm::scale(identity, glm::vec3(1, 1, 1e-20f)), false},
      {"z scaled by 1e-30", glm::scale(identity, glm::vec3(1, 1, 1e-30f)), false},
      {"y scaled by 1e-30", glm::scale(identity, glm::vec3(1, 1e-30f, 1)), false},
      {"y scaled by 0", glm::scale(identity, glm::vec3(1, 0, 1)), false},
      {"y axis along z",
       glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1)),
       false},
      {"not-a-number z axis",
       glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, nan, 1, 0), glm::vec4(0, 0, 0, 1)),
       false},
      {"infinite translation", glm::translate(identity, glm::vec3(0, inf, 0)), false},
      {"not-a-number x axis", glm::scale(identity, glm::vec3(nan, 1, 1)), false},
  };
  // Each failing row is reported under its own name.
  for (const Case& c : cases) EXPECT_EQ(usablePose(c.pose), c.usable) << c.name;
}

// The narrowest usable field of view at aspect 1 is about 3.4e-37 degrees:
// below it 1 / tan(fovy / 2) exceeds the float range.
TEST(CameraView, UsableFieldOfViewCases) {
  struct Case {
    const char* name;
    float fovy, aspect;
    bool usable;
  };
  // The x entry of a perspective matrix is 1/(aspect·tan(fovy/2)). At 1e-30 degrees, 1/tan(fovy/2)
  // ≈ 1.15e32, and dividing by aspect 1e-6 gives 1.15e38, still finite. At 1e-33 degrees the same
  // steps give 1.15e41, which overflows. 1e-39 is below the smallest normal float, about 1.2e-38.
  // At 180 degrees the half angle is 90 degrees and its tangent has no finite value.
  const Case cases[] = {
      {"default", 75.0f, 1021.0f / 681.0f, true},
      {"nearly flat", 179.9f, 1.5f, true},
      {"narrow", 1e-30f, 1.5f, true},
      {"narrow at a tall aspect", 1e-30f, 1e-6f, true},
      {"too narrow", 1e-37f, 1.5f, false},
      {"too narrow for a tall aspect", 1e-33f, 1e-6f, false},
      {"below the normal range", 1e-39f, 1.5f, false},
      {"zero", 0.0f, 1.5f, false},
      {"negative", -10.0f, 1.5f, false},
      {"flat", 180.0f, 1.5f, false},
      {"beyond flat", 270.0f, 1.5f, false},
      {"not a number", nan, 1.5f, false},
      {"infinite", inf, 1.5f, false},
  };
  // As above, c.name names the failing row.
  for (const Case& c : cases) EXPECT_EQ(usableFieldOfView(c.fovy, c.aspect), c.usable) << c.name;
}

}  // namespace
