// Writes the octasphere of n (argument 2) as an OFF file (argument 1).
#include "tests/app/OctaSphere.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_octasphere FILE N" << std::endl;
    return 2;
  }
  return writeOctaSphere(argv[1], std::atoi(argv[2])) ? 0 : 1;
}
