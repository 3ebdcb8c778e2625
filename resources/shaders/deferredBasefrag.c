#version 120
// Editor post pass: lights the G-buffer of the editor's scene pass with the
// one light, neutrally (no haze, no weather), so that a model shows its
// shape, its shine and its second colour as the editor sets them.

uniform sampler2D fbotex0;  // colour
uniform sampler2D fbotex1;  // scene position, eye distance
uniform sampler2D fbotex2;  // normal, isLight
uniform sampler2D fbotex3;  // second colour, SAlpha
uniform sampler2D fbotex4;  // reflect, shine, SSS, material (/100)
uniform vec4 lightPos;      // the light
uniform vec4 lightLookat;   // the point it shines at
uniform vec2 cameraRot;     // x: how far the eye looks down from level, degrees / 100

const float kAmbient = 0.35;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec4 colour = texture2D(fbotex0, uv);
  vec3 position = texture2D(fbotex1, uv).xyz;
  vec4 normal = texture2D(fbotex2, uv);
  vec3 second = texture2D(fbotex3, uv).rgb;
  vec4 material = texture2D(fbotex4, uv);
  float shine = material.g;
  float sss = material.b;

  // The background (no normal) and lights keep their own colour.
  float len = length(normal.xyz);
  if (len < 0.5 || normal.w != 0.0) {
    gl_FragColor = vec4(colour.rgb, 1.0);
    return;
  }
  vec3 n = normal.xyz / len;

  vec3 toLight = lightPos.xyz - position;
  vec3 aim = lightLookat.xyz - lightPos.xyz;
  float diffuse = 0.0;
  float highlight = 0.0;
  if (length(toLight) > 0.0) {
    vec3 l = normalize(toLight);
    // A wide, soft spot round the light's aim; no aim lights every way.
    float cone = length(aim) > 0.0 ? smoothstep(0.2, 0.7, dot(-l, normalize(aim))) : 1.0;
    // Subsurface scattering wraps the light round the terminator.
    diffuse = max((dot(n, l) + sss) / (1.0 + sss), 0.0) * cone;
    // The eye's elevation is all the pass knows of it: the half vector
    // between the light and an eye looking down by the camera's tilt.
    float tilt = radians(cameraRot.x * 100.0);
    vec3 eye = vec3(0.0, sin(tilt), cos(tilt));
    float facing = max(dot(n, normalize(l + eye)), 0.0);
    highlight = dot(n, l) > 0.0 ? shine * pow(facing, 4.0 + 60.0 * shine) * cone : 0.0;
  }
  vec3 result = colour.rgb * (kAmbient + (1.0 - kAmbient) * diffuse) + second * highlight;
  gl_FragColor = vec4(result, 1.0);
}
