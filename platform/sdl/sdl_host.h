#pragma once
// The SDL2 host: the real window that shows the 640 x 480 screen (scaled to the window with
// its aspect kept, full-screen on request), shows the frames it is given through the palette
// at most once per display refresh, turns the window's events into messages for the foreground
// window, and carries out cursor changes. Header free of SDL so that the engine can own a host
// without including SDL.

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

    // Keeps the frame and shows it when a display refresh is due since the last one shown;
    // otherwise it waits, and a frame given meanwhile takes its place.
    void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                 const Palette& palette) override;
    void PresentPart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                     const Palette& palette, const Rect& changed) override;
    // Frames given, and frames the window really showed.
    uint64_t PresentCount() const { return presentCount_; }
    uint64_t ShownCount() const { return shownCount_; }
    // Shows refreshes a second: the display's with SDL's vsync, else 60.
    uint32_t RefreshRate() const;

    // Reads what the window shows back, a waiting frame shown first (0xFFRRGGBB; the
    // window's size in pixels, the screen scaled into it). False when the renderer cannot read.
    bool ReadWindowPixels(std::vector<uint32_t>* out, int32_t* width, int32_t* height);

    // Turns every waiting window event into messages (the message pump calls this).
    void PumpEvents();

    void ShowSystemCursor(bool visible) override;
    void WarpCursor(Point screen) override;
    void ConfineCursor(const Rect* screen) override;

private:
    struct Impl;
    explicit SdlHost(std::unique_ptr<Impl> impl);
    // Shows the waiting frame when the refresh is due (or at once with `now`).
    void ShowWaitingFrame(bool now);
    // Milliseconds until the waiting frame is due to show; UINT32_MAX when none waits.
    uint32_t MsUntilWaitingFrame() const;
    void ShowImage();

    std::unique_ptr<Impl> impl_;
    uint64_t presentCount_ = 0;
    uint64_t shownCount_ = 0;
    ConvertedFrame frame_;
};

}  // namespace plat
