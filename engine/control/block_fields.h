// Reading and writing the text fields of a ControlFunctionBlock, which the sender may leave
// unterminated, and the activity test that several handlers make first.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"

// A name field of the block as text: it ends at its first NUL or at the field's end.
template <size_t N>
std::string_view Field(const char (&field)[N])
{
    return plat::FieldText(field, N);
}

// The same, terminated, for the look-ups that take C strings.
template <size_t N>
struct FieldCopy {
    explicit FieldCopy(const char (&field)[N])
    {
        std::memcpy(text, field, N);
        text[N] = '\0';
    }
    char text[N + 1];
};

// Writes a name into a block field, cut to fit with its NUL; the rest of the field is zeroed.
template <size_t N>
void SetField(char (&field)[N], const char* text)
{
    const size_t length = strnlen(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text, length);
}

// The application is active and its main window not minimised.
inline bool EngineActive()
{
    return MainWindowShowing();
}
