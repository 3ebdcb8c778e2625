// The note table: pitch ratios (frequency / 220 Hz) of notes C0..B8 from a
// built-in table of rounded frequencies; note 45 (A3) is 1.0.
#pragma once

class TNote {
 public:
  virtual ~TNote() = default;
  // Fills both tables from the frequency table; a second call gives the same.
  virtual int Init();
  // The ratio of note 0..107; 1.0 for any other index.
  virtual float GetPureNote(int index);
  // octave x 12 + semitone, unchecked.
  virtual int GetNote(int octave, int semitone);

  float Notes[9][17] = {};  // per octave: ratios C..B, then C..E one octave up
  float PureNote[108] = {};
};

extern TNote note;
