#pragma once
// The SDL2 host: the real window that shows the 640 x 480 screen (scaled to the window with
// its aspect kept, full-screen on request), presents each frame through the palette, turns
// the window's events into messages for the foreground window, and carries out cursor
// changes. Header free of SDL so that the engine can own a host without including SDL.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/host_input.h"
#include "platform/gfx/present.h"
#include "platform/gfx/present_convert.h"

namespace plat {

struct SdlHostOptions {
    std::string title;
    bool fullScreen = false;
    // Size of the window when not full-screen; the screen is scaled into it.
    int32_t windowWidth = 640;
    int32_t windowHeight = 480;
};

class SdlHost final : public Presenter, public CursorBackend {
public:
    // Opens the window and installs the host as presenter, cursor backend, message pump and
    // wait hook, and its message box and disc prompt. Null with SDL's reason in *error.
    static std::unique_ptr<SdlHost> Create(const SdlHostOptions& options,
                                           std::string* error = nullptr);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                 const Palette& palette) override;
    uint64_t PresentCount() const { return presentCount_; }

    // Reads what the window shows back (0xFFRRGGBB; the window's size in pixels, the
    // screen scaled into it). False when the renderer cannot read.
    bool ReadWindowPixels(std::vector<uint32_t>* out, int32_t* width, int32_t* height) const;

    // Turns every waiting window event into messages (the message pump calls this).
    void PumpEvents();

    void ShowSystemCursor(bool visible) override;
    void WarpCursor(Point screen) override;
    void ConfineCursor(const Rect* screen) override;

private:
    struct Impl;
    explicit SdlHost(std::unique_ptr<Impl> impl);
    void ShowImage();

    std::unique_ptr<Impl> impl_;
    uint64_t presentCount_ = 0;
    ConvertedFrame frame_;
};

}  // namespace plat
