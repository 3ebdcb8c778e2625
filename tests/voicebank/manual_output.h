// The audio engine's output as the manual device, pulled by the test: the
// views' play line and the program's notes are heard through it.
#pragma once

#include <cstdint>
#include <vector>

// Makes the engine's driver current on a manual device; false when it fails.
bool OpenManualOutput();
// Renders the next `frames` frames, interleaved stereo.
std::vector<int16_t> PullOutput(int frames);
