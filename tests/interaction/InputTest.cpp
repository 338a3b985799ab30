/*
 * Drives the viewer's GLUT callbacks directly and checks the global state they change: the camera
 * and model matrices, the drag state, display flags, vertex arrays and the redisplay counter. The
 * fixture builds the shared test scene once, then resets settings and the counter before each
 * test, so every count of redraws starts at zero. Wheel steps, key moves and resets act on the
 * camera matrix; left-button drags rotate the model matrix. Program keys rebuild one object's
 * vertex array. Every other key only asks for a redraw.
 */
#include "app/Input.h"
#include "app/ViewerState.h"
#include "gpu/VBOObject.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/interaction/RedisplayCounter.h"
#include "tests/interaction/TestScene.h"

#include <GL/freeglut.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Rotations built from degrees carry float rounding, so matrices after a drag are compared within
// this bound rather than exactly.
const float matrixTolerance = 1e-6f;

::testing::AssertionResult nearlyEqual(const glm::mat4& actual, const glm::mat4& expected, float tolerance) {
  // glm stores matrices by column, so actual[column][row] is read; the failure names the first
  // entry found outside the tolerance as (row, column).
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      if (std::fabs(actual[column][row] - expected[column][row]) > tolerance)
        return ::testing::AssertionFailure() << "entry (" << row << ", " << column << "): " << actual[column][row]
                                             << " instead of " << expected[column][row];
  return ::testing::AssertionSuccess();
}

// glm::rotate takes radians, so the helper converts; the tests state their expected angles in
// degrees.
glm::mat4 rotationDegrees(float angle, const glm::vec3& axis) {
  return glm::rotate(glm::mat4(1.0f), glm::radians(angle), axis);
}

class InputTest : public ::testing::Test {
 protected:
  // ensureTestScene must succeed first because every callback reaches into modelVBO, screenQuad
  // and the shader programs; a failing ASSERT here stops the test body from running.
  void SetUp() override {
    ASSERT_TRUE(ensureTestScene());
    resetViewerSettings();
    redisplayRequests = 0;
  }
};

TEST_F(InputTest, WheelStepsAlongZ) {
  struct Case {
    int direction;
    float step;
  };
  // Any positive direction, 1 or 3, steps +0.2; zero and negative directions step -0.2, so zero
  // counts as a backward step. The pointer position passed below plays no part in the result.
  const Case cases[] = {{1, 0.2f}, {3, 0.2f}, {0, -0.2f}, {-1, -0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    cameraMatrix = glm::mat4(1.0f);
    const int before = redisplayRequests;
    mouseWheel(0, c.direction, 17, 23);
    glm::mat4 expected(1.0f);
    // Column 3 holds the translation, so [3][2] is its z; from the identity a step leaves
    // everything else untouched.
    expected[3][2] = c.step;
    EXPECT_EQ(cameraMatrix, expected);
    EXPECT_EQ(redisplayRequests, before + 1);
  }
}

TEST_F(InputTest, WheelTranslatesOnTheRightOfTheCamera) {
  cameraMatrix = rotationDegrees(90.0f, glm::vec3(0, 1, 0));
  mouseWheel(0, 1, 0, 0);
  // The camera's rotation carries the step (0, 0, 0.2) to (0.2, 0, 0).
  EXPECT_NEAR(cameraMatrix[3][0], 0.2f, 1e-6f);
  EXPECT_NEAR(cameraMatrix[3][1], 0.0f, 1e-6f);
  EXPECT_NEAR(cameraMatrix[3][2], 0.0f, 1e-6f);
}

// Five pixels give one degree, that is 0.2 degree per pixel. Pressing the button alone requests no
// redraw; the motion records the new pointer position and requests one.
TEST_F(InputTest, FivePixelDragRightTurnsOneDegreeAboutY) {
  modelVBO->modelMatrix = glm::mat4(1.0f);
  mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 200);
  EXPECT_EQ(redisplayRequests, 0);
  EXPECT_EQ(leftButtonDown, 1);
  motion(105, 200);
  EXPECT_TRUE(nearlyEqual(modelVBO->modelMatrix, rotationDegrees(1.0f, glm::vec3(0, 1, 0)), matrixTolerance));
  EXPECT_EQ(lastMouseX, 105);
  EXPECT_EQ(lastMouseY, 200);
  EXPECT_EQ(redisplayRequests, 1);
}

// From (50, 50) to (40, 60): dx = -10 gives 2 degrees about -y and dy = +10 gives -2 degrees about
// -x. Both rotations multiply on the left of the start matrix, so its translation and scale are
// rotated too.
TEST_F(InputTest, DragAppliesVerticalTimesHorizontalOnTheLeft) {
  const glm::mat4 start = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, -0.25f, 2.0f)) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(1.25f));
  modelVBO->modelMatrix = start;
  mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 50, 50);
  motion(40, 60);
  const glm::mat4 horizontal = rotationDegrees(2.0f, glm::vec3(0, -1, 0));
  const glm::mat4 vertical = rotationDegrees(-2.0f, glm::vec3(-1, 0, 0));
  EXPECT_TRUE(nearlyEqual(modelVBO->modelMatrix, vertical * horizontal * start, matrixTolerance));
  // The two rotations do not commute, so the opposite order lands more than 1e-4 away; this pins
  // the order down.
  EXPECT_FALSE(nearlyEqual(modelVBO->modelMatrix, horizontal * vertical * start, 1e-4f));
}

// Releasing the left button keeps leftButtonDown at 1 and stores the release position, so the next
// motion measures from x = 10: 15 - 10 = 5 pixels, one degree.
TEST_F(InputTest, LeftButtonReleaseKeepsDragging) {
  modelVBO->modelMatrix = glm::mat4(1.0f);
  mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
  mouse(GLUT_LEFT_BUTTON, GLUT_UP, 10, 0);
  EXPECT_EQ(leftButtonDown, 1);
  motion(15, 0);
  EXPECT_TRUE(nearlyEqual(modelVBO->modelMatrix, rotationDegrees(1.0f, glm::vec3(0, 1, 0)), matrixTolerance));
  EXPECT_EQ(redisplayRequests, 1);
}

// Pressing any other button, middle, right or 3, clears leftButtonDown and records its position.
// The next motion then leaves the model and the stored position (10, 20) alone, yet still requests
// one redraw.
TEST_F(InputTest, MotionAfterAnotherButtonOnlyRedraws) {
  const int buttons[] = {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3};
  for (int button : buttons) {
    SCOPED_TRACE(button);
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 1);
    const glm::mat4 before = modelVBO->modelMatrix;
    mouse(button, GLUT_DOWN, 10, 20);
    EXPECT_EQ(leftButtonDown, 0);
    const int requests = redisplayRequests;
    motion(60, 90);
    EXPECT_EQ(modelVBO->modelMatrix, before);
    EXPECT_EQ(lastMouseX, 10);
    EXPECT_EQ(lastMouseY, 20);
    EXPECT_EQ(redisplayRequests, requests + 1);
  }
}

// Button events update the stored position, here to that of the last event, and never request a
// redraw.
TEST_F(InputTest, ButtonEventsNeverRedraw) {
  mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 3, 4);
  mouse(GLUT_LEFT_BUTTON, GLUT_UP, 5, 6);
  mouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 7, 8);
  EXPECT_EQ(redisplayRequests, 0);
  EXPECT_EQ(lastMouseX, 7);
  EXPECT_EQ(lastMouseY, 8);
}

TEST_F(InputTest, MoveKeysTranslateTheCamera) {
  struct Case {
    unsigned char key;
    glm::vec3 move;
  };
  // d and q move by one unit along +x and -x, s and z along +y and -y.
  const Case cases[] = {{'d', {1, 0, 0}}, {'q', {-1, 0, 0}}, {'s', {0, 1, 0}}, {'z', {0, -1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    cameraMatrix = glm::mat4(1.0f);
    const int before = redisplayRequests;
    keyboard(c.key, 0, 0);
    // Only the translation column changes; the mat3 check proves the rotation part stays the
    // identity.
    EXPECT_EQ(cameraMatrix[3], glm::vec4(c.move, 1.0f));
    EXPECT_EQ(glm::mat3(cameraMatrix), glm::mat3(1.0f));
    EXPECT_EQ(redisplayRequests, before + 1);
  }
}

// A rotated start camera, about an axis glm normalises, shows that ten d presses move some entry
// by more than 1.0, and that ten q presses undo them to within 1e-5. Each of the twenty presses
// asks for one redraw.
TEST_F(InputTest, TenRightThenTenLeftRestoreTheCamera) {
  cameraMatrix = savedCameraMatrix * rotationDegrees(30.0f, glm::vec3(1, 2, 3));
  const glm::mat4 start = cameraMatrix;
  for (int i = 0; i < 10; ++i) keyboard('d', 0, 0);
  EXPECT_FALSE(nearlyEqual(cameraMatrix, start, 1.0f));
  for (int i = 0; i < 10; ++i) keyboard('q', 0, 0);
  EXPECT_TRUE(nearlyEqual(cameraMatrix, start, 1e-5f));
  EXPECT_EQ(redisplayRequests, 20);
}

// The first reset runs from the fixture's state. The drag, wheel step and two moves then change
// both matrices; the second reset restores the saved matrices exactly, leaves the saved camera
// itself unchanged and touches neither fovy nor the projection.
TEST_F(InputTest, ResetRestoresSavedMatricesExactly) {
  const glm::mat4 savedCamera = savedCameraMatrix;
  const glm::mat4 savedModel = modelVBO->savedModelMatrix;
  keyboard('r', 0, 0);
  EXPECT_EQ(cameraMatrix, savedCamera);
  EXPECT_EQ(modelVBO->modelMatrix, savedModel);

  mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
  motion(37, -11);
  mouseWheel(0, 1, 0, 0);
  keyboard('d', 0, 0);
  keyboard('s', 0, 0);
  ASSERT_NE(cameraMatrix, savedCamera);
  ASSERT_NE(modelVBO->modelMatrix, savedModel);
  const float fovyBefore = fovy;
  const glm::mat4 projectionBefore = projection;
  keyboard('r', 0, 0);
  EXPECT_EQ(cameraMatrix, savedCamera);
  EXPECT_EQ(modelVBO->modelMatrix, savedModel);
  EXPECT_EQ(savedCameraMatrix, savedCamera);
  EXPECT_EQ(fovy, fovyBefore);
  EXPECT_EQ(projection, projectionBefore);
}

// The fixture leaves showLines false, so the first press turns it on and the second off, each with
// one redraw.
TEST_F(InputTest, LinesKeyTogglesWireframe) {
  keyboard('l', 0, 0);
  EXPECT_TRUE(showLines);
  keyboard('l', 0, 0);
  EXPECT_FALSE(showLines);
  EXPECT_EQ(redisplayRequests, 2);
}

// A program key's table row: the flag it toggles, the programs chosen while the flag is false
// (first) and true (second), the object whose vertex array is rebuilt and the one that must keep
// its array. Pointers to the globals let the loop read their current values after each press.
struct SwitchCase {
  unsigned char key;
  bool* flag;
  ShaderProgram** first;
  ShaderProgram** second;
  VBOObject** switched;
  VBOObject** untouched;
};

TEST_F(InputTest, ProgramKeysGiveNewVertexArraysForTheSelectedProgram) {
  const SwitchCase cases[] = {
      {'a', &showQuillmark, &phongProgram, &quillmarkProgram, &modelVBO, &screenQuad},
      {'c', &detectContours, &stdTextureProgram, &quillmarkTextureProgram, &screenQuad, &modelVBO},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.key);
    // The first press turns the flag on and so selects the second program; the second press turns
    // it off again. This relies on the fixture leaving both flags false.
    ShaderProgram* const expected[] = {*c.second, *c.first};
    for (int press = 0; press < 2; ++press) {
      SCOPED_TRACE(press);
      VBOObject* object = *c.switched;
      const GLuint oldArray = object->vao;
      const GLuint otherArray = (*c.untouched)->vao;
      clearUseProgramCalls();
      const int before = redisplayRequests;
      keyboard(c.key, 0, 0);
      EXPECT_EQ(*c.flag, press == 0);
      EXPECT_NE(object->vao, oldArray);
      EXPECT_EQ((*c.untouched)->vao, otherArray);
      // The switch binds the new program and then unbinds with 0: exactly two glUseProgram calls.
      EXPECT_EQ(useProgramCalls(), (std::vector<GLuint>{expected[press]->program_id, 0u}));
      EXPECT_TRUE(vertexArrayBuiltFor(expected[press], object));
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EXPECT_EQ(redisplayRequests, before + 1);
    }
  }
}

// Everything a key press could change in the viewer, compared field by field by operator==.
struct ViewSnapshot {
  glm::mat4 camera, model;
  bool quillmark, contours, lines;
  GLuint modelArray, quadArray;
  int button, x, y;

  static ViewSnapshot take() {
    return {cameraMatrix, modelVBO->modelMatrix, showQuillmark, detectContours, showLines,
            modelVBO->vao, screenQuad->vao, leftButtonDown, lastMouseX, lastMouseY};
  }
  bool operator==(const ViewSnapshot& o) const {
    return camera == o.camera && model == o.model && quillmark == o.quillmark && contours == o.contours &&
           lines == o.lines && modelArray == o.modelArray && quadArray == o.quadArray && button == o.button &&
           x == o.x && y == o.y;
  }
};

// The left button is held down first, so a key that reset the drag state would show. Upper-case
// letters, digits, control codes, 127, 0xe8 and 0 do nothing: the commands are lower-case only.
// None of them prints to standard output.
TEST_F(InputTest, OtherKeysOnlyRedraw) {
  mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 12, 34);
  const unsigned char keys[] = {'A', 'C', 'D', 'Q', 'S', 'Z', 'H', 'L', 'R', '0', '9', ' ', 27,
                                'b', 'e', 'x', 'y', '\r', 127, 0xe8, 0};
  for (unsigned char key : keys) {
    SCOPED_TRACE(static_cast<int>(key));
    const ViewSnapshot before = ViewSnapshot::take();
    const int requests = redisplayRequests;
    ConsoleCapture console;
    keyboard(key, 5, 6);
    EXPECT_TRUE(ViewSnapshot::take() == before);
    EXPECT_EQ(console.output(), "");
    EXPECT_EQ(redisplayRequests, requests + 1);
  }
}

// Each press prints the same text again, so two presses give it twice; the view stays as it was
// and each press redraws once.
TEST_F(InputTest, HelpPrintsTwoLinesEachTime) {
  const std::string help =
      "\n>> Liste des controles :\n"
      "- Se deplacer dans la sc\xe8ne : touches Z, Q, S, D\n";
  const ViewSnapshot before = ViewSnapshot::take();
  ConsoleCapture console;
  keyboard('h', 0, 0);
  EXPECT_EQ(console.output(), help);
  keyboard('h', 0, 0);
  EXPECT_EQ(console.output(), help + help);
  EXPECT_TRUE(ViewSnapshot::take() == before);
  EXPECT_EQ(redisplayRequests, 2);
}

}  // namespace
