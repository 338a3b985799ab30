/*
 * Reads one-character answers and length-capped whitespace-delimited words from a stream, falling
 * back to a preset or an empty word.
 */
#include "mesh/ConsoleAnswers.h"

#include <climits>
#include <locale>

// PATH_MAX counts the terminating null character.
const std::size_t maxWordLength = PATH_MAX - 1;

char readAnswer(std::istream& in, char preset) {
  char answer = preset;
  if (in >> answer) return answer;
  return preset;
}

bool isYes(char answer) { return answer == 'y'; }

std::string readWord(std::istream& in) {
  std::string word;
  in >> std::ws;
  for (int next = in.peek(); next != std::istream::traits_type::eof(); next = in.peek()) {
    const char c = std::istream::traits_type::to_char_type(next);
    // Peeking before get leaves the delimiting whitespace unread in the stream.
    if (std::isspace(c, in.getloc())) break;
    // Tested before appending, so a word of exactly maxWordLength characters is returned whole;
    // one more character empties the result.
    if (word.size() == maxWordLength) return std::string();
    word += c;
    in.get();
  }
  return word;
}
