// The library's texts by id (compiled in): names, status words and messages shown to the player.
#pragma once

#include <cstddef>
#include <cstdint>

// The text of an id, or nullptr when the table has none.
const char* FindGameString(uint32_t id);

// Copies the text of an id into out, cut to fit and always terminated; returns the length
// copied, 0 when the id is missing.
size_t LoadGameString(uint32_t id, char* out, size_t outSize);
