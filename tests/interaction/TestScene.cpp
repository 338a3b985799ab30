/*
 * Builds a GL scene of a small octahedron, once per process, for the interaction tests, and wraps
 * glUseProgram so tests can see which programs get bound. ensureTestScene caches the result of
 * buildScene in a function-local static, so the programs are checked, the model loaded and the
 * recorder installed a single time. resetViewerSettings restores the defaults between tests and
 * clears both the recorded calls and the GL error queue. vertexArrayBuiltFor reads back a vertex
 * array's attribute and index bindings and compares them with the buffers of a VBOObject.
 */
#include "tests/interaction/TestScene.h"

#include "app/Framing.h"
#include "app/Scene.h"
#include "app/ViewerState.h"
#include "mesh/Model.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestShapes.h"
#include "tests/support/ViewerFixture.h"

std::string octahedronOff() {
  // The header "6 8 0" gives six vertices, eight faces and zero edges; each face line "3 a b c" is
  // a triangle over vertex indices 0 to 5.
  return "OFF\n6 8 0\n"
         "1 0 0\n-1 0 0\n0 1 0\n0 -1 0\n0 0 1.5\n0 0 -1.5\n"
         "3 0 2 4\n3 2 1 4\n3 1 3 4\n3 3 0 4\n"
         "3 2 0 5\n3 1 2 5\n3 3 1 5\n3 0 3 5\n";
}

// The box runs from (0, 0, 0) to (1, 1, 2) and is converted to OFF text by offText.
std::string cubeOff() { return offText(box(Point_3(0, 0, 0), Point_3(1, 1, 2))); }

static std::vector<GLuint> recordedPrograms;
static PFNGLUSEPROGRAMPROC realUseProgram = nullptr;

static void GLAPIENTRY recordUseProgram(GLuint program) {
  recordedPrograms.push_back(program);
  // The call is forwarded, so the recording never stops a program from being bound; realUseProgram
  // must already be set by then.
  realUseProgram(program);
}

// GLEW reaches glUseProgram through a pointer; the test routes it through
// the recorder.
static void installUseProgramRecorder() {
  // The real pointer is saved before it is overwritten. Running this a second time would save the
  // recorder itself as the real function, so it runs only through the single buildScene call.
  realUseProgram = __glewUseProgram;
  __glewUseProgram = recordUseProgram;
}

const std::vector<GLuint>& useProgramCalls() { return recordedPrograms; }
void clearUseProgramCalls() { recordedPrograms.clear(); }

void reloadTestModel() {
  loadModelFromText(octahedronOff());
  ConsoleCapture console;
  initScene();
}

static bool buildScene() {
  if (!ensureViewerPrograms()) return false;
  reloadTestModel();
  installUseProgramRecorder();
  // The recorder is installed even when a buffer object is missing. The result is false if either
  // the model or the screen quad has no buffer object.
  return modelVBO != nullptr && screenQuad != nullptr;
}

bool ensureTestScene() {
  // The static is initialised once, so a failed build is cached too: later calls return false
  // without trying again.
  static const bool ready = buildScene();
  return ready;
}

void resetViewerSettings() {
  restoreViewerDefaults();
  ConsoleCapture console;
  fitModelToView();
  clearUseProgramCalls();
  // glGetError hands back one recorded error per call, so the loop drains them all until
  // GL_NO_ERROR.
  while (glGetError() != GL_NO_ERROR) {
  }
}

struct AttributeFeed {
  const char* name;
  GLint location;
  GLuint buffer;
};

::testing::AssertionResult vertexArrayBuiltFor(const ShaderProgram* program, const VBOObject* object) {
  std::vector<AttributeFeed> feeds = {
      {"vertex_in", program->vertexInLoc, object->vertexBuffer},
      {"normal_in", program->normalInLoc, object->normalBuffer},
      {"color_in", program->colorInLoc, object->colorBuffer},
      {"mincurv_in", program->mincurvInLoc, object->minCurvBuffer},
      {"maxcurv_in", program->maxcurvInLoc, object->maxCurvBuffer},
      {"mindir_in", program->mindirInLoc, object->minDirBuffer},
      {"maxdir_in", program->maxdirInLoc, object->maxDirBuffer},
  };
  // Texture coordinates are checked only for objects that have them.
  if (object->texCoords) feeds.push_back({"texCoord_in", program->texCoordInLoc, object->texCoordBuffer});
  glBindVertexArray(object->vao);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (const AttributeFeed& feed : feeds) {
    // A negative location is not a valid attribute index, so attributes the program lacks are
    // skipped.
    if (feed.location < 0) continue;
    GLint enabled = 0;
    GLint buffer = 0;
    glGetVertexAttribiv(feed.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    glGetVertexAttribiv(feed.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    // A later mismatch replaces an earlier failure message, so only the last mismatch is reported.
    if (!enabled || static_cast<GLuint>(buffer) != feed.buffer)
      result = ::testing::AssertionFailure() << feed.name << " at location " << feed.location << ": enabled "
                                             << enabled << ", buffer " << buffer << " instead of " << feed.buffer;
  }
  GLint indices = 0;
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indices);
  // The element array binding belongs to the vertex array state, so reading it while the array is
  // bound gives that array's index buffer.
  if (static_cast<GLuint>(indices) != object->indexBuffer)
    result = ::testing::AssertionFailure() << "index buffer " << indices << " instead of " << object->indexBuffer;
  // Unbinding keeps later buffer binds in the test from changing this vertex array.
  glBindVertexArray(0);
  return result;
}
