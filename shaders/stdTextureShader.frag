#version 330 core
// Screen pass, plain: the render target's image as it is.

in vec2 texCoord;

uniform sampler2D tex0;

out vec4 fragColor;

void main() {
  fragColor = texture(tex0, texCoord);
}
