// Records that the two deliverables hand each other by address (through event arguments and
// the pointer fields of ControlFunctionBlock). Fixed-width fields only, no padding.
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

// One step of a view pan: the view moves by (dx, dy) in steps of (stepX, stepY).
struct ViewMove {
    int32_t dx;
    int32_t dy;
    int32_t stepX;
    int32_t stepY;
};

// A font to create by face name and height (kCfCreateDeleteLogicalFont).
struct LogicalFontRequest {
    int32_t height;
    int32_t width;
    int32_t escapement;
    int32_t orientation;
    int32_t weight;           // 400 normal
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t charSet;          // 1 default
    uint8_t outPrecision;
    uint8_t clipPrecision;
    uint8_t quality;          // 2 proof
    uint8_t pitchAndFamily;
    char faceName[32];        // NUL-terminated
};

static_assert(sizeof(WireRect) == 16);
static_assert(sizeof(PageItemState) == 16);
static_assert(offsetof(PageItemState, name) == 4);
static_assert(sizeof(ViewMove) == 16);
static_assert(sizeof(LogicalFontRequest) == 60);
static_assert(offsetof(LogicalFontRequest, italic) == 20);
static_assert(offsetof(LogicalFontRequest, faceName) == 28);
