// Common ground of the libFuzzer targets: a scratch directory mapped as drive D (the data
// directory), user messages queued instead of shown, no log, and the input written to a file
// there when a reader takes a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vivfuzz {

// Sets everything up once per process.
void Prepare();
// Writes the input to `name` in the scratch directory; returns its Windows path ("D:\NAME").
std::string WriteInput(const char* name, const uint8_t* data, size_t size);
// The host path of the same file.
std::string HostPath(const char* name);
// The host directory drive `letter` stands for.
std::string DriveDirectory(char letter);

}  // namespace vivfuzz
