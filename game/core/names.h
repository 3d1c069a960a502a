// Names of the library's objects: at most 11 characters in 12-byte fields, compared without
// regard to case.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kNameFieldSize = 12;
inline constexpr size_t kNameMax = kNameFieldSize - 1;

// Copies a name into its field, cut to 11 characters and terminated; null gives "".
void CopyName(const char* name, char (&field)[kNameFieldSize]);

// Whether the name held in a field equals the query without regard to case. A null query, or
// one longer than the field can hold, equals nothing.
bool NameEquals(const char (&field)[kNameFieldSize], const char* query);

// The part of a query before its first '_' (the whole query without one), in out. False, with
// out empty, for a null query or a part longer than 11 characters.
bool CutAtUnderscore(const char* query, char (&out)[kNameFieldSize]);
