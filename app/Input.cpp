/*
 * freeglut callbacks turn wheel, button, drag and key events into changes of cameraMatrix,
 * modelVBO's model matrix or the display flags, and each callback except mouse ends by asking for
 * a redraw. mouse stores the cursor position and whether the event came from the left button.
 * motion reads both to turn the model by the drag since the last event, then moves the stored
 * position on.
 */
#include "app/Input.h"

#include "app/ProgramSwitch.h"
#include "app/ViewerState.h"
#include "gpu/VBOObject.h"

#include <GL/freeglut.h>
#include <glm/gtc/matrix_transform.hpp>

#include <iostream>

void mouseWheel(int, int direction, int, int) {
  const float step = direction > 0 ? 0.2f : -0.2f;
  // glm::translate multiplies on the right, so the step runs along the camera matrix's own z axis:
  // +0.2 for a positive direction, -0.2 otherwise (zero included).
  cameraMatrix = glm::translate(cameraMatrix, glm::vec3(0.0f, 0.0f, step));
  glutPostRedisplay();
}

void mouse(int button, int, int x, int y) {
  lastMouseX = x;
  lastMouseY = y;
  // The state argument is not read, so any left-button event sets 1 and any other button sets 0.
  leftButtonDown = button == GLUT_LEFT_BUTTON ? 1 : 0;
}

// 0.2 degree per pixel, formed in double and kept as float.
static float dragAngle(int pixels) { return static_cast<float>(0.2 * pixels); }

// Rotation by angle degrees about axis, multiplied on the left of matrix.
static glm::mat4 rotateOnLeft(const glm::mat4& matrix, float angle, const glm::vec3& axis) {
  return glm::rotate(glm::mat4(1.0f), glm::radians(angle), axis) * matrix;
}

void motion(int x, int y) {
  if (leftButtonDown == 1) {
    glm::mat4& model = modelVBO->modelMatrix;
    // Multiplying on the left turns about world axes after centring and scaling. Example: a
    // 10-pixel drag to the left gives 2 degrees about -y.
    model = rotateOnLeft(model, dragAngle(lastMouseX - x), glm::vec3(0.0f, -1.0f, 0.0f));
    model = rotateOnLeft(model, dragAngle(lastMouseY - y), glm::vec3(-1.0f, 0.0f, 0.0f));
    // The next motion event turns only by its own step, not again from the press point.
    lastMouseX = x;
    lastMouseY = y;
  }
  glutPostRedisplay();
}

static void moveCamera(float x, float y) {
  cameraMatrix = glm::translate(cameraMatrix, glm::vec3(x, y, 0.0f));
}

// The help text is stored in Windows-1252.
static void printHelp() {
  std::cout << "\n>> Liste des controles :" << std::endl;
  std::cout << "- Se deplacer dans la sc\xe8ne : touches Z, Q, S, D" << std::endl;
}

static void resetView() {
  cameraMatrix = savedCameraMatrix;
  // Restores the pair saved by fitModelToView; fovy and the flags are kept.
  modelVBO->modelMatrix = modelVBO->savedModelMatrix;
}

void keyboard(unsigned char key, int, int) {
  switch (key) {
    // The switch rebuilds modelVBO's vertex array for the new program.
    case 'a': switchModelPassProgram(!showQuillmark); break;
    case 'c': switchScreenPassProgram(!detectContours); break;
    case 'd': moveCamera(1.0f, 0.0f); break;
    case 'q': moveCamera(-1.0f, 0.0f); break;
    case 's': moveCamera(0.0f, 1.0f); break;
    case 'z': moveCamera(0.0f, -1.0f); break;
    case 'h': printHelp(); break;
    case 'l': showLines = !showLines; break;
    case 'r': resetView(); break;
    default: break;
  }
  glutPostRedisplay();
}
