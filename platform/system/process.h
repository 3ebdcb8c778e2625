// What a program does first: its standard streams made safe to use, and its
// command line read.
#pragma once

#include <string>
#include <vector>

// Opens a closed standard input, output or error on /dev/null, so that no
// file the program opens later (the X connection above all) takes their
// numbers and receives its log lines; and catches SIGPIPE, so that output
// into a pipe whose reader has gone fails that write (and is dropped)
// instead of ending the program, while a process it starts begins with
// SIGPIPE as the program found it.
void PrepareStandardStreams();

// Reads the options every program takes: -h or --help prints usage to
// standard output. Any other argument that starts with "-" is an error, said
// on standard error with the usage after it; "--" ends the options. The
// other arguments are appended to operands, in order; a program that takes
// none passes null, and an operand is then an error as well. Returns -1 when
// the program is to run, otherwise the status to end with: 0 after the
// usage, 2 after an error.
int ReadCommandLine(int argc, char** argv, const char* usage, std::vector<std::string>* operands);
