#ifndef QUILLMARK_TESTS_SUPPORT_VIEWERFIXTURE_H
#define QUILLMARK_TESTS_SUPPORT_VIEWERFIXTURE_H

#include "tests/support/ConsoleCapture.h"

#include <string>

// The GL context and the four programs, built once per process by start-up's
// initShaders (console output swallowed). False when either could not be made.
bool ensureViewerPrograms();

// currentModel := a new Model (the old one released) that loadModel reads
// from offText, written to a temporary file, answered "n n" (no subdivision,
// no curvature). False when the text could not be read.
bool loadModelFromText(const std::string& offText);

// The menu and key settings, the camera-file flag, the window size and the
// mouse state back to their initial values; when a scene exists, each pass
// back on its initial program through the program switch. Console output
// swallowed.
void restoreViewerDefaults();

#endif
