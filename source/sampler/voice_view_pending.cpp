// The segment and 3D views that the waveform view hands its zoomed display
// types to. Until their drawing lands they draw nothing and answer 1, as for
// an empty pair; this file goes when their own file defines them.
#include "source/sampler/voice.h"

int TVoices::Display3d(int, int, int, int, int, int, int, int, int, int, int) { return 1; }
int TVoices::Display3dTrue(int, int, int, int, int, int, int, int, int, int, int) { return 1; }
int TVoices::DisplaySegment(int, int, int, int, int, int, int, int, int, int, int) { return 1; }
int TVoices::DisplaySegmentStereo(int, int, int, int, int, int, int, int, int, int, int) { return 1; }
int TVoices::DisplaySegments(int, int, int, int, int, int, int, int, int, int, int) { return 1; }
int TVoices::DisplaySegmentsStereo(int, int, int, int, int, int, int, int, int, int, int) { return 1; }
