// Where the sample edits plug into the sub-voice. The edits themselves
// (cuts, inserts, effects, cross-fades) come with the edit unit; until then
// the dispatcher only makes the effect object and changes nothing.
#include "platform/system/runtime.h"
#include "source/sampler/voice.h"
#include "source/sampler/voicefilter.h"

int TVoice::DoFilter(int, int, int, int code) {
  if (!EffectFilter) EffectFilter = std::make_unique<TFilter>();
  Print("Voice DoFilter Effect=" + std::to_string(code));
  return 0;
}
