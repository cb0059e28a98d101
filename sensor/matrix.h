#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sensor {

// A dense matrix of doubles stored row after row. Invariant: values.size() ==
// rows * cols.
struct Matrix {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::vector<double> values;

    Matrix() = default;
    Matrix(std::int32_t rowCount, std::int32_t colCount)
        : rows(rowCount),
          cols(colCount),
          values(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(colCount), 0.0) {}

    double& operator()(std::int32_t r, std::int32_t c) { return values[index(r, c)]; }
    double operator()(std::int32_t r, std::int32_t c) const { return values[index(r, c)]; }
    friend bool operator==(const Matrix&, const Matrix&) = default;

private:
    std::size_t index(std::int32_t r, std::int32_t c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(c);
    }
};

// m v, each row summed from its first column on: the same order on every processor.
std::vector<double> multiply(const Matrix& m, const std::vector<double>& v);

// M = U diag(values) V^T: `values` decreasing and never negative, U's and V's
// columns orthonormal. Invariant: u is rows x values.size(), v is cols x
// values.size(), values.size() == min(rows, cols).
struct SingularDecomposition {
    std::vector<double> values;
    Matrix u;
    Matrix v;
};

// The decomposition by two-sided Jacobi rotations (Eigen's JacobiSVD on the matrix
// padded square with zeros, which needs no QR step): only +, -, x, / and sqrt in a
// fixed order, so the same bits on every processor.
SingularDecomposition singularDecomposition(const Matrix& m);

// How many of the `modes` largest singular modes a pseudo-inverse can keep: those
// whose value is not zero to within the decomposition's rounding (numpy's and
// Matlab's rule, values[0] x epsilon x max(rows, cols)).
std::int32_t invertibleModes(const SingularDecomposition& svd, std::int32_t modes);

// The pseudo-inverse keeping the invertible ones of the `modes` largest singular
// modes, V_K diag(1 / values) U_K^T (cols x rows).
Matrix pseudoInverse(const SingularDecomposition& svd, std::int32_t modes);

}  // namespace sensor
