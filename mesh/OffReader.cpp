#include "mesh/OffReader.h"

#include <CGAL/IO/Polyhedron_scan_OFF.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The pre-check below mirrors the OFF scanner of CGAL 5.5 (the release
// Debian 12 installs, 5.5.1): File_header_OFF's keyword and count steps and
// File_scanner_OFF's reading of coloured vertex lines.

namespace {

// The element counts an OFF header declares.
struct DeclaredCounts {
  long long vertices = 0;
  long long facets = 0;
  long long edges = 0;
  bool binary = false;
  bool textures = false;
  bool colours = false;
  bool normals = false;
  bool homogeneous = false;
};

// Keeps CGAL's int estimate of the halfedge count, 2.1 * (V + F + 10), in range.
const long long maxElements = 1000000000LL;

// CGAL's header scanner reads a keyword into a buffer of 42 chars: at most
// 41 characters and the terminator.
const std::size_t longestKeyword = 41;

// The last element of a file may lack its line end.
const long long missingFinalLineEnd = 1;

bool endsWith(const std::string& word, const char* suffix) {
  const std::string tail(suffix);
  return word.size() >= tail.size() && word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

// The first character c followed by the alphanumeric run after it; the
// character that ends the run is consumed and left in c.
std::string readKeyword(std::istream& in, char& c) {
  std::string word(1, c);
  while (word.size() < longestKeyword && in.get(c) && std::isalnum(static_cast<unsigned char>(c))) word += c;
  return word;
}

bool readBigEndian32(std::istream& in, long long& value) {
  unsigned char b[4];
  if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
  const std::uint32_t bits = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                             (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]);
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool readCount(std::istream& in, bool binary, long long& value) {
  if (binary) return readBigEndian32(in, value);
  return static_cast<bool>(in >> value);
}

// Reads the header counts with the same stream steps as CGAL's header
// scanner, but without its int arithmetic, so absurd counts can be refused
// before CGAL computes with them.
bool readDeclaredCounts(std::istream& in, DeclaredCounts& counts) {
  char c;
  while ((in >> c) && c == '#') in >> CGAL::skip_until_EOL;
  if (!in) return false;
  const std::string keyword = readKeyword(in, c);
  const bool off = endsWith(keyword, "OFF");
  if (!off && !endsWith(keyword, "SKEL")) return false;
  const std::size_t stem = keyword.size() - (off ? 3 : 4);
  const bool dimensional = stem > 0 && keyword[stem - 1] == 'n';
  std::size_t j = 0;
  counts.textures = keyword.compare(0, 2, "ST") == 0;
  if (counts.textures) j += 2;
  counts.colours = keyword[j] == 'C';
  if (counts.colours) ++j;
  counts.normals = keyword[j] == 'N';
  if (counts.normals) ++j;
  counts.homogeneous = keyword[j] == '4';
  in >> CGAL::skip_comment_OFF >> c;
  if (!in) return false;
  if (std::isdigit(static_cast<unsigned char>(c))) {
    in.putback(c);
  } else {
    if (readKeyword(in, c) != "BINARY") return false;
    counts.binary = true;
    if (c != '\n') in >> CGAL::skip_until_EOL;
  }
  long long dimension = 0;
  if (dimensional && !readCount(in, counts.binary, dimension)) return false;
  if (!readCount(in, counts.binary, counts.vertices)) return false;
  if (!readCount(in, counts.binary, counts.facets)) return false;
  return !off || readCount(in, counts.binary, counts.edges);
}

// Every declared vertex needs at least 6 bytes of text ("0 0 0" and a line
// end) or 12 binary bytes, every facet 8 or 16 ("3 0 1 2" and a line end),
// so a header can claim no more elements than the stream can hold.
bool countsFit(const DeclaredCounts& counts, long long size) {
  if (counts.vertices < 0 || counts.facets < 0) return false;
  if (counts.vertices + counts.facets > maxElements) return false;
  if (counts.edges < -size || counts.edges > size || std::llabs(counts.edges) > INT_MAX / 2) return false;
  const long long vertexBytes = counts.binary ? 12 : 6;
  const long long facetBytes = counts.binary ? 16 : 8;
  return vertexBytes * counts.vertices + facetBytes * counts.facets <= size + missingFinalLineEnd;
}

// CGAL's scanner reads the colour entries of a text vertex line without
// checking that the line has them (and, once a line had colours, on every
// later line), and looks a colour index up without a lower bound. Walks the
// vertex lines the way the scanner does and refuses what it would misread.
bool vertexColoursReadable(std::istream& in, const DeclaredCounts& counts) {
  const std::size_t w = counts.homogeneous ? 1 : 0;
  std::size_t first = 3 + w;
  std::size_t others = 3 + w;
  if (counts.normals) {
    first += 3 + w;
    others += 3 + w;
  }
  if (counts.textures) others += 2 + w;
  bool coloured = false;
  std::string line;
  std::vector<double> entries;
  for (long long i = 0; i < counts.vertices; ++i) {
    in >> CGAL::skip_comment_OFF;
    line.clear();
    std::getline(in, line);
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    entries.clear();
    double d;
    while (fields >> CGAL::IO::iformat(d)) entries.push_back(d);
    const std::size_t colourEntries = entries.size() - others;  // wraps as in CGAL
    if (colourEntries != 0) coloured = true;
    if (!coloured) continue;
    if (colourEntries == 1) {
      if (first >= entries.size() || !(entries[first] > -1.0 && entries[first] < 2147483648.0)) return false;
    } else if (first + 2 >= entries.size()) {
      return false;
    }
  }
  return true;
}

// Size of the stream in bytes, the read position back at the start; -1 when
// the stream cannot seek.
long long streamSize(std::istream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (!in || end < 0) return -1;
  return end;
}

bool headerFits(std::istream& in) {
  const long long size = streamSize(in);
  if (size <= 0) return false;
  DeclaredCounts counts;
  bool fits = readDeclaredCounts(in, counts) && countsFit(counts, size);
  if (fits && counts.colours && !counts.binary) fits = vertexColoursReadable(in, counts);
  in.clear();
  in.seekg(0, std::ios::beg);
  return fits && static_cast<bool>(in);
}

bool pointsAreFinite(const Polyhedron& P) {
  for (Polyhedron::Vertex_const_iterator v = P.vertices_begin(); v != P.vertices_end(); ++v) {
    const Point_3& p = v->point();
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) return false;
  }
  return true;
}

bool hasRepeatedCorner(std::vector<const Vertex*>& corners) {
  if (corners.size() <= 8) {
    for (std::size_t i = 1; i < corners.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (corners[i] == corners[j]) return true;
    return false;
  }
  std::sort(corners.begin(), corners.end());
  return std::adjacent_find(corners.begin(), corners.end()) != corners.end();
}

// CGAL's builder lets a facet run out and back along one edge (0 1 0 2).
bool facetsVisitDistinctVertices(const Polyhedron& P) {
  std::vector<const Vertex*> corners;
  for (Polyhedron::Facet_const_iterator f = P.facets_begin(); f != P.facets_end(); ++f) {
    corners.clear();
    Polyhedron::Halfedge_const_handle h = f->halfedge();
    do {
      corners.push_back(&*h->vertex());
      h = h->next();
    } while (h != f->halfedge());
    if (hasRepeatedCorner(corners)) return false;
  }
  return true;
}

}  // namespace

bool readOff(std::istream& in, Polyhedron& P) {
  if (!headerFits(in)) {
    in.setstate(std::ios::failbit);
    return false;
  }
  CGAL::Polyhedron_scan_OFF<Polyhedron::HalfedgeDS> scanner(in, false);
  try {
    P.delegate(scanner);
  } catch (const CGAL::Failure_exception&) {
    // A checking build asserts when the scanner stops inside a facet.
    in.setstate(std::ios::badbit);
  }
  // The scanner stops without undoing its work on an index out of range, and
  // its builder lets some non-manifold vertices through, which is_valid sees.
  if (!in || !pointsAreFinite(P) || !facetsVisitDistinctVertices(P) || !P.is_valid()) {
    P.clear();
    in.setstate(std::ios::failbit);
    return false;
  }
  return true;
}
