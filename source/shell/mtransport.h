// The transport bar's lit button (1 backward, 2 forward, 3 stop, 4 play,
// 5 record), read by the control renderer.
#pragma once

extern int TransportCommand;
extern int OldTransportCommand;
