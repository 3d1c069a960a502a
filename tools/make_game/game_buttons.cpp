/*
 * Appends one button per cursor kind to the sample's buttons and finds a kind's button number from
 * the same table, so both sides must count from the same sample list.
 */
#include "tools/make_game/game_buttons.h"

#include <iterator>

#include "tools/make_game/game_names.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

constexpr uint32_t kCursorKinds[] = {
    kCursorLongPath, kCursorShortPath,     kCursorPlant,  kCursorFruit,   kCursorHighlight,
    kCursorMachine,  kCursorMachineButton, kCursorObject, kCursorConsole, kCursorBlocked,
};

// Numbers start at 1, since 0 is the plain button: after 5 sample buttons the first kind gets 6
// and the second 7.
uint32_t FirstKindButton()
{
    return static_cast<uint32_t>(sample::SampleButtons().buttons.size()) + 1;
}

}  // namespace

uint32_t ButtonOfKind(uint32_t kind)
{
    for (size_t k = 0; k < std::size(kCursorKinds); ++k) {
        if (kCursorKinds[k] == kind) return FirstKindButton() + static_cast<uint32_t>(k);
    }
    return 0;
}

pubwriter::ButtonsBackgrounds GameButtons()
{
    pubwriter::ButtonsBackgrounds buttons = sample::SampleButtons();
    for (uint32_t kind : kCursorKinds)
        buttons.buttons.push_back(pubwriter::Button{0, kind, 0, 0, {}});
    return buttons;
}

}  // namespace gamepub
