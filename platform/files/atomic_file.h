#pragma once
// Replacing a file so that a crash at any moment leaves either the old content or the new,
// never a mix: the bytes go to a temporary file beside the target, are flushed to disk, and
// the temporary file is renamed over the target.

#include <cstddef>
#include <string>

namespace plat {

// Host path in, host path out. Creates missing parent directories. On failure the target is
// untouched, the temporary file removed, and `error` (when given) says what went wrong.
bool WriteFileAtomically(const std::string& hostPath, const void* data, size_t size,
                         std::string* error = nullptr);

}  // namespace plat
