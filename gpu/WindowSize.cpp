/*
 * Holds the live window size, starting from the initial constants.
 */
#include "gpu/WindowSize.h"

int windowWidth = initialWindowWidth;
int windowHeight = initialWindowHeight;
