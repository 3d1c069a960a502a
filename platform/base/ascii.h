#pragma once
// Case rules for names in data files and on the command line: only the ASCII letters fold,
// whatever the locale, so that every byte outside A-Z / a-z compares as itself.

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

constexpr char AsciiToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
constexpr char AsciiToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// <0, 0, >0 like strcmp, with letters folded to lower case.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Compares at most `fieldSize` characters of two names held in fixed-size fields, stopping at
// a terminating zero, like a case-blind strncmp. Neither pointer is read past `fieldSize`
// bytes or past its first zero, so unterminated fields are safe.
int CompareNoCaseN(const char* a, const char* b, size_t fieldSize);

// The text of a fixed-size field: everything before its first zero, at most `fieldSize` bytes.
std::string_view FieldText(const char* field, size_t fieldSize);

// A name against a pattern, without regard to case: a pattern ending in '*' matches every
// name that begins with the text before the '*'; any other pattern the whole name.
bool MatchesNamePattern(std::string_view name, std::string_view pattern);

}  // namespace plat
