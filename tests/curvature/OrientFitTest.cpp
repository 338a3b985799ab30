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
  const char* printed;
};

TEST(OrientFit, FlipsBelowZeroAndReportsUpToOneTenth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double side = std::sqrt(1.0 - 0.05 * 0.05);
  const std::string doubtful = ">> Error during normal inversion !\n";
  const OrientCase cases[] = {
      {"against", Vector_3(0, 0, -1), 1.0, -2.0, -1.0, ""},
      {"same side", Vector_3(0, 0, 1), 2.0, -1.0, 1.0, ""},
      {"dot 0.05", Vector_3(side, 0, 0.05), 2.0, -1.0, 1.0, doubtful.c_str()},
      {"dot -0.05", Vector_3(side, 0, -0.05), 1.0, -2.0, -1.0, ""},
      {"dot 0.1", Vector_3(0, 0, 0.1), 2.0, -1.0, 1.0, ""},
      {"zero normal", CGAL::NULL_VECTOR, 2.0, -1.0, 1.0, doubtful.c_str()},
      {"NaN normal", Vector_3(nan, nan, nan), 2.0, -1.0, 1.0, ""},
  };
  for (const OrientCase& c : cases) {
    MongeForm form = fittedForm();
    double k1 = 2.0, k2 = -1.0;
    ConsoleCapture console;
    orientFit(c.incoming, form, k1, k2);
    EXPECT_EQ(console.out.str(), c.printed) << c.name;
    EXPECT_EQ(k1, c.k1) << c.name;
    EXPECT_EQ(k2, c.k2) << c.name;
    EXPECT_EQ(form.normal_direction(), Vector_3(0, 0, c.normalZ)) << c.name;
  }
}

TEST(OrientFit, ZeroFormIsNeverFlippedAndAlwaysDoubtful) {
  MongeForm zero;
  double k1 = 0.0, k2 = 0.0;
  ConsoleCapture console;
  orientFit(Vector_3(0, 0, -1), zero, k1, k2);
  EXPECT_EQ(console.out.str(), ">> Error during normal inversion !\n");
  EXPECT_EQ(k1, 0.0);
  EXPECT_EQ(k2, 0.0);
  EXPECT_EQ(zero.normal_direction(), CGAL::NULL_VECTOR);
}

}  // namespace
