// The body's record of a saved game: whatever it holds, Load reads inside its bytes, and a
// record it accepts saves and loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/body/self.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto body = std::make_unique<CSelf>();
    if (!body->LoadRecord(data, size)) return 0;
    uint8_t first[kSelfRecordSize];
    uint8_t second[kSelfRecordSize];
    if (!body->SaveRecord(first)) std::abort();
    auto again = std::make_unique<CSelf>();
    if (!again->LoadRecord(first, sizeof first) || !again->SaveRecord(second)) std::abort();
    if (std::memcmp(first, second, sizeof first) != 0) std::abort();
    return 0;
}
