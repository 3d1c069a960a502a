/*
 * Compares and converts names through the two ASCII folding functions. The equality, prefix, field
 * and pattern tests all come down to CompareNoCase, so they agree on what counts as the same
 * letter.
 */
#include "platform/base/ascii.h"

#include <cstring>

namespace plat {

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = AsciiToLower(c);
    return out;
}

std::string AsciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = AsciiToUpper(c);
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes from 0x80 up sort after the letters even where char is signed.
        auto ca = static_cast<unsigned char>(AsciiToLower(a[i]));
        auto cb = static_cast<unsigned char>(AsciiToLower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text begins the other, the shorter sorts first: "abc" before "ABCD".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view FieldText(const char* field, size_t fieldSize)
{
    if (!field || fieldSize == 0) return {};
    const void* zero = std::memchr(field, 0, fieldSize);
    // The view points into the field itself, so it is valid only as long as the field is.
    return std::string_view(field, zero ? static_cast<const char*>(zero) - field : fieldSize);
}

int CompareNoCaseN(const char* a, const char* b, size_t fieldSize)
{
    return CompareNoCase(FieldText(a, fieldSize), FieldText(b, fieldSize));
}

bool MatchesNamePattern(std::string_view name, std::string_view pattern)
{
    // A lone "*" leaves an empty prefix and matches every name; a star elsewhere is an ordinary
    // character.
    if (!pattern.empty() && pattern.back() == '*')
        return StartsWithNoCase(name, pattern.substr(0, pattern.size() - 1));
    return EqualsNoCase(name, pattern);
}

}  // namespace plat
