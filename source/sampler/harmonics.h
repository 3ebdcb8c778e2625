// Harmonic wavetables: the four source waveforms, one harmonic table (48
// levels, a waveform and a moved midpoint), the 256 tables of a sub-voice
// and the menu of harmonic-table edits.
#pragma once

#include <memory>

#include "source/sampler/mmultilist.h"

class THarmonicSource {
 public:
  virtual ~THarmonicSource() = default;
  // Fills the four source waves: 0 sine, 1 square, 2 triangle, 3 sawtooth.
  virtual int Init();
  // CurrentSource := wave `wave` (0..3) with its midpoint moved to the
  // fraction `mid` of the cycle.
  virtual int FillSource(float mid, int wave);
  // A preview of a table's source: the wave for 0..3, a help text for 4, 5.
  virtual int DrawSource(int x, int y, int width, int height, float mid, int wave);

  float Source[4][2001] = {};
  int CurrentWave = -1;
  float CurrentMid = -1;
  float CurrentSource[2000] = {};
};

class THarmonics {
 public:
  virtual ~THarmonics() = default;
  virtual int Reset();
  // 100 invert one level, 101 zero it, 120 invert all, 121 zero all; for a
  // harmonic 0..47 only.
  virtual int DoFilter(int code, int harmonic);

  float values[48] = {};
  float MidPoint = 0;
  int Waveform = 0;
  int nType = 1;
};

class TAllHarmonics {
 public:
  static constexpr int kTables = 256;

  virtual ~TAllHarmonics() = default;
  virtual int Init();
  virtual int Reset();
  // Codes 10 level, 11 type, 12 current harmonic, 13 current table, 14 mid
  // point, 15 waveform, 16 table amount, 17 clipping; 1.0 when refused.
  virtual float GetValue(int table, int harmonic, int code);
  virtual int SetValue(int table, int harmonic, int code, float value);
  virtual int DoFilter(int table, int harmonic, int code);

  int CurrentHarmonic = 0;
  int CurrentTable = 1;
  std::unique_ptr<THarmonics> Wavetable[kTables + 1];  // 1..256; 0 stays empty
  int TableAmount = 3;
  int Clipping = 1;

 private:
  THarmonics* Table(int table) const;
};

// The harmonic edit menu, filled from a table.
class THarmonicEditList : public TMultiList {
 public:
  virtual int Init();
};

extern THarmonicSource HarmonicSource;
