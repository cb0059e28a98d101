// Eigenvalues and eigenvectors of a small symmetric matrix by cyclic Jacobi
// rotations, for the tests to read a measured interaction matrix's singular values
// (those of M are the square roots of M^T M's) without the core's own decomposition.

// a: an n x n symmetric matrix as rows. Returns [{value, vector}], the values rising,
// each vector of unit length.
export function symmetricEigen(a) {
  const n = a.length;
  const m = a.map((row) => [...row]);
  const v = m.map((_, i) => m.map((__, j) => (i === j ? 1 : 0)));
  for (let sweep = 0; sweep < 50 && offDiagonal(m) > 1e-24; ++sweep) {
    for (let p = 0; p < n; ++p) {
      for (let q = p + 1; q < n; ++q) {
        if (m[p][q] === 0) {
          continue;
        }
        // The rotation that zeroes m[p][q], its tangent the smaller root.
        const theta = (m[q][q] - m[p][p]) / (2 * m[p][q]);
        const t = (theta < 0 ? -1 : 1) / (Math.abs(theta) + Math.sqrt(theta * theta + 1));
        const c = 1 / Math.sqrt(t * t + 1);
        const s = t * c;
        for (let k = 0; k < n; ++k) {
          [m[k][p], m[k][q]] = [c * m[k][p] - s * m[k][q], s * m[k][p] + c * m[k][q]];
          [v[k][p], v[k][q]] = [c * v[k][p] - s * v[k][q], s * v[k][p] + c * v[k][q]];
        }
        for (let k = 0; k < n; ++k) {
          [m[p][k], m[q][k]] = [c * m[p][k] - s * m[q][k], s * m[p][k] + c * m[q][k]];
        }
      }
    }
  }
  return m.map((row, i) => ({ value: row[i], vector: v.map((r) => r[i]) }))
    .sort((x, y) => x.value - y.value);
}

function offDiagonal(m) {
  let sum = 0;
  m.forEach((row, p) => row.forEach((x, q) => { sum += p === q ? 0 : x * x; }));
  return sum;
}
