// The software cursor of the full-screen modes that bring their own arrow and hand images (the
// menu, the sim-status window): two images of one size, drawn centred on the mouse into the
// back buffer through a save area that gives back the pixels under it. Everything is clipped
// at all four screen edges, so the cursor stays visible, cut, next to any edge.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"

namespace plat {
class Surface;
}

class TCModeCursor {
public:
    TCModeCursor();
    ~TCModeCursor();
    TCModeCursor(const TCModeCursor&) = delete;
    TCModeCursor& operator=(const TCModeCursor&) = delete;

    // Loads the arrow and the hand (8-bit bitmaps, names under the data directory such as
    // "CURSORS\\MNUARROW.BMP"). The hand's size serves both; each image is copied opaquely
    // into a surface of that size, clipped to it (a larger one is cut, a smaller one leaves
    // index 0). Makes the save area. False after reporting; nothing stays loaded then.
    bool Load(const char* arrowFile, const char* handFile);
    // Frees the surfaces; the cursor counts as not drawn (nothing is restored).
    void Release();
    bool IsLoaded() const { return save_ != nullptr; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Restores the old place when drawn, then saves the area under the new place and draws the
    // hand or the arrow there, leaving out pixels of `key`. The point is the mouse position
    // when null. Nothing while the primary surface is lost or nothing is loaded. No present.
    void Draw(bool hand, const plat::Point* point, std::optional<uint8_t> key);
    // Restores the pixels under the drawn cursor; it then counts as not drawn. No present.
    void Remove();
    // The back buffer under the cursor was drawn over: save it afresh and draw the cursor at
    // its last place again (without putting the stale save area back). Nothing when not drawn.
    void DrawAgain(bool hand, std::optional<uint8_t> key);
    // The screen under it is gone: forget the cursor without restoring anything.
    void ForgetDrawn() { drawn_ = false; }
    bool IsDrawn() const { return drawn_; }
    plat::Point LastPoint() const { return last_; }

    // The screen rectangle the cursor covers around a point, clipped to the screen (may be
    // empty), and the matching source rectangle inside the image.
    plat::Rect ScreenRect(plat::Point at, plat::Rect* source) const;

private:
    void Restore();
    void DrawAt(bool hand, plat::Point at, std::optional<uint8_t> key);

    std::unique_ptr<plat::Surface> arrow_;
    std::unique_ptr<plat::Surface> hand_;
    std::unique_ptr<plat::Surface> save_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool drawn_ = false;
    plat::Point last_{};
};
