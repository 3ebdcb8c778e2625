// Note playing, the transfer of a sample into a sub-voice and the pool.
#include "platform/system/runtime.h"
#include "source/sampler/voice.h"

// Plays and stops sub-voices through their channels and loads samples into them. Voc names a pool
// entry in VocRef for each pair, with -1 for none. A play call first copies the pair's effect
// sends to its channel, then has the voice play on that channel. TransferToVoice stops the pair,
// takes an entry from GetNewVoice if it has none, and then loads the sample into that entry.
int TVoices::Stop(int v, int sv) {
  if (TVoice* voice = Pair(v, sv)) voice->Stop(Channel[v][sv]);
  return 0;
}

namespace {

void HandSends(const TChannelPtr& channel, const int* s) {
  if (channel)
    channel->SetAllFxSend(float(s[0]), float(s[1]), float(s[2]), float(s[3]), float(s[4]), float(s[5]), float(s[6]),
                          float(s[7]), float(s[8]));
}

}  // namespace

int TVoices::PlayNote(int v, int sv, float rate) { return PlayNoteVol(v, sv, rate, 1.0f); }

int TVoices::PlayNoteVol(int v, int sv, float rate, float volume) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  // With MixSolo[v] at 2, sub-voices 0, 1 and 3 return here before their sends are touched; -1
  // lets all of them play.
  if (MixSolo[v] > -1 && MixSolo[v] != sv) return 0;
  HandSends(Channel[v][sv], FXSends[v][sv]);
  return voice->Play(Channel[v][sv], rate, GetVolume(v, sv, 17), volume, -99);
}

int TVoices::PlayNotePart(int v, int sv, int rate, int start, int end) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  if (MixSolo[v] > -1 && MixSolo[v] != sv) return 0;
  HandSends(Channel[v][sv], FXSends[v][sv]);
  return voice->PlayPart(Channel[v][sv], float(rate), GetVolume(v, sv, 17), start, end);
}

int TVoices::PlayTrackNote(float a, int v, int sv, float b, int c, int d) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  // The factor a scales the stored volume before it reaches the voice: 0.8 with a = 0.5 plays at
  // 0.4.
  const float fixed = GetVolume(v, sv, 17) * a;
  HandSends(Channel[v][sv], FXSends[v][sv]);
  return voice->Play(Channel[v][sv], b, fixed, float(c), d);
}

int TVoices::KeyUp(int v, int sv) {
  if (InTable(v, sv) && Channel[v][sv]) Channel[v][sv]->KeyUp();
  return 0;
}

int TVoices::TransferToVoice(int v, int sv, const std::shared_ptr<TAudioSample>& sample, const std::string& folder,
                             const std::string& name, const std::string& alias, int flag, int loopStart,
                             int loopEnd) {
  if (!InTable(v, sv)) {
    Print("voice/transfer ERROR");
    return 0;
  }
  Stop(v, sv);
  // A pair that already names an entry keeps it, so a new transfer refills the same voice. The
  // assignment has to precede the lookup below, which needs an entry to find.
  if (Voc[v][sv] == -1) Voc[v][sv] = GetNewVoice();
  TVoice* voice = Pair(v, sv);
  if (!voice) {
    Print("voice/transfer ERROR");
    return 0;
  }
  const int result = voice->Transfer(sample, folder, name, alias, flag);
  // Equal or reversed bounds mean that no loop was asked for, and a failed transfer skips this
  // too. The end is exclusive: 100 and 600 give a length of 500.
  if (result && loopStart < loopEnd && voice->Sound) {
    Print(std::to_string(loopStart) + " " + std::to_string(loopEnd));
    SetVolume(v, sv, 7, float(VOICE_LOOPED));
    voice->LoopStart = loopStart;
    voice->LoopEnd = loopEnd;
    voice->Sound->SetLoopStart(loopStart);
    voice->Sound->SetLoopLength(loopEnd - loopStart);
  }
  return result;
}

int TVoices::GetNewVoice() {
  for (int i = 0; i < VoiceCount; i++) {
    // An entry is free when it exists and holds no sound.
    if (!VocRef[size_t(i)] || VocRef[size_t(i)]->GotSound) continue;
    // An entry whose load failed may still be named by its pair: that pair
    // lets it go, so no two pairs ever share an entry.
    for (auto& row : Voc)
      for (int& p : row)
        if (p == i) p = -1;
    return i;
  }
  Print("GetNewVoice Voicecount=" + std::to_string(VoiceCount));
  const int first = VoiceCount;
  // Growing the pool moves only the pointers, not the voices, and existing indices in Voc stay
  // valid. The first new entry is returned; the rest are found free by later calls.
  VocRef.resize(size_t(VoiceCount + kPoolStep));
  for (int i = first; i < first + kPoolStep; i++) {
    VocRef[size_t(i)] = std::make_unique<TVoice>();
    VocRef[size_t(i)]->Init();
  }
  VoiceCount += kPoolStep;
  return first;
}
