#ifndef QUILLMARK_APP_STARTUP_H
#define QUILLMARK_APP_STARTUP_H

// Builds the four programs in the order Phong, ridge-line, contour, plain
// texture, with their locations. False when one could not be built.
bool initShaders();

// The whole start-up and the main loop; the process's exit status.
int runViewer(int argc, char** argv);

#endif
