// How the console reads a game value: through the library's parameter event, with a value that
// is not a finite number taken as no answer.
#pragma once

#include <cstdint>

// Reads `id` of `feature` (null: a world or summary value) into whichever out-values are given;
// false when the library refuses or answers a real value that is not finite.
bool ReadConsoleParameter(const char* feature, uint32_t id, int32_t* intValue, double* realValue);
// A read that matters to a build: a failed read is reported under the parameter's name and
// `feature` (false); a real value outside its range and a time above a day are reported and
// clamped.
bool ReadReportedParameter(const char* feature, uint32_t id, int32_t* intValue, double* realValue);
