/*
 * Replaces the global maximum render target sizes for one scope and restores the previous ones on
 * destruction.
 */
#ifndef QUILLMARK_TESTS_SUPPORT_TARGETLIMITS_H
#define QUILLMARK_TESTS_SUPPORT_TARGETLIMITS_H

#include "gpu/RenderTarget.h"

// Sets the render target limits while it lives.
struct TargetLimits {
  // Default member initializers run before the constructor body overwrites the globals, so these
  // hold the old values.
  int savedWidth = maxTargetWidth;
  int savedHeight = maxTargetHeight;
  TargetLimits(int width, int height) {
    maxTargetWidth = width;
    maxTargetHeight = height;
  }
  ~TargetLimits() {
    maxTargetWidth = savedWidth;
    maxTargetHeight = savedHeight;
  }
  TargetLimits(const TargetLimits&) = delete;
  TargetLimits& operator=(const TargetLimits&) = delete;
};

#endif
