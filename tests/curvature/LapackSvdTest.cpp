/*
 * Compares LapackSvd, a least-squares solver, with CGAL's Eigen_svd on a random system, and
 * compares fitJet's Monge forms with CGAL's Eigen-based Monge_via_jet_fitting on every vertex of a
 * torus. Further tests check that a second solve of the same shape reuses the workspace that was
 * queried first, and that a failed or mis-shaped solve returns infinity, sets lastSolveFailed and
 * leaves a zero solution.
 */
#include "mesh/Curvature.h"
#include "tests/curvature/TestMeshes.h"

#include <CGAL/Eigen_svd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

typedef CGAL::Monge_via_jet_fitting<Kernel> EigenJetFitter;

double relativeGap(double a, double b, double scale) {
  // The scale is floored at the smallest normal double, so a zero scale does not divide by zero.
  return std::abs(a - b) / std::max(scale, std::numeric_limits<double>::min());
}

double vectorGap(const Vector_3& a, const Vector_3& b) {
  return std::sqrt((a - b).squared_length());
}

TEST(LapackSvd, SolvesLikeEigenOnAWellConditionedSystem) {
  // The shape of a 37-point cloud fitted with 15 unknowns.
  const std::size_t rows = 37, columns = 15;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  LapackSvd::Matrix lapackM(rows, columns);
  LapackSvd::Vector lapackB(rows);
  CGAL::Eigen_svd::Matrix eigenM(rows, columns);
  CGAL::Eigen_svd::Vector eigenB(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      // Adding 4 on the diagonal keeps the system well conditioned; the fixed seed makes it
      // repeatable.
      const double value = entry(random) + (i == j ? 4.0 : 0.0);
      lapackM.set(i, j, value);
      eigenM.set(i, j, value);
    }
    const double value = entry(random);
    lapackB.set(i, value);
    eigenB.set(i, value);
  }
  // solve returns a condition number and writes the solution into the first columns entries of B,
  // as the comparison below reads them.
  const double lapackCondition = LapackSvd::solve(lapackM, lapackB);
  const double eigenCondition = CGAL::Eigen_svd::solve(eigenM, eigenB);
  EXPECT_FALSE(LapackSvd::lastSolveFailed);
  EXPECT_LT(relativeGap(lapackCondition, eigenCondition, eigenCondition), 1e-9);
  double largest = 0.0;
  for (std::size_t j = 0; j < columns; ++j) largest = std::max(largest, std::abs(eigenB(j)));
  for (std::size_t j = 0; j < columns; ++j)
    EXPECT_LT(relativeGap(lapackB(j), eigenB(j), largest), 1e-9) << j;
}

TEST(LapackSvd, JetFitsAgreeWithEigenOnATorus) {
  Model model;
  ASSERT_TRUE(buildModel(model, torusGrid(3.0, 1.0, 48, 16)));
  NeighbourhoodStorage storage;
  for (Polyhedron::Vertex_iterator v = model.polyhedron->vertices_begin();
       v != model.polyhedron->vertices_end(); ++v) {
    gatherNeighbourhood(v, storage);
    MongeForm lapackForm;
    VertexMessages messages;
    ASSERT_TRUE(fitJet(storage.pointList, lapackForm, messages));
    EigenJetFitter eigenFitter;
    const EigenJetFitter::Monge_form eigenForm =
        eigenFitter(storage.pointList.begin(), storage.pointList.end(), 4, 4);
    clearNeighbourhood(v, storage);
    // In CGAL's Monge form the first two coefficients are the principal curvatures, so small
    // higher coefficients are judged relative to them.
    const double scale = std::max(std::abs(eigenForm.coefficients()[0]),
                                  std::abs(eigenForm.coefficients()[1]));
    for (std::size_t i = 0; i < 11; ++i)
      EXPECT_LT(relativeGap(lapackForm.coefficients()[i], eigenForm.coefficients()[i],
                            std::max(scale, std::abs(eigenForm.coefficients()[i]))),
                1e-9);
    EXPECT_LT(vectorGap(lapackForm.maximal_principal_direction(),
                        eigenForm.maximal_principal_direction()), 1e-9);
    EXPECT_LT(vectorGap(lapackForm.minimal_principal_direction(),
                        eigenForm.minimal_principal_direction()), 1e-9);
    EXPECT_LT(vectorGap(lapackForm.normal_direction(), eigenForm.normal_direction()), 1e-9);
  }
}

TEST(LapackSvd, ReusesTheQueriedWorkspace) {
  LapackSvd::Matrix first(20, 15);
  LapackSvd::Vector firstB(20);
  for (std::size_t j = 0; j < 15; ++j) first.set(j, j, 1.0);
  LapackSvd::solve(first, firstB);
  // The workspace size and buffer address are kept to show that the second solve of the same shape
  // neither queries again nor reallocates.
  const std::size_t queried = lapackSvdWorkspace().queried.size();
  const double* buffer = lapackSvdWorkspace().work.data();
  LapackSvd::Matrix again(20, 15);
  LapackSvd::Vector againB(20);
  for (std::size_t j = 0; j < 15; ++j) again.set(j, j, 2.0);
  // With 2 on the diagonal and 4 in row 3, the least-squares solution at index 3 is 4 / 2 = 2.
  againB.set(3, 4.0);
  LapackSvd::solve(again, againB);
  EXPECT_EQ(lapackSvdWorkspace().queried.size(), queried);
  EXPECT_EQ(lapackSvdWorkspace().work.data(), buffer);
  EXPECT_DOUBLE_EQ(againB(3), 2.0);
}

TEST(LapackSvd, ReportedFailureLeavesAZeroSolution) {
  // dgelss_ cannot converge on NaN entries and reports info > 0.
  LapackSvd::Matrix M(37, 15);
  LapackSvd::Vector B(37);
  for (std::size_t i = 0; i < 37; ++i) {
    for (std::size_t j = 0; j < 15; ++j)
      M.set(i, j, j == 0 ? 1.0 : std::numeric_limits<double>::quiet_NaN());
    B.set(i, 1.0);
  }
  // A failed solve reports an infinite condition number.
  EXPECT_TRUE(std::isinf(LapackSvd::solve(M, B)));
  EXPECT_TRUE(LapackSvd::lastSolveFailed);
  for (std::size_t j = 0; j < 15; ++j) EXPECT_EQ(B(j), 0.0);
}

TEST(LapackSvd, UnusableShapesFailWithAZeroSolution) {
  // B has 10 rows against the matrix's 20, so the shapes cannot be solved.
  LapackSvd::Matrix tooTall(20, 15);
  LapackSvd::Vector tooShort(10);
  for (std::size_t j = 0; j < 10; ++j) tooShort.set(j, 1.0);
  EXPECT_TRUE(std::isinf(LapackSvd::solve(tooTall, tooShort)));
  EXPECT_TRUE(LapackSvd::lastSolveFailed);
  for (std::size_t j = 0; j < 10; ++j) EXPECT_EQ(tooShort(j), 0.0);
}

}  // namespace
