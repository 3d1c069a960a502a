// The typed-text prompt: the game library asks the player for a short word typed into a
// rectangle of the main page; the keys draw into the page and the finished text, or the
// cancellation, goes back through the text-entry event.
#pragma once

#include <cstdint>

#include "platform/gfx/rect.h"

inline constexpr uint32_t kMaxTextEntryLength = 8;

// The text colour the library may give: red, green and blue in bits 0-7, 8-15 and 16-23.
struct TextEntryColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// Starts an entry in `rect` (main-page coordinates) for at most `maxLength` characters on the
// background index; colour null writes black. False when an entry runs, the length is not
// 1..8, the main page is not displayed or scrolls, or the rectangle leaves the page.
bool BeginTextEntry(const plat::Rect& rect, uint32_t maxLength, uint8_t background,
                    const TextEntryColour* colour);
// Ends a running entry: the library hears (1, null) when cancelled, else (0, text).
void EndTextEntry(bool cancel);
// The main window's key-down and key-up while an entry runs; key-ups are swallowed.
void TextEntryOnKey(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags);
void TextEntryOnKeyUp(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags);
// Draws the text into its rectangle again (background, then the text) and shows the frame.
void DrawTextEntry();

bool IsTextEntryRunning();
// The text typed so far ("" when none runs).
const char* TextEntryText();

// Hands the main window the prompt's key handlers and its end on a page display.
void InstallTextEntryLinks();
// Idle again without an event (a new run, tests).
void ResetTextEntry();
