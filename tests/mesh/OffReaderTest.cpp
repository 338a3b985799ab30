/*
 * Covers OFF reading. Each rejected input is written to a temporary file and loaded through
 * loadModel, with currentModel pointing at a fresh Model. The test checks the one error line, that
 * no prompt was printed and that the mesh was left empty. Further rejected files are read directly
 * with readFixture, and a directory path gets its own open error. Accepted inputs are read from
 * strings with readText and must give a valid polyhedron with the expected vertex count, first
 * point and facet cycles.
 */
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"
#include "MeshFixtures.h"

#include "mesh/Model.h"
#include "mesh/OffReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Three points forming a unit right triangle, shared by several one-facet inputs.
const std::string triangleVertices = "0 0 0\n1 0 0\n0 1 0\n";

// Big-endian 32-bit words, as binary OFF stores counts and indices.
std::string words(std::initializer_list<unsigned> values) {
  // Each value becomes four bytes, most significant first: 3 gives 00 00 00 03.
  std::string bytes;
  for (unsigned v : values)
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  return bytes;
}

std::string floatWords(std::initializer_list<float> values) {
  std::string bytes;
  for (float f : values) {
    unsigned bits;
    // memcpy copies the float's bit pattern into an unsigned, which is then written big-endian
    // like the integer words.
    std::memcpy(&bits, &f, 4);
    bytes += words({bits});
  }
  return bytes;
}

struct BadInput {
  const char* name;
  std::string text;
};

class RejectedInput : public ::testing::TestWithParam<BadInput> {};

// Every rejected file gives the one read error, no question and an empty mesh.
TEST_P(RejectedInput, FailsWithTheReadError) {
  const TempDir dir;
  const std::string path = dir.write(std::string(GetParam().name) + ".off", GetParam().text);
  std::unique_ptr<Model> model(new Model());
  // loadModel works on the global currentModel, so it is pointed at this test's model and reset to
  // null before the unique_ptr frees the model.
  currentModel = model.get();
  bool result;
  std::string out, err;
  {
    // "y n" answers any question loadModel might ask. The check for ">>" below confirms that none
    // was shown. The inner scope ends the capture before the expectations report.
    ConsoleCapture console("y n\n");
    result = loadModel(path);
    out = console.out.str();
    err = console.err.str();
  }
  currentModel = nullptr;
  EXPECT_FALSE(result);
  // Every case must produce exactly this text, with the path right after the colon.
  EXPECT_EQ(err, "Error: reading OFF file failed :" + path + "(verify the quality of the mesh)\n");
  EXPECT_EQ(out.find(">>"), std::string::npos);
  // A failed read must leave no vertex, halfedge or facet behind.
  EXPECT_EQ(model->polyhedron->size_of_vertices(), 0u);
  EXPECT_EQ(model->polyhedron->size_of_halfedges(), 0u);
  EXPECT_EQ(model->polyhedron->size_of_facets(), 0u);
}

const std::string tetraVertices = "0 0 0\n1 0 0\n0 1 0\n0 0 1\n";

// Cases covered: bad or missing headers, truncated data, facets with fewer than three indices,
// indices that are out of range, missing or negative, the same directed edge used twice, a vertex
// repeated in one facet, non-finite or overflowing coordinates, a zero homogeneous weight, and
// counts too large or negative in text and binary.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedInput,
    ::testing::Values(
        BadInput{"empty", ""},
        BadInput{"not_off", "hello world\n3 1 0\n"},
        BadInput{"header_only", "OFF\n"},
        BadInput{"truncated_vertices", "OFF\n3 1 0\n0 0 0\n"},
        BadInput{"two_vertex_facet", "OFF\n3 1 0\n" + triangleVertices + "2 0 1\n"},
        BadInput{"index_out_of_range", "OFF\n3 1 0\n" + triangleVertices + "3 0 1 7\n"},
        BadInput{"index_out_of_range_late", "OFF\n4 4 0\n" + tetraVertices + "3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 9 3\n"},
        BadInput{"missing_index", "OFF\n4 4 0\n" + tetraVertices + "3 0 2 1\n3 0 1 3\n3 0 3\n3 1 2 3\n"},
        BadInput{"negative_index", "OFF\n3 1 0\n" + triangleVertices + "3 0 1 -1\n"},
        BadInput{"directed_edge_twice", "OFF\n4 2 0\n" + tetraVertices + "3 0 1 2\n3 0 1 3\n"},
        BadInput{"vertex_twice_in_facet", "OFF\n4 1 0\n" + tetraVertices + "4 0 1 0 2\n"},
        BadInput{"repeated_corner", "OFF\n3 1 0\n" + triangleVertices + "3 0 0 1\n"},
        BadInput{"nan_coordinate", "OFF\n3 1 0\nnan 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
        BadInput{"inf_coordinate", "OFF\n3 1 0\n0 inf 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
        BadInput{"overflowing_coordinate", "OFF\n3 1 0\n0 0 1e999\n1 0 0\n0 1 0\n3 0 1 2\n"},
        BadInput{"zero_weight", "4OFF\n3 1 0\n0 0 0 1\n1 0 0 1\n1 1 0 0\n3 0 1 2\n"},
        BadInput{"absurd_vertex_count", "OFF 2000000000 1 0\n"},
        BadInput{"absurd_facet_count", "OFF\n3 2000000000 0\n" + triangleVertices + "3 0 1 2\n"},
        BadInput{"absurd_edge_count", "OFF\n3 1 2147483647\n" + triangleVertices + "3 0 1 2\n"},
        BadInput{"negative_facet_count", "OFF\n3 -1 0\n" + triangleVertices},
        BadInput{"binary_absurd_counts", "OFF BINARY\n" + words({0x7fffffffu, 0x7fffffffu, 0u})},
        BadInput{"binary_negative_vertex_count", "OFF BINARY\n" + words({0xffffffffu, 1u, 0u})}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// The non-manifold pair, and inputs the fuzzer found.
TEST(RejectedInput, Fixtures) {
  // The read must fail and leave P with no halfedges.
  for (const char* name : {"nonmanifold_pair.off", "fuzz_negative_facet_size.off", "fuzz_huge_negative_index.off",
                           "fuzz_colour_entries_missing.off", "fuzz_colour_line_without_colour.off",
                           "fuzz_negative_colour_index.off", "fuzz_facets_sharing_two_edges.off"}) {
    Polyhedron P;
    EXPECT_FALSE(readFixture(name, P)) << name;
    EXPECT_EQ(P.size_of_halfedges(), 0u) << name;
  }
}

TEST(RejectedInput, DirectoryPath) {
  std::unique_ptr<Model> model(new Model());
  currentModel = model.get();
  // The data directory exists but is not a file, so loadModel's open error is expected rather than
  // the read error.
  const std::string path = QUILLMARK_TEST_DATA;
  bool result;
  std::string err;
  {
    ConsoleCapture console("n n\n");
    result = loadModel(path);
    err = console.err.str();
  }
  currentModel = nullptr;
  EXPECT_FALSE(result);
  // The open error has its own wording, with a closing quote after the path.
  EXPECT_EQ(err, "Error: cannot open the OFF file :" + path + "' for reading.\n");
}

struct GoodInput {
  const char* name;
  std::string text;
  std::size_t vertices;
  Point_3 first;
};

class AcceptedInput : public ::testing::TestWithParam<GoodInput> {};

TEST_P(AcceptedInput, ReadsVerticesInFileOrder) {
  Polyhedron P;
  // ASSERT stops the case on a failed read, before any vertex is dereferenced.
  ASSERT_TRUE(readText(GetParam().text, P));
  EXPECT_TRUE(P.is_valid());
  ASSERT_EQ(P.size_of_vertices(), GetParam().vertices);
  EXPECT_EQ(P.vertices_begin()->point(), GetParam().first);
}

// Worked cases: the homogeneous point 2 4 6 2 is divided by its weight to give (1, 2, 3). NOFF
// normals and COFF colours of any length leave positions as given. Facet colours may follow the
// indices. The binary case holds counts 3 1 0, nine floats, then a facet 3 0 1 2 followed by a
// zero colour count. The unused vertex 9 9 9 is dropped, leaving 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedInput,
    ::testing::Values(
        GoodInput{"comments_and_normals", "# made by hand\nNOFF\n3 1 0\n5 6 7 0 0 1\n1 0 0 0 0 1\n0 1 0 0 0 1\n3 0 1 2\n", 3,
                  Point_3(5, 6, 7)},
        GoodInput{"homogeneous", "4OFF\n3 1 0\n2 4 6 2\n1 0 0 1\n0 1 0 1\n3 0 1 2\n", 3, Point_3(1, 2, 3)},
        GoodInput{"vertex_colours", "COFF\n3 1 0\n0 0 1 255 0 0\n1 0 0 0 255 0 255\n0 1 0 7\n3 0 1 2\n", 3,
                  Point_3(0, 0, 1)},
        GoodInput{"facet_colours", "OFF\n3 1 0\n" + triangleVertices + "3 0 1 2 255 0 0\n", 3, Point_3(0, 0, 0)},
        GoodInput{"no_trailing_line_end", "OFF\n3 1 0\n" + triangleVertices + "3 0 1 2", 3, Point_3(0, 0, 0)},
        GoodInput{"binary", "OFF BINARY\n" + words({3u, 1u, 0u}) + floatWords({2, 0, 0, 1, 0, 0, 0, 1, 0}) +
                                words({3u, 0u, 1u, 2u, 0u}),
                  3, Point_3(2, 0, 0)},
        GoodInput{"unused_vertex_dropped", "OFF\n4 1 0\n0 0 0\n9 9 9\n1 0 0\n0 1 0\n3 0 2 3\n", 3, Point_3(0, 0, 0)}),
    [](const ::testing::TestParamInfo<GoodInput>& info) { return std::string(info.param.name); });

TEST(AcceptedInput, FacetsKeepFileOrderAndCycles) {
  Polyhedron P;
  ASSERT_TRUE(readFixture("cube_quads.off", P));
  // Each row is one quad's vertex indices in the order the test expects from cube_quads.off.
  const int expected[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  const std::vector<Point_3> points = pointsOf(P);
  int f = 0;
  for (Polyhedron::Facet_const_iterator facet = P.facets_begin(); facet != P.facets_end(); ++facet, ++f) {
    // The cycle may start at any corner: find the file's first vertex.
    Polyhedron::Halfedge_const_handle h = facet->halfedge();
    while (h->vertex()->point() != points[expected[f][0]]) h = h->next();
    for (int k = 0; k < 4; ++k, h = h->next()) EXPECT_EQ(h->vertex()->point(), points[expected[f][k]]);
  }
  // Exactly six facets must have been visited, one per expected row.
  EXPECT_EQ(f, 6);
}

}  // namespace
