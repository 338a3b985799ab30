#version 330 core
// Screen pass, contours: Sobel edges of the image's luminance over the nine
// tc_offset samples (row +dy first), drawn as dark lines over the image.
// intensifier scales the darkening; 0 leaves the image unchanged.

in vec2 texCoord;

uniform sampler2D tex0;
uniform vec2 tc_offset[9];
uniform float intensifier;

out vec4 fragColor;

float luminance(vec3 color) {
  return dot(color, vec3(0.299, 0.587, 0.114));
}

void main() {
  // Samples stay inside the image, whatever the texture's wrap mode.
  vec2 halfTexel = 0.5 / vec2(textureSize(tex0, 0));
  vec4 centre = vec4(0.0);
  float s[9];
  for (int i = 0; i < 9; ++i) {
    vec4 color = texture(tex0, clamp(texCoord + tc_offset[i], halfTexel, 1.0 - halfTexel));
    if (i == 4) centre = color;
    s[i] = luminance(color.rgb);
  }
  float gx = (s[2] + 2.0 * s[5] + s[8]) - (s[0] + 2.0 * s[3] + s[6]);
  float gy = (s[0] + 2.0 * s[1] + s[2]) - (s[6] + 2.0 * s[7] + s[8]);
  // A luminance step of 1 between neighbours gives an edge of 1.
  float edge = 0.25 * length(vec2(gx, gy));
  float darkening = clamp(intensifier * edge, 0.0, 1.0);
  fragColor = vec4(centre.rgb * (1.0 - darkening), centre.a);
}
