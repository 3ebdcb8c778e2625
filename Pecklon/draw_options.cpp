// The options page: the back button, the sound and music sliders, the
// joystick picture with its four bindings and the four key caps, all glyphs
// of the model font over a tinted panel. It only shows state: the pointer
// and key hooks change the volumes, the hover and the capture.
#include "Pecklon/draw_overlay.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"
#include "source/shell/marcadeinput.h"

namespace {

constexpr float kDark = 0.1f;

// One binding row. A joystick row has one name position; a key row puts a
// one-character name large and centred, a longer one small and from x.
struct BindingRow {
  int id;
  int TArcadeInput::*binding;
  bool key;
  const char* rest;
  const char* capture;
  float gx, gy;            // the glyph
  float nx, ny;            // the name; a key's one-character name
  float longX, longY;      // a key's longer name
};

// Joystick rows first, then the key rows: the order they are painted in.
constexpr BindingRow kBindings[] = {
    {TMLightMap::ITEM_JOY_UP, &TArcadeInput::_joy_up, false, ")", ")", 0.55f, -0.23f, 0.5f, -0.1f, 0, 0},
    {TMLightMap::ITEM_JOY_LEFT, &TArcadeInput::_joy_left, false, "(", "(", 0.35f, -0.56f, 0.28f, -0.56f, 0, 0},
    {TMLightMap::ITEM_JOY_RIGHT, &TArcadeInput::_joy_right, false, ">", ">", 0.75f, -0.56f, 0.75f, -0.56f, 0, 0},
    {TMLightMap::ITEM_JOY_DOWN, &TArcadeInput::_joy_down, false, "'", "'", 0.55f, -0.93f, 0.5f, -0.93f, 0, 0},
    {TMLightMap::ITEM_KEY_UP, &TArcadeInput::_key_up, true, "#", "&", -0.45f, -0.15f, -0.47f, -0.15f, -0.53f, -0.17f},
    {TMLightMap::ITEM_KEY_LEFT, &TArcadeInput::_key_left, true, "#", "&", -0.65f, -0.48f, -0.67f, -0.48f, -0.73f, -0.5f},
    {TMLightMap::ITEM_KEY_RIGHT, &TArcadeInput::_key_right, true, "#", "&", -0.25f, -0.48f, -0.27f, -0.48f, -0.33f, -0.5f},
    {TMLightMap::ITEM_KEY_DOWN, &TArcadeInput::_key_down, true, "#", "&", -0.45f, -0.81f, -0.47f, -0.81f, -0.53f, -0.83f},
};

// The joystick picture leans toward the binding under the pointer.
const char* JoystickGlyph(int over) {
  switch (over) {
    case TMLightMap::ITEM_JOY_UP: return "[";
    case TMLightMap::ITEM_JOY_DOWN: return "\\";
    case TMLightMap::ITEM_JOY_LEFT: return "]";
    case TMLightMap::ITEM_JOY_RIGHT: return "^";
    default: return "$";
  }
}

void DrawBinding(const TOverlayPen& pen, const BindingRow& row, const TArcadeInput& input,
                 int over, int edit, float pulse) {
  if (edit == row.id) {
    // Awaiting its input: the capture glyph pulses and the name is hidden.
    pen.Text(row.capture, 0, 1, row.gx, row.gy, 0.13f, 1.3f, pulse, 0.5f, 0.5f, 0.7f);
    return;
  }
  const float h = HoverFactor(over == row.id);
  pen.Text(row.rest, 0, 1, row.gx, row.gy, 0.13f, 1.3f, 0.7f * h, 0.7f * h, 0.5f, h);
  const int code = input.*row.binding;
  if (!row.key) {
    pen.Text(GetJoyString(code), 0, 1, row.nx, row.ny, 0.028f, 1, 0.7f, 0.7f, 0.5f, 1);
    return;
  }
  const std::string name = GetKeyString(code);
  if (name.size() == 1)
    pen.Text(name, 0, 1, row.nx, row.ny, 0.08f, 1, 0.7f, 0.7f, 0.5f, 1);
  else
    pen.Text(name, 0, 0, row.longX, row.longY, 0.025f, 1, 0.7f, 0.7f, 0.5f, 1);
}

}  // namespace

int TMLightMap::GLDrawOptions(TMControl*) {
  const TOverlayPen pen(*draw);
  pen.BeginPage();
  pen.Panel(-1, -1, 2, 2, 0.11f, 0.22f, 0.26f, 0.85f);
  pen.BackButton(GameMouseOver == ITEM_BACK);

  // Sound: the track, the level mark as opaque as the volume, the knob and,
  // at exactly 0, a red mute mark.
  const float hs = HoverFactor(GameMouseOver == ITEM_SOUND);
  const float ks = -0.55f + 1.1f * GameSoundVol;
  pen.Text("-", 0, 0, 0.05f, 0.45f, 1.8f, 0.07f, 0.9f * hs, 0.9f * hs, 0.7f, 0.5f);
  pen.Text("=", 1, 0, ks + 0.13f, 0.45f, 0.15f, 1, 0.9f, 0.8f, 0.3f, GameSoundVol);
  pen.Text("<", 1, 0, ks, 0.45f, 0.15f, 1, kDark, kDark, kDark, 1);
  pen.Text("<", 0, 0, ks, 0.45f, 0.15f, 1, 0.9f * hs, 0.9f * hs, 0.7f, 1);
  if (GameSoundVol == 0) pen.Text("x", 0, 0, ks, 0.43f, 0.15f, 1.2f, 1, 0, 0, 0.5f);

  // Music, dimmed while there is no sound at all.
  const float hm = HoverFactor(GameMouseOver == ITEM_MUSIC);
  const float m = GameSoundVol == 0 ? 0.4f : 1.0f;
  const float km = -0.55f + 1.1f * GameMusicVol;
  pen.Text("-", 0, 0, 0.05f, 0.1f, 1.8f, 0.07f, 0.9f * hm, 0.9f * hm, 0.7f, 0.5f * m);
  pen.Text(";", 1, 0, km, 0.13f, 0.15f, 1, kDark, kDark, kDark, m);
  pen.Text(";", 0, 0, km, 0.13f, 0.15f, 1, 0.9f * hm, 0.9f * hm, 0.7f, m);
  if (GameMusicVol == 0) pen.Text("x", 0, 0, km, 0.11f, 0.15f, 1.2f, 1, 0, 0, 0.5f * m);

  // The joystick picture follows the pointer, never the capture.
  pen.Text(JoystickGlyph(GameMouseOver), 0, 1, 0.57f, -0.5f, 0.2f, 1.3f, 0.5f, 0.5f, 0.5f, 0.7f);

  const float pulse = 0.5f + float(Sin(double(MilliSecs() / 2)));
  for (const BindingRow& row : kBindings)
    DrawBinding(pen, row, GameInput, GameMouseOver, GameMouseEdit, pulse);
  return 0;
}
