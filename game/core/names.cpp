/*
 * Copies, compares and cuts names for fixed 12-byte fields; copying shortens a long name, while
 * comparing and cutting refuse one.
 */
#include "game/core/names.h"

#include <cstring>

#include "platform/base/ascii.h"

void CopyName(const char* name, char (&field)[kNameFieldSize])
{
    size_t n = name ? strnlen(name, kNameMax) : 0;
    if (n) std::memcpy(field, name, n);
    std::memset(field + n, 0, kNameFieldSize - n);
}

bool NameEquals(const char (&field)[kNameFieldSize], const char* query)
{
    if (!query || strnlen(query, kNameFieldSize) > kNameMax) return false;
    return plat::CompareNoCaseN(field, query, kNameFieldSize) == 0;
}

bool CutAtUnderscore(const char* query, char (&out)[kNameFieldSize])
{
    out[0] = '\0';
    if (!query) return false;
    size_t n = 0;
    while (query[n] && query[n] != '_') {
        // Reached only with a twelfth character before any underscore; a part of exactly 11 ends
        // the loop first and passes.
        if (n == kNameMax) return false;
        ++n;
    }
    std::memcpy(out, query, n);
    out[n] = '\0';
    return true;
}
