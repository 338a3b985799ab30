#include "tests/support/ConsoleCapture.h"
#include "MeshFixtures.h"
#include "tests/support/TempDir.h"

#include "mesh/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

const std::string dashes(55, '-');

std::string banner(const std::string& title) { return dashes + "\n" + title + "\n" + dashes + "\n"; }

const std::string done = "\tdone...\n\n";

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
    currentModel = model.get();
    ConsoleCapture console(typed);
    result = loadModel(path);
    out = console.out.str();
    err = console.err.str();
    std::getline(std::cin, leftOver);
  }
  ~Load() { currentModel = nullptr; }
};

TEST(LoadModel, GoodLoadTranscript) {
  Load load(dataPath("tetrahedron.off"), "n n\n");
  EXPECT_TRUE(load.result);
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
  EXPECT_EQ(load.model->polyhedron->size_of_facets(), c.subdivided ? 12u : 4u);
  const std::string subdivision =
      banner("--- Subdivise the mesh") +
      "Before subdiv : number of facets = 4\nAfter subdiv : number of facets = 12\n" + done;
  const std::string expected = readBanner + done + questions + (c.subdivided ? subdivision : "") + normalsStep;
  EXPECT_EQ(load.out.substr(0, expected.size()), expected);
  EXPECT_EQ(load.leftOver, c.leftOver);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadModelAnswers,
                         ::testing::Values(AnswerCase{"yes\n", true, "s"},        // y subdivides, e: no curvature
                                           AnswerCase{"Y n\n", false, ""},        // only a lowercase y is yes
                                           AnswerCase{"y n\n", true, ""},         // both answers on one line
                                           AnswerCase{"\n \t", false, ""},        // end of input: presets n / y
                                           AnswerCase{"n\n\n  y", false, ""}));  // blanks and line ends skipped

TEST(LoadModel, EmptySurfaceRunsEveryStepWithoutVertices) {
  TempDir folder;
  Load load(folder.write("empty_surface.off", "OFF\n0 0 0\n"), "y n\n");
  EXPECT_TRUE(load.result);
  EXPECT_EQ(load.out, readBanner + done + questions + banner("--- Subdivise the mesh") +
                          "Before subdiv : number of facets = 0\n" + normalsStep);
  EXPECT_EQ(load.model->xMin, 0.0);
  EXPECT_EQ(load.model->yMax, 0.0);
}

TEST(LoadModel, NormalsAndBoxDescribeTheSubdividedMesh) {
  Load load(dataPath("tetrahedron.off"), "y n\n");
  const Polyhedron& P = *load.model->polyhedron;
  ASSERT_EQ(P.size_of_vertices(), 8u);
  int expected = 0;
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v) {
    EXPECT_EQ(v->index, expected++);
    EXPECT_NEAR(std::sqrt(v->normal.squared_length()), 1.0, 1e-6);
  }
  // x: the corner (1, 0, 0) moves to 4/9; the centre of the facet x = 0 stays at 0.
  EXPECT_NEAR(load.model->xMin, 0.0, 1e-12);
  EXPECT_NEAR(load.model->xMax, 4.0 / 9.0, 1e-12);
}

}  // namespace
