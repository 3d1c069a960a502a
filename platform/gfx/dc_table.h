#pragma once
// Inside the platform only: the tables behind context and object handles, and the one lock
// that guards them, the added font files and every FreeType face.

#include <memory>
#include <mutex>

#include "platform/gfx/dc.h"
#include "platform/gfx/font_face.h"

namespace plat {

// Held by every public call of contexts, objects and fonts.
std::unique_lock<std::recursive_mutex> LockGdi();

struct GdiObjectData {
    enum class Kind { Font, Pen, Brush };
    Kind kind = Kind::Pen;
    bool stock = false;
    std::shared_ptr<FontFace> font;  // Font
    int32_t penStyle = kPsSolid;     // Pen
    int32_t penWidth = 1;            // Pen
    bool nullBrush = false;          // Brush
    ColorRef colour = 0;             // Pen and Brush
};

struct DcState {
    Surface* surface = nullptr;  // none for a memory context
    // The selected objects, held so that deleting a handle leaves the context working.
    GdiObject font = 0;
    GdiObject pen = 0;
    GdiObject brush = 0;
    std::shared_ptr<const GdiObjectData> fontData;
    std::shared_ptr<const GdiObjectData> penData;
    std::shared_ptr<const GdiObjectData> brushData;
    ColorRef textColour = Rgb(0, 0, 0);
    ColorRef bkColour = Rgb(255, 255, 255);
    int32_t bkMode = kOpaque;
    uint32_t textAlign = kTaLeft | kTaTop;
    int32_t mapMode = kMmText;
    int32_t currentX = 0;
    int32_t currentY = 0;
    // Where drawing may land; the whole surface while `clipped` is false.
    bool clipped = false;
    Rect clip;
};

// The context of a handle; null when the handle is unknown. Call with the lock held.
DcState* FindDc(DcHandle dc);
// The object of a handle; null when unknown. Call with the lock held.
std::shared_ptr<const GdiObjectData> FindObject(GdiObject object);
// Enters an object into the table; its new handle.
GdiObject AddObject(std::shared_ptr<GdiObjectData> data);

}  // namespace plat
