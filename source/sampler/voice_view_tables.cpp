// The wavetable views: a sample cut into A equal tables (A from the amount
// code), shown one table at a time on a panel with ticks and mark captions,
// or all at once as a slanted stack with the current and marked tables
// coloured. A table is one run of words, interleaved or not.
#include <cmath>
#include <cstdint>
#include <string>

#include "source/draw2d/mgraphics.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

namespace {

using namespace voiceview;

// The cut of the sample into tables: M words in A tables of T words.
struct Tables {
  Tables(const TVoice& voice, int count) : words(WordsOf(voice)), A(count > 0 ? count : 1) {
    M = int64_t{voice.Frames()} * (voice.CurrChannel == 2 ? 2 : 1);
    T = M / A;
  }
  Words words;
  int A;
  int64_t M, T;
};

// Vertical lines at tx about each of the given rows, `reach` pixels each way.
void Ticks(float tx, const int rows[3], int reach) {
  for (int i = 0; i < 3; i++) VLine(tx, rows[i] - reach, rows[i] + reach);
}

}  // namespace

int TVoices::DisplayHarmonicTable(int v, int sv, int x, int y, int w, int h, int right, int bottom, int tableAmount,
                                  int table, int showLine, int lineX1, int lineY1, int lineX2, int lineY2) {
  Grey(25);
  Fill(x, y, w, h);
  MSetCols(0, 0, 0, 40, 0, 0, 0, 0);
  MRectFade(x, y, w, 40);
  MSetCols(0, 0, 0, 0, 0, 0, 0, 40);
  MRectFade(x, y + h - 40, w, 40);
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  const TVoice* voice = pair.voice;

  // A table outside 1..A reads no words of the sample: its curve is flat.
  const Tables tables(*voice, GetWavetableAmount(tableAmount));
  const int c = y + h / 2, q1 = y + h / 4, q3 = y + (h / 4) * 3;
  const float k = h != 0 ? 32767 / (h / 2.1f) : INFINITY;
  const std::string caption = "This is wavetable " + std::to_string(table);

  Grey(0);
  MFrame(float(x), float(y), float(w), float(h));
  Text(caption.c_str(), x + 10, y + 16);
  Grey(100);
  Line(x, c, right, c);
  Grey(60);
  Line(x, q1, right, q1);
  Line(x, q3, right, q3);
  Text(caption.c_str(), x + 10, y + 15);
  const bool a = voice->MarkA == int64_t{table} - 1, b = voice->MarkB == int64_t{table} - 1;
  if (a || b) Text(a && b ? "Marked A & B" : a ? "Marked A" : "Marked B", x + 10, y + 30);

  const int rows[3] = {c, q1, q3};
  float tx = float(x + 5);
  const float dx = float(w - 10) / 16;
  for (int n = 1; n <= 17; n++, tx += dx) {
    const bool tall = n % 2 == 1;
    Ticks(tx, rows, tall ? 10 : 5);
    VLine(tx, y + 5, y + (tall ? 15 : 10));
    VLine(tx, bottom - 5, bottom - (tall ? 15 : 10));
  }

  if (showLine && lineX1 >= 0) {
    AppHL.SetFG();
    Line(double(x) + lineX1, double(y) + lineY1, double(x) + lineX2, double(y) + lineY2);
  }

  // The curve: columns 1 .. w - 10, from the table's first word.
  const float start = float((double(table) - 1) * double(tables.T));
  const float s = w > 10 ? float(double(tables.M) / tables.A / (w - 10)) : 0.0f;
  int prev = Row(c, tables.words.At(start), k);
  Colour(250, 250, 190);
  Columns(w - 8, start, s, Advance::Accumulate, [&](int i, float p) {
    const int row = Row(c, tables.words.At(p), k);
    Line(x + i + 4, prev, x + i + 5, row);
    prev = row;
  });
  return 0;
}

int TVoices::DisplayHarmonicTables(int v, int sv, int x, int, int w, int h, int, int bottom, int tableAmount,
                                   int table) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  const TVoice* voice = pair.voice;
  const Tables tables(*voice, GetWavetableAmount(tableAmount));
  const int A = tables.A;
  const int hw = w / 2, e = h / 8;
  // Views under 8 pixels high (no eighth) draw their waves flat.
  const int k = e != 0 ? 32767 / e : 0;
  const auto Lift = [k](int value) { return k != 0 ? double(value) / k : 0.0; };
  const float slant = hw != 0 ? float(e) / float(hw) : 0.0f;
  float base = float(bottom - (h / 2) / 2 - (h / 2) / 4);
  float shift = 0.0f;
  const float shiftStep = float(hw) / float(A), riseStep = float(e * 4) / float(A);
  const float s = hw != 0 ? float(double(tables.M) / A / hw) : 0.0f;
  const float step4 = ((s + s) + s) + s;

  for (int t = 1; t <= A; t++) {
    float p = float((int64_t{t} - 1) * tables.T);
    int prev = Trunc(base - Lift(tables.words.At(p)));
    if (t == table)
      Colour(255, 40, 40);
    else if (t - 1 == voice->MarkA)
      Colour(255, 40, 255);
    else if (t - 1 == voice->MarkB)
      Colour(40, 255, 255);
    else
      Grey(140);
    // Every fourth pixel of the wave, each line five pixels wide.
    for (int j = 1; j <= hw; j += 4) {
      const int row = Trunc((base - Lift(tables.words.At(p))) + double(j) * slant);
      Line(float(x + j - 5) + shift, prev, float(x + j) + shift, row);
      prev = row;
      p += step4;
    }
    shift += shiftStep;
    base -= riseStep;
  }

  Grey(140);
  Text("Marks", x, bottom - 15);
  if (voice->MarkA >= 0) {
    Colour(255, 40, 255);
    Text(("A:" + std::to_string(int64_t{voice->MarkA} + 1)).c_str(), x + 50, bottom - 15);
  } else {
    Text("A:-", x + 50, bottom - 15);
  }
  if (voice->MarkB >= 0) {
    Colour(40, 255, 255);
    Text(("B:" + std::to_string(int64_t{voice->MarkB} + 1)).c_str(), x + 100, bottom - 15);
  } else {
    Grey(140);
    Text("B:-", x + 100, bottom - 15);
  }
  return 0;
}
