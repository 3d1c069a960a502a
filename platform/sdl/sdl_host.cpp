#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/frame_clock.h"
#include "platform/base/tick.h"
#include "platform/gfx/display.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer_calls.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace plat {

struct SdlHost::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int pumpId = 0;
    bool mirroring = false;  // set while an SDL window event is copied to the window layer
    bool confined = false;   // the pointer is kept inside `confinement` (window coordinates)
    SDL_Rect confinement{};
    std::unique_ptr<SdlMessageBoxes> messageBoxes;
    std::unique_ptr<SdlDiscPrompt> discPrompt;
    // The display's refreshes; a frame given between two waits for the next.
    FrameClock refreshes;
    bool waiting = false;
    std::vector<uint8_t> waitingPixels;
    Palette waitingPalette{};

    ~Impl()
    {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

SdlPointerCalls g_pointerCalls;

constexpr int32_t kScreenW = Display::kWidth;
constexpr int32_t kScreenH = Display::kHeight;

// The display's refreshes a second when the renderer waits for them, else the rate frames are
// paced to on the tick.
uint32_t DisplayRefreshRate(SDL_Window* window, SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0)
        return kPresentRateHz;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kPresentRateHz;
    return static_cast<uint32_t>(mode.refresh_rate);
}

// The MK_ flags of a mouse message from the buttons and modifier keys now down.
uintptr_t MouseFlags()
{
    uintptr_t flags = 0;
    if (IsKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (IsKeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (IsKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

void PostToTarget(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    const WindowHandle target = GetForegroundWindow();
    if (target != 0) PostMessage(target, message, wParam, lParam);
}

// A mouse point in the window's scaled space, as screen coordinates inside the screen.
Point ScreenPoint(int32_t x, int32_t y)
{
    return Point{std::clamp(x, 0, kScreenW - 1), std::clamp(y, 0, kScreenH - 1)};
}

void OnMouseButton(const SDL_MouseButtonEvent& e, bool down)
{
    uint32_t vk = 0;
    uint32_t message = 0;
    switch (e.button) {
        case SDL_BUTTON_LEFT:
            vk = VK_LBUTTON;
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            break;
        case SDL_BUTTON_RIGHT:
            vk = VK_RBUTTON;
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            break;
        case SDL_BUTTON_MIDDLE:
            vk = VK_MBUTTON;
            message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
            break;
        default:
            return;
    }
    NoteKeyState(vk, down);
    const Point p = ScreenPoint(e.x, e.y);
    NoteCursorMoved(p.x, p.y);
    const Point kept = GetCursorPos();
    PostToTarget(message, MouseFlags(), MakePointParam(kept.x, kept.y));
}

void OnKey(const SDL_KeyboardEvent& e, bool down)
{
    const uint32_t vk = VirtualKeyFromSdl(e.keysym.sym);
    if (vk == 0) return;
    const bool wasDown = IsKeyDown(vk) || e.repeat != 0;
    NoteKeyState(vk, down);
    // Keys pressed with Alt held, Alt itself and F10 are system keys, as the window
    // system reports them; the program's key handlers do not see them.
    const bool system = IsKeyDown(VK_MENU) || vk == VK_MENU || vk == VK_F1 + 9;
    const uint32_t message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // A release always had the key down before it.
    PostToTarget(message, vk, MakeKeyData(1, 0, false, down ? wasDown : true, !down));
}

}  // namespace

void SetSdlPointerCalls(const SdlPointerCalls* calls)
{
    g_pointerCalls = calls != nullptr ? *calls : SdlPointerCalls{};
}

SdlHost::SdlHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlHost> SdlHost::Create(const SdlHostOptions& options, std::string* error)
{
    auto fail = [error](const char* what) -> std::unique_ptr<SdlHost> {
        if (error != nullptr) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    auto impl = std::make_unique<Impl>();
    const uint32_t windowFlags = options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, std::max(options.windowWidth, 1),
                                    std::max(options.windowHeight, 1), windowFlags);
    if (impl->window == nullptr) return fail("window");
    // Without a real display (SDL's offscreen or dummy driver) the plain software renderer
    // serves: nothing to accelerate, and it reads back what it shows.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headlessDriver = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                      SDL_strcmp(driver, "dummy") == 0);
    if (headlessDriver) {
        // The window's own memory framebuffer, not one drawn through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        // Where the renderer waits for the display's refresh, frames go out at its rate.
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (impl->renderer == nullptr) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    }
    if (impl->renderer == nullptr) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) return fail("renderer");
    impl->refreshes.SetRate(DisplayRefreshRate(impl->window, impl->renderer));
    // The screen keeps its aspect inside any window size; SDL also maps mouse positions
    // back to screen coordinates.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_RenderSetLogicalSize(impl->renderer, kScreenW, kScreenH) != 0) return fail("scaling");
    impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
    if (impl->texture == nullptr) return fail("texture");

    std::unique_ptr<SdlHost> host(new SdlHost(std::move(impl)));
    SdlHost* self = host.get();
    self->impl_->pumpId = AddPumpSource([self] { self->PumpEvents(); });
    SetWaitHook([self](uint32_t maxMs) {
        // A waiting frame wakes the loop at its refresh.
        maxMs = std::min(maxMs, self->MsUntilWaitingFrame());
        if (maxMs == 0) return;
        if (maxMs == UINT32_MAX) {
            SDL_WaitEvent(nullptr);
        } else {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(maxMs, INT_MAX)));
        }
    });
    self->impl_->messageBoxes = std::make_unique<SdlMessageBoxes>(self->impl_->window);
    self->impl_->discPrompt = std::make_unique<SdlDiscPrompt>(self->impl_->window);
    SetMessageBoxPresenter(self->impl_->messageBoxes.get());
    SetDiscPrompt(self->impl_->discPrompt.get());
    // The window in front is the one the SDL window stands for.
    SetWindowChangeHook([self](WindowHandle window, WindowChange change) {
        if (self->impl_->mirroring || window != GetForegroundWindow()) return;
        SDL_Window* w = self->impl_->window;
        switch (change) {
            case WindowChange::Shown:
            case WindowChange::Foreground:
                SDL_SetWindowTitle(w, GetWindowTitle(window).c_str());
                SDL_ShowWindow(w);
                SDL_RaiseWindow(w);
                break;
            case WindowChange::Hidden:
                SDL_HideWindow(w);
                break;
            case WindowChange::Minimized:
                SDL_MinimizeWindow(w);
                break;
            case WindowChange::Restored:
                SDL_RestoreWindow(w);
                break;
            default:
                break;
        }
    });
    SetPresenter(self);
    SetCursorBackend(self);
    self->ShowSystemCursor(IsSystemCursorVisible());
    return host;
}

SdlHost::~SdlHost()
{
    if (CurrentPresenter() == this) SetPresenter(nullptr);
    SetCursorBackend(nullptr);
    SetMessageBoxPresenter(nullptr);
    SetDiscPrompt(nullptr);
    SetWaitHook(nullptr);
    SetWindowChangeHook(nullptr);
    RemovePumpSource(impl_->pumpId);
}

void SdlHost::Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                      const Palette& palette)
{
    PresentPart(pixels, width, height, pitch, palette, Rect{0, 0, width, height});
}

void SdlHost::PresentPart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                          const Palette& palette, const Rect& changed)
{
    ++presentCount_;
    // The texture has the screen's size; the display presents nothing else.
    if (width != kScreenW || height != kScreenH || pixels == nullptr || pitch < width) return;
    // Kept as indices: a frame that a later one replaces is never converted. The kept indices
    // are always the last frame given, so only what changed is copied into them.
    Impl& impl = *impl_;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    const Rect part = impl.waitingPixels.size() == size ? changed : Rect{0, 0, width, height};
    impl.waitingPixels.resize(size);
    CopyFramePart(pixels, pitch, width, height, part, impl.waitingPixels.data());
    impl.waitingPalette = palette;
    impl.waiting = true;
    ShowWaitingFrame(false);
}

uint32_t SdlHost::RefreshRate() const
{
    return impl_->refreshes.Rate();
}

uint32_t SdlHost::MsUntilWaitingFrame() const
{
    if (!impl_->waiting) return UINT32_MAX;
    return impl_->refreshes.MsUntilDue(GetTickCount());
}

void SdlHost::ShowWaitingFrame(bool now)
{
    Impl& impl = *impl_;
    if (!impl.waiting) return;
    const uint32_t tick = GetTickCount();
    if (!now && !impl.refreshes.Due(tick)) return;
    impl.refreshes.Take(tick);
    impl.waiting = false;
    if (frame_.Update(impl.waitingPixels.data(), kScreenW, kScreenH, kScreenW,
                      impl.waitingPalette)) {
        ++shownCount_;
        ShowImage();
    }
}

void SdlHost::ShowImage()
{
    if (frame_.Width() != kScreenW || frame_.Height() != kScreenH) return;
    SDL_UpdateTexture(impl_->texture, nullptr, frame_.Data(), kScreenW * 4);
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
    SDL_RenderPresent(impl_->renderer);
}

bool SdlHost::ReadWindowPixels(std::vector<uint32_t>* out, int32_t* width, int32_t* height)
{
    ShowWaitingFrame(true);
    int w = 0;
    int h = 0;
    if (out == nullptr || SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0 || w <= 0 ||
        h <= 0) {
        return false;
    }
    out->assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->data(),
                             w * 4) != 0) {
        return false;
    }
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return true;
}

void SdlHost::PumpEvents()
{
    ShowWaitingFrame(false);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                PostToTarget(WM_CLOSE, 0, 0);
                break;
            case SDL_KEYDOWN:
                OnKey(e.key, true);
                break;
            case SDL_KEYUP:
                OnKey(e.key, false);
                break;
            case SDL_MOUSEMOTION: {
                const Point p = ScreenPoint(e.motion.x, e.motion.y);
                NoteCursorMoved(p.x, p.y);
                const Point kept = GetCursorPos();
                PostToTarget(WM_MOUSEMOVE, MouseFlags(), MakePointParam(kept.x, kept.y));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                OnMouseButton(e.button, true);
                break;
            case SDL_MOUSEBUTTONUP:
                OnMouseButton(e.button, false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        PostToTarget(WM_ACTIVATEAPP, 1, 0);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        PostToTarget(WM_ACTIVATEAPP, 0, 0);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        PostToTarget(WM_CLOSE, 0, 0);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_RESTORED:
                        // The program asks whether its window is minimised; keep the answer true.
                        if (GetForegroundWindow() != 0) {
                            impl_->mirroring = true;
                            ShowWindow(GetForegroundWindow(),
                                       e.window.event == SDL_WINDOWEVENT_MINIMIZED ? SW_MINIMIZE
                                                                                   : SW_RESTORE);
                            impl_->mirroring = false;
                        }
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ShowImage();
                        if (GetForegroundWindow() != 0) InvalidateWindow(GetForegroundWindow());
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void SdlHost::ShowSystemCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::WarpCursor(Point screen)
{
    int x = screen.x;
    int y = screen.y;
    SDL_RenderLogicalToWindow(impl_->renderer, static_cast<float>(screen.x),
                              static_cast<float>(screen.y), &x, &y);
    // X11 ignores a warp while the window's mouse rectangle is set (the pointer would never
    // come back to the centre while panning): the rectangle is let go for the warp only.
    if (impl_->confined) g_pointerCalls.setMouseRect(impl_->window, nullptr);
    g_pointerCalls.warp(impl_->window, x, y);
    if (impl_->confined) g_pointerCalls.setMouseRect(impl_->window, &impl_->confinement);
}

void SdlHost::ConfineCursor(const Rect* screen)
{
    impl_->confined = screen != nullptr;
    if (screen == nullptr) {
        g_pointerCalls.setMouseRect(impl_->window, nullptr);
        return;
    }
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    SDL_RenderLogicalToWindow(impl_->renderer, static_cast<float>(screen->left),
                              static_cast<float>(screen->top), &left, &top);
    SDL_RenderLogicalToWindow(impl_->renderer, static_cast<float>(screen->right),
                              static_cast<float>(screen->bottom), &right, &bottom);
    impl_->confinement = SDL_Rect{left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
    g_pointerCalls.setMouseRect(impl_->window, &impl_->confinement);
}

}  // namespace plat
