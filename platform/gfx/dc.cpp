/*
 * Keeps device contexts and the pens, brushes and fonts they use in process-wide tables, and hands
 * callers integer handles to them. Public calls take the recursive GDI lock, look the handle up
 * and change the state under that lock; FindDc, FindObject and AddObject take no lock themselves,
 * so their callers must hold it. Selecting stores both the handle and a shared reference to the
 * object's data in the context. Deleting an object therefore drops only the table's reference, and
 * a context that has it selected can go on using the data.
 */
#include "platform/gfx/dc.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/gfx/dc_table.h"
#include "platform/gfx/surface.h"

namespace plat {

namespace {

constexpr int32_t kMaxPenWidth = 32;

// Contexts and objects draw their handles from the one counter, so no live context shares a number
// with a live object. The stock table maps each requested constant to the handle made for it.
struct Tables {
    uint32_t next = 1;
    std::unordered_map<DcHandle, DcState> contexts;
    std::unordered_map<GdiObject, std::shared_ptr<GdiObjectData>> objects;
    std::unordered_map<int32_t, GdiObject> stock;
};

Tables& TheTables()
{
    static Tables tables;
    return tables;
}

// A handle no context or object has: a freed handle is not given out again soon, so a stale
// one is refused rather than taken for a newer object.
uint32_t NewHandle()
{
    Tables& t = TheTables();
    // Zero is skipped because it is the failure result of the creating functions. Once the 32-bit
    // counter has wrapped, numbers still in use are passed over too.
    for (;;) {
        const uint32_t handle = t.next++;
        if (handle != 0 && !t.contexts.contains(handle) && !t.objects.contains(handle))
            return handle;
    }
}

// Any style but kPsNull becomes solid, and the width is forced into 1..32: a width of 0 gives 1,
// and 50 gives 32.
std::shared_ptr<GdiObjectData> MakePen(int32_t style, int32_t width, ColorRef colour)
{
    auto pen = std::make_shared<GdiObjectData>();
    pen->kind = GdiObjectData::Kind::Pen;
    pen->penStyle = style == kPsNull ? kPsNull : kPsSolid;
    pen->penWidth = std::clamp(width, 1, kMaxPenWidth);
    pen->colour = colour;
    return pen;
}

std::shared_ptr<GdiObjectData> MakeBrush(bool null, ColorRef colour)
{
    auto brush = std::make_shared<GdiObjectData>();
    brush->kind = GdiObjectData::Kind::Brush;
    brush->nullBrush = null;
    brush->colour = colour;
    return brush;
}

std::shared_ptr<GdiObjectData> MakeStock(int32_t which)
{
    switch (which) {
        case kWhiteBrush:
            return MakeBrush(false, Rgb(255, 255, 255));
        case kBlackBrush:
            return MakeBrush(false, Rgb(0, 0, 0));
        case kNullBrush:
            return MakeBrush(true, 0);
        case kWhitePen:
            return MakePen(kPsSolid, 1, Rgb(255, 255, 255));
        case kBlackPen:
            return MakePen(kPsSolid, 1, Rgb(0, 0, 0));
        case kNullPen:
            return MakePen(kPsNull, 1, 0);
        case kSystemFont: {
            // The font of a fresh context: a bold sans face with a 16-pixel cell.
            LogFont request;
            request.height = 16;
            request.weight = kFwBold;
            std::copy_n("System", 7, request.faceName);
            auto face = FontFace::Open(request);
            // GetStockObject caches nothing when it gets null, so a later request tries to open
            // the face again.
            if (!face) return nullptr;
            auto font = std::make_shared<GdiObjectData>();
            font->kind = GdiObjectData::Kind::Font;
            font->font = std::move(face);
            return font;
        }
        default:
            return nullptr;
    }
}

// Puts an object into the slot its kind calls for; anything that is neither font nor brush goes to
// the pen slot. Null data, meaning an unknown handle, changes nothing and leaves `previous`
// unwritten. Handle and data must change together, or the handle reported as previous would not
// match what is being drawn with.
void Select(DcState& dc, GdiObject handle, std::shared_ptr<const GdiObjectData> data,
            GdiObject* previous)
{
    if (data == nullptr) return;
    GdiObject* slot = &dc.pen;
    std::shared_ptr<const GdiObjectData>* slotData = &dc.penData;
    if (data->kind == GdiObjectData::Kind::Font) {
        slot = &dc.font;
        slotData = &dc.fontData;
    } else if (data->kind == GdiObjectData::Kind::Brush) {
        slot = &dc.brush;
        slotData = &dc.brushData;
    }
    if (previous != nullptr) *previous = *slot;
    *slot = handle;
    *slotData = std::move(data);
}

// The caller holds the lock, which GetStockObject takes again, so the mutex has to be recursive. A
// null surface marks a memory context.
DcHandle AddContext(Surface* surface)
{
    DcState state;
    state.surface = surface;
    for (int32_t which : {kBlackPen, kWhiteBrush, kSystemFont}) {
        const GdiObject stock = GetStockObject(which);
        // If the system font could not be opened, the handle is 0, FindObject finds nothing and
        // the font slot keeps its initial state.
        Select(state, stock, FindObject(stock), nullptr);
    }
    const DcHandle handle = NewHandle();
    TheTables().contexts.emplace(handle, std::move(state));
    return handle;
}

// Runs `change` on a known context and returns its result, else `failure`.
template <typename T, typename F>
T WithDc(DcHandle handle, T failure, F change)
{
    // Held until `change` has returned, so the context cannot be deleted by another thread
    // meanwhile.
    auto lock = LockGdi();
    DcState* dc = FindDc(handle);
    return dc == nullptr ? failure : change(*dc);
}

}  // namespace

std::unique_lock<std::recursive_mutex> LockGdi()
{
    static std::recursive_mutex mutex;
    return std::unique_lock<std::recursive_mutex>(mutex);
}

// The pointer stays good while other contexts are added, since unordered_map does not move its
// elements, but it dies with DeleteDC. Keep the lock for as long as it is used.
DcState* FindDc(DcHandle dc)
{
    auto& contexts = TheTables().contexts;
    auto it = contexts.find(dc);
    return it == contexts.end() ? nullptr : &it->second;
}

// The returned reference keeps the data alive even if the object is deleted afterwards.
std::shared_ptr<const GdiObjectData> FindObject(GdiObject object)
{
    auto& objects = TheTables().objects;
    auto it = objects.find(object);
    return it == objects.end() ? nullptr : it->second;
}

GdiObject AddObject(std::shared_ptr<GdiObjectData> data)
{
    if (data == nullptr) return 0;
    const GdiObject handle = NewHandle();
    TheTables().objects.emplace(handle, std::move(data));
    return handle;
}

DcHandle CreateSurfaceDC(Surface* surface)
{
    auto lock = LockGdi();
    if (surface == nullptr) return 0;
    // A surface that cannot be locked now (lost) gets no context, as drawing would fail.
    if (surface->IsLost()) return 0;
    return AddContext(surface);
}

DcHandle CreateMemoryDC()
{
    auto lock = LockGdi();
    return AddContext(nullptr);
}

bool DeleteDC(DcHandle dc)
{
    auto lock = LockGdi();
    // Erasing the state also drops its references to the selected objects; the objects stay in
    // their own table until DeleteObject. An unknown handle erases nothing and gives false.
    return TheTables().contexts.erase(dc) == 1;
}

GdiObject CreatePen(int32_t style, int32_t width, ColorRef colour)
{
    auto lock = LockGdi();
    // Other styles are refused here, before MakePen could turn them into solid ones.
    if (style != kPsSolid && style != kPsNull) return 0;
    return AddObject(MakePen(style, width, colour));
}

GdiObject CreateSolidBrush(ColorRef colour)
{
    auto lock = LockGdi();
    return AddObject(MakeBrush(false, colour));
}

GdiObject GetStockObject(int32_t which)
{
    auto lock = LockGdi();
    Tables& t = TheTables();
    if (auto it = t.stock.find(which); it != t.stock.end()) return it->second;
    std::shared_ptr<GdiObjectData> data = MakeStock(which);
    if (data == nullptr) return 0;
    // This mark makes DeleteObject leave the object in the table, so the cached handle stays valid
    // for later callers.
    data->stock = true;
    const GdiObject handle = AddObject(std::move(data));
    t.stock.emplace(which, handle);
    return handle;
}

GdiObject SelectObject(DcHandle handle, GdiObject object)
{
    return WithDc(handle, GdiObject{0}, [&](DcState& dc) {
        GdiObject previous = 0;
        // With an unknown object, `previous` remains 0 and the context keeps its selection.
        Select(dc, object, FindObject(object), &previous);
        return previous;
    });
}

bool DeleteObject(GdiObject object)
{
    auto lock = LockGdi();
    auto& objects = TheTables().objects;
    auto it = objects.find(object);
    if (it == objects.end()) return false;
    // Deleting a stock object reports success but removes nothing.
    if (!it->second->stock) objects.erase(it);
    return true;
}

GdiObject CreateFontIndirect(const LogFont& request)
{
    auto lock = LockGdi();
    auto face = FontFace::Open(request);
    if (!face) return 0;
    auto font = std::make_shared<GdiObjectData>();
    font->kind = GdiObjectData::Kind::Font;
    font->font = std::move(face);
    return AddObject(std::move(font));
}

GdiObject CreateFont(int32_t height, int32_t weight, const std::string& faceName)
{
    LogFont request;
    request.height = height;
    request.weight = weight;
    // copy cuts a long name to kLfFaceSize - 1 characters and adds no terminator, so the end of
    // the name depends on what a new LogFont holds.
    faceName.copy(request.faceName, kLfFaceSize - 1);
    return CreateFontIndirect(request);
}

int32_t SetMapMode(DcHandle handle, int32_t mode)
{
    return WithDc(handle, int32_t{0}, [&](DcState& dc) {
        // Only kMmText is accepted; any other mode returns 0 and leaves the context as it was.
        if (mode != kMmText) return int32_t{0};
        return std::exchange(dc.mapMode, mode);
    });
}

ColorRef SetTextColor(DcHandle handle, ColorRef colour)
{
    // An unknown context gives kClrInvalid, not 0, because 0 would read as a previous colour of
    // black.
    return WithDc(handle, kClrInvalid,
                  [&](DcState& dc) { return std::exchange(dc.textColour, colour); });
}

ColorRef SetBkColor(DcHandle handle, ColorRef colour)
{
    return WithDc(handle, kClrInvalid,
                  [&](DcState& dc) { return std::exchange(dc.bkColour, colour); });
}

int32_t SetBkMode(DcHandle handle, int32_t mode)
{
    return WithDc(handle, int32_t{0}, [&](DcState& dc) {
        if (mode != kTransparent && mode != kOpaque) return int32_t{0};
        return std::exchange(dc.bkMode, mode);
    });
}

bool IntersectClipRect(DcHandle handle, const Rect& rect)
{
    return WithDc(handle, false, [&](DcState& dc) {
        // The first rectangle is taken whole because there is no clip yet to intersect with; later
        // ones are combined with the current clip. Nothing here lifts a clip again, so a caller
        // wanting a wider area needs a new context.
        dc.clip = dc.clipped ? IntersectRect(dc.clip, rect) : rect;
        dc.clipped = true;
        return true;
    });
}

uint32_t SetTextAlign(DcHandle handle, uint32_t align)
{
    // The alignment bits are stored unchecked, unlike the modes in SetMapMode and SetBkMode.
    return WithDc(handle, kGdiError,
                  [&](DcState& dc) { return std::exchange(dc.textAlign, align); });
}

bool MoveToEx(DcHandle handle, int32_t x, int32_t y)
{
    return WithDc(handle, false, [&](DcState& dc) {
        dc.currentX = x;
        dc.currentY = y;
        return true;
    });
}

}  // namespace plat
