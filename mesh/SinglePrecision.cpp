#include "mesh/SinglePrecision.h"

#include <algorithm>
#include <cmath>

// v times a power of two that brings its largest component near 1 when that
// component lies outside [2^-60, 2^60], where the float squared length would
// overflow or underflow; v itself otherwise. The direction is kept exactly.
static Vector_3 inFloatRange(const Vector_3& v) {
  const double largest = std::max({std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())});
  if (largest == 0.0 || !std::isfinite(largest)) return v;
  if (largest >= 0x1p-60 && largest <= 0x1p60) return v;
  const int exponent = -std::ilogb(largest);
  return Vector_3(std::ldexp(v.x(), exponent), std::ldexp(v.y(), exponent), std::ldexp(v.z(), exponent));
}

Vector_3 normalizeSinglePrecision(const Vector_3& input) {
  const Vector_3 v = inFloatRange(input);
  const float x = static_cast<float>(v.x());
  const float y = static_cast<float>(v.y());
  const float z = static_cast<float>(v.z());
  const float squaredLength =
      static_cast<float>((double(x) * x + double(y) * y) + double(z) * z);
  const float length = static_cast<float>(std::sqrt(squaredLength));
  const float reciprocal = static_cast<float>(1.0 / length);
  const float nx = static_cast<float>(x * reciprocal);
  const float ny = static_cast<float>(y * reciprocal);
  const float nz = static_cast<float>(z * reciprocal);
  if (!std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nz)) return CGAL::NULL_VECTOR;
  return Vector_3(nx, ny, nz);
}
