#version 120
// Post pass of the forward renderer: lights the G-buffer that the scene pass
// filled (targets as the scene pass writes them) and lays a haze over the far
// part of the picture.

uniform sampler2D fbotex0;  // colour
uniform sampler2D fbotex1;  // scene position, eye distance
uniform sampler2D fbotex2;  // normal, isLight
uniform sampler2D fbotex3;  // second colour
uniform sampler2D fbotex4;  // reflect, shine, SSS, material
uniform vec4 lightPos;      // the light
uniform vec4 lightLookat;   // the point it shines at
uniform vec2 cameraRot;     // x: how far the camera looks down from level, degrees / 100

const vec3 kHaze = vec3(0.64, 0.71, 0.73);

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec4 colour = texture2D(fbotex0, uv);
  vec3 position = texture2D(fbotex1, uv).xyz;
  vec4 normal = texture2D(fbotex2, uv);
  vec3 second = texture2D(fbotex3, uv).rgb;
  float shine = texture2D(fbotex4, uv).g;

  vec3 result = colour.rgb;
  // Background (no normal) and lights keep their colour.
  float len = length(normal.xyz);
  if (len > 0.5 && normal.w == 0.0) {
    vec3 toLight = lightPos.xyz - position;
    vec3 aim = lightLookat.xyz - lightPos.xyz;
    float diffuse = 0.0;
    if (length(toLight) > 0.0) {
      toLight = normalize(toLight);
      float cone = length(aim) > 0.0 ? smoothstep(0.5, 0.9, dot(-toLight, normalize(aim))) : 1.0;
      diffuse = max(dot(normal.xyz / len, toLight), 0.0) * cone;
    }
    result = colour.rgb * (0.45 + 0.55 * diffuse) + second * shine * pow(diffuse, 8.0);
  }
  // The haze band comes down into the picture as the view levels out.
  float haze = smoothstep(0.55 + cameraRot.x, 1.2 + cameraRot.x, uv.t) * 0.3;
  gl_FragColor = vec4(mix(result, kHaze, haze), 1.0);
}
