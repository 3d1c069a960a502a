/*
 * Writes the low 16 bits of a result code as decimal text, so 0x887601C2 gives "450"; the text
 * lasts until the same function is called again.
 */
#include "engine/base/result_text.h"

#include <cstdio>

namespace {

const char* FormatLow16(uint32_t result, char (&buffer)[16])
{
    std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(result & 0xFFFFu));
    return buffer;
}

}  // namespace

const char* DirectDrawErrorText(uint32_t result)
{
    static char buffer[16];
    return FormatLow16(result, buffer);
}

const char* DirectSoundErrorText(uint32_t result)
{
    static char buffer[16];
    return FormatLow16(result, buffer);
}
