// The console's palette, its two cursors and its sounds, all made by code: blips for the
// one-shot sounds, a chord for the welcome, seamless loops of hums, hiss, wind and rain.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/palette.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/wav_writer.h"

namespace sample::console {

inline constexpr int32_t kConsoleCursorSide = 24;

// The file names the console plays, one-shot sound n and loop n at entry n - 1.
inline constexpr std::array<const char*, 14> kOneShotNames = {
    "Synth7", "MousClk5", "TekBip41", "Synth10",  "Blip9",    "Stab3",   "blip20",
    "Synth8", "TekBip12", "TekBip23", "TekBip77", "TekBip59", "TekBip7", "TekBip70"};
inline constexpr std::array<const char*, 7> kLoopNames = {"airhiss", "cfan", "hum", "power",
                                                          "water",   "wind", "rain"};

plat::Palette ConsolePalette();
// The arrow (false) or the hand (true), both kConsoleCursorSide square, keyed in cyan.
pubwriter::Bmp8 ConsoleCursor(bool hand);
// One-shot sound n (1-14) and loop n (1-7); out-of-range numbers give an empty sound.
pubwriter::Wav ConsoleOneShot(uint32_t n);
pubwriter::Wav ConsoleLoop(uint32_t n);
pubwriter::Wav ConsoleWelcome();

}  // namespace sample::console
