// One page of a page file loaded for one window: reading and drawing it, its hotspots and
// timed actions, the hit test, the view's coordinates and compass, and its image ornaments
// with the save-under slots that let an image drawn over the shown page be taken away again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/input_helpers.h"
#include "engine/pages/page_action_record.h"
#include "engine/pages/page_file.h"
#include "engine/pages/page_records.h"
#include "interface/wire_records.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

class TCPage;

inline constexpr uint32_t kSaveUnderSlots = 16;
inline constexpr uint32_t kNoColourKey = 0xFFFFFFFF;
inline constexpr uint32_t kTimedActionSpent = 0xFFFFFFFF;
inline constexpr uint32_t kAllColumns = 0xFFFFFFFF;  // visible width: the whole image
inline constexpr uint32_t kInvertSwapBufferSize = 3000;

// What a page needs of the window that shows it. The defaults suit a window that only holds a
// surface (popups, the sim-status window, the menu, tools).
class TCPageOwner {
public:
    virtual ~TCPageOwner() = default;
    // The window's page surface, where images drawn over the shown page go.
    virtual plat::Surface* PageSurface() = 0;
    // Main window, before a new page is read: ends what the page before left running (typed
    // text, status-bar cursor mode, sim-status window, movies, animations, page sounds,
    // popups that do not persist) and resets the per-page settings of the control functions.
    virtual void LeavePage() {}
    // Main window: makes or reuses its page surface of this size; null after reporting.
    virtual plat::Surface* MakePageSurface(uint32_t /*width*/, uint32_t /*height*/)
    {
        return PageSurface();
    }
    // Main window: the view's scroll position on its page.
    virtual void GetScrollPosition(int32_t* x, int32_t* y) const { *x = *y = 0; }
    virtual void SetScrollPosition(int32_t /*x*/, int32_t /*y*/) {}
    // The panoramic view: field of view in degrees, pitch in 1/1024 degree, centre column.
    virtual void GetPanoramaView(double* fieldOfView, int32_t* pitch, int32_t* centreColumn) const
    {
        *fieldOfView = 90.0;
        *pitch = 0;
        *centreColumn = 0;
    }
    // Shows what was drawn over the shown page (compose or blit, then present), when the
    // application is active and the window can be seen.
    virtual void ShowPageChange() {}
};

// The carried game objects' part in drawing pages; installed by the game objects, an empty
// entry means there is nothing to do.
struct TCPageObjectHooks {
    // Main window: the objects get ready for the new page; false fails the display.
    bool (*preparePage)(TCPage& page) = nullptr;
    // A fruit ornament's image is about to be painted at (x, y) with this size.
    void (*paintFruit)(const OrnamentRecord& ornament, int32_t x, int32_t y, uint32_t width,
                       uint32_t height, plat::Surface* surface) = nullptr;
    // Around an image drawn over the shown main page: the objects come off, then go back on
    // top of it.
    void (*takeOffObjects)() = nullptr;
    void (*putBackObjects)() = nullptr;
};
extern TCPageObjectHooks g_PageObjectHooks;

// Reverses the order of the rows of an image in place through a 3000-byte swap buffer;
// false (rows left as they are) for a row longer than that.
bool InvertImage(uint8_t* pixels, uint32_t rowLength, uint32_t height);

// Paints Release-mode image `n` of a loaded page block at `position` (raw, or zlib: a
// full-surface opaque image at (0, 0) straight into the locked surface, otherwise through a
// buffer turned the right way up), `visibleWidth` columns at most; `transparent` leaves out
// the colour word's colour (0x00RRGGBB). Rows other than the padded width are logged with the
// page's name and refused. Width and height (when given) receive the image's size. False on
// failure (reported; the lock, allocation and decompression lines begin with `prefix`).
bool PaintPageBlockImage(const TCPageBlock& block, uint32_t n, plat::Point position,
                         plat::Surface* surface, bool transparent, uint32_t colour,
                         uint32_t visibleWidth, uint32_t* width, uint32_t* height,
                         const std::function<void(uint32_t width, uint32_t height)>& before = {},
                         const char* prefix = "");
// Edit build mode: paints the bitmap file `name` of the data directory the same way.
bool PaintImageFile(const char* name, plat::Point position, plat::Surface* surface,
                    bool transparent, uint32_t colour, uint32_t visibleWidth, uint32_t* width,
                    uint32_t* height,
                    const std::function<void(uint32_t width, uint32_t height)>& before = {});

class TCPage {
public:
    TCPage() = default;
    ~TCPage();
    TCPage(const TCPage&) = delete;
    TCPage& operator=(const TCPage&) = delete;

    void SetOwner(TCPageOwner* owner, int32_t windowId);
    TCPageOwner* Owner() const { return m_pOwner; }
    int32_t WindowId() const { return m_nWindowId; }

    // --- Loading and drawing (tc_page.cpp) ---------------------------------------------------
    // Reads page `n` from the block at (offset, length) of the open page file and draws it on
    // `surface`; for the main window the owner makes the surface and it is returned here, and
    // `start` is the requested scroll position, corrected in place.
    bool Display(FILE* file, uint32_t offset, uint32_t length, plat::Surface*& surface, uint32_t n,
                 plat::Point& start);
    // Draws a displayed page again, without events or timers.
    bool Redraw(plat::Surface* surface);
    void Unload();
    // Forgets the page: hot, pressed, records and saved areas go, and what they held is freed.
    void Reset();
    // Moves the whole loaded page (block, records, states, saved areas) into `other`, which is
    // unloaded first, and leaves this page reset; owners stay where they were.
    void HandOverTo(TCPage& other);

    bool IsLoaded() const { return m_bLoaded; }
    bool IsDisplayed() const { return m_bDisplayed; }
    // Counts every display and unload: an event that saw it change has lost its page.
    uint32_t DisplayCount() const { return m_dwDisplayCount; }
    bool IsScrollable() const { return m_bLoaded && m_bScrollable; }
    bool IsPanoramic() const;

    // --- Hit test, triggers and timed actions (page_hit_test.cpp) ----------------------------
    bool OnMouseMove(int32_t x, int32_t y, bool inside, ActionRecord& record);
    bool OnButtonDown(ActionRecord& record);
    bool OnButtonUp(ActionRecord& record);
    bool PollTimedActions(ActionRecord& record);
    void ShiftTimedActions(uint32_t delta);
    void ClearHotspotHighlight();
    int32_t HotHotspot() const { return m_nHotHotspot; }
    int32_t PressedHotspot() const { return m_nPressedHotspot; }

    // --- Hotspot, timed-action and item states (page_states.cpp) -----------------------------
    bool SetHotspotState(std::string_view name, uint32_t state, bool prefix);
    bool SetHotspotStateByIndex(uint32_t n, uint32_t state);
    bool SetAllHotspotsState(uint32_t state);
    bool GetHotspotState(std::string_view name, bool* enabled) const;
    int32_t FindHotspot(std::string_view name) const;
    // The record's rectangle (right and bottom inclusive, as stored), button and action.
    bool GetHotspotInfo(uint32_t n, plat::Rect* rect, uint32_t* button, PageAction* action,
                        char* nameOut) const;
    bool GetHotspotAction(std::string_view name, ActionRecord& record) const;
    bool GetHotspotIndexOfAction(uint32_t sourceWord, uint32_t* index) const;
    bool SetDropZoneRect(uint32_t n, const plat::Rect& rect);
    uint32_t GetHotspotCount() const;
    bool GetHotHotspot(int32_t* index) const;
    bool SetTimedActionState(std::string_view name, uint32_t state);
    bool GetTimedAction(std::string_view name, ActionRecord& record) const;
    // Two lists of (flags, name) in engine blocks that the caller frees; null for a count of 0.
    bool GetItemStates(uint32_t* hotspotCount, PageItemState** hotspots, uint32_t* ornamentCount,
                       PageItemState** ornaments) const;
    bool SetItemStates(uint32_t hotspotCount, const PageItemState* hotspots, uint32_t ornamentCount,
                       const PageItemState* ornaments);

    // --- Page queries --------------------------------------------------------------------------
    const char* GetFileName(uint32_t n) const;
    bool GetPageName(char* buffer) const;  // at least 12 bytes
    const char* PageName() const;          // "" when not loaded
    bool GetPageNumber(uint32_t* n) const;
    bool GetSize(uint32_t* width, uint32_t* height) const;
    bool GetCrossFade(uint32_t n, CrossFadeDefinition* definition) const;
    bool FindCrossFade(std::string_view name, CrossFadeDefinition* definition) const;
    const PageHeader& Header() const { return m_Block.Header(); }
    const std::vector<OrnamentRecord>& Ornaments() const { return m_aOrnaments; }
    const std::vector<HotspotRecord>& Hotspots() const { return m_aHotspots; }
    const std::vector<TimedActionRecord>& TimedActions() const { return m_aTimedActions; }

    // --- View (page_view.cpp) ------------------------------------------------------------------
    bool ScreenToPage(plat::Point& point) const;
    bool PageRectToView(plat::Rect& rect) const;
    bool GetViewDirection(uint32_t* width, uint32_t* compassOrigin, int32_t* centreX) const;
    void UpdateViewDirection(bool force);
    uint32_t CompassSector() const { return m_dwCompassSector; }

    // --- Images (page_images.cpp) --------------------------------------------------------------
    bool PaintImage(const OrnamentRecord* ornament, uint32_t imageNumber, plat::Point position,
                    plat::Surface* surface, bool transparent, uint32_t colour, uint32_t* width,
                    uint32_t* height, bool fruit, bool saveUnder, uint32_t visibleWidth);
    uint32_t FindImageData(uint32_t n) const;
    bool DisplayNamedImage(std::string_view name, const plat::Point* position, bool redraw,
                           uint32_t visibleWidth, int32_t* slotOut, bool cutOut);
    bool DisplayImage(uint32_t n, const plat::Point* position, bool redraw, uint32_t visibleWidth,
                      int32_t* slotOut, bool cutOut);
    bool RemoveDisplayedImage(uint32_t slot, bool redraw);
    bool SetImageState(std::string_view name, uint32_t state);
    bool BringImageToFront(std::string_view name);
    // The image ornament of that name, -1 when the page has none.
    int32_t FindOrnamentByName(std::string_view name) const;
    bool GetImageOrnamentSize(std::string_view name, uint32_t* width, uint32_t* height,
                              bool* transparent, uint32_t* colour) const;
    bool PaintNamedImage(std::string_view name, plat::Point position, plat::Surface* surface,
                         bool transparent, uint32_t* colour, uint32_t* width, uint32_t* height,
                         uint32_t visibleWidth);
    bool AllocSaveUnder(int32_t x, int32_t y, uint32_t width, uint32_t height,
                        plat::Surface* surface);
    // A slot's saved rectangle and colour key; false for a free slot.
    bool GetSaveUnder(uint32_t slot, plat::Rect* rect, uint32_t* colourKey) const;

private:
    struct SaveUnder {
        plat::Rect rect;
        uint32_t colourKey = kNoColourKey;
        std::unique_ptr<plat::Surface> surface;
    };

    bool LoadBlock(FILE* file, uint32_t offset, uint32_t length, uint32_t n);
    bool CheckKindAndSize(plat::Surface*& surface);
    void CorrectStartPosition(plat::Point& start);
    // Ornaments, buttons and text (drawing steps shared by Display and Redraw); false when the
    // page must fail.
    bool DrawContents(plat::Surface* surface, const char* unknownOrnamentMessage);
    bool DrawOrnaments(plat::Surface* surface, const char* unknownOrnamentMessage);
    // An image ornament painted where it lies, as its flags say; false when it could not be.
    bool PaintOrnament(const OrnamentRecord& ornament, plat::Surface* surface);
    void SizeHotspotsToButtons(plat::Surface* surface);
    bool DrawText(plat::Surface* surface);
    void ArmTimedActions();
    uint32_t ScreenWidth() const;

    bool IsEventWindow() const;
    void Highlight(int32_t hotspot, bool on);
    bool TriggerHotspot(int32_t hotspot, uint32_t triggerKind, ActionRecord& record);
    void FillHotspotRecord(uint32_t n, ActionRecord& record) const;
    void FillTimedRecord(uint32_t n, ActionRecord& record) const;
    bool ApplyHotspotState(HotspotRecord& hotspot, uint32_t state);
    void HotspotsChanged();
    // Whether an ornament is drawn as its hotspot now stands: always, unless it is a face.
    bool FaceShows(const OrnamentRecord& ornament) const;
    // On a shown page, the faces of a hotspot whose state changed painted as it now stands,
    // with what lies over them painted again.
    void RepaintFaces(const HotspotRecord& hotspot);
    bool OrnamentRect(const OrnamentRecord& ornament, plat::Rect* rect) const;
    bool HotspotContains(const HotspotRecord& hotspot, const plat::Point& point) const;

    plat::Surface* OwnerSurface() const;
    void ReleaseSaveUnders();
    bool PaintEditImage(const OrnamentRecord* ornament, uint32_t imageNumber, plat::Point position,
                        plat::Surface* surface, bool transparent, uint32_t colour, uint32_t* width,
                        uint32_t* height, bool fruit, bool saveUnder, uint32_t visibleWidth);
    // The fruit under an image and its save-under slot, once the image's size is known.
    void BeforeImage(const OrnamentRecord* ornament, plat::Point position, uint32_t width,
                     uint32_t height, plat::Surface* surface, bool fruit, bool saveUnder);
    void MakeCutOut(SaveUnder& slot, plat::Surface* page, uint32_t colour);

    TCPageOwner* m_pOwner = nullptr;
    int32_t m_nWindowId = -1;
    TCPageBlock m_Block;
    bool m_bLoaded = false;
    bool m_bDisplayed = false;
    bool m_bDrawn = false;           // its ornaments lie on m_pSurface (from before the ready event)
    bool m_bFacesRepainted = false;  // a face was painted since the change was last shown
    // The records that change while the page is loaded, parsed from the block.
    std::vector<OrnamentRecord> m_aOrnaments;
    std::vector<HotspotRecord> m_aHotspots;
    std::vector<TimedActionRecord> m_aTimedActions;
    int32_t m_nHotHotspot = -1;
    int32_t m_nPressedHotspot = -1;
    uint32_t m_dwWidth = 0;
    uint32_t m_dwHeight = 0;
    bool m_bScrollable = false;
    uint32_t m_dwCompassSector = 0;
    plat::Surface* m_pSurface = nullptr;  // where the page was last drawn
    SaveUnder m_aSaveUnder[kSaveUnderSlots];
    uint32_t m_dwSaveUnderSlot = kSaveUnderSlots;  // the slot being filled
    uint32_t m_dwDisplayCount = 0;
};

// The full path of file `index` of the page's file-name list: in the time directory when
// fromTimeDirectory is 1, else in the data directory (the start directory is not searched).
// False for a null page, and after a log line for an index the page has no file for or a path
// that does not fit in outSize bytes.
bool GetFQPOfPageFile(const TCPage* page, uint32_t index, uint32_t fromTimeDirectory, char* out,
                      size_t outSize);
