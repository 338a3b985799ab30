#ifndef QUILLMARK_TESTS_PICTURES_PICTUREMEASURES_H
#define QUILLMARK_TESTS_PICTURES_PICTUREMEASURES_H

#include "app/ViewerState.h"
#include "gpu/WindowSize.h"
#include "gpu/VBOObject.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

// Reading a picture as displayFrame gives it (RGB, bottom row first).
struct Pixel {
  int r, g, b;
  int brightest() const { return std::max(r, std::max(g, b)); }
};

inline Pixel pixelAt(const std::vector<unsigned char>& pixels, int x, int y) {
  const unsigned char* p = &pixels[3 * (size_t(y) * windowWidth + x)];
  return Pixel{p[0], p[1], p[2]};
}

// initialBackgroundColor (0.4 grey) in bytes, within one step.
inline bool isBackground(const Pixel& p) {
  return std::abs(p.r - 102) <= 1 && std::abs(p.g - 102) <= 1 && std::abs(p.b - 102) <= 1;
}

// Ink is near-black: every channel below 0.2.
inline bool isInk(const Pixel& p) { return p.brightest() < 51; }

// Distance in pixels of pixel (x, y)'s centre from the window's centre.
inline double radiusOf(int x, int y) {
  return std::hypot(x + 0.5 - windowWidth / 2.0, y + 0.5 - windowHeight / 2.0);
}

// What the framing made: the model's uniform scale, the default camera's
// distance from the origin it looks at, and pixels per unit of tan(angle
// from the view axis).
inline double framedScale() { return modelVBO->modelMatrix[0][0]; }
inline double eyeDistance() { return glm::length(defaultEye); }
inline double pixelsPerTangent() {
  return windowHeight / 2.0 / std::tan(glm::radians(double(fovy)) / 2.0);
}

// Screen radius in pixels of the silhouette of a sphere of framed radius R
// centred on the view axis at the eye distance.
inline double silhouetteRadius(double R) {
  double sinAlpha = R / eyeDistance();
  return sinAlpha / std::sqrt(1.0 - sinAlpha * sinAlpha) * pixelsPerTangent();
}

// Screen radius in pixels of the circle on that sphere where the cosine of
// the angle between normal and view vector is c (0 < c < 1).
inline double radiusAtViewCosine(double R, double c) {
  const double D = eyeDistance();
  double low = 0.0, high = std::acos(R / D);  // cosine 1 at low, 0 at high
  for (int step = 0; step < 100; ++step) {
    double phi = 0.5 * (low + high);
    double cosine = (D * std::cos(phi) - R) / std::sqrt(R * R + D * D - 2 * R * D * std::cos(phi));
    (cosine > c ? low : high) = phi;
  }
  return R * std::sin(low) / (D - R * std::cos(low)) * pixelsPerTangent();
}

inline int countPixels(const std::vector<unsigned char>& pixels, bool (*test)(const Pixel&)) {
  int count = 0;
  for (int y = 0; y < windowHeight; ++y)
    for (int x = 0; x < windowWidth; ++x) count += test(pixelAt(pixels, x, y));
  return count;
}

// Pixels where a and b differ by more than tolerance in some channel.
inline int countDifferences(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                            int tolerance) {
  int count = 0;
  for (size_t i = 0; i < a.size(); i += 3) {
    bool differs = false;
    for (size_t c = 0; c < 3; ++c) differs |= std::abs(int(a[i + c]) - int(b[i + c])) > tolerance;
    count += differs;
  }
  return count;
}

#endif
