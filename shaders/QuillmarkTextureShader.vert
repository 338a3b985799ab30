#version 330 core
// Screen pass, contours: the quad's corners are already in clip space.

in vec3 vertex_in;
in vec2 texCoord_in;

out vec2 texCoord;

void main() {
  texCoord = texCoord_in;
  gl_Position = vec4(vertex_in, 1.0);
}
