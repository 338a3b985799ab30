#ifndef QUILLMARK_MESH_CONSOLEANSWERS_H
#define QUILLMARK_MESH_CONSOLEANSWERS_H

#include <cstddef>
#include <istream>
#include <string>

// In mesh/, the library app/ builds on: the loader's questions and the
// camera dialogue read their answers the same way.

// The longest word readWord gives: the longest path the platform accepts.
extern const std::size_t maxWordLength;

// The next non-whitespace character of in; the preset when in has ended or
// failed. The rest of the typed word stays in the input.
char readAnswer(std::istream& in, char preset);
// True only for a lowercase 'y'.
bool isYes(char answer);
// The next whitespace-delimited word; empty when in has ended or failed, and
// when the word is longer than maxWordLength, which is found after reading
// maxWordLength of its characters (the rest stays in the input).
std::string readWord(std::istream& in);

#endif
