// The engine's compiled-in string table: the application title and the texts of the
// error classes, looked up by resource number.
#pragma once

#include <cstddef>
#include <cstdint>

// Resource number of the application title; the text of error class n is kStringAppTitle + n.
inline constexpr uint32_t kStringAppTitle = 5000;

// The text of a string resource, or nullptr when the table has no such resource.
const char* FindEngineString(uint32_t id);

// Copies resource `id` into out (always terminated); returns its length, 0 when the resource is
// missing or does not fit.
size_t LoadEngineString(uint32_t id, char* out, size_t outSize);
