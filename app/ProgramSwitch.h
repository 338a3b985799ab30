#ifndef QUILLMARK_APP_PROGRAMSWITCH_H
#define QUILLMARK_APP_PROGRAMSWITCH_H

#include "gpu/Shader.h"
#include "gpu/VBOObject.h"

// Gives object a new vertex array for program, with program current while
// it is made; no program is current afterwards.
void bindVertexArrayForProgram(const ShaderProgram* program, VBOObject* object);

// The model pass's program switch: disables the current program's arrays,
// sets showQuillmark, and gives modelVBO a vertex array for the new program.
void switchModelPassProgram(bool useQuillmark);
// The same for the screen pass: detectContours and screenQuad.
void switchScreenPassProgram(bool useContours);

#endif
