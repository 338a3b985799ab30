#version 330 core
// Shaded model pass: two-sided Phong lighting of globalColor, light coming
// from light_direction (eye space, xyz towards the light).

in vec3 eyePosition;
in vec3 eyeNormal;

uniform vec4 light_direction;
uniform vec4 globalColor;

out vec4 fragColor;

const float ambient = 0.25;
const float diffuseWeight = 0.65;
const float specularWeight = 0.25;
const float shininess = 32.0;

void main() {
  vec3 toEye = normalize(-eyePosition);
  // Normal of the triangle itself, turned towards the eye.
  vec3 faceNormal = normalize(cross(dFdx(eyePosition), dFdy(eyePosition)));
  if (dot(faceNormal, toEye) < 0.0) faceNormal = -faceNormal;
  // A zero vertex normal falls back on the triangle's; a normal on the far
  // side (back face) is turned towards the eye.
  vec3 n = dot(eyeNormal, eyeNormal) > 0.0 ? normalize(eyeNormal) : faceNormal;
  if (dot(n, faceNormal) < 0.0) n = -n;

  vec3 towardsLight = light_direction.xyz;
  towardsLight = dot(towardsLight, towardsLight) > 0.0 ? normalize(towardsLight) : vec3(0.0, 0.0, 1.0);
  float diffuse = max(dot(n, towardsLight), 0.0);
  float specular = 0.0;
  if (diffuse > 0.0) specular = pow(max(dot(reflect(-towardsLight, n), toEye), 0.0), shininess);

  vec3 color = globalColor.rgb * (ambient + diffuseWeight * diffuse) + vec3(specularWeight * specular);
  fragColor = vec4(color, globalColor.a);
}
