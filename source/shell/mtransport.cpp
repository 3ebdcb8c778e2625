/*
 * Defines the two transport globals, both starting at 3, stop.
 */
#include "source/shell/mtransport.h"

int TransportCommand = 3;
int OldTransportCommand = 3;
