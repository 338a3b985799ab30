#ifndef QUILLMARK_APP_PROGRAMSWITCH_H
#define QUILLMARK_APP_PROGRAMSWITCH_H

// The model pass's program switch: disables the current program's arrays,
// sets showQuillmark, and gives modelVBO a vertex array for the new program.
void switchModelPassProgram(bool useQuillmark);
// The same for the screen pass: detectContours and screenQuad.
void switchScreenPassProgram(bool useContours);

#endif
