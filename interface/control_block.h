// ControlFunctionBlock: the parameters of one control function, on the sender's stack.
//
// The sender zero-fills the whole block, then sets the fields its code uses; the engine may
// write results back into it. Byte-packed and little-endian. Every field before the first
// pointer keeps the offset it had in the 32-bit block of 196 bytes; the three pointer fields
// are 8 bytes wide here, so the fields after them move and the block is 208 bytes. Comments
// name each field by the offset it had in the 32-bit block ("was +172") where it moved.
// Text fields are NUL-terminated and must fit their field with the NUL.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interface/media_event.h"

inline constexpr size_t kCfNameSize = 11;        // page, hotspot, timed action, image, object
inline constexpr size_t kCfTransitionSize = 15;  // page-transition name
inline constexpr size_t kCfPropertySize = 13;    // property name
inline constexpr size_t kCfImageKindMax = 8;  // longest image-kind name (kCfReplaceGameObjectImage)
inline constexpr size_t kCfObjectInfoWords = 12;  // a game object's data record

#pragma pack(push, 1)
struct ControlFunctionBlock {
    // +0: window id (-1 main window, -3 objects status bar, 0..19 popup slot); for a few codes
    // another value (a percentage, a fade speed).
    int32_t window;
    // +4: first flag or value (state, on/off, rewind, looped, mode); also an output.
    uint32_t flag1;
    // +8: second flag or value; also an output.
    uint32_t flag2;
    // +12, +16: a position on a page or the screen.
    int32_t x;
    int32_t y;
    // +20: a count, steps, speed, frame delay, scroll minimum or property value; also an output.
    union {
        uint32_t value;
        int32_t signedValue;
    };
    // +24: a media handle, index, colour, group, seconds, percent, scroll maximum, device
    // context or font handle; the output of the open codes.
    uint32_t handle;
    // +28: save-under slot, palette index, first list index, group, image index, time limit.
    uint32_t index;
    // +32: width in pixels, last list index.
    uint32_t width;
    char page[kCfNameSize];                   // +36
    char hotspot[kCfNameSize];                // +47
    char timedAction[kCfNameSize];            // +58; also the image kind
    char image[kCfNameSize];                  // +69
    char object[kCfNameSize];                 // +80
    char transition[kCfTransitionSize];       // +91
    char property[kCfPropertySize];           // +106
    uint8_t reserved;                         // +119
    uint32_t objectInfo[kCfObjectInfoWords];  // +120: output, a game object's data record
    // +168: input text or file path; a plain number for kCfLogMemory.
    union {
        const char* text;
        uint32_t textValue;
    };
    // +176 (was +172): looped, no-present, sound loops and other flags; also an output.
    uint32_t flag3;
    // +180 (was +176): the media notification, or another pointer (a text colour, a list).
    union {
        MediaEventCallback callback;
        void* auxPointer;
    };
    uint32_t frequency;  // +188 (was +180)
    int32_t pan;         // +192 (was +184): pan or a flag
    int32_t volume;      // +196 (was +188): volume or a flag
    // +200 (was +192): in/out pointer (a palette of 256 plat::PaletteEntry, a WireRect, a
    // list, an out word, a second path, a plat::LogFont); for kCfSetAVIMovieTransparentColour
    // a colour value in its low 4 bytes.
    union {
        void* pointer;
        uint32_t colour;
    };
};
#pragma pack(pop)

static_assert(sizeof(void*) == 8, "the block is laid out for 64-bit pointers");
static_assert(offsetof(ControlFunctionBlock, window) == 0);
static_assert(offsetof(ControlFunctionBlock, flag1) == 4);
static_assert(offsetof(ControlFunctionBlock, flag2) == 8);
static_assert(offsetof(ControlFunctionBlock, x) == 12);
static_assert(offsetof(ControlFunctionBlock, y) == 16);
static_assert(offsetof(ControlFunctionBlock, value) == 20);
static_assert(offsetof(ControlFunctionBlock, signedValue) == 20);
static_assert(offsetof(ControlFunctionBlock, handle) == 24);
static_assert(offsetof(ControlFunctionBlock, index) == 28);
static_assert(offsetof(ControlFunctionBlock, width) == 32);
static_assert(offsetof(ControlFunctionBlock, page) == 36);
static_assert(offsetof(ControlFunctionBlock, hotspot) == 47);
static_assert(offsetof(ControlFunctionBlock, timedAction) == 58);
static_assert(offsetof(ControlFunctionBlock, image) == 69);
static_assert(offsetof(ControlFunctionBlock, object) == 80);
static_assert(offsetof(ControlFunctionBlock, transition) == 91);
static_assert(offsetof(ControlFunctionBlock, property) == 106);
static_assert(offsetof(ControlFunctionBlock, reserved) == 119);
static_assert(offsetof(ControlFunctionBlock, objectInfo) == 120);
static_assert(offsetof(ControlFunctionBlock, text) == 168);
static_assert(offsetof(ControlFunctionBlock, textValue) == 168);
static_assert(offsetof(ControlFunctionBlock, flag3) == 176);
static_assert(offsetof(ControlFunctionBlock, callback) == 180);
static_assert(offsetof(ControlFunctionBlock, auxPointer) == 180);
static_assert(offsetof(ControlFunctionBlock, frequency) == 188);
static_assert(offsetof(ControlFunctionBlock, pan) == 192);
static_assert(offsetof(ControlFunctionBlock, volume) == 196);
static_assert(offsetof(ControlFunctionBlock, pointer) == 200);
static_assert(offsetof(ControlFunctionBlock, colour) == 200);
static_assert(sizeof(ControlFunctionBlock) == 208);
static_assert(alignof(ControlFunctionBlock) == 1);
