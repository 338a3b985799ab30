#ifndef QUILLMARK_TESTS_GPU_TESTMESH_H
#define QUILLMARK_TESTS_GPU_TESTMESH_H

#include "mesh/Model.h"

#include <string>

// Replaces currentModel by a new Model read from offText, with normals and
// indices computed (their console lines swallowed) and fileName set.
// False when CGAL cannot read the text.
bool makeCurrentModel(const std::string& offText, const std::string& fileName);

#endif
