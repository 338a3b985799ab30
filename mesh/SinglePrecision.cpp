#include "mesh/SinglePrecision.h"

#include <cmath>

Vector_3 normalizeSinglePrecision(const Vector_3& v) {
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
