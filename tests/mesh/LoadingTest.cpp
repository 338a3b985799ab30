/*
 * Tests what loadModel prints, returns and leaves in the model for good, unreadable, rejected,
 * special and badly scaled files. Each Load makes a fresh Model the current model, feeds the typed
 * answers through ConsoleCapture, and records standard output, standard error and the result. It
 * also reads the rest of the first line of input that loadModel left unread. Expected transcripts
 * are built from banner pieces in the order they are printed: the read banner, done, the two
 * questions, the optional subdivision, then the normals step. leftOver shows whether any question
 * consumed input.
 */
#include "tests/support/ConsoleCapture.h"
#include "tests/support/HangGuard.h"
#include "MeshFixtures.h"
#include "tests/support/TempDir.h"

#include "mesh/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each banner is framed by a line of 55 hyphens.
const std::string dashes(55, '-');

std::string banner(const std::string& title) { return dashes + "\n" + title + "\n" + dashes + "\n"; }

const std::string done = "\tdone...\n\n";

// Copied character for character from the printed prompts, because EXPECT_EQ compares whole
// strings.
const std::string questions =
    banner("--- Parameters ") + ">> Subdivide the mesh ? (y/n)\n" +
    "\n>> Calculate the curvature value and directions ? (y [recommanded] /n)\n" + done;

const std::string readBanner = banner("--- Reading OFF file and convert to Polyhedron_3 surface...");
const std::string normalsStep = banner("--- Calculate normals and tag vertices") + done;

// A fresh current model, loaded from path with the typed answers.
struct Load {
  std::unique_ptr<Model> model;
  std::string out, err, leftOver;
  bool result = false;

  Load(const std::string& path, const std::string& typed) : model(new Model()) {
    // loadModel works on the global current model, so it must point at the new model before the
    // call.
    currentModel = model.get();
    ConsoleCapture console(typed);
    result = loadModel(path);
    out = console.out.str();
    err = console.err.str();
    // This runs while the capture is still alive, so it reads the typed text that was not
    // consumed; "y y\n" left untouched gives "y y".
    std::getline(std::cin, leftOver);
  }
  // The destructor body runs before the unique_ptr member frees the model, so the global is
  // cleared before it could dangle.
  ~Load() { currentModel = nullptr; }
};

TEST(LoadModel, GoodLoadTranscript) {
  Load load(dataPath("tetrahedron.off"), "n n\n");
  EXPECT_TRUE(load.result);
  // With "n n" there is no subdivision and no curvature step, so the transcript ends with the
  // normals step.
  EXPECT_EQ(load.out, readBanner + done + questions + normalsStep);
  EXPECT_EQ(load.err, "");
  EXPECT_EQ(load.model->getFileName(), dataPath("tetrahedron.off"));
  EXPECT_EQ(load.model->polyhedron->size_of_vertices(), 4u);
}

TEST(LoadModel, UnreadablePathPrintsBannerAndOpenError) {
  const std::string path = dataPath("no_such_model.off");
  Load load(path, "y y\n");
  EXPECT_FALSE(load.result);
  EXPECT_EQ(load.out, readBanner);
  EXPECT_EQ(load.err, "Error: cannot open the OFF file :" + path + "' for reading.\n");
  // The file name is kept even when the open fails.
  EXPECT_EQ(load.model->getFileName(), path);
  EXPECT_EQ(load.leftOver, "y y") << "no question may read the input";
}

TEST(LoadModel, RejectedFileTranscript) {
  const std::string path = dataPath("nonmanifold_pair.off");
  Load load(path, "y y\n");
  EXPECT_FALSE(load.result);
  EXPECT_EQ(load.out, readBanner);
  EXPECT_EQ(load.err, "Error: reading OFF file failed :" + path + "(verify the quality of the mesh)\n");
  EXPECT_EQ(load.model->getFileName(), path);
  // A rejected file leaves an empty polyhedron and a bounding box that stays at zero.
  EXPECT_EQ(load.model->polyhedron->size_of_vertices(), 0u);
  EXPECT_EQ(load.model->xMin, 0.0);
  EXPECT_EQ(load.model->zMax, 0.0);
}

struct AnswerCase {
  const char* typed;
  bool subdivided;
  const char* leftOver;
};

class LoadModelAnswers : public ::testing::TestWithParam<AnswerCase> {};

// The output up to the curvature step, which runs only with a "y".
TEST_P(LoadModelAnswers, AnswersAreOneCharacterEach) {
  const AnswerCase& c = GetParam();
  Load load(dataPath("tetrahedron.off"), c.typed);
  EXPECT_TRUE(load.result);
  // The subdivided tetrahedron has 12 facets instead of 4.
  EXPECT_EQ(load.model->polyhedron->size_of_facets(), c.subdivided ? 12u : 4u);
  const std::string subdivision =
      banner("--- Subdivise the mesh") +
      "Before subdiv : number of facets = 4\nAfter subdiv : number of facets = 12\n" + done;
  const std::string expected = readBanner + done + questions + (c.subdivided ? subdivision : "") + normalsStep;
  // Only a prefix is compared, because the output after the normals step depends on the second
  // answer.
  EXPECT_EQ(load.out.substr(0, expected.size()), expected);
  EXPECT_EQ(load.leftOver, c.leftOver);
}

// Each answer is the next non-blank character. For "yes\n", 'y' answers the first question, 'e'
// the second, and "s" stays unread.
INSTANTIATE_TEST_SUITE_P(Cases, LoadModelAnswers,
                         ::testing::Values(AnswerCase{"yes\n", true, "s"},        // y subdivides, e: no curvature
                                           AnswerCase{"Y n\n", false, ""},        // only a lowercase y is yes
                                           AnswerCase{"y n\n", true, ""},         // both answers on one line
                                           AnswerCase{"\n \t", false, ""},        // end of input: presets n / y
                                           AnswerCase{"n\n\n  y", false, ""}));  // blanks and line ends skipped

TEST(LoadModel, EmptySurfaceRunsEveryStepWithoutVertices) {
  TempDir folder;
  // An OFF file with zero vertices and zero faces: subdivision prints its "Before" line only, with
  // no "After" line and no done.
  Load load(folder.write("empty_surface.off", "OFF\n0 0 0\n"), "y n\n");
  EXPECT_TRUE(load.result);
  EXPECT_EQ(load.out, readBanner + done + questions + banner("--- Subdivise the mesh") +
                          "Before subdiv : number of facets = 0\n" + normalsStep);
  EXPECT_EQ(load.model->xMin, 0.0);
  EXPECT_EQ(load.model->yMax, 0.0);
}

// Only regular files are read: a FIFO (whose open would wait for a writer),
// a device and a directory get the open error at once, also behind a link.
TEST(LoadModel, SpecialFilesCannotBeOpened) {
  const TempDir dir;
  const std::string fifo = dir.path() + "/model.fifo";
  const std::string linkToFifo = dir.path() + "/fifo-link.off";
  // The FIFO gets mode 0600, and the symbolic link points at it, so the open error must also come
  // through a link.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(symlink(fifo.c_str(), linkToFifo.c_str()), 0);
  // The directory itself is one of the paths, next to the FIFO, the link and a device.
  const std::string paths[] = {fifo, linkToFifo, "/dev/zero", dir.path()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const HangGuard guard;
    Load load(path, "y y\n");
    EXPECT_FALSE(load.result);
    EXPECT_EQ(load.out, readBanner);
    EXPECT_EQ(load.err, "Error: cannot open the OFF file :" + path + "' for reading.\n");
    EXPECT_EQ(load.leftOver, "y y") << "no question may read the input";
  }
}

TEST(LoadModel, SymbolicLinkToAModelIsRead) {
  const TempDir dir;
  const std::string link = dir.path() + "/link.off";
  ASSERT_EQ(symlink(dataPath("tetrahedron.off").c_str(), link.c_str()), 0);
  Load load(link, "n n\n");
  EXPECT_TRUE(load.result);
  EXPECT_EQ(load.out, readBanner + done + questions + normalsStep);
  EXPECT_EQ(load.model->polyhedron->size_of_vertices(), 4u);
}

// The tetrahedron of tetrahedron.off, its corners at origin + size * corner.
std::string tetrahedronAt(double origin, double size) {
  const double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::ostringstream text;
  // Seventeen significant digits let each double be read back exactly, so an extent such as 1e-300
  // reaches the loader unchanged.
  text << std::setprecision(17) << "OFF\n4 4 6\n";
  for (const auto& c : corners)
    text << origin + size * c[0] << " " << origin + size * c[1] << " " << origin + size * c[2] << "\n";
  text << "3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";
  return text.str();
}

// A model is refused after its box when floats cannot draw it: the mesh is
// dropped and the box reset, as after a failed read, and no curvature is
// computed. Models close to the bounds are kept.
TEST(LoadModel, ModelsFloatsCannotDrawAreRefusedAfterTheBox) {
  const std::string tooLarge = "its extent exceeds 1e+18";
  const std::string tooSmall = "its extent is too small to scale";
  struct Case {
    const char* name;
    double origin, size;
    bool subdivide;
    std::string reason;  // empty: kept
  };
  // An extent of 1e-18 or 1e18 is kept, while 1e-19 and 1e19 are refused, so each limit lies
  // between the two. An extent of 1e-3 at 1e7 is refused although 1e-18 at 0 is kept, so where the
  // model sits also counts.
  const Case cases[] = {
      {"every vertex at one point", 0.1, 0, false, tooSmall},
      {"one point, subdivided: round-off extent", 0.1, 0, true, tooSmall},
      {"extent 1e-300", 0, 1e-300, false, tooSmall},
      {"extent 1e-19", 0, 1e-19, false, tooSmall},
      {"extent 1e-3 at 1e7", 1e7, 1e-3, false, tooSmall},
      {"extent 1e19", 0, 1e19, false, tooLarge},
      {"coordinates 1e39", 0, 1e39, false, tooLarge},
      {"coordinates 1e300, subdivided", 1e300, 1e300, true, tooLarge},
      {"extent 1e-18", 0, 1e-18, false, ""},
      {"extent 1e18, subdivided", 0, 1e18, true, ""},
      {"extent 1 at 1e5", 1e5, 1, false, ""},
  };
  const std::string subdivision = banner("--- Subdivise the mesh") +
                                  "Before subdiv : number of facets = 4\nAfter subdiv : number of facets = 12\n" +
                                  done;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    const std::string path = dir.write("scaled.off", tetrahedronAt(c.origin, c.size));
    Load load(path, c.subdivide ? "y n\n" : "n n\n");
    // A refused model still prints the full transcript through the normals step, since it is
    // refused only after its box is computed.
    const std::string processed = readBanner + done + questions + (c.subdivide ? subdivision : "") + normalsStep;
    if (c.reason.empty()) {
      EXPECT_TRUE(load.result);
      EXPECT_EQ(load.err, "");
      EXPECT_EQ(load.out, processed);
      // Subdivision adds one vertex per facet, so 4 corners plus 4 facet centres make 8 vertices.
      EXPECT_EQ(load.model->polyhedron->size_of_vertices(), c.subdivide ? 8u : 4u);
      continue;
    }
    EXPECT_FALSE(load.result);
    EXPECT_EQ(load.out, processed);
    EXPECT_EQ(load.err, "Error: cannot draw the OFF file '" + path + "' in single precision: " + c.reason + ".\n");
    EXPECT_EQ(load.model->polyhedron->size_of_vertices(), 0u);
    const Model& m = *load.model;
    // Comparing the six bounds as one vector shows every nonzero bound in a single failure
    // message.
    EXPECT_EQ(std::vector<double>({m.xMin, m.xMax, m.yMin, m.yMax, m.zMin, m.zMax}), std::vector<double>(6, 0.0));
  }
}

TEST(LoadModel, RefusedModelComputesNoCurvature) {
  const TempDir dir;
  // With size 0, all corners sit at (1, 1, 1). The answer "n y" asks for curvature, yet the
  // transcript stops at the normals step.
  Load load(dir.write("point.off", tetrahedronAt(1, 0)), "n y\n");
  EXPECT_FALSE(load.result);
  EXPECT_EQ(load.out, readBanner + done + questions + normalsStep);
}

TEST(LoadModel, NormalsAndBoxDescribeTheSubdividedMesh) {
  Load load(dataPath("tetrahedron.off"), "y n\n");
  const Polyhedron& P = *load.model->polyhedron;
  ASSERT_EQ(P.size_of_vertices(), 8u);
  int expected = 0;
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v) {
    // Vertices are numbered 0 to 7 in iteration order, and each normal has unit length.
    EXPECT_EQ(v->index, expected++);
    EXPECT_NEAR(std::sqrt(v->normal.squared_length()), 1.0, 1e-6);
  }
  // x: the corner (1, 0, 0) moves to 4/9; the centre of the facet x = 0 stays at 0.
  EXPECT_NEAR(load.model->xMin, 0.0, 1e-12);
  EXPECT_NEAR(load.model->xMax, 4.0 / 9.0, 1e-12);
}

}  // namespace
