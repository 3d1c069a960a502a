#include "game/core/string_table.h"

#include <cstring>

namespace {

struct GameString {
    uint32_t id;
    const char* text;
};

// Kept in ascending id order; every part of the game adds its own texts here.
constexpr GameString kGameStrings[] = {
    {207, "irregular heartbeat"},
    {330, "QUERMOTH"},
    {331, "PRAXLET"},
    {332, "GOMBRA"},
    {333, "TAWSEL"},
    {334, "VORNE"},
};

}  // namespace

const char* FindGameString(uint32_t id)
{
    for (const GameString& s : kGameStrings) {
        if (s.id == id) return s.text;
    }
    return nullptr;
}

size_t LoadGameString(uint32_t id, char* out, size_t outSize)
{
    if (!out || outSize == 0) return 0;
    out[0] = '\0';
    const char* text = FindGameString(id);
    if (!text) return 0;
    size_t n = strnlen(text, outSize - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
    return n;
}
