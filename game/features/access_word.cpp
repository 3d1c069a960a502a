/*
 * Maps an access bit to a game string, compares typed text with that string, and puts up or takes
 * down the keypad's prompt. Asking and withdrawing use the same message number, so the message
 * taken down is the one that was put up.
 */
#include "game/features/access_word.h"

#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/world/feature.h"
#include "platform/base/ascii.h"

namespace {

constexpr uint32_t kFirstWord = 331;  // bit 1; 332, 333, 334 for bits 2, 4, 8
constexpr uint32_t kMsgEnterPassword = 340;

}  // namespace

uint32_t AccessWordString(uint32_t accessBit)
{
    switch (accessBit) {
        case 1:
            return kFirstWord;
        case 2:
            return kFirstWord + 1;
        case 4:
            return kFirstWord + 2;
        case 8:
            return kFirstWord + 3;
        default:
            return 0;
    }
}

bool IsAccessWord(uint32_t accessBit, const char* typed)
{
    const uint32_t word = AccessWordString(accessBit);
    if (!word || !typed) return false;
    // One character past the keypad's length is kept, so that a longer text differs.
    char bounded[kAccessWordLength + 2] = {};
    // The precision caps the copy at 9 characters, and the buffer of 10 leaves room for the
    // terminator. A typed text of 12 characters is cut to 9, which still cannot equal a word of 8.
    std::snprintf(bounded, sizeof bounded, "%.*s", static_cast<int>(kAccessWordLength + 1), typed);
    return plat::EqualsNoCase(bounded, FindGameString(word));
}

void BeginAccessWordEntry(const WireRect& rect, uint32_t backgroundIndex,
                          const uint32_t& textColour, bool withSound)
{
    if (withSound) g_EngineFX.PlayWav("sounds\\features\\enter.wav", 0, 0);
    // The hook may be unset; the text entry below then opens without its message.
    if (g_FeatureBodyHooks.showMessage) g_FeatureBodyHooks.showMessage(kMsgEnterPassword);
    BeginTextEntry(&rect, kAccessWordLength, backgroundIndex, &textColour);
}

void WithdrawAccessWordPrompt()
{
    if (g_FeatureBodyHooks.withdrawMessage) g_FeatureBodyHooks.withdrawMessage(kMsgEnterPassword);
}
