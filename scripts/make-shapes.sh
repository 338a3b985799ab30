#!/usr/bin/env bash
# Writes the three generated models into the folder given as $1:
# box.off (closed box of 12 triangles), roundedcube.off (closed superellipsoid)
# and tablecloth.off (an open draped sheet with a border).
set -euo pipefail
out="$1"
mkdir -p "$out"

awk 'BEGIN {
  print "OFF"; print "8 12 0"
  for (i = 0; i < 8; i++)
    printf "%g %g %g\n", (i % 2 ? 1.5 : -1.5), (int(i / 2) % 2 ? 1 : -1), (int(i / 4) ? 0.75 : -0.75)
  # Each face as two triangles, counterclockwise seen from outside.
  split("0 2 3 1  4 5 7 6  0 1 5 4  2 6 7 3  0 4 6 2  1 3 7 5", q, " ")
  for (f = 0; f < 6; f++) {
    a = q[4*f+1]; b = q[4*f+2]; c = q[4*f+3]; d = q[4*f+4]
    printf "3 %d %d %d\n3 %d %d %d\n", a, b, c, a, c, d
  }
}' > "$out/box.off"

# Superellipsoid |x|^p + |y|^p + |z|^p = 1 with p = 8, on a latitude-longitude grid.
awk -v rings=64 -v segs=128 -v e=0.25 'function sp(v, k) { return (v < 0 ? -1 : 1) * (v < 0 ? -v : v) ^ k }
BEGIN {
  pi = 3.14159265358979
  nv = (rings - 1) * segs + 2; nf = 2 * segs * (rings - 1)
  print "OFF"; print nv, nf, 0
  print 0, 0, 1
  for (i = 1; i < rings; i++) {
    t = pi * i / rings
    for (j = 0; j < segs; j++) {
      p = 2 * pi * j / segs
      printf "%.6f %.6f %.6f\n", sp(sin(t), e) * sp(cos(p), e), sp(sin(t), e) * sp(sin(p), e), sp(cos(t), e)
    }
  }
  print 0, 0, -1
  last = nv - 1
  for (j = 0; j < segs; j++) printf "3 0 %d %d\n", 1 + j, 1 + (j + 1) % segs
  for (i = 0; i < rings - 2; i++)
    for (j = 0; j < segs; j++) {
      a = 1 + i * segs + j; b = 1 + i * segs + (j + 1) % segs
      c = a + segs; d = b + segs
      printf "3 %d %d %d\n3 %d %d %d\n", a, c, d, a, d, b
    }
  base = 1 + (rings - 2) * segs
  for (j = 0; j < segs; j++) printf "3 %d %d %d\n", last, base + (j + 1) % segs, base + j
}' > "$out/roundedcube.off"

# A square sheet resting on a round table and falling in folds around it.
awk -v n=120 'BEGIN {
  print "OFF"; print (n + 1) * (n + 1), 2 * n * n, 0
  for (i = 0; i <= n; i++)
    for (j = 0; j <= n; j++) {
      x = -1 + 2 * j / n; y = -1 + 2 * i / n
      r = sqrt(x * x + y * y); a = atan2(y, x)
      z = 0
      if (r > 0.55) { d = r - 0.55; z = -1.6 * d + 0.06 * d * 4 * cos(8 * a) }
      s = (r > 0.55) ? 1 - 0.35 * (r - 0.55) : 1
      printf "%.6f %.6f %.6f\n", x * s, y * s, z
    }
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++) {
      a = i * (n + 1) + j; b = a + 1; c = a + n + 1; d = c + 1
      printf "3 %d %d %d\n3 %d %d %d\n", a, b, d, a, d, c
    }
}' > "$out/tablecloth.off"
