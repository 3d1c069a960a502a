// What the README's end-to-end tests read of the presented window, shared by them: the top
// bar's message line, plates and frames with their words and colours, the status panel's words,
// and the body's values set by the hidden test mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"

namespace readme {

inline constexpr uint32_t kLook = 250;
// A message comes within this of the act that gives it.
inline constexpr uint32_t kSayMost = 1500;
// After a key that is also a letter, the pause that keeps it from beginning the next typed
// word of the hidden test mode.
inline constexpr uint32_t kAfterALetter = 2500;
inline constexpr uint32_t kKeyTab = 0x09;
// Low on the screen's left edge the pointer covers neither the top bar nor a plate.
inline constexpr plat::Point kPointerLow{2, 470};

// The message line reads the words within the time.
bool ComesToRead(const std::string& words, uint32_t ms = kSayMost);
// The body's value set by the hidden test mode, as two digits.
void SetBody(const char* value, int amount);
// Some plate of the page reads the words where the window shows it.
bool SomePlateReads(const std::string& words);
// The words the status panel (or a machine's page) writes at a place of the view, in the system
// font, read from the window: every pixel of their letters in one colour, and no pixel of it
// around them. `colour`: that colour.
bool PanelWordsRead(const std::string& text, plat::Point at, uint32_t* colour = nullptr);
// The same for words written to end at a place (their right edge), as a refusal is written.
bool WordsEndingAtRead(const std::string& text, plat::Point end, uint32_t* colour = nullptr);
// A drop-zone of the page shown where an object lies; empty when none.
std::string AnObjectsPlaceHere();
// The objects whose names begin so that lie on the page shown.
std::vector<int32_t> ObjectsLyingHere(const std::string& prefix);
// How light a presented colour is to the eye: 0 black, 1 white.
double LightnessOf(uint32_t rgb);
// The commonest colour of a read.
uint32_t Commonest(const std::vector<uint32_t>& pixels);
// A hotspot's frame as the window shows it: the commonest colour of its top line, and of the
// page's row three pixels over it; the pointer's square at the view's centre left out. False
// when either is not in view.
bool FrameAndPageAbove(const std::string& hotspot, uint32_t* frame, uint32_t* above);
// A frame's colour as a player tells it: what a click on it does.
std::string ColourName(uint32_t rgb);
// The colour of the words lit in the top bar's row of body words between left and right
// (exclusive): the commonest of its pixels other than black; 0 for none lit.
uint32_t BodyWordColour(int32_t left, int32_t right);
// The status panel's pixels of the view inside a box of it (right and bottom exclusive).
std::vector<uint32_t> PanelPixelsIn(const plat::Rect& box);

}  // namespace readme
