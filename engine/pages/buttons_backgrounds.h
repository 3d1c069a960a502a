// The info file's buttons-and-backgrounds section: each hotspot button's trigger kind, cursor
// kind and size, and the number of backgrounds a page may name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/ui/window.h"

namespace plat {
class Surface;
}

inline constexpr uint32_t kButtonRecordSize = 52;
inline constexpr uint32_t kBackgroundRecordSize = 144;

// Trigger kinds.
inline constexpr uint32_t kTriggerOnRelease = 0;
inline constexpr uint32_t kTriggerOnPress = 1;
inline constexpr uint32_t kTriggerOnMoveOnto = 2;

struct ButtonRecord {
    uint32_t triggerKind = 0;
    uint32_t cursorKind = 0;
    uint32_t width = 0;  // 0: the hotspot keeps its own rectangle
    uint32_t height = 0;
    uint32_t phases[3][3] = {};  // the first word of a phase, when non-zero, means it exists
};

class TCButtonsBackgrounds {
public:
    // Reads the section at `sectionOffset` of the open info file (`fileName` for the
    // messages). Does nothing and succeeds when already initialised. Failures are reported and
    // leave nothing held.
    bool Initialise(FILE* file, uint32_t sectionOffset, const char* fileName);
    void Free();
    bool IsInitialised() const { return initialised_; }

    uint32_t GetButtonCount() const { return static_cast<uint32_t>(buttons_.size()); }
    uint32_t GetBackgroundCount() const { return backgroundCount_; }

    // Button n's kinds (1-based; the two built-in numbers have their own); 0 for button 0,
    // for a number out of range, or before initialisation.
    uint32_t GetTriggerKind(uint32_t n) const;
    uint32_t GetCursorKind(uint32_t n) const;
    // 1 when button n has phase 1..3.
    uint32_t HasPhase(uint32_t n, uint32_t phase) const;

    // Validation only: nothing is drawn. Phase 1 of a button with a width sizes `rect` to the
    // button (right = left + width - 1, bottom = top + height - 1).
    bool DrawButton(uint32_t n, plat::Rect& rect, uint32_t phase, plat::Surface* surface) const;
    bool DrawBackground(uint32_t n, plat::Surface* surface) const;

private:
    const ButtonRecord* Button(uint32_t n) const;

    bool initialised_ = false;
    std::vector<ButtonRecord> buttons_;
    uint32_t backgroundCount_ = 0;
    std::vector<uint8_t> backgrounds_;
    std::vector<uint8_t> imageData_;
};

extern TCButtonsBackgrounds g_ButtonsBackgrounds;
