// The access words that unlock the lifts and the pod's stops: one per access bit, typed on a
// keypad of 8 characters and compared without regard to case.
#pragma once

#include <cstdint>

#include "interface/wire_records.h"

// The keypad's length.
inline constexpr uint32_t kAccessWordLength = 8;

// The game string of the word for an access bit (1, 2, 4 or 8); 0 for any other value.
uint32_t AccessWordString(uint32_t accessBit);
// Whether the typed text is the word of the access bit. Only the keypad's 8 characters count:
// a longer text never matches, a null one never does.
bool IsAccessWord(uint32_t accessBit, const char* typed);
// Asks for a word: the prompt's sound (unless `withSound` is false, when another sound already
// speaks) and message, then the engine's text entry of 8 characters in the rectangle. The
// engine keeps the rectangle and colour it is handed, so both are the caller's lasting
// constants.
void BeginAccessWordEntry(const WireRect& rect, uint32_t backgroundIndex,
                          const uint32_t& textColour, bool withSound = true);
// The prompt taken off the top bar once the keypad has closed without opening anything (a word
// refused, the entry given up), so that it no longer asks for a word nothing takes.
void WithdrawAccessWordPrompt();
