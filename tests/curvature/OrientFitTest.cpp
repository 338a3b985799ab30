/*
 * Tests the step that orients a fitted Monge form against an incoming normal, and the reporting
 * around the fit. orientFit flips the form's normal and turns (k1, k2) into (-k2, -k1) when the
 * incoming normal points below the form's normal. It sets doubtfulNormal for a dot product from
 * zero up to just under one tenth, and prints nothing itself. printVertexMessages prints the flags
 * later in a fixed order. fitJet refuses 15 points, setting tooFewPoints silently, and accepts 16.
 */
#include "mesh/Curvature.h"
#include "tests/curvature/TestMeshes.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A fitted form with coefficients 2 and -1 and normal (0, 0, 1).
MongeForm fittedForm() {
  MongeForm form;
  // Eleven zero coefficients, with only the first two set, so a flip can be seen in them without
  // the other entries mattering.
  form.coefficients() = std::vector<double>(11, 0.0);
  form.coefficients()[0] = 2.0;
  form.coefficients()[1] = -1.0;
  form.maximal_principal_direction() = Vector_3(1, 0, 0);
  form.minimal_principal_direction() = Vector_3(0, 1, 0);
  form.normal_direction() = Vector_3(0, 0, 1);
  return form;
}

struct OrientCase {
  const char* name;
  Vector_3 incoming;
  double k1, k2, normalZ;
  bool doubtful;
};

TEST(OrientFit, FlipsBelowZeroAndReportsUpToOneTenth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // side = sqrt(1 - 0.05²) ≈ 0.99875 makes (side, 0, ±0.05) unit length, so its dot with (0, 0, 1)
  // is exactly ±0.05.
  const double side = std::sqrt(1.0 - 0.05 * 0.05);
  const OrientCase cases[] = {
      {"against", Vector_3(0, 0, -1), 1.0, -2.0, -1.0, false},
      {"same side", Vector_3(0, 0, 1), 2.0, -1.0, 1.0, false},
      {"dot 0.05", Vector_3(side, 0, 0.05), 2.0, -1.0, 1.0, true},
      {"dot -0.05", Vector_3(side, 0, -0.05), 1.0, -2.0, -1.0, false},
      {"dot 0.1", Vector_3(0, 0, 0.1), 2.0, -1.0, 1.0, false},
      {"zero normal", CGAL::NULL_VECTOR, 2.0, -1.0, 1.0, true},
      {"NaN normal", Vector_3(nan, nan, nan), 2.0, -1.0, 1.0, false},
  };
  for (const OrientCase& c : cases) {
    MongeForm form = fittedForm();
    // The curvatures start as the form's own 2 and -1. A flip turns them into 1 and -2, the
    // "against" row.
    double k1 = 2.0, k2 = -1.0;
    VertexMessages messages;
    ConsoleCapture console;
    orientFit(c.incoming, form, k1, k2, messages);
    EXPECT_EQ(console.out.str(), "") << c.name;
    EXPECT_EQ(messages.doubtfulNormal, c.doubtful) << c.name;
    EXPECT_FALSE(messages.tooFewPoints) << c.name;
    EXPECT_EQ(k1, c.k1) << c.name;
    EXPECT_EQ(k2, c.k2) << c.name;
    EXPECT_EQ(form.normal_direction(), Vector_3(0, 0, c.normalZ)) << c.name;
  }
}

// A default MongeForm has the null normal. Its dot with the downward incoming normal is 0, which
// is not below zero, so nothing flips, but 0 is in the doubtful range.
TEST(OrientFit, ZeroFormIsNeverFlippedAndAlwaysDoubtful) {
  MongeForm zero;
  double k1 = 0.0, k2 = 0.0;
  VertexMessages messages;
  orientFit(Vector_3(0, 0, -1), zero, k1, k2, messages);
  EXPECT_TRUE(messages.doubtfulNormal);
  EXPECT_EQ(k1, 0.0);
  EXPECT_EQ(k2, 0.0);
  EXPECT_EQ(zero.normal_direction(), CGAL::NULL_VECTOR);
}

TEST(VertexMessages, PrintTheTooFewPointsLineBeforeTheInversionLine) {
  const std::string tooFew =
      ">> Error during  curvature estimating : too few points in the cloud !\n";
  const std::string doubtful = ">> Error during normal inversion !\n";
  const struct {
    bool tooFewPoints, doubtfulNormal;
    std::string printed;
  } cases[] = {{false, false, ""}, {true, false, tooFew}, {false, true, doubtful},
               {true, true, tooFew + doubtful}};
  for (const auto& c : cases) {
    VertexMessages messages;
    messages.tooFewPoints = c.tooFewPoints;
    messages.doubtfulNormal = c.doubtfulNormal;
    ConsoleCapture console;
    printVertexMessages(messages);
    EXPECT_EQ(console.out.str(), c.printed);
  }
}

TEST(FitJet, FifteenPointsOweTheTooFewPointsLineAndPrintNothing) {
  std::vector<Point_3> points;
  for (int i = 0; i < 15; ++i) points.push_back(Point_3(i % 4, i / 4, 0.1 * i * i));
  MongeForm form;
  VertexMessages messages;
  ConsoleCapture console;
  EXPECT_FALSE(fitJet(points, form, messages));
  EXPECT_TRUE(messages.tooFewPoints);
  EXPECT_EQ(console.out.str(), "");
  // A refused fit leaves the form untouched, so its coefficients stay empty.
  EXPECT_TRUE(form.coefficients().empty());
  points.push_back(Point_3(3, 3, 0.5));
  // The flags are reset so the second call must clear nothing and set nothing to pass.
  messages = VertexMessages();
  EXPECT_TRUE(fitJet(points, form, messages));
  EXPECT_FALSE(messages.tooFewPoints);
}

}  // namespace
