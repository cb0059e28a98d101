#include "sensor/matrix.h"

#include <algorithm>
#include <limits>

// Frames depend on these numbers, so they must be the same on every processor:
// Eigen's own vector code would sum in lanes whose width depends on the target.
#define EIGEN_DONT_VECTORIZE
#define EIGEN_DONT_PARALLELIZE
#define EIGEN_MPL2_ONLY
// Its assertions would print through the C library, which the web module must not
// import; the sizes here are ours and always agree.
#define EIGEN_NO_DEBUG
#include <Eigen/SVD>

#ifdef EIGEN_VECTORIZE
#error "Eigen must not vectorise: results would differ between processors"
#endif

namespace sensor {

std::vector<double> multiply(const Matrix& m, const std::vector<double>& v) {
    std::vector<double> out(static_cast<std::size_t>(m.rows), 0.0);
    for (std::int32_t r = 0; r < m.rows; ++r) {
        double sum = 0.0;
        for (std::int32_t c = 0; c < m.cols; ++c) {
            sum += m(r, c) * v[static_cast<std::size_t>(c)];
        }
        out[static_cast<std::size_t>(r)] = sum;
    }
    return out;
}

SingularDecomposition singularDecomposition(const Matrix& m) {
    // A square matrix goes straight to the Jacobi sweeps; a rectangular one would
    // first be reduced by a Householder QR whose blocked products Eigen sizes from
    // the processor's caches. The zero rows or columns add zero singular values,
    // the smallest, which are left out.
    const std::int32_t size = std::max(m.rows, m.cols);
    Eigen::MatrixXd square = Eigen::MatrixXd::Zero(size, size);
    for (std::int32_t r = 0; r < m.rows; ++r) {
        for (std::int32_t c = 0; c < m.cols; ++c) {
            square(r, c) = m(r, c);
        }
    }
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(square, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const std::int32_t kept = std::min(m.rows, m.cols);
    SingularDecomposition out;
    out.values.resize(static_cast<std::size_t>(kept));
    out.u = Matrix(m.rows, kept);
    out.v = Matrix(m.cols, kept);
    for (std::int32_t k = 0; k < kept; ++k) {
        out.values[static_cast<std::size_t>(k)] = svd.singularValues()(k);
        for (std::int32_t r = 0; r < m.rows; ++r) {
            out.u(r, k) = svd.matrixU()(r, k);
        }
        for (std::int32_t c = 0; c < m.cols; ++c) {
            out.v(c, k) = svd.matrixV()(c, k);
        }
    }
    return out;
}

std::int32_t invertibleModes(const SingularDecomposition& svd, std::int32_t modes) {
    const auto count = static_cast<std::int32_t>(svd.values.size());
    if (count == 0) {
        return 0;
    }
    const double negligible = svd.values.front() * std::numeric_limits<double>::epsilon() *
                              static_cast<double>(std::max(svd.u.rows, svd.v.rows));
    std::int32_t kept = 0;
    // The values decrease: the first negligible one ends the count.
    while (kept < std::min(modes, count) &&
           svd.values[static_cast<std::size_t>(kept)] > negligible) {
        ++kept;
    }
    return kept;
}

Matrix pseudoInverse(const SingularDecomposition& svd, std::int32_t modes) {
    Matrix inverse(svd.v.rows, svd.u.rows);
    const std::int32_t kept = invertibleModes(svd, modes);
    for (std::int32_t k = 0; k < kept; ++k) {
        const double value = svd.values[static_cast<std::size_t>(k)];
        for (std::int32_t c = 0; c < inverse.rows; ++c) {
            const double scaled = svd.v(c, k) / value;
            for (std::int32_t r = 0; r < inverse.cols; ++r) {
                inverse(c, r) += scaled * svd.u(r, k);
            }
        }
    }
    return inverse;
}

}  // namespace sensor
