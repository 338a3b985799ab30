// Writes a test shape as an OFF file, for the end-to-end scripts:
//   make_test_shape FILE sphere LEVELS
//   make_test_shape FILE torus R r NU NV DEGREES   (turned about x)
//   make_test_shape FILE box HALF                  (centred cube)
#include "tests/support/TestShapes.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  const std::string shape = argc > 2 ? argv[2] : "";
  TriangleMesh mesh;
  if (shape == "sphere" && argc == 4) {
    mesh = icosphere(1.0, std::atoi(argv[3]));
  } else if (shape == "torus" && argc == 8) {
    mesh = turnedAboutX(torusGrid(std::atof(argv[3]), std::atof(argv[4]), std::atoi(argv[5]),
                                  std::atoi(argv[6])),
                        std::atof(argv[7]));
  } else if (shape == "box" && argc == 4) {
    const double half = std::atof(argv[3]);
    mesh = box(Point_3(-half, -half, -half), Point_3(half, half, half));
  } else {
    std::cerr << "usage: make_test_shape FILE sphere LEVELS | FILE torus R r NU NV DEGREES | FILE box HALF"
              << std::endl;
    return 2;
  }
  std::ofstream file(argv[1]);
  file << offText(mesh);
  return file ? 0 : 1;
}
