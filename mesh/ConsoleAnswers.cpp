#include "mesh/ConsoleAnswers.h"

char readAnswer(std::istream& in, char preset) {
  char answer = preset;
  if (in >> answer) return answer;
  return preset;
}

bool isYes(char answer) { return answer == 'y'; }

std::string readWord(std::istream& in) {
  std::string word;
  if (!(in >> word)) word.clear();
  return word;
}
