#version 330 core
// Ridge-line model pass, vertex stage: position, normal and the curvature
// tensor k1 e1 e1^T + k2 e2 e2^T in eye space, in the units of the framed
// scene (model curvature divided by the model's uniform scale).

in vec3 vertex_in;
in vec3 normal_in;
in float mincurv_in;  // k1, the larger principal curvature
in float maxcurv_in;  // k2
in vec3 mindir_in;    // d2
in vec3 maxdir_in;    // d1

uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;  // model to eye space, uniform scale included

out vec3 eyePosition;
out vec3 eyeNormal;
out vec3 tensorDiagonal;     // xx, yy, zz
out vec3 tensorOffDiagonal;  // xy, xz, yz

void addTerm(float k, vec3 e) {
  tensorDiagonal += k * e * e;
  tensorOffDiagonal += k * vec3(e.x * e.y, e.x * e.z, e.y * e.z);
}

void main() {
  mat3 linear = mat3(viewMatrix);
  float scale = max(length(linear[0]), 1e-20);
  mat3 rotation = linear / scale;

  // The fit's normal was d1 x d2. When the final normal is its opposite the
  // fit was flipped: k1 then belongs to d2 and k2 to d1.
  bool flipped = dot(normal_in, cross(maxdir_in, mindir_in)) < 0.0;
  vec3 directionK1 = flipped ? mindir_in : maxdir_in;
  vec3 directionK2 = flipped ? maxdir_in : mindir_in;

  tensorDiagonal = vec3(0.0);
  tensorOffDiagonal = vec3(0.0);
  addTerm(mincurv_in / scale, rotation * directionK1);
  addTerm(maxcurv_in / scale, rotation * directionK2);

  vec4 eye = viewMatrix * vec4(vertex_in, 1.0);
  eyePosition = eye.xyz;
  eyeNormal = rotation * normal_in;
  gl_Position = projectionMatrix * eye;
}
