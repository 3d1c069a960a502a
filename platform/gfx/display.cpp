/*
 * Keeps the one open screen and shows its frames through a presenter that may be absent. Create
 * registers the display in a file-wide pointer and the destructor clears it, so the free functions
 * reach the screen without owning it. Both flips refuse lost buffers before touching pixels or the
 * count, then pass the front's pixels and the palette in force to the presenter.
 */
#include "platform/gfx/display.h"

#include <algorithm>

#include "platform/gfx/present.h"

namespace plat {

namespace {

Display* g_display = nullptr;
Presenter* g_presenter = nullptr;

bool RangeFits(uint32_t first, uint32_t count)
{
    // The sum is widened to 64 bits because 0xFFFFFFFF + 2 would wrap to 1 in 32 bits and pass.
    return uint64_t{first} + count <= kPaletteSize;
}

}  // namespace

void SetPresenter(Presenter* presenter)
{
    g_presenter = presenter;
}
Presenter* CurrentPresenter()
{
    return g_presenter;
}

void RepresentScreen()
{
    if (g_display != nullptr) g_display->PresentFront();
}

Display* CurrentDisplay()
{
    return g_display;
}

Display::Display(std::unique_ptr<Surface> front, std::unique_ptr<Surface> back)
    : front_(std::move(front)), back_(std::move(back))
{
}

std::unique_ptr<Display> Display::Create(GfxResult* result)
{
    GfxResult ignored = kGfxOk;
    GfxResult& r = result != nullptr ? *result : ignored;
    if (g_display != nullptr) {
        r = kGfxErrInvalidParams;
        return nullptr;
    }
    auto front = Surface::Create(kWidth, kHeight, &r);
    if (!front) return nullptr;
    auto back = Surface::Create(kWidth, kHeight, &r);
    if (!back) return nullptr;
    std::unique_ptr<Display> display(new Display(std::move(front), std::move(back)));
    g_display = display.get();
    r = kGfxOk;
    return display;
}

Display::~Display()
{
    if (g_display == this) g_display = nullptr;
}

GfxResult Display::Flip()
{
    if (front_->IsLost() || back_->IsLost()) return kGfxErrSurfaceLost;
    // Only the pixels change places, so references from Primary and BackBuffer keep their roles.
    front_->SwapPixels(*back_);
    ++flipCount_;
    PresentFront();
    return kGfxOk;
}

GfxResult Display::FlipWithCopyBack()
{
    if (front_->IsLost() || back_->IsLost()) return kGfxErrSurfaceLost;
    // A presenter that was not given the last frame takes the whole of this one.
    Rect changed = front_->Bounds();
    if (g_presenter == equalPresenter_) {
        // Areas drawn straight into the front count too: the back buffer's pixels must replace
        // them or the two would differ.
        changed = UnionRect(back_->ChangedSince(equalAfter_), front_->ChangedSince(equalAfter_));
    }
    if (!IsRectEmpty(changed)) front_->BltFast(changed.left, changed.top, *back_, &changed);
    // Read after the copy, so a change the copy itself records on the front is not taken for new
    // drawing next time.
    equalAfter_ = std::max(front_->LastChange(), back_->LastChange());
    equalPresenter_ = g_presenter;
    ++flipCount_;
    if (g_presenter != nullptr) {
        // Runs even when nothing changed; the presenter then receives an empty rectangle.
        g_presenter->PresentPart(front_->Row(0), front_->Width(), front_->Height(), front_->Pitch(),
                                 PaletteInForce(), changed);
    }
    return kGfxOk;
}

GfxResult Display::SetPaletteEntries(uint32_t first, uint32_t count, const PaletteEntry* entries)
{
    if (entries == nullptr || !RangeFits(first, count)) return kGfxErrInvalidParams;
    SetPaletteInForceEntries(first, count, entries);
    return kGfxOk;
}

GfxResult Display::GetPaletteEntries(uint32_t first, uint32_t count, PaletteEntry* out) const
{
    if (out == nullptr || !RangeFits(first, count)) return kGfxErrInvalidParams;
    const Palette& palette = PaletteInForce();
    for (uint32_t i = 0; i < count; ++i) out[i] = palette[first + i];
    return kGfxOk;
}

void Display::LoseSurfaces()
{
    front_->MarkLost();
    back_->MarkLost();
}

GfxResult Display::RestoreSurfaces()
{
    front_->Restore();
    back_->Restore();
    return kGfxOk;
}

void Display::PresentFront()
{
    if (g_presenter == nullptr) return;
    g_presenter->Present(front_->Row(0), front_->Width(), front_->Height(), front_->Pitch(),
                         PaletteInForce());
}

}  // namespace plat
