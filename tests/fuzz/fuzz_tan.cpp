// TAN sprite-animation files the whole way a run takes them: the whole-file check with every
// frame read as the players draw it; the file played by the sprite-animation player over the
// main window, on its page and on caller surfaces (with a second destination added and
// removed), composed, tidied and freed, on the headless host; and the single-frame loader for
// the first indices, the last of its fixed table and beyond it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/tan_file.h"
#include "engine/media/time_based_files.h"
#include "engine/pages/page_table.h"
#include "engine/window/main_wnd.h"
#include "platform/base/tick.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/surface.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

// Steps of one animation at most: every frame of a short file, a pass and a half of a longer
// one's first frames.
constexpr uint32_t kMaxSteps = 24;
// Caller surfaces larger than this are not made (the player is given none).
constexpr uint64_t kMaxSurfacePixels = 1u << 22;

// The main window of a book of 640 x 368, 56 lines down, showing one page of its size.
bool SetUpScreen()
{
    static plat::HeadlessHost* host = new plat::HeadlessHost();
    (void)host;
    plat::UseManualClock(1000);
    plat::Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        const auto v = static_cast<uint8_t>(i);
        palette[i] = plat::PaletteEntry{v, static_cast<uint8_t>(255 - v), v, 0};
    }
    const std::vector<uint8_t> pal = pubwriter::BuildRiffPaletteFile(palette);
    vivfuzz::WriteInput("PUB.PAL", pal.data(), pal.size());
    if (!SetUpDisplay()) return false;

    pubwriter::Page page;
    page.name = "home";
    page.width = 640;
    page.height = 368;
    pubwriter::PageImage image;
    image.width = page.width;
    image.height = page.height;
    image.pixels.resize(size_t{image.width} * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>(i % 251);
    page.images.push_back(image);
    pubwriter::Ornament ornament;
    ornament.name = "all";
    page.ornaments.push_back(ornament);
    if (!pubwriter::WritePageFile(vivfuzz::HostPath("PAGES.DAT"), {page})) return false;
    if (!g_PageTable.Open(kPagesFileName)) return false;

    g_dwBookWidth = 640;
    g_dwBookHeight = 368;
    g_PubInfo.linesFromTop = 56;
    g_PubInfo.buildMode = 1;
    g_bAppActive = 1;
    static TCMainWnd* wnd = new TCMainWnd();
    if (!wnd->CreateFullScreen("main", "main")) return false;
    InstallActionLinks();
    return DoPageJump(1, false, nullptr, false, false);
}

// Settings a library could give, taken from bytes the engine does not read (15 to 19); bit 5
// of byte 17 (the caller draws the frames) is read by LLVMFuzzerTestOneInput.
SpriteAnimationRequest Request(const std::string& path, const uint8_t* data, size_t size)
{
    auto byte = [&](size_t at) { return at < size ? data[at] : uint8_t{0}; };
    SpriteAnimationRequest request;
    request.path = path.c_str();
    request.playMode = byte(15) & 7u;
    request.frameDelay = byte(16) & 0x3Fu;
    request.looped = byte(17) & 1u;
    request.leaveLastFrame = (byte(17) >> 1) & 1u;
    request.tidyOnStop = (byte(17) >> 2) & 1u;
    request.noPresent = (byte(17) >> 3) & 1u;
    request.loopTimeLimit = (byte(17) >> 4) & 1u ? 200u : 0u;
    // 0: every column; n: n - 1 of them.
    request.visibleWidth = byte(18) == 0 ? 0xFFFFFFFFu : byte(18) - 1u;
    return request;
}

// Plays the animation made from `request` for a while, as the idle tick and the time-based
// update do, with the main window composed between frames; then frees it.
void Play(const SpriteAnimationRequest& request, uint32_t steps, bool callerDraws)
{
    const int32_t handle = CreateSpriteAnimation(request, 1);
    if (handle < 0) return;
    // As the carried objects' synchronous playing does: the frame is drawn at the stop.
    if (callerDraws) GetSpriteAnimation(static_cast<uint32_t>(handle))->SetDrawsOwnFrames(0);
    for (uint32_t i = 0; i < steps; ++i) {
        plat::AdvanceManualTick(64);
        UpdateAllSpriteAnimations(plat::GetTickCount(), 1, 0);
        UpdateTimeBasedFiles(plat::GetTickCount(), nullptr);
        if (i % 4 == 1) g_pMainWnd->ComposeFrame(nullptr);
        if (GetSpriteAnimation(static_cast<uint32_t>(handle)) == nullptr) break;
    }
    DestroyAllSpriteAnimations();
    g_aSpriteAnimations.FreeSetAside();
}

void PlayOnSurfaces(SpriteAnimationRequest request, const TanImage& image, uint32_t steps)
{
    const uint64_t width = image.Width();
    const uint64_t height = static_cast<uint64_t>(image.Height());
    // Room for two destinations side by side.
    if (2 * width > static_cast<uint64_t>(plat::kMaxSurfaceSide) ||
        height > static_cast<uint64_t>(plat::kMaxSurfaceSide) ||
        2 * width * height > kMaxSurfacePixels)
        return;
    const auto w = static_cast<int32_t>(2 * width);
    const auto h = static_cast<int32_t>(height);
    std::unique_ptr<plat::Surface> surface = plat::Surface::Create(w, h);
    if (surface == nullptr) return;
    request.ownerWindow = kCallerSurfacesOwner;
    request.surface = surface.get();
    request.surfaceWidth = static_cast<uint32_t>(w);
    request.surfaceHeight = static_cast<uint32_t>(h);
    const int32_t handle = CreateSpriteAnimation(request, 1);
    if (handle < 0) return;
    const plat::Rect second{static_cast<int32_t>(width), 0, w, h};
    uint32_t count = 0;
    for (uint32_t i = 0; i < steps; ++i) {
        TCSpriteAnimation* animation = GetSpriteAnimation(static_cast<uint32_t>(handle));
        if (animation == nullptr) break;
        if (i == 1)
            animation->AddRemoveVN4FrameDestination(1, surface.get(), request.surfaceWidth,
                                                    request.surfaceHeight, second, &count);
        if (i == 3) animation->ForgetVN4FrameBackgrounds(surface.get());
        if (i == 5) animation->AddRemoveVN4FrameDestination(0, surface.get(), 0, 0, second, &count);
        plat::AdvanceManualTick(64);
        UpdateAllSpriteAnimations(plat::GetTickCount(), 1, 0);
    }
    DestroyAllSpriteAnimations();
    g_aSpriteAnimations.FreeSetAside();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    static const bool screen = SetUpScreen();
    if (!screen) std::abort();
    TanImage image;
    const std::string path = vivfuzz::WriteInput("ANIM.TAN", data, size);
    if (image.Load(std::vector<uint8_t>(data, data + size))) {
        // A checked file serves every frame whole: stride x height bytes each.
        const uint64_t frameBytes = TanStride(image.Width()) * uint64_t(image.Height());
        volatile uint32_t sum = 0;
        for (uint32_t f = 1; f <= image.FrameCount(); ++f) {
            const uint8_t* frame = image.Frame(f);
            if (frame == nullptr) std::abort();
            sum = sum + frame[0] + frame[frameBytes - 1];
        }
        if (image.Frame(0) != nullptr || image.Frame(image.FrameCount() + 1) != nullptr)
            std::abort();

        SpriteAnimationRequest request = Request(path, data, size);
        const uint32_t steps = kMaxSteps;
        const bool callerDraws = size > 17 && ((data[17] >> 5) & 1u) != 0;
        // Over the main window, at its top-left and where the frame just fits.
        request.ownerWindow = kMainWindowId;
        Play(request, steps, callerDraws);
        request.x = static_cast<int32_t>(640 - std::min<uint32_t>(image.Width(), 640));
        request.y = 368 - std::min<int32_t>(image.Height(), 368);
        Play(request, steps, callerDraws);
        // Into the main window's page.
        request.x = request.y = 0;
        request.onPage = 1;
        Play(request, steps, callerDraws);
        request.onPage = 0;
        PlayOnSurfaces(request, image, steps);
    }
    for (uint32_t index : {0u, 1u, 199u, 200u, 250u}) {
        uint32_t width = 0;
        uint32_t height = 0;
        const auto frame = LoadSpriteAnimationFrame(path.c_str(), index, &width, &height);
        if (frame && frame->size() != TanStride(width) * uint64_t{height}) std::abort();
    }
    return 0;
}
