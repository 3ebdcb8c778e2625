// Why a file cannot be read, in the words a report line goes on with.
#pragma once

#include <cstdint>
#include <string>

// What keeps the file at path from being read, before any loader looks at
// its bytes: "no such file", "a folder", "cannot be read (not a plain
// file)" for a FIFO or a device (never opened), "empty", "too large (over N
// MB)" for a file past `limit`, the ceiling of its kind (file_limits.h), or
// past the machine's memory where that is smaller (N is then the memory), or
// the system's reason ("permission denied", "too many levels of symbolic
// links"). Empty for a file that can be read.
std::string ReadProblem(const std::string& path, int64_t limit);
