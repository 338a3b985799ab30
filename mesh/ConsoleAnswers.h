#ifndef QUILLMARK_MESH_CONSOLEANSWERS_H
#define QUILLMARK_MESH_CONSOLEANSWERS_H

#include <istream>
#include <string>

// The next non-whitespace character of in; the preset when in has ended or
// failed. The rest of the typed word stays in the input.
char readAnswer(std::istream& in, char preset);
// True only for a lowercase 'y'.
bool isYes(char answer);
// The next whitespace-delimited word; empty when in has ended or failed.
std::string readWord(std::istream& in);

#endif
