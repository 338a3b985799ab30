#ifndef QUILLMARK_TESTS_VIEWERFIXTURE_H
#define QUILLMARK_TESTS_VIEWERFIXTURE_H

#include "tests/support/ConsoleCapture.h"

// The GL context and the four programs, built once per process (console
// output swallowed). False when either could not be made.
bool ensureViewerPrograms();

// currentModel := a new Model (the old one released) loaded from an
// octasphere of n, answered "n n" (no subdivision, no curvature).
// False when the file could not be written or read.
bool loadOctaSphereModel(int n);

#endif
