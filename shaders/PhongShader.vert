#version 330 core
// Shaded model pass, vertex stage: position and normal in eye space.

in vec3 vertex_in;
in vec3 normal_in;

uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;  // model to eye space

out vec3 eyePosition;
out vec3 eyeNormal;

void main() {
  vec4 eye = viewMatrix * vec4(vertex_in, 1.0);
  eyePosition = eye.xyz;
  // The model matrix scales uniformly, so the linear part carries normals.
  eyeNormal = mat3(viewMatrix) * normal_in;
  gl_Position = projectionMatrix * eye;
}
