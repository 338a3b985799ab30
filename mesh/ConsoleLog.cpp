/*
 * Prints the shared banner and done lines, flushing the stream after each.
 */
#include "mesh/ConsoleLog.h"

static const char* const dashLine = "-------------------------------------------------------";

void printBanner(std::ostream& out, const char* title) {
  out << dashLine << '\n' << title << '\n' << dashLine << std::endl;
}

void printDone(std::ostream& out) {
  out << "\tdone...\n" << std::endl;
}
