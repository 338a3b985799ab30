#ifndef QUILLMARK_TESTS_INTERACTION_TESTSCENE_H
#define QUILLMARK_TESTS_INTERACTION_TESTSCENE_H

#include "gpu/Shader.h"
#include "gpu/VBOObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// OFF texts of small closed meshes: an octahedron (6 vertices, 8 triangles,
// z in [-1.5, 1.5]) and a cube (8 vertices, 12 triangles, z in [0, 2]).
std::string octahedronOff();
std::string cubeOff();

// Once per process: the GL context, the four programs (from shaders/ under
// the working directory) and a scene of the octahedron. True when ready.
bool ensureTestScene();

// Replaces the current model by the octahedron and sets the scene up anew
// (the programs then selected keep drawing). Console output dropped.
void reloadTestModel();

// restoreViewerDefaults, then the default camera framed again and the
// recorded program calls and pending GL errors cleared. Console output dropped.
void resetViewerSettings();

// True when the object's vertex array feeds each attribute location of
// program from the object's matching buffer and records its index buffer.
::testing::AssertionResult vertexArrayBuiltFor(const ShaderProgram* program, const VBOObject* object);

// glUseProgram calls made since the last clear (program names, in order).
const std::vector<GLuint>& useProgramCalls();
void clearUseProgramCalls();

#endif
