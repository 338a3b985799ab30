/*
 * Drives the interactive loadCameraSettings dialogue with scripted standard input and camera files
 * in a temporary folder. Each test compares the exact prompts printed and the globals the dialogue
 * sets: windowWidth, windowHeight, fovy, cameraPose and cameraFileLoaded. cameraFile writes a file
 * in the layout the reader expects. PreviousSettings installs known values first, so a refused
 * file can be seen to leave them untouched. runDialogue runs one dialogue and returns its output.
 * The cases cover the size and field-of-view formula, the pose built from the 3 × 4 block, each
 * kind of refused answer or file, and input that never ends.
 */
#include "app/CameraSettings.h"
#include "app/ViewerState.h"
#include "gpu/RenderTarget.h"
#include "mesh/ConsoleAnswers.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TargetLimits.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <streambuf>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string dashes = "-------------------------------------------------------\n";
// Every run starts with the banner and the yes/no question. The path question follows only a y,
// the read error only a refused file, and done closes every run.
const std::string banner = dashes + "--- Load camera infos (external file)\n" + dashes;
const std::string useQuestion = ">> Use camera settings file ? (y/n)\n";
const std::string pathQuestion = ">> Path of the file ?\n";
const std::string readError = ">> Error : during file reading !\n";
const std::string done = "\tdone...\n\n";

// Rows of the identity 3 x 4 block.
const float identityBlock[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// A camera file: header, W, H, p1..p25 with p6, p9 and the block p14..p25
// as given; the unused reals get values that would show if misread.
std::string cameraFile(int width, int height, float p6, float p9, const float block[12],
                       const std::string& header = "CANON") {
  std::ostringstream text;
  text << header << "\n" << width << " " << height << "\n";
  const float unused[] = {11.5f, -12.5f, 13.5f, 14.5f, 15.5f};
  for (float value : unused) text << value << " ";
  // Lays out p1..p25 as five unused reals, p6, 17.5, 18.5, p9 and four more reals, then the twelve
  // block values row by row: 5 + 1 + 2 + 1 + 4 + 12 = 25.
  text << p6 << "\n17.5 18.5 " << p9 << "\n19.5 20.5 21.5 22.5\n";
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) text << block[row * 4 + column] << "\t";
    text << "\n";
  }
  return text.str();
}

// At 5616 × 3744 the tests expect 1021.09 × 680.727 printed and 1021 × 680 stored, which is the
// image size divided by 5.5 and then truncated. p9 = 1872, half of 3744, gives 90 degrees.
std::string exampleFile() { return cameraFile(5616, 3744, 1.0f, 1872.0f, identityBlock); }

// A recognisable previous state, as if an earlier file had been read.
struct PreviousSettings {
  int width = 640;
  int height = 480;
  float fieldOfView = 33.0f;
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), glm::vec3(4, 5, 6));

  // install sets cameraFileLoaded, and expectKept requires it false afterwards. A declined or
  // refused dialogue therefore has to clear the flag while keeping the other four values.
  void install() const {
    windowWidth = width;
    windowHeight = height;
    fovy = fieldOfView;
    cameraPose = pose;
    cameraFileLoaded = true;
  }
  void expectKept() const {
    EXPECT_EQ(windowWidth, width);
    EXPECT_EQ(windowHeight, height);
    EXPECT_EQ(fovy, fieldOfView);
    EXPECT_EQ(cameraPose, pose);
    EXPECT_FALSE(cameraFileLoaded);
  }
};

// ConsoleCapture feeds input as standard input; no dialogue may write to standard error.
std::string runDialogue(const std::string& input) {
  ConsoleCapture console(input);
  loadCameraSettings();
  EXPECT_EQ(console.errors(), "");
  return console.output();
}

TEST(CameraSettings, ExampleImageSizeAndFieldOfView) {
  TempDir dir;
  const std::string path = dir.write("camera.txt", exampleFile());
  PreviousSettings().install();
  EXPECT_EQ(runDialogue("y " + path), banner + useQuestion + pathQuestion +
                                          "width: 1021.09height: 680.727\n" + done);
  EXPECT_EQ(windowWidth, 1021);
  EXPECT_EQ(windowHeight, 680);
  EXPECT_NEAR(fovy, 90.0f, 1e-4f);
  EXPECT_EQ(cameraPose, glm::mat4(1.0f));
  EXPECT_TRUE(cameraFileLoaded);
}

TEST(CameraSettings, FieldOfViewFollowsP6AndP9) {
  struct Case {
    int height;
    float p6, p9, degrees;
  };
  // The cases fit fovy = 2 atan(p6 · H / (2 · p9)) in degrees. For the last one, 3 · 2000 / (2 ·
  // 1000) = 3, and 2 atan(3) = 143.13.
  const Case cases[] = {
      {3744, 1.0f, 1872.0f, 90.0f},
      {1000, 2.0f, 1000.0f, 90.0f},
      {3744, 1.0f, 3744.0f, 53.130102f},  // 2 atan(1/2)
      {2000, 3.0f, 1000.0f, 143.130102f},  // 2 atan(3)
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const std::string path = dir.write("camera.txt", cameraFile(3000, c.height, c.p6, c.p9, identityBlock));
    runDialogue("y " + path);
    ASSERT_TRUE(cameraFileLoaded);
    EXPECT_NEAR(fovy, c.degrees, 2e-4f);
  }
}

TEST(CameraSettings, RigidBlockGivesTransposedPose) {
  const glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, -2, 0.5f)));
  const glm::vec3 t(1.5f, -2.0f, 3.25f);
  float block[12];
  for (int row = 0; row < 3; ++row) {
    // glm indexes matrices column first, so rotation[column][row] writes R into the block row by
    // row, with t as the fourth column.
    for (int column = 0; column < 3; ++column) block[row * 4 + column] = rotation[column][row];
    block[row * 4 + 3] = t[row];
  }
  TempDir dir;
  const std::string path = dir.write("rigid.txt", cameraFile(5616, 3744, 1.0f, 1872.0f, block));
  runDialogue("y " + path);
  ASSERT_TRUE(cameraFileLoaded);
  // The expected pose inverts the rigid [R | t]: its rotation is Rᵀ, its camera centre is -Rᵀ t,
  // and its bottom row is 0 0 0 1.
  const glm::mat3 transposed = glm::transpose(glm::mat3(rotation));
  const glm::vec3 centre = -(transposed * t);
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(cameraPose[column][row], transposed[column][row], 1e-6f);
  for (int row = 0; row < 3; ++row) EXPECT_NEAR(cameraPose[3][row], centre[row], 1e-5f);
  EXPECT_EQ(glm::vec4(cameraPose[0][3], cameraPose[1][3], cameraPose[2][3], cameraPose[3][3]),
            glm::vec4(0, 0, 0, 1));
}

TEST(CameraSettings, NumericHeaderAndExtraTokensAreIgnored) {
  TempDir dir;
  // A numeric header is still taken as the header word, and tokens after p25 are never read.
  const std::string text = cameraFile(5616, 3744, 1.0f, 1872.0f, identityBlock, "12345") + "999 junk 1e9\n";
  const std::string path = dir.write("extra.txt", text);
  EXPECT_EQ(runDialogue("y " + path), banner + useQuestion + pathQuestion +
                                          "width: 1021.09height: 680.727\n" + done);
  EXPECT_EQ(cameraPose, glm::mat4(1.0f));
  EXPECT_EQ(windowWidth, 1021);
}

TEST(CameraSettings, YesWordGivesItsRestAsPath) {
  TempDir dir;
  // The answer yes is read as y followed by the path es, so the file named es in the working
  // directory is loaded.
  dir.write("es", exampleFile());
  WorkingDir inside(dir.path());
  PreviousSettings().install();
  EXPECT_EQ(runDialogue("yes\n"), banner + useQuestion + pathQuestion +
                                      "width: 1021.09height: 680.727\n" + done);
  EXPECT_TRUE(cameraFileLoaded);
}

TEST(CameraSettings, AnswerAndRelativePathOnSeparateLines) {
  TempDir dir;
  dir.write("cams/c1.txt", exampleFile());
  WorkingDir inside(dir.path());
  // Blank lines and leading spaces or tabs around the answer and the path are skipped.
  runDialogue("  \n y\n\tcams/c1.txt\n");
  EXPECT_TRUE(cameraFileLoaded);
  EXPECT_EQ(windowHeight, 680);
}

TEST(CameraSettings, AnythingButLowercaseYDeclines) {
  const char* const inputs[] = {"Y", "n", "", "   \n", "x y"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    const PreviousSettings previous;
    previous.install();
    EXPECT_EQ(runDialogue(input), banner + useQuestion + done);
    previous.expectKept();
  }
}

TEST(CameraSettings, UnusableFilesKeepEverySetting) {
  const float singularBlock[12] = {1, 2, 3, 0, 2, 4, 6, 1, 0, 0, 1, 0};
  const float zeroBlock[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The pose's view direction or up too short to normalise in single precision.
  const float deepZ20[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e20f, 0};
  const float deepZ30[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e30f, 0};
  const float deepY30[12] = {1, 0, 0, 0, 0, 1e30f, 0, 0, 0, 0, 1, 0};
  const std::string full = exampleFile();
  struct Case {
    const char* name;
    std::string text;
  };
  // Every case has to end in the read error with the previous settings kept. The non-numeric block
  // case replaces the last 0 of the block with x; its position is taken from full, which has the
  // same text. The width-under-one-pixel case gives 5 / 5.5 < 1.
  const Case cases[] = {
      {"empty", ""},
      {"header only", "CANON\n"},
      {"ends inside the block", full.substr(0, full.rfind("1\t"))},
      {"non-numeric width", "CANON abc 3744 " + full.substr(full.find("11.5"))},
      {"non-numeric block value", cameraFile(5616, 3744, 1.0f, 1872.0f, identityBlock).replace(
                                      full.rfind("0\t"), 1, "x")},
      {"real where an integer is expected", "CANON 5616.5 3744 " + full.substr(full.find("11.5"))},
      {"width overflows an int", "CANON 99999999999 3744 " + full.substr(full.find("11.5"))},
      {"singular block", cameraFile(5616, 3744, 1.0f, 1872.0f, singularBlock)},
      {"zero block", cameraFile(5616, 3744, 1.0f, 1872.0f, zeroBlock)},
      {"view direction of 1e-20", cameraFile(5616, 3745, 1.0f, 3745.0f, deepZ20, "cam")},
      {"view direction of 1e-30", cameraFile(5616, 3745, 1.0f, 3745.0f, deepZ30, "cam")},
      {"up of 1e-30", cameraFile(5616, 3745, 1.0f, 3745.0f, deepY30, "cam")},
      {"width under one pixel", cameraFile(5, 3744, 1.0f, 1872.0f, identityBlock)},
      {"zero height", cameraFile(5616, 0, 1.0f, 1872.0f, identityBlock)},
      {"negative height", cameraFile(5616, -3744, 1.0f, 1872.0f, identityBlock)},
      {"zero field of view", cameraFile(5616, 3744, 0.0f, 1872.0f, identityBlock)},
      {"negative field of view", cameraFile(5616, 3744, -1.0f, 1872.0f, identityBlock)},
      {"zero divisor", cameraFile(5616, 3744, 1.0f, 0.0f, identityBlock)},
      {"zero over zero", cameraFile(5616, 3744, 0.0f, 0.0f, identityBlock)},
      // Fields of view whose projection overflows single precision.
      {"tiny field-of-view factor", cameraFile(5616, 3744, 1e-39f, 1872.0f, identityBlock)},
      {"huge field-of-view divisor", cameraFile(5616, 3744, 1e-4f, 3e38f, identityBlock)},
      {"tiny factor over a huge divisor", cameraFile(5616, 3744, 1e-21f, 1e21f, identityBlock)},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("bad.txt", c.text);
    const PreviousSettings previous;
    previous.install();
    EXPECT_EQ(runDialogue("y " + path), banner + useQuestion + pathQuestion + readError + done);
    previous.expectKept();
  }
}

TEST(CameraSettings, MissingFileOrPathIsReported) {
  TempDir dir;
  // A missing file, a y with nothing after it, and a directory all give the read error.
  const std::string inputs[] = {"y " + dir.path() + "/absent.txt", "y", "y " + dir.path()};
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    const PreviousSettings previous;
    previous.install();
    EXPECT_EQ(runDialogue(input), banner + useQuestion + pathQuestion + readError + done);
    previous.expectKept();
  }
}

TEST(CameraSettings, WindowSizeAboveTheTargetLimitsIsRefused) {
  // 11000 / 5.5 = 2000 and 8250 / 5.5 = 1500 fit exactly. 11006 / 5.5 ≈ 2001.09 and 8256 / 5.5 ≈
  // 1501.09 are one pixel over after truncation.
  const TargetLimits limits(2000, 1500);
  struct Case {
    int imageWidth, imageHeight;
    bool accepted;
  };
  const Case cases[] = {
      {11000, 8250, true},    // 2000 x 1500, the limits themselves
      {11006, 8250, false},   // 2001 pixels wide
      {11000, 8256, false},   // 1501 pixels high
      {200000, 200000, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imageWidth);
    const std::string path =
        dir.write("camera.txt", cameraFile(c.imageWidth, c.imageHeight, 1.0f, 1872.0f, identityBlock));
    const PreviousSettings previous;
    previous.install();
    const std::string output = runDialogue("y " + path);
    if (c.accepted) {
      EXPECT_EQ(output, banner + useQuestion + pathQuestion + "width: 2000height: 1500\n" + done);
      EXPECT_EQ(windowWidth, 2000);
      EXPECT_EQ(windowHeight, 1500);
      EXPECT_TRUE(cameraFileLoaded);
    } else {
      EXPECT_EQ(output, banner + useQuestion + pathQuestion + readError + done);
      previous.expectKept();
    }
  }
}

// Only regular files are read: a FIFO (whose open would wait for a writer),
// a device and a directory are refused at once, also behind a symbolic link.
TEST(CameraSettings, SpecialFilesAreRefusedWithoutBlocking) {
  TempDir dir;
  const std::string fifo = dir.path() + "/camera.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string linkToFifo = dir.path() + "/fifo-link";
  ASSERT_EQ(symlink(fifo.c_str(), linkToFifo.c_str()), 0);
  const std::string paths[] = {fifo, linkToFifo, "/dev/zero", dir.path()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const PreviousSettings previous;
    previous.install();
    const HangGuard guard;
    EXPECT_EQ(runDialogue("y " + path), banner + useQuestion + pathQuestion + readError + done);
    previous.expectKept();
  }
}

TEST(CameraSettings, SymbolicLinkToACameraFileIsRead) {
  TempDir dir;
  const std::string target = dir.write("camera.txt", exampleFile());
  const std::string link = dir.path() + "/camera-link";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  PreviousSettings().install();
  EXPECT_EQ(runDialogue("y " + link), banner + useQuestion + pathQuestion +
                                          "width: 1021.09height: 680.727\n" + done);
  EXPECT_TRUE(cameraFileLoaded);
}

// A header word or a number token may be as long as the longest path, and no
// longer: leading zeros keep the width at 5616.
TEST(CameraSettings, TokensLongerThanThePathLimitAreReadErrors) {
  const std::string full = exampleFile();
  const std::string afterHeader = full.substr(full.find('\n'));
  const std::string afterWidth = full.substr(full.find(" 3744"));
  // paddedWidth(n) is n characters, zeros followed by 5616, so the value stays 5616 whatever the
  // length; afterWidth keeps the file from the height onwards.
  auto paddedWidth = [](std::size_t length) { return std::string(length - 4, '0') + "5616"; };
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"header at the limit", std::string(maxWordLength, 'H') + afterHeader, true},
      {"header above the limit", std::string(maxWordLength + 1, 'H') + afterHeader, false},
      {"width at the limit", "CANON\n" + paddedWidth(maxWordLength) + afterWidth, true},
      {"width above the limit", "CANON\n" + paddedWidth(maxWordLength + 1) + afterWidth, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("long.txt", c.text);
    const PreviousSettings previous;
    previous.install();
    const std::string output = runDialogue("y " + path);
    if (c.accepted) {
      EXPECT_EQ(output, banner + useQuestion + pathQuestion + "width: 1021.09height: 680.727\n" + done);
      EXPECT_EQ(windowWidth, 1021);
    } else {
      EXPECT_EQ(output, banner + useQuestion + pathQuestion + readError + done);
      previous.expectKept();
    }
  }
}

// Standard input that does not end for the reader: the prefix, then fill
// bytes up to a cap far beyond any path; counts the bytes taken from it.
class EndlessInput : public std::streambuf {
 public:
  EndlessInput(const std::string& prefix, char fill) : buffer(prefix), fill(fill) { handOut(); }
  // Bytes handed out minus those still unread in the get area.
  std::size_t bytesTaken() const { return handedOut - (egptr() - gptr()); }

 protected:
  int_type underflow() override {
    // Past 64 MiB it reports end of input, so a reader that never stops still returns.
    if (handedOut >= cap) return traits_type::eof();
    // Each refill hands out 4096 fill bytes in the reused buffer, whose earlier bytes were all
    // consumed.
    buffer.assign(4096, fill);
    handOut();
    return traits_type::to_int_type(*gptr());
  }

 private:
  void handOut() {
    setg(&buffer[0], &buffer[0], &buffer[0] + buffer.size());
    handedOut += buffer.size();
  }
  static const std::size_t cap = 64 << 20;
  std::string buffer;
  char fill;
  std::size_t handedOut = 0;
};

// An endless word at the path prompt (typed, or standard input from
// /dev/zero) is a read error after at most the path limit's bytes.
TEST(CameraSettings, EndlessPathIsReadUpToThePathLimitOnly) {
  for (const char fill : {'x', '\0'}) {
    SCOPED_TRACE(int(fill));
    EndlessInput endless("y ", fill);
    const PreviousSettings previous;
    previous.install();
    std::string output;
    {
      ConsoleCapture console;
      // Set inside the capture, so the endless stream is what loadCameraSettings reads.
      std::cin.rdbuf(&endless);
      loadCameraSettings();
      output = console.output();
    }
    EXPECT_EQ(output, banner + useQuestion + pathQuestion + readError + done);
    // Allows the two bytes of y and space, the longest word, and one byte more to find that the
    // word is too long.
    EXPECT_LE(endless.bytesTaken(), 2 + maxWordLength + 1);
    previous.expectKept();
  }
}

TEST(CameraSettings, AnswersAfterThePathStayInTheInput) {
  TempDir dir;
  const std::string path = dir.write("camera.txt", exampleFile());
  ConsoleCapture console("y " + path + " n rest");
  loadCameraSettings();
  std::string next;
  // The reader takes only the path word, so the answer n is still there for later reads.
  std::cin >> next;
  EXPECT_EQ(next, "n");
}

}  // namespace
