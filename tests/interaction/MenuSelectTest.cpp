/*
 * Calls menuSelect with scripted console answers and checks which globals each menu id changes.
 * Value entries from the menu tables write one setting each, unknown ids only print a line and
 * redraw, display entries set their flags and rebuild vertex arrays for the chosen programs,
 * camera entries read a file or fall back to the default camera, and model entries load their file
 * from a temporary working directory. Every selection, whatever its id, must request exactly one
 * redraw. The model-loading fixture reloads the test model afterwards, since those tests replace
 * the current model.
 */
#include "app/MenuEntries.h"
#include "app/Menus.h"
#include "app/ProgramSwitch.h"
#include "app/ViewerState.h"
#include "gpu/WindowSize.h"
#include "gpu/VBOObject.h"
#include "mesh/Model.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/interaction/RedisplayCounter.h"
#include "tests/support/TempDir.h"
#include "tests/interaction/TestScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every selection's standard output starts with this line.
const std::string selectLine = ">> Select menu item\n";

// Every setting a menu entry may change, besides the GPU objects.
struct Settings {
  glm::vec4 mesh, background;
  float threshold, strength, thickness;
  bool quillmark, contours, lines, cameraFile;

  // The braces fill the fields in declaration order, so this list must keep the same order as the
  // fields.
  static Settings take() {
    return {meshColor, backgroundColor, tau, intensity, contourThickness,
            showQuillmark, detectContours, showLines, cameraFileLoaded};
  }
};

// Compared one field at a time, so a failure names the setting that differs. Floats are compared
// exactly because entries copy their values unchanged.
void expectSame(const Settings& actual, const Settings& expected) {
  EXPECT_EQ(actual.mesh, expected.mesh);
  EXPECT_EQ(actual.background, expected.background);
  EXPECT_EQ(actual.threshold, expected.threshold);
  EXPECT_EQ(actual.strength, expected.strength);
  EXPECT_EQ(actual.thickness, expected.thickness);
  EXPECT_EQ(actual.quillmark, expected.quillmark);
  EXPECT_EQ(actual.contours, expected.contours);
  EXPECT_EQ(actual.lines, expected.lines);
  EXPECT_EQ(actual.cameraFile, expected.cameraFile);
}

// Positions of the texts in output, each after the one before; fails at the
// first one missing or out of order.
::testing::AssertionResult appearInOrder(const std::string& output, const std::vector<std::string>& texts) {
  // Each search starts just past the previous match, so texts must appear in sequence without
  // overlapping: in "ab", the texts "ab" then "b" fail because the second search starts at 2.
  std::size_t from = 0;
  for (const std::string& text : texts) {
    const std::size_t at = output.find(text, from);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "missing or out of order: " << text;
    from = at + text.size();
  }
  return ::testing::AssertionSuccess();
}

class MenuSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureTestScene());
    resetViewerSettings();
    redisplayRequests = 0;
  }

  // menuSelect with console input; gives the standard output.
  std::string select(int id, const std::string& input = "") {
    // The capture lives only for this call: the input answers the selection's questions, and
    // standard error is kept in errors for the test to check afterwards.
    ConsoleCapture console(input);
    const int before = redisplayRequests;
    menuSelect(id);
    // Checked for every selection, so every test also proves one redraw per menu choice.
    EXPECT_EQ(redisplayRequests, before + 1) << "id " << id;
    errors = console.errors();
    return console.output();
  }

  // Standard error of the latest select; each call overwrites it.
  std::string errors;
};

// Each value entry of the menu's tables writes its own setting, and only it.
TEST_F(MenuSelectTest, ValueEntriesSetTheirSetting) {
  // A generic lambda: any table whose entries have label and id works, and apply writes the
  // entry's value into the expected settings.
  auto check = [this](const auto& table, auto apply) {
    for (const auto& entry : table) {
      SCOPED_TRACE(entry.label);
      // Values no entry gives, so that every entry shows its write.
      meshColor = backgroundColor = glm::vec4(0.25f);
      tau = intensity = contourThickness = 123.0f;
      Settings expected = Settings::take();
      apply(expected, entry);
      // Value entries must not rebuild either vertex array.
      const GLuint modelArray = modelVBO->vao;
      const GLuint quadArray = screenQuad->vao;
      EXPECT_EQ(select(entry.id), selectLine);
      expectSame(Settings::take(), expected);
      EXPECT_EQ(modelVBO->vao, modelArray);
      EXPECT_EQ(screenQuad->vao, quadArray);
    }
  };
  check(meshColorEntries, [](Settings& s, const ColorEntry& e) { s.mesh = e.color; });
  check(backgroundEntries, [](Settings& s, const ColorEntry& e) { s.background = e.color; });
  check(thresholdEntries, [](Settings& s, const ValueEntry& e) { s.threshold = e.value; });
  check(intensityEntries, [](Settings& s, const ValueEntry& e) { s.strength = e.value; });
  check(thicknessEntries, [](Settings& s, const ValueEntry& e) { s.thickness = e.value; });
}

TEST_F(MenuSelectTest, UnknownIdsOnlyPrintAndRedraw) {
  // Ids the test treats as matching no entry, including zero, a negative and a large value.
  const int ids[] = {15, 0, 46, -1, 1000};
  for (int id : ids) {
    SCOPED_TRACE(id);
    const Settings before = Settings::take();
    const Model* model = currentModel;
    const GLuint modelArray = modelVBO->vao;
    const GLuint quadArray = screenQuad->vao;
    const glm::mat4 camera = cameraMatrix;
    EXPECT_EQ(select(id), selectLine);
    expectSame(Settings::take(), before);
    EXPECT_EQ(currentModel, model);
    EXPECT_EQ(modelVBO->vao, modelArray);
    EXPECT_EQ(screenQuad->vao, quadArray);
    EXPECT_EQ(cameraMatrix, camera);
  }
}

// A display selection: the flags before it, the id chosen, the flags expected after it, and
// whether the screen quad's program is switched.
struct DisplayCase {
  const char* name;
  bool startQuillmark, startContours, startLines;
  int id;
  bool quillmark, contours, lines;
  bool quadSwitched;
};

TEST_F(MenuSelectTest, DisplayEntriesSwitchProgramsInOrder) {
  // The cases show the rules: lines turns quillmark off and keeps contours, without touching the
  // quad; contours turns quillmark and contours on and keeps lines; model turns all three off;
  // quillmark turns itself on and the other two off. Every case except lines switches the quad.
  const DisplayCase cases[] = {
      {"lines while contours are on", true, true, false, showLinesId, false, true, true, false},
      {"lines from the start", false, false, false, showLinesId, false, false, true, false},
      {"contours after lines", false, false, true, detectContoursId, true, true, true, true},
      {"model after contours", true, true, false, showModelId, false, false, false, true},
      {"model while already shown", false, false, true, showModelId, false, false, false, true},
      {"quillmark from lines", false, false, true, showQuillmarkId, true, false, false, true},
      {"quillmark while contours are on", true, true, false, showQuillmarkId, true, false, false, true},
      {"quillmark again", true, false, false, showQuillmarkId, true, false, false, true},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the start state through the switch functions keeps programs and vertex arrays
    // consistent with the flags; clearing the call log afterwards counts only the selection's
    // calls.
    switchModelPassProgram(c.startQuillmark);
    switchScreenPassProgram(c.startContours);
    showLines = c.startLines;
    const GLuint modelArray = modelVBO->vao;
    const GLuint quadArray = screenQuad->vao;
    clearUseProgramCalls();
    EXPECT_EQ(select(c.id), selectLine);
    EXPECT_EQ(showQuillmark, c.quillmark);
    EXPECT_EQ(detectContours, c.contours);
    EXPECT_EQ(showLines, c.lines);
    ShaderProgram* const modelProgram = c.quillmark ? quillmarkProgram : phongProgram;
    ShaderProgram* const quadProgram = c.contours ? quillmarkTextureProgram : stdTextureProgram;
    // The model pass program is bound and unbound first, then the quad's when it is switched.
    std::vector<GLuint> calls = {modelProgram->program_id, 0u};
    if (c.quadSwitched) calls.insert(calls.end(), {quadProgram->program_id, 0u});
    EXPECT_EQ(useProgramCalls(), calls);
    EXPECT_NE(modelVBO->vao, modelArray);
    EXPECT_TRUE(vertexArrayBuiltFor(modelProgram, modelVBO));
    // The quad's array changes exactly when the case says it is switched.
    EXPECT_EQ(screenQuad->vao != quadArray, c.quadSwitched);
    EXPECT_TRUE(vertexArrayBuiltFor(quadProgram, screenQuad));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// Five other selections move settings before the four display entries run. Afterwards only
// quillmark and contours differ, both true, because the last entry, detectContoursId, turns both
// on.
TEST_F(MenuSelectTest, DisplayEntriesKeepColoursAndThresholds) {
  select(3);
  select(7);
  select(28);
  select(31);
  select(41);
  const Settings before = Settings::take();
  const int ids[] = {showLinesId, showModelId, showQuillmarkId, detectContoursId};
  for (int id : ids) select(id);
  Settings expected = before;
  expected.quillmark = expected.contours = true;
  expectSame(Settings::take(), expected);
}

// One line in the form the camera loader reads; the tests below expect it to give a 90 degree
// field of view and a 1021 by 680 window.
std::string cameraFileText() {
  return "CANON 5616 3744 0 0 0 0 0 1 0 0 1872 0 0 0 0 "
         "1 0 0 0  0 1 0 0  0 0 1 0\n";
}

// Answering y and giving the path loads the file: fovy becomes 90 and the window 1021 by 680. The
// model matrix returns to its saved value, undoing the rotation, and the saved camera matches the
// new one. The model's vertex array is not rebuilt.
TEST_F(MenuSelectTest, OpenCameraConfigurationFramesWithTheFile) {
  TempDir dir;
  const std::string path = dir.write("camera.txt", cameraFileText());
  modelVBO->modelMatrix = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0, 1, 0));
  const GLuint modelArray = modelVBO->vao;
  const std::string output = select(openCameraFileId, "y " + path);
  EXPECT_EQ(output.rfind(selectLine, 0), 0u);
  EXPECT_TRUE(appearInOrder(output, {"--- Load camera infos (external file)", "width: 1021.09height: 680.727",
                                     "\tdone...", "--- Model recalage and scaling to origin",
                                     "Resize the window : (1021,680)"}));
  EXPECT_TRUE(cameraFileLoaded);
  EXPECT_NEAR(fovy, 90.0f, 1e-4f);
  EXPECT_EQ(windowWidth, 1021);
  EXPECT_EQ(windowHeight, 680);
  EXPECT_EQ(modelVBO->modelMatrix, modelVBO->savedModelMatrix);
  EXPECT_EQ(cameraMatrix, savedCameraMatrix);
  EXPECT_EQ(modelVBO->vao, modelArray);
  // Identity pose: the camera looks along +z with -y up, so the view's
  // second row is (0, -1, 0) and its third, -f, is (0, 0, -1).
  EXPECT_NEAR(cameraMatrix[1][1], -1.0f, 1e-6f);
  EXPECT_NEAR(cameraMatrix[2][2], -1.0f, 1e-6f);

  // Falling back clears cameraFileLoaded, sets fovy to 75 and puts the camera 7 units back along z
  // with +y up, but keeps the window height the file set.
  const std::string fallback = select(defaultCameraId);
  EXPECT_EQ(fallback.rfind(selectLine + "-----", 0), 0u);
  EXPECT_TRUE(appearInOrder(fallback, {"--- Model recalage", "Resize the window : (1021,680)"}));
  EXPECT_FALSE(cameraFileLoaded);
  EXPECT_EQ(fovy, 75.0f);
  EXPECT_EQ(windowHeight, 680);
  EXPECT_NEAR(cameraMatrix[1][1], 1.0f, 1e-6f);
  EXPECT_NEAR(cameraMatrix[3][2], -7.0f, 1e-6f);
}

// Declining undoes an earlier file camera: fovy returns to 75 from 40 and the camera to its saved
// matrix, with the default 1021 by 681 window.
TEST_F(MenuSelectTest, DecliningTheCameraFileFramesTheDefaultCamera) {
  cameraFileLoaded = true;
  fovy = 40.0f;
  cameraMatrix = glm::mat4(2.0f);
  const std::string output = select(openCameraFileId, "n");
  EXPECT_TRUE(appearInOrder(output, {selectLine, ">> Use camera settings file ? (y/n)\n\tdone...\n\n",
                                     "--- Model recalage", "Resize the window : (1021,681)"}));
  EXPECT_FALSE(cameraFileLoaded);
  EXPECT_EQ(fovy, 75.0f);
  EXPECT_EQ(cameraMatrix, savedCameraMatrix);
  EXPECT_NEAR(cameraMatrix[3][2], -7.0f, 1e-6f);
}

class MenuModelLoadTest : public MenuSelectTest {
 protected:
  // Restores the usual test model and settings, so tests that follow do not see the model these
  // tests loaded.
  void TearDown() override {
    reloadTestModel();
    resetViewerSettings();
  }
};

// The two selections before loading change settings and switch the model to the quillmark program;
// the load keeps both and only sets cameraFile. The answers decline subdivision and curvature,
// then accept the camera file by its relative path.
TEST_F(MenuModelLoadTest, BoxEntryLoadsAndSetsTheSceneUpAnew) {
  TempDir dir;
  dir.write("models/box.off", cubeOff());
  dir.write("camera.txt", cameraFileText());
  select(1);
  select(showQuillmarkId);
  const Settings before = Settings::take();
  const Model* replaced = currentModel;
  const GLuint oldBuffer = modelVBO->vertexBuffer;
  std::string output;
  {
    // Relative paths resolve inside the temporary directory only while this scope lasts; the
    // working directory is back before the checks.
    WorkingDir inside(dir.path());
    output = select(20, "n n y camera.txt");
  }
  EXPECT_EQ(errors, "");
  EXPECT_EQ(output.rfind(selectLine, 0), 0u);
  EXPECT_TRUE(appearInOrder(output, {">> Subdivide the mesh ? (y/n)",
                                     ">> Calculate the curvature value and directions ?",
                                     "--- Load camera infos (external file)", "width: 1021.09height: 680.727",
                                     "--- Convert -models/box.off- to VBOObject", "Number of vertices: 8",
                                     "Number of triangular faces: 12", "--- Model recalage and scaling to origin",
                                     "scalingFactor=2.5", "Resize the window : (1021,680)"}));
  EXPECT_NE(currentModel, replaced);
  EXPECT_EQ(currentModel->getFileName(), "models/box.off");
  EXPECT_EQ(currentModel->polyhedron->size_of_vertices(), 8u);
  EXPECT_EQ(modelVBO->nbVertices, 8u);
  EXPECT_EQ(modelVBO->nbFaces, 12u);
  EXPECT_NE(modelVBO->vertexBuffer, oldBuffer);
  EXPECT_TRUE(vertexArrayBuiltFor(quillmarkProgram, modelVBO));
  EXPECT_TRUE(vertexArrayBuiltFor(stdTextureProgram, screenQuad));
  // The cube is scaled by 2.5 to fit the origin, and that matrix becomes the saved one.
  EXPECT_NEAR(modelVBO->modelMatrix[0][0], 2.5f, 1e-6f);
  EXPECT_EQ(modelVBO->savedModelMatrix, modelVBO->modelMatrix);
  Settings expected = before;
  expected.cameraFile = true;
  expectSame(Settings::take(), expected);
  EXPECT_NEAR(fovy, 90.0f, 1e-4f);
}

// In an empty directory every entry's file is missing, so the error names the entry's path. No
// subdivision question is asked, the single answer declines the camera file, and the scene has
// zero faces.
TEST_F(MenuModelLoadTest, EveryModelEntryReadsItsFile) {
  TempDir empty;
  WorkingDir inside(empty.path());
  for (const ModelEntry& entry : modelEntries) {
    SCOPED_TRACE(entry.label);
    // The loader asks nothing for a missing file: the answer goes to the camera.
    const std::string output = select(entry.id, "n");
    EXPECT_EQ(errors, std::string("Error: cannot open the OFF file :") + entry.path + "' for reading.\n");
    EXPECT_TRUE(appearInOrder(output, {selectLine, "--- Load camera infos (external file)",
                                       ">> Use camera settings file ? (y/n)\n\tdone...\n\n",
                                       "Number of vertices: 0", "Resize the window : (1021,681)"}));
    EXPECT_EQ(output.find(">> Subdivide"), std::string::npos);
    EXPECT_EQ(modelVBO->nbFaces, 0u);
    EXPECT_FALSE(cameraFileLoaded);
  }
}

// Loading twice asks all three questions both times. Answering y to curvature on the second load
// still leaves the octahedron's 6 vertices, and declining the camera keeps fovy at 75.
TEST_F(MenuModelLoadTest, DragonEntryAsksItsQuestionsAgain) {
  TempDir dir;
  dir.write("models/Gong12_decim0.10.off", octahedronOff());
  WorkingDir inside(dir.path());
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    const std::string output = select(19, load == 0 ? "n n n" : "n y n");
    EXPECT_TRUE(appearInOrder(output, {">> Subdivide the mesh ? (y/n)", ">> Calculate the curvature",
                                       ">> Use camera settings file ? (y/n)",
                                       "--- Convert -models/Gong12_decim0.10.off- to VBOObject"}));
    EXPECT_EQ(modelVBO->nbVertices, 6u);
    EXPECT_EQ(fovy, 75.0f);
  }
}

}  // namespace
