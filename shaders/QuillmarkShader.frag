#version 330 core
// Ridge-line model pass: the surface in globalColor, lightly shaded, inked
// near-black where the view-dependent maximum curvature q1 is below qmFactor.
// Curvatures are signed with respect to the normal: with outward normals a
// convex region is negative (a sphere of radius r has -1/r), so ridges seen
// from outside are strongly negative and the thresholds are negative.

in vec3 eyePosition;
in vec3 eyeNormal;
in vec3 tensorDiagonal;
in vec3 tensorOffDiagonal;

uniform vec4 light_direction;
uniform vec4 globalColor;
uniform float qmFactor;

out vec4 fragColor;

const vec3 inkColor = vec3(0.05);
const float minimumShade = 0.6;  // keeps the surface well apart from the ink
const float smallestCosine = 1e-4;

// Any unit vector orthogonal to the unit vector n.
vec3 anyTangent(vec3 n) {
  return normalize(cross(n, abs(n.x) < 0.9 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0)));
}

// Largest singular value of S o P^-1, P the projection of the tangent plane
// of n onto the screen plane of the unit view vector v, signed by the normal
// curvature along the tangent direction that attains it.
float viewDependentCurvature(mat3 shape, vec3 n, vec3 v) {
  vec3 slant = v - dot(v, n) * n;
  float sinTheta = length(slant);
  vec3 t1 = sinTheta > 1e-6 ? slant / sinTheta : anyTangent(n);
  vec3 t2 = cross(n, t1);
  // t1 is foreshortened by cos(theta) on the screen, t2 not at all.
  float cosTheta = max(dot(n, v), smallestCosine);

  float a = dot(t1, shape * t1);
  float b = dot(t1, shape * t2);
  float c = dot(t2, shape * t2);
  // M = S P^-1 in the bases (t1, t2) and their screen images.
  float m11 = a / cosTheta;
  float m12 = b;
  float m21 = b / cosTheta;
  float m22 = c;

  // Largest eigenvalue of M^T M and its eigenvector x.
  float p = m11 * m11 + m21 * m21;
  float q = m11 * m12 + m21 * m22;
  float r = m12 * m12 + m22 * m22;
  float lambda = 0.5 * (p + r) + sqrt(0.25 * (p - r) * (p - r) + q * q);
  vec2 x1 = vec2(q, lambda - p);
  vec2 x2 = vec2(lambda - r, q);
  vec2 x = dot(x1, x1) > dot(x2, x2) ? x1 : x2;
  if (dot(x, x) == 0.0) x = vec2(1.0, 0.0);

  vec2 u = vec2(x.x / cosTheta, x.y);  // tangent direction in (t1, t2)
  float normalCurvature = a * u.x * u.x + 2.0 * b * u.x * u.y + c * u.y * u.y;
  float stretch = sqrt(lambda);
  return normalCurvature < 0.0 ? -stretch : stretch;
}

void main() {
  vec3 toEye = normalize(-eyePosition);
  vec3 faceNormal = normalize(cross(dFdx(eyePosition), dFdy(eyePosition)));
  if (dot(faceNormal, toEye) < 0.0) faceNormal = -faceNormal;

  // Seen from the side the normal turns away from, the surface is measured
  // with the normal turned towards the eye: the tensor changes sign with it.
  vec3 n = dot(eyeNormal, eyeNormal) > 0.0 ? normalize(eyeNormal) : faceNormal;
  float side = 1.0;
  if (dot(n, faceNormal) < 0.0) {
    n = -n;
    side = -1.0;
  }
  vec3 d = tensorDiagonal;
  vec3 o = tensorOffDiagonal;
  mat3 shape = side * mat3(d.x, o.x, o.y,
                           o.x, d.y, o.z,
                           o.y, o.z, d.z);
  float q1 = viewDependentCurvature(shape, n, toEye);

  vec3 towardsLight = light_direction.xyz;
  towardsLight = dot(towardsLight, towardsLight) > 0.0 ? normalize(towardsLight) : vec3(0.0, 0.0, 1.0);
  float shade = minimumShade + (1.0 - minimumShade) * max(dot(n, towardsLight), 0.0);
  vec3 surface = globalColor.rgb * shade;
  fragColor = vec4(q1 < qmFactor ? inkColor : surface, globalColor.a);
}
