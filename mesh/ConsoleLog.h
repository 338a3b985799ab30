#ifndef QUILLMARK_MESH_CONSOLELOG_H
#define QUILLMARK_MESH_CONSOLELOG_H

#include <ostream>

// In mesh/, the library gpu/ and app/ build on, so that every step of the
// viewer prints the same banner and done line.

// A line of 55 dashes, the title and 55 dashes again, each with a line end.
void printBanner(std::ostream& out, const char* title);
// "\tdone..." and an empty line.
void printDone(std::ostream& out);

#endif
