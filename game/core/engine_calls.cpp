/*
 * Wraps the engine's operations as messages to its main window. A typical call measures its names,
 * fills a zeroed control block on the stack, sends the block's address with a function code, and
 * copies answers out of the same block if the engine reports success. Two globals are shared: the
 * window handle, which must be stored before the first call, and the last result, which tells why
 * a call returned 0. Calls that need no block, or that hand back the engine's own result, go
 * through SendRaw, where the return value has a different meaning.
 */
#include "game/core/engine_calls.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/ui/window.h"

// Destination of the messages sent here; 0 until StoreEngineMainWindow has run.
uint32_t g_hEngineMainWnd = 0;
// Holds the outcome of the latest call alone, so read it right after a failure. Name checks set it
// too, without a message being sent.
uint32_t g_dwLastControlResult = 0;

void StoreEngineMainWindow(uint32_t window)
{
    g_hEngineMainWnd = window;
}

uint32_t GetLastControlError()
{
    return g_dwLastControlResult;
}

namespace {

// One less than the field size in each of these limits, which leaves room for the closing NUL.
constexpr size_t kNameMax = kCfNameSize - 1;
constexpr size_t kTransitionMax = kCfTransitionSize - 1;
constexpr size_t kPropertyMax = kCfPropertySize - 1;

// A string and the longest length its field accepts, without the NUL.
struct NameLimit {
    const char* text;
    size_t max;
};

// False, with the last result set, when a name is longer than its field allows.
bool NamesFit(std::initializer_list<NameLimit> names)
{
    // Stops at the first name that is too long. A null name passes, which is how optional names
    // are left out.
    for (const NameLimit& n : names) {
        // Looks at no more than max + 1 characters, so a very long string isn't scanned to its
        // end. With a max of 31, a 31-character name gives 31 and passes; 32 or more give 32 and
        // fail.
        if (n.text && strnlen(n.text, n.max + 1) > n.max) {
            g_dwLastControlResult = kCfResultNameTooLong;
            return false;
        }
    }
    return true;
}

// The names were checked to fit; the block is zero-filled, so the NUL is already there.
template <size_t N>
void PutName(char (&field)[N], const char* text)
{
    // Null leaves the field empty, so in the block a null name and an empty one look the same. The
    // N - 1 bound keeps the last byte NUL.
    if (text) std::memcpy(field, text, strnlen(text, N - 1));
}

// Copies a name field out with its NUL.
template <size_t N>
void GetName(char* out, const char (&field)[N])
{
    // The bound keeps the copy inside the field even if the engine filled it to the last byte. Up
    // to N bytes are written with the NUL, so the caller's buffer must be as large as the field.
    size_t n = strnlen(field, N - 1);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

// A control block that starts with all bytes zero. A call sets just the fields it uses, and the
// rest reach the engine as 0, null or empty.
struct Request {
    ControlFunctionBlock b;
    Request() { std::memset(&b, 0, sizeof b); }
};

// The function code travels as wParam. lParam is a block's address for most calls and a plain
// value or a caller's pointer for some.
intptr_t SendToEngine(uint32_t code, intptr_t lParam)
{
    return plat::SendMessage(g_hEngineMainWnd, kControlFunctionMessage, code, lParam);
}

// Sends a block; the engine's answer becomes the last result. 1 on success.
uint32_t Send(uint32_t code, Request& r)
{
    // The block is a local of the calling function, so its address is good just for the duration
    // of the send. Answers the engine writes into it are there when this returns.
    g_dwLastControlResult =
        static_cast<uint32_t>(SendToEngine(code, reinterpret_cast<intptr_t>(&r.b)));
    // Turns the engine's code into 1 or 0. The code itself stays in the last result.
    return g_dwLastControlResult == kCfResultSuccess ? 1 : 0;
}

// The calls that hand back the engine's own result and leave the last result at 0.
uint32_t SendRaw(uint32_t code, intptr_t lParam)
{
    // The result is the engine's code, not the 1 or 0 of Send, so the caller must compare it with
    // what that call returns.
    uint32_t result = static_cast<uint32_t>(SendToEngine(code, lParam));
    // Clears an earlier failure, so GetLastControlError says nothing about a raw call.
    g_dwLastControlResult = kCfResultSuccess;
    return result;
}

// The same for calls that need a block.
uint32_t SendRaw(uint32_t code, Request& r)
{
    return SendRaw(code, reinterpret_cast<intptr_t>(&r.b));
}

// Block with only a media handle.
uint32_t SendHandle(uint32_t code, uint32_t handle)
{
    Request r;
    r.b.handle = handle;
    return Send(code, r);
}

// Block with only a game-object name.
uint32_t SendObject(uint32_t code, const char* object)
{
    if (!NamesFit({{object, kNameMax}})) return 0;
    Request r;
    PutName(r.b.object, object);
    return Send(code, r);
}

void PutPosition(Request& r, const CPoint32* position, int32_t none)
{
    r.b.x = position ? position->x : none;
    r.b.y = position ? position->y : none;
}

// The block's pointer fields are not const, while several callers pass const data. This only drops
// the qualifier; nothing here writes through the pointer.
void* Mutable(const void* p)
{
    return const_cast<void*>(p);
}

}  // namespace

// Success is kCfResultSuccess and not 1, which is what StartTimeline tests for.
uint32_t SetControlTimer(uint32_t seconds)
{
    return SendRaw(kCfSetControlTimer, seconds);
}

uint32_t QuitEngine()
{
    return SendRaw(kCfQuitEngine, 0);
}

// The address of previousState goes into the block, so the old state isn't copied out here as in
// the calls that read the block back.
uint32_t SetHotspotState(const char* hotspot, int32_t window, uint32_t state,
                         uint32_t* previousState, uint32_t prefix)
{
    if (!NamesFit({{hotspot, kNameMax}})) return 0;
    Request r;
    PutName(r.b.hotspot, hotspot);
    r.b.window = window;
    r.b.flag1 = state;
    r.b.pointer = previousState;
    r.b.flag2 = prefix;
    return Send(kCfSetHotspotState, r);
}

// Without a start position the block carries 0, 0.
uint32_t GotoPage(const char* page, const char* transition, uint32_t pushHistory,
                  const CPoint32* start, uint32_t zoom, uint32_t noPresent)
{
    if (!NamesFit({{page, kNameMax}, {transition, kTransitionMax}})) return 0;
    Request r;
    PutName(r.b.page, page);
    PutName(r.b.transition, transition);
    r.b.flag2 = pushHistory;
    PutPosition(r, start, 0);
    r.b.flag1 = zoom;
    r.b.flag3 = noPresent;
    return Send(kCfGotoPage, r);
}

uint32_t DoHotspotAction(const char* hotspot, int32_t window)
{
    if (!NamesFit({{hotspot, kNameMax}})) return 0;
    Request r;
    PutName(r.b.hotspot, hotspot);
    r.b.window = window;
    return Send(kCfDoHotspotAction, r);
}

namespace {

// While set, EngineLog collects lines instead of sending them.
bool g_bHoldLog = false;
// Owns copies of the held texts, so the callers' buffers may change or go away before the lines
// are sent.
std::vector<std::string> g_heldLog;

}  // namespace

// A held line returns 1 and leaves the last result alone. A sent line returns the engine's own
// code. Null text is held as an empty line.
uint32_t EngineLog(const char* text)
{
    if (g_bHoldLog) {
        g_heldLog.emplace_back(text ? text : "");
        return 1;
    }
    return SendRaw(kCfEngineLog, reinterpret_cast<intptr_t>(text));
}

// Clearing the hold doesn't send what was collected; that takes SendHeldLogLines afterwards.
void HoldLogLines(bool hold)
{
    g_bHoldLog = hold;
}

// Clear the hold before calling this. With the hold still on, EngineLog puts the lines back into
// the list in the same order and none reach the engine.
void SendHeldLogLines()
{
    std::vector<std::string> lines;
    // Empties the shared list before the loop, because EngineLog may append to it, and growing a
    // vector that is being walked would invalidate the iteration.
    lines.swap(g_heldLog);
    for (const std::string& line : lines) EngineLog(line.c_str());
}

// A null position is sent as -1, -1. The save-under slot goes as a pointer, the form
// RestoreImageBackground doesn't use: that takes the slot's value.
uint32_t DisplayImage(const char* image, int32_t window, const CPoint32* position, uint32_t redraw,
                      uint32_t visibleWidth, uint32_t* saveUnderSlot, uint32_t cutOut)
{
    if (!NamesFit({{image, kNameMax}})) return 0;
    Request r;
    PutName(r.b.image, image);
    r.b.window = window;
    PutPosition(r, position, -1);
    r.b.flag1 = redraw;
    r.b.width = visibleWidth;
    r.b.pointer = saveUnderSlot;
    r.b.flag2 = cutOut;
    return Send(kCfDisplayImage, r);
}

uint32_t SetImageVisibility(const char* image, int32_t window, uint32_t visible)
{
    if (!NamesFit({{image, kNameMax}})) return 0;
    Request r;
    PutName(r.b.image, image);
    r.b.window = window;
    r.b.flag1 = visible;
    return Send(kCfSetImageVisibility, r);
}

uint32_t GetGameObjectInfo(const char* object, GameObjectInfo* info)
{
    if (!NamesFit({{object, kNameMax}})) return 0;
    Request r;
    PutName(r.b.object, object);
    if (!Send(kCfGetGameObjectInfo, r)) return 0;
    // Reached on success alone, so after a failure the caller's structure is untouched.
    if (info) std::memcpy(info->words, r.b.objectInfo, sizeof info->words);
    return 1;
}

// Each output may be null if it isn't wanted. The two text buffers must be as large as the block's
// page and object fields.
uint32_t GetDropZoneInfo(uint32_t dropZone, char* pageOut, uint32_t* hotspotIndex,
                         char* occupantOut)
{
    Request r;
    r.b.handle = dropZone;
    if (!Send(kCfGetDropZoneInfo, r)) return 0;
    if (pageOut) GetName(pageOut, r.b.page);
    // The handle field does double duty: the drop zone goes in and the hotspot index comes back.
    if (hotspotIndex) *hotspotIndex = r.b.handle;
    if (occupantOut) GetName(occupantOut, r.b.object);
    return 1;
}

uint32_t SetGameObjectProperty(const char* object, const char* property, int32_t value)
{
    if (!NamesFit({{object, kNameMax}, {property, kPropertyMax}})) return 0;
    Request r;
    PutName(r.b.object, object);
    PutName(r.b.property, property);
    // The cast keeps the bit pattern, so a negative value travels in the unsigned field, -1 as
    // 0xFFFFFFFF.
    r.b.handle = static_cast<uint32_t>(value);
    return Send(kCfSetGameObjectProperty, r);
}

uint32_t DebugTrace(const char* text, uint32_t category)
{
    Request r;
    r.b.text = text;
    r.b.handle = category;
    return SendRaw(kCfDebugTrace, r);
}

// The path is sent as a pointer and not copied into a name field, so no length check applies. The
// handle is written when loading succeeded.
uint32_t LoadWaveSound(const char* path, uint32_t looped, MediaEventCallback callback,
                       uint32_t frequency, int32_t pan, int32_t volume, uint32_t* handle)
{
    Request r;
    r.b.text = path;
    r.b.flag3 = looped;
    r.b.callback = callback;
    r.b.frequency = frequency;
    r.b.pan = pan;
    r.b.volume = volume;
    if (!Send(kCfLoadWaveSound, r)) return 0;
    if (handle) *handle = r.b.handle;
    return 1;
}

uint32_t PlayWaveSound(uint32_t handle, uint32_t rewind)
{
    Request r;
    r.b.handle = handle;
    r.b.flag1 = rewind;
    return Send(kCfPlayWaveSound, r);
}

uint32_t StopWaveSound(uint32_t handle)
{
    return SendHandle(kCfStopWaveSound, handle);
}

uint32_t IsWaveSoundPlaying(uint32_t handle, uint32_t* playing)
{
    Request r;
    r.b.handle = handle;
    if (!Send(kCfIsWaveSoundPlaying, r)) return 0;
    // The answer comes back in flag1. The return value tells whether the question was answered,
    // not whether the sound plays.
    if (playing) *playing = r.b.flag1;
    return 1;
}

uint32_t SetWaveSoundProperty(uint32_t handle, const char* property, int32_t value)
{
    if (!NamesFit({{property, kPropertyMax}})) return 0;
    Request r;
    r.b.handle = handle;
    PutName(r.b.property, property);
    // This property uses the signed field, where SetGameObjectProperty uses the handle field.
    r.b.signedValue = value;
    return Send(kCfSetWaveSoundProperty, r);
}

uint32_t ReleaseWaveSound(uint32_t handle)
{
    return SendHandle(kCfReleaseWaveSound, handle);
}

uint32_t ChangePalette(const plat::PaletteEntry* palette, uint32_t steps, uint32_t seconds)
{
    Request r;
    r.b.pointer = Mutable(palette);
    r.b.value = steps;
    r.b.handle = seconds;
    return Send(kCfChangePalette, r);
}

// The buffer's address is lParam itself and no size goes with it, so the caller must provide
// enough room.
uint32_t GetDataDirectory(char* buffer)
{
    return SendRaw(kCfGetDataDirectory, reinterpret_cast<intptr_t>(buffer));
}

uint32_t FadePaletteToColour(uint8_t red, uint8_t green, uint8_t blue, uint32_t fadeBack,
                             uint32_t speed, uint32_t keepIndex, int32_t percent)
{
    Request r;
    // Packs the colour with red in the low byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    r.b.handle = uint32_t{red} | (uint32_t{green} << 8) | (uint32_t{blue} << 16);
    r.b.flag1 = fadeBack;
    r.b.value = speed;
    r.b.index = keepIndex;
    // The percentage rides in the window field here, while FadePaletteToTarget puts it in the
    // handle field.
    r.b.window = percent;
    return Send(kCfFadePaletteToColour, r);
}

// The block has no fields of its own for several of these arguments, so they borrow others. The
// assignments must match what the engine reads for this function code, not what the field names
// suggest.
uint32_t OpenSpriteAnimation(const char* path, int32_t window, int32_t x, int32_t y,
                             uint32_t playMode, uint32_t frameDelay, MediaEventCallback callback,
                             uint32_t looped, uint32_t leaveLastFrame, const char* soundPath,
                             uint32_t loopTimeLimit, uint32_t soundLoops, uint32_t onPage,
                             uint32_t* handle, uint32_t visibleWidth, uint32_t tidyOnStop)
{
    Request r;
    r.b.text = path;
    r.b.window = window;
    r.b.x = x;
    r.b.y = y;
    // Carries the play mode in; after a successful send the same field holds the new animation's
    // handle.
    r.b.handle = playMode;
    r.b.value = frameDelay;
    r.b.callback = callback;
    r.b.flag2 = looped;
    r.b.flag1 = leaveLastFrame;
    r.b.pointer = Mutable(soundPath);
    r.b.index = loopTimeLimit;
    r.b.flag3 = soundLoops;
    // Borrowed as a yes-or-no mark, so any nonzero argument is reduced to 1. The volume field
    // below is used the same way.
    r.b.pan = onPage ? 1 : 0;
    r.b.width = visibleWidth;
    r.b.volume = tidyOnStop ? 1 : 0;
    if (!Send(kCfOpenSpriteAnimation, r)) return 0;
    if (handle) *handle = r.b.handle;
    return 1;
}

uint32_t PlaySpriteAnimation(uint32_t handle, uint32_t rewind, uint32_t foreground)
{
    Request r;
    r.b.handle = handle;
    r.b.flag1 = rewind;
    r.b.flag2 = foreground;
    return Send(kCfPlaySpriteAnimation, r);
}

uint32_t StopSpriteAnimation(uint32_t handle)
{
    return SendHandle(kCfStopSpriteAnimation, handle);
}

uint32_t IsSpriteAnimationPlaying(uint32_t handle, uint32_t* playing)
{
    Request r;
    r.b.handle = handle;
    if (!Send(kCfIsSpriteAnimationPlaying, r)) return 0;
    if (playing) *playing = r.b.flag1;
    return 1;
}

uint32_t CloseSpriteAnimation(uint32_t handle)
{
    return SendHandle(kCfCloseSpriteAnimation, handle);
}

uint32_t FadePaletteToTarget(const plat::PaletteEntry* palette, uint32_t fadeBack, uint32_t speed,
                             uint32_t percent)
{
    Request r;
    r.b.pointer = Mutable(palette);
    r.b.flag1 = fadeBack;
    r.b.value = speed;
    r.b.handle = percent;
    return Send(kCfFadePaletteToTarget, r);
}

uint32_t GetHotspotDropZone(const char* hotspot, uint32_t* dropZone)
{
    if (!NamesFit({{hotspot, kNameMax}})) return 0;
    Request r;
    PutName(r.b.hotspot, hotspot);
    if (!Send(kCfGetHotspotDropZone, r)) return 0;
    if (dropZone) *dropZone = r.b.handle;
    return 1;
}

uint32_t RemoveGameObject(const char* object)
{
    return SendObject(kCfRemoveGameObject, object);
}

uint32_t TakeGameObjectFromStatusBar(const char* object)
{
    return SendObject(kCfTakeGameObjectFromStatusBar, object);
}

// With place 0 the position arguments are ignored and flag1 stays 0. Otherwise a hotspot name
// takes precedence over x, which counts only when the name is null.
uint32_t PositionSoundAtHotspot(uint32_t handle, uint32_t place, int32_t x, const char* hotspot)
{
    Request r;
    r.b.handle = handle;
    if (place != 0) {
        if (hotspot) {
            if (!NamesFit({{hotspot, kNameMax}})) return 0;
            // An empty name would leave the block looking as if no hotspot had been given, so it
            // is refused here with its own result code.
            if (hotspot[0] == '\0') {
                g_dwLastControlResult = kCfResultNoHotspot;
                return 0;
            }
            PutName(r.b.hotspot, hotspot);
        } else {
            r.b.signedValue = x;
        }
        // Tells the engine that a position was given; x = 0 could not be told from an unset field
        // without it.
        r.b.flag1 = 1;
    }
    return Send(kCfPositionSoundAtHotspot, r);
}

// Sends no block, yet keeps the engine's answer as the last result and returns 1 or 0 like Send.
// SendRaw would reset that result.
uint32_t RedrawMainWindow()
{
    g_dwLastControlResult = static_cast<uint32_t>(SendToEngine(kCfRedrawMainWindow, 0));
    return g_dwLastControlResult == kCfResultSuccess ? 1 : 0;
}

uint32_t OpenAVIMovie(const char* path, int32_t window, int32_t x, int32_t y,
                      MediaEventCallback callback, uint32_t looped, uint32_t noAudio,
                      const plat::PaletteEntry* palette, uint32_t* handle)
{
    Request r;
    r.b.text = path;
    r.b.window = window;
    r.b.x = x;
    r.b.y = y;
    r.b.callback = callback;
    // Looping is flag2 and silence is flag1, the reverse of the argument order.
    r.b.flag2 = looped;
    r.b.flag1 = noAudio;
    r.b.pointer = Mutable(palette);
    if (!Send(kCfOpenAVIMovie, r)) return 0;
    if (handle) *handle = r.b.handle;
    return 1;
}

uint32_t PlayAVIMovie(uint32_t handle, uint32_t rewind)
{
    Request r;
    r.b.handle = handle;
    r.b.flag1 = rewind;
    return Send(kCfPlayAVIMovie, r);
}

uint32_t StopAVIMovie(uint32_t handle)
{
    return SendHandle(kCfStopAVIMovie, handle);
}

uint32_t CloseAVIMovie(uint32_t handle)
{
    return SendHandle(kCfCloseAVIMovie, handle);
}

uint32_t ShowGameObjects(uint32_t show, uint32_t keepWorn)
{
    Request r;
    r.b.flag1 = show;
    r.b.flag2 = keepWorn;
    return Send(kCfShowGameObjects, r);
}

// An ordinary window message and not a control function, so the last result isn't touched. The
// lParam is that of a key release: repeat count 1, with bits 30 and 31 set for a key that was down
// and is now going up.
intptr_t SendKeyUpToEngine(uint32_t virtualKey)
{
    return plat::SendMessage(g_hEngineMainWnd, plat::WM_KEYUP, virtualKey,
                             static_cast<intptr_t>(0xC0000001u));
}

// Takes no input. The three answers come back in the value, handle and index fields, and unwanted
// ones may be null.
uint32_t GetViewDirection(uint32_t* pageWidth, uint32_t* compassOrigin, uint32_t* centreX)
{
    Request r;
    if (!Send(kCfGetViewDirection, r)) return 0;
    if (pageWidth) *pageWidth = r.b.value;
    if (compassOrigin) *compassOrigin = r.b.handle;
    if (centreX) *centreX = r.b.index;
    return 1;
}

uint32_t ChangeGameObjectHoldingImagesGroup(const char* object, uint32_t group)
{
    if (!NamesFit({{object, kNameMax}})) return 0;
    Request r;
    PutName(r.b.object, object);
    r.b.handle = group;
    return Send(kCfChangeGameObjectHoldingImagesGroup, r);
}

uint32_t ReplaceGameObjectImage(const char* sourceObject, const char* image,
                                const char* targetObject, const char* kind, uint32_t index,
                                uint32_t group, const CPoint32* position)
{
    // The four names are checked together before the block is built, so one that is too long stops
    // the call with nothing sent. The kind has a limit of its own.
    if (!NamesFit({{sourceObject, kNameMax},
                   {image, kNameMax},
                   {targetObject, kNameMax},
                   {kind, kCfImageKindMax}})) {
        return 0;
    }
    Request r;
    PutName(r.b.object, sourceObject);
    // The image name, target object and kind travel in the page, hotspot and timed-action fields,
    // since the object field is taken by the source.
    PutName(r.b.page, image);
    PutName(r.b.hotspot, targetObject);
    PutName(r.b.timedAction, kind);
    r.b.index = index;
    r.b.handle = group;
    PutPosition(r, position, 0);
    return Send(kCfReplaceGameObjectImage, r);
}

// The second argument is colour3 and the third colour2; keep that order at the call sites.
uint32_t StartParticleOverlay(uint32_t colour1, uint32_t colour3, uint32_t colour2)
{
    Request r;
    r.b.handle = colour1;
    r.b.index = colour3;
    r.b.value = colour2;
    return Send(kCfStartParticleOverlay, r);
}

uint32_t StopParticleOverlay()
{
    return SendRaw(kCfStopParticleOverlay, 0);
}

uint32_t SaveGame(const char* path)
{
    Request r;
    r.b.text = path;
    return Send(kCfSaveGame, r);
}

uint32_t LoadGame(const char* path, int32_t fadeSpeed)
{
    Request r;
    r.b.text = path;
    // The fade speed borrows the window field.
    r.b.window = fadeSpeed;
    return Send(kCfLoadGame, r);
}

// The return value tells whether the check was made; the verdict is in outOfDate.
uint32_t IsSavedGameOutOfDate(const char* name, uint32_t* outOfDate)
{
    Request r;
    r.b.text = name;
    if (!Send(kCfIsSavedGameOutOfDate, r)) return 0;
    if (outOfDate) *outOfDate = r.b.flag1;
    return 1;
}

uint32_t SetAVIMovieTransparentColour(uint32_t handle, uint32_t colour)
{
    Request r;
    r.b.handle = handle;
    r.b.colour = colour;
    return Send(kCfSetAVIMovieTransparentColour, r);
}

uint32_t AddRemoveFontResource(const char* path, uint32_t add)
{
    Request r;
    r.b.text = path;
    r.b.flag1 = add;
    return Send(kCfAddRemoveFontResource, r);
}

// One call for both directions. With create set, the new font is stored through font; without it,
// *font names the font to delete and is left unchanged.
uint32_t CreateDeleteLogicalFont(uint32_t create, const plat::LogFont* request, uint32_t* font)
{
    Request r;
    r.b.flag1 = create;
    r.b.pointer = Mutable(request);
    // Read in both directions, so *font must be initialised even before a create.
    r.b.handle = font ? *font : 0;
    if (!Send(kCfCreateDeleteLogicalFont, r)) return 0;
    if (create && font) *font = r.b.handle;
    return 1;
}

// The device context obtained here goes back through ReleaseEngineWindowDC with the same window.
uint32_t GetEngineWindowDC(int32_t window, uint32_t* dc, uint32_t* width, uint32_t* height)
{
    Request r;
    r.b.window = window;
    if (!Send(kCfGetEngineWindowDC, r)) return 0;
    if (dc) *dc = r.b.handle;
    if (width) *width = r.b.width;
    if (height) *height = r.b.value;
    return 1;
}

uint32_t ReleaseEngineWindowDC(int32_t window, uint32_t dc, uint32_t redraw, uint32_t present)
{
    Request r;
    r.b.window = window;
    r.b.handle = dc;
    r.b.flag1 = redraw;
    r.b.flag2 = present;
    return Send(kCfReleaseEngineWindowDC, r);
}

uint32_t ClearWindow(int32_t window, uint32_t paletteIndex)
{
    Request r;
    r.b.window = window;
    r.b.handle = paletteIndex;
    return Send(kCfClearWindow, r);
}

uint32_t SetAVIMovieVolume(uint32_t handle, int32_t volume)
{
    Request r;
    r.b.handle = handle;
    r.b.volume = volume;
    return Send(kCfSetAVIMovieVolume, r);
}

// The moves are passed by address, so the array must hold count entries and stay in place during
// the send.
uint32_t PanMainView(ViewMove* moves, uint32_t count, uint32_t repeats, uint32_t first,
                     uint32_t last)
{
    Request r;
    r.b.pointer = moves;
    r.b.handle = count;
    r.b.value = repeats;
    r.b.index = first;
    r.b.width = last;
    return Send(kCfPanMainView, r);
}

uint32_t SetAVIMovieOwnerPage(uint32_t handle, const char* page)
{
    if (!NamesFit({{page, kNameMax}})) return 0;
    Request r;
    r.b.handle = handle;
    PutName(r.b.page, page);
    return Send(kCfSetAVIMovieOwnerPage, r);
}

// Returns the engine's own result and not 1 or 0, although it sends a block.
uint32_t ShowPageCursor(uint32_t show)
{
    Request r;
    r.b.flag1 = show;
    return SendRaw(kCfShowPageCursor, r);
}

uint32_t SetAVIMovieDoubleHeight(uint32_t handle)
{
    return SendHandle(kCfSetAVIMovieDoubleHeight, handle);
}

uint32_t EnableAVIMovieSaveUnder(uint32_t handle)
{
    return SendHandle(kCfEnableAVIMovieSaveUnder, handle);
}

uint32_t SetAVIMovieSynth(uint32_t handle)
{
    return SendHandle(kCfSetAVIMovieSynth, handle);
}

uint32_t RestoreFruitGameObject(const char* object)
{
    return SendObject(kCfRestoreFruitGameObject, object);
}

uint32_t ChangeGameObjectVariation(const char* object, const char* variation, uint32_t group)
{
    if (!NamesFit({{object, kNameMax}, {variation, kNameMax}})) return 0;
    Request r;
    PutName(r.b.object, object);
    // Sent as a pointer even though its length was checked against a name field. The text must
    // stay valid during the send.
    r.b.text = variation;
    r.b.handle = group;
    return Send(kCfChangeGameObjectVariation, r);
}

uint32_t PlayHeldGameObjectAnimation(const char* tanPath, const char* soundPath, uint32_t conceal,
                                     uint32_t remove, int32_t x, int32_t y, uint32_t playMode,
                                     uint32_t frameDelay, const char* variation, uint32_t group)
{
    if (!NamesFit({{variation, kNameMax}})) return 0;
    Request r;
    r.b.text = tanPath;
    r.b.pointer = Mutable(soundPath);
    r.b.flag1 = conceal;
    r.b.flag2 = remove;
    r.b.x = x;
    r.b.y = y;
    r.b.handle = playMode;
    r.b.value = frameDelay;
    // The variation goes in the page field here, as text already holds the animation's path.
    PutName(r.b.page, variation);
    r.b.index = group;
    return Send(kCfPlayHeldGameObjectAnimation, r);
}

uint32_t DropHeldGameObject(const char* hotspot)
{
    if (!NamesFit({{hotspot, kNameMax}})) return 0;
    Request r;
    // Null leaves flag1 at 0, which tells the engine no hotspot was named. An empty string still
    // sets it.
    if (hotspot) {
        PutName(r.b.hotspot, hotspot);
        r.b.flag1 = 1;
    }
    return Send(kCfDropHeldGameObject, r);
}

uint32_t RepaintMainPage()
{
    return SendRaw(kCfRepaintMainPage, 0);
}

uint32_t OpenSimStatusWindow(const char* page)
{
    if (!NamesFit({{page, kNameMax}})) return 0;
    Request r;
    PutName(r.b.page, page);
    return Send(kCfOpenSimStatusWindow, r);
}

uint32_t ShowSimStatusWindow(uint32_t show, const plat::PaletteEntry* palette, uint32_t inputFlag,
                             uint32_t keyIndex)
{
    Request r;
    r.b.flag1 = show;
    r.b.pointer = Mutable(palette);
    r.b.flag2 = inputFlag;
    r.b.index = keyIndex;
    return Send(kCfShowSimStatusWindow, r);
}

// Gets the status window's device context when get is nonzero and gives back *dc otherwise. On
// release *dc keeps its old value.
uint32_t GetReleaseSimStatusDC(uint32_t get, uint32_t* dc)
{
    Request r;
    r.b.flag1 = get;
    // A release with a null dc sends handle 0.
    if (!get && dc) r.b.handle = *dc;
    if (!Send(kCfGetReleaseSimStatusDC, r)) return 0;
    if (get && dc) *dc = r.b.handle;
    return 1;
}

uint32_t DisplaySimStatusImage(const char* image, const CPoint32* position)
{
    if (!NamesFit({{image, kNameMax}})) return 0;
    Request r;
    PutName(r.b.image, image);
    PutPosition(r, position, -1);
    return Send(kCfDisplaySimStatusImage, r);
}

uint32_t SetAVIMovieRestoreAreaFlags(uint32_t handle, uint32_t onStart, uint32_t onEnd)
{
    Request r;
    r.b.handle = handle;
    r.b.flag1 = onStart;
    r.b.flag2 = onEnd;
    return Send(kCfSetAVIMovieRestoreAreaFlags, r);
}

// Needs two pointers at once, so the text colour goes in the auxiliary pointer field. Both must
// stay valid during the send.
uint32_t BeginTextEntry(const WireRect* rect, uint32_t maxLength, uint32_t backgroundIndex,
                        const uint32_t* textColour)
{
    Request r;
    r.b.pointer = Mutable(rect);
    r.b.value = maxLength;
    r.b.handle = backgroundIndex;
    r.b.auxPointer = Mutable(textColour);
    return Send(kCfBeginTextEntry, r);
}

uint32_t FinishTextEntry(uint32_t cancel)
{
    Request r;
    r.b.flag1 = cancel;
    return SendRaw(kCfFinishTextEntry, r);
}

uint32_t ReturnGameObjectHome(const char* object)
{
    return SendObject(kCfReturnGameObjectHome, object);
}

uint32_t EnterMenuMode(const char* startPage, const uint8_t* colour, uint32_t savingDisabled)
{
    Request r;
    r.b.text = startPage;
    r.b.pointer = Mutable(colour);
    r.b.flag1 = savingDisabled;
    return Send(kCfEnterMenuMode, r);
}

// As with GetDataDirectory, no buffer size is passed.
uint32_t GetStartDirectory(char* buffer)
{
    return SendRaw(kCfGetStartDirectory, reinterpret_cast<intptr_t>(buffer));
}

uint32_t SetSimStatusHotspotState(const char* hotspot, uint32_t state)
{
    if (!NamesFit({{hotspot, kNameMax}})) return 0;
    Request r;
    PutName(r.b.hotspot, hotspot);
    r.b.flag1 = state;
    return Send(kCfSetSimStatusHotspotState, r);
}

// Like ChangeGameObjectVariation but without an object name.
uint32_t ChangeGameObjectVariation1(const char* variation, uint32_t group)
{
    if (!NamesFit({{variation, kNameMax}})) return 0;
    Request r;
    r.b.text = variation;
    r.b.handle = group;
    return Send(kCfChangeGameObjectVariation1, r);
}

uint32_t DumpTimingStats(uint32_t* counts, uint32_t log)
{
    Request r;
    r.b.pointer = counts;
    r.b.flag1 = log;
    return SendRaw(kCfDumpTimingStats, r);
}

// A number and not a string, hence the block's textValue field.
uint32_t LogMemory(uint32_t value)
{
    Request r;
    r.b.textValue = value;
    return SendRaw(kCfLogMemory, r);
}

uint32_t LimitPageScroll(uint32_t minimum, uint32_t maximum, uint32_t centreVertically)
{
    Request r;
    r.b.value = minimum;
    r.b.handle = maximum;
    r.b.flag1 = centreVertically;
    return Send(kCfLimitPageScroll, r);
}

uint32_t SetPanReporting(uint32_t on)
{
    Request r;
    r.b.flag1 = on;
    return Send(kCfSetPanReporting, r);
}

// Takes the slot number by value, as DisplayImage stored it through its pointer.
uint32_t RestoreImageBackground(uint32_t saveUnderSlot, int32_t window, uint32_t flag)
{
    Request r;
    r.b.index = saveUnderSlot;
    r.b.window = window;
    r.b.flag1 = flag;
    return Send(kCfRestoreImageBackground, r);
}

uint32_t GetGameObjectUnderCursor(uint32_t* onBar, char* nameOut)
{
    Request r;
    if (!Send(kCfGetGameObjectUnderCursor, r)) return 0;
    if (onBar) *onBar = r.b.flag1;
    if (nameOut) GetName(nameOut, r.b.object);
    return 1;
}

// What is written depends on the state. When no panning is under way, just panning is set and the
// other three keep their old contents, so callers should initialise them or test panning first.
uint32_t GetPanningState(uint32_t* panning, uint32_t* reporting, uint32_t* horizontalOnly,
                         uint32_t* atTop)
{
    Request r;
    if (!Send(kCfGetPanningState, r)) return 0;
    if (panning) *panning = r.b.flag1;
    if (r.b.flag1 == 1) {
        if (reporting) *reporting = r.b.flag2;
        if (horizontalOnly) *horizontalOnly = r.b.flag3;
        // Filled in just when the pan is horizontal-only; in other pans atTop is left as it was.
        if (r.b.flag3 == 1 && atTop) *atTop = r.b.value;
    }
    return 1;
}

uint32_t SetPanningStopFlags(uint32_t stopAtTop, uint32_t stopAtBottom)
{
    Request r;
    r.b.flag1 = stopAtTop;
    r.b.flag2 = stopAtBottom;
    return Send(kCfSetPanningStopFlags, r);
}
