#ifndef QUILLMARK_MESH_CONSOLELOG_H
#define QUILLMARK_MESH_CONSOLELOG_H

#include <ostream>

// A line of 55 dashes, the title and 55 dashes again, each with a line end.
void printBanner(std::ostream& out, const char* title);
// "\tdone..." and an empty line.
void printDone(std::ostream& out);

#endif
