// The program entry's set-up of the one application object.
#pragma once

#include <memory>

#include "Pecklon/lightmap.h"

// Runs the sampler units' start-up and starts the game data unit (which
// loads the models), then makes the application object, configures its
// window, fonts and controls (the window opens here), and runs its Init;
// each step's progress line goes to standard output. The event loop is the caller's.
std::unique_ptr<TMLightMap> SetUpGame();
