#ifndef QUILLMARK_MESH_LAPACKSVD_H
#define QUILLMARK_MESH_LAPACKSVD_H

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

// LAPACK's least squares by singular value decomposition (Fortran ABI).
extern "C" void dgelss_(const int* m, const int* n, const int* nrhs, double* a, const int* lda,
                        double* b, const int* ldb, double* s, const double* rcond, int* rank,
                        double* work, const int* lwork, int* info);

// dgelss_ workspace of one thread: the optimal size queried once for each
// system shape met so far, and one buffer as large as the largest of them.
struct LapackSvdWorkspace {
  struct QueriedSize {
    int rows, columns, size;
  };
  std::vector<QueriedSize> queried;
  std::vector<double> work;
  std::vector<double> singularValues;
};

inline LapackSvdWorkspace& lapackSvdWorkspace() {
  thread_local LapackSvdWorkspace workspace;
  return workspace;
}

// The SVD traits that CGAL's Monge_via_jet_fitting takes as its third
// template argument, solving through dgelss_ instead of Eigen.
struct LapackSvd {
  typedef double FT;

  // Column vector; solve leaves the solution in its first entries.
  struct Vector {
    std::vector<double> values;
    explicit Vector(std::size_t size) : values(size, 0.0) {}
    std::size_t size() const { return values.size(); }
    double operator()(std::size_t i) const { return values[i]; }
    void set(std::size_t i, double value) { values[i] = value; }
    double* vector() { return values.data(); }
  };

  // Dense matrix stored column after column, as LAPACK reads it.
  struct Matrix {
    std::size_t rows, columns;
    std::vector<double> values;
    Matrix(std::size_t rowCount, std::size_t columnCount)
        : rows(rowCount), columns(columnCount), values(rowCount * columnCount, 0.0) {}
    double operator()(std::size_t i, std::size_t j) const { return values[j * rows + i]; }
    void set(std::size_t i, std::size_t j, double value) { values[j * rows + i] = value; }
    double* matrix() { return values.data(); }
  };

  // True when the latest solve on this thread failed (dgelss_ reported
  // info != 0, or the shapes were unusable); that solve left zeros as its
  // solution. The jet fitter cannot pass a failure on, so its caller reads this.
  static inline thread_local bool lastSolveFailed = false;

  // Solves M x = B in the least-squares sense (minimum-norm solution,
  // singular values below machine precision times the largest one dropped).
  // x replaces the first M.columns entries of B; M is overwritten.
  // Gives the condition number (largest / smallest singular value),
  // infinity on failure.
  static FT solve(Matrix& M, Vector& B);
};

// The optimal workspace size for an m x n system, queried from dgelss_ the
// first time that shape is met; 0 when the query fails.
inline int lapackSvdWorkSize(LapackSvdWorkspace& workspace, int m, int n, double* a, double* b,
                             int ldb) {
  for (const LapackSvdWorkspace::QueriedSize& q : workspace.queried)
    if (q.rows == m && q.columns == n) return q.size;
  const int nrhs = 1, query = -1;
  const double rcond = -1.0;
  double optimal = 0.0, singular = 0.0;
  int rank = 0, info = 0;
  dgelss_(&m, &n, &nrhs, a, &m, b, &ldb, &singular, &rcond, &rank, &optimal, &query, &info);
  const int size = info == 0 ? static_cast<int>(optimal) : 0;
  workspace.queried.push_back({m, n, size});
  return size;
}

// Zeros as the solution of a failed solve; gives infinity as its condition.
inline double failedSolve(LapackSvd::Vector& B, std::size_t solutionSize) {
  std::fill(B.values.begin(), B.values.begin() + std::min(solutionSize, B.size()), 0.0);
  LapackSvd::lastSolveFailed = true;
  return std::numeric_limits<double>::infinity();
}

inline LapackSvd::FT LapackSvd::solve(Matrix& M, Vector& B) {
  const int m = static_cast<int>(M.rows);
  const int n = static_cast<int>(M.columns);
  const int ldb = static_cast<int>(B.size());
  if (m < 1 || n < 1 || ldb < std::max(m, n)) return failedSolve(B, M.columns);

  LapackSvdWorkspace& workspace = lapackSvdWorkspace();
  const int lwork = lapackSvdWorkSize(workspace, m, n, M.matrix(), B.vector(), ldb);
  if (lwork <= 0) return failedSolve(B, M.columns);
  if (workspace.work.size() < static_cast<std::size_t>(lwork)) workspace.work.resize(lwork);
  const int singularCount = std::min(m, n);
  if (workspace.singularValues.size() < static_cast<std::size_t>(singularCount))
    workspace.singularValues.resize(singularCount);

  const int nrhs = 1;
  const double rcond = -1.0;
  int rank = 0, info = 0;
  dgelss_(&m, &n, &nrhs, M.matrix(), &m, B.vector(), &ldb, workspace.singularValues.data(), &rcond,
          &rank, workspace.work.data(), &lwork, &info);
  if (info != 0) return failedSolve(B, M.columns);
  lastSolveFailed = false;
  return workspace.singularValues[0] / workspace.singularValues[singularCount - 1];
}

#endif
