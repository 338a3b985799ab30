#include "app/CameraSettings.h"

#include "app/CameraView.h"
#include "app/ViewerState.h"
#include "gpu/RenderTarget.h"
#include "mesh/ConsoleAnswers.h"
#include "mesh/ConsoleLog.h"
#include "mesh/RegularFile.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

// The tokens of a camera file that are used: image size, the two field of
// view values (p6, p9) and the 3 x 4 world-to-camera block, row by row.
struct CameraFile {
  int imageWidth;
  int imageHeight;
  float fovFactor;
  float fovDivisor;
  float block[12];
};

// What a camera file asks for, ready to be committed.
struct CameraSettings {
  int width;
  int height;
  float widthQuotient;
  float heightQuotient;
  float fovy;
  glm::mat4 pose;
};

// The next token read whole as a Number; false when it is missing, too long
// or not entirely that number.
template <typename Number>
static bool readNumber(std::istream& in, Number& value) {
  std::istringstream token(readWord(in));
  return (token >> value) && token.eof();
}

// Reads the 28 tokens; false when the file ends early or a token is not
// the number expected there.
static bool readCameraFile(std::istream& in, CameraFile& file) {
  float p[25];
  if (readWord(in).empty()) return false;
  if (!readNumber(in, file.imageWidth) || !readNumber(in, file.imageHeight)) return false;
  for (float& value : p)
    if (!readNumber(in, value)) return false;
  file.fovFactor = p[5];
  file.fovDivisor = p[8];
  for (int i = 0; i < 12; ++i) file.block[i] = p[13 + i];
  return true;
}

// Vertical field of view in degrees: 2 atan(H p6 / (2 p9)) at window scale,
// in single precision.
static float fieldOfView(const CameraFile& file) {
  const double heightQuotient = file.imageHeight / 5.5;
  const float scaledDivisor = static_cast<float>(file.fovDivisor / 5.5);
  const float x = static_cast<float>(heightQuotient * file.fovFactor * 0.5 / scaledDivisor);
  const float angle = static_cast<float>(std::atan(x));
  const float pi = 3.1415927f;
  return 2.0f * angle * 180.0f / pi;
}

// Inverse of the block completed by the row (0, 0, 0, 1).
static glm::mat4 poseFromBlock(const float block[12]) {
  glm::mat4 worldToCamera(1.0f);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) worldToCamera[column][row] = block[row * 4 + column];
  return glm::inverse(worldToCamera);
}

// Derives the settings; false when the window would have no pixels or more
// than the render target limits, the pose is not finite or gives no usable
// view, or the field of view gives no usable projection at the file's aspect.
static bool settingsFromFile(const CameraFile& file, CameraSettings& settings) {
  const double widthQuotient = file.imageWidth / 5.5;
  const double heightQuotient = file.imageHeight / 5.5;
  settings.width = static_cast<int>(widthQuotient);
  settings.height = static_cast<int>(heightQuotient);
  settings.widthQuotient = static_cast<float>(widthQuotient);
  settings.heightQuotient = static_cast<float>(heightQuotient);
  settings.fovy = fieldOfView(file);
  settings.pose = poseFromBlock(file.block);
  if (settings.width <= 0 || settings.height <= 0) return false;
  if (settings.width > maxTargetWidth || settings.height > maxTargetHeight) return false;
  const float aspect = static_cast<float>(settings.width) / static_cast<float>(settings.height);
  if (!usableFieldOfView(settings.fovy, aspect)) return false;
  return usablePose(settings.pose);
}

static void applySettings(const CameraSettings& settings) {
  windowWidth = settings.width;
  windowHeight = settings.height;
  std::cout << "width: " << settings.widthQuotient << "height: " << settings.heightQuotient << std::endl;
  fovy = settings.fovy;
  cameraPose = settings.pose;
  cameraFileLoaded = true;
}

static void loadCameraFile(const std::string& path) {
  const std::unique_ptr<std::istream> in = openRegularFile(path);
  CameraFile file;
  CameraSettings settings;
  if (!in || !readCameraFile(*in, file) || !settingsFromFile(file, settings)) {
    std::cout << ">> Error : during file reading !" << std::endl;
    return;
  }
  applySettings(settings);
}

void loadCameraSettings() {
  printBanner(std::cout, "--- Load camera infos (external file)");
  cameraFileLoaded = false;
  std::cout << ">> Use camera settings file ? (y/n)" << std::endl;
  if (isYes(readAnswer(std::cin, 'n'))) {
    std::cout << ">> Path of the file ?" << std::endl;
    loadCameraFile(readWord(std::cin));
  }
  printDone(std::cout);
}
