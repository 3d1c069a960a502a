// Records that the two deliverables hand each other by address (through event arguments and
// the pointer fields of ControlFunctionBlock). Fixed-width fields only, no padding. Palettes
// (256 entries) and font requests travel as the platform's own records (plat::PaletteEntry,
// plat::LogFont), which both deliverables share through the platform library.
#pragma once

#include <cstddef>
#include <cstdint>

// A rectangle in pixels: right and bottom are exclusive.
struct WireRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// One hotspot or image of a page with its whole flags word, as the item-state lists carry it.
struct PageItemState {
    uint32_t flags;
    char name[12];  // NUL-terminated
};

// One move of a scripted view pan: (dx, dy) is its whole scroll in page pixels, stepX and
// stepY the largest scroll per step (0: all in one step). The engine may clear a step that
// covers the whole distance, in the caller's list.
struct ViewMove {
    int32_t dx;
    int32_t dy;
    uint32_t stepX;
    uint32_t stepY;
};

static_assert(sizeof(WireRect) == 16);
static_assert(sizeof(PageItemState) == 16);
static_assert(offsetof(PageItemState, name) == 4);
static_assert(sizeof(ViewMove) == 16);
