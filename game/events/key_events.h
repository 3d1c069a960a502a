// The keys the library uses itself and the word the other keys type, with the hidden test
// mode's access code and its commands.
#pragma once

#include <cstdint>
#include <string>

// The typed word: key codes as characters, upper case; emptied after a 2-second pause.
struct TypedWord {
    std::string text;
    uint32_t lastKeyTick = 0;
};
extern TypedWord g_TypedWord;

// CheatFlags bit: the hidden test mode is on.
inline constexpr uint32_t kCheatMode = 0x2;

// Where the access code may be set, and the code when it is not (or not 13 capital letters).
inline constexpr const char* kAccessCodeKey = "Software\\Quorvane\\VivaGame\\1.0";
inline constexpr const char* kAccessCodeValue = "AccessCode";
inline constexpr const char* kDefaultAccessCode = "COPPERTHISTLE";

// Runs the command the word names, if any; true when one matched (the word is then emptied
// by the caller).
bool RunTypedCommand(const std::string& word);
