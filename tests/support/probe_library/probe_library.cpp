// The probe game library; built three times: complete, without GetEventFunctionTable
// (PROBE_NO_TABLE) and without SetMainWindowHwnd (PROBE_NO_HWND).
#include "tests/support/probe_library/probe_library.h"

#include <cstdio>
#include <cstdlib>

#include "interface/control_block.h"
#include "interface/exports.h"
#include "platform/files/paths.h"

// The variant without a table leaves the event functions unused.
#pragma GCC diagnostic ignored "-Wunused-function"

namespace {

// The one state behind all the event functions, and the object ProbeGetState hands out. It belongs
// to the loaded library, so a pointer to it is good only until the library is unloaded.
ProbeState g_state;

// Notes the event first, then runs the test's hook, and reads the answer last, so a hook can look
// at its own event and still change what this very call returns. A null text is stored as "".
uint32_t Record(uint32_t slot, const char* text = nullptr, EventFunctionTable* copy = nullptr,
                uint32_t number = 0)
{
    g_state.events.push_back({slot, text ? text : "", number, ""});
    if (g_state.inside) g_state.inside(slot, copy);
    return g_state.answers[slot];
}

uint32_t OnInit()
{
    return Record(0);
}
void OnShutdown()
{
    Record(1);
}
void OnEnterPage(const char* page, EventFunctionTable* t)
{
    Record(2, page, t);
}
void OnLeavePage(EventFunctionTable* t)
{
    Record(3, nullptr, t);
}
void OnControlTimer()
{
    Record(4);
}
uint32_t OnHotspot(const char* h, int32_t, const char*)
{
    return Record(5, h);
}
uint32_t OnTimedAction(const char* a, int32_t, const char*)
{
    return Record(6, a);
}
void OnPageLoaded(const char* p, int32_t)
{
    Record(7, p);
}
void OnPageReady(const char* p, int32_t)
{
    Record(8, p);
}
void OnPopupOpened(const char* p, uint32_t)
{
    Record(9, p);
}
void OnPopupClosed(uint32_t)
{
    Record(10);
}
void OnGameObject(const char* o, uint32_t code, const char* target)
{
    // Written out instead of using Record, which has no place for the third argument; the hook
    // still runs after the event is noted.
    g_state.events.push_back({11, o ? o : "", code, target ? target : ""});
    if (g_state.inside) g_state.inside(11, nullptr);
}
void OnActivate(uint32_t)
{
    Record(12);
}
void OnFadeDone()
{
    Record(13);
}
void OnKeyDown(uint32_t key, uint32_t, uint32_t, uint32_t*)
{
    Record(14, nullptr, nullptr, key);
    // Escape is already recorded, and its hook has run, before the control function is sent, so
    // events raised by that call come later in the list.
    if (key == 0x1B && g_state.sendControl) {
        ControlFunctionBlock block{};
        block.text = nullptr;
        block.pointer = nullptr;
        g_state.lastEscapeResult = g_state.sendControl(84, &block);
    }
}
void OnKeyUp(uint32_t key, uint32_t, uint32_t, uint32_t* passOn)
{
    Record(15);
    // Since 0 in refusedKeyUp means no key, a release of key 0 must not count as a match. In every
    // other case passOn keeps the caller's value.
    if (key != 0 && key == g_state.refusedKeyUp && passOn) *passOn = 0;
}
void OnCaptureModeEnd(uint32_t, uint32_t)
{
    Record(16);
}
uint32_t OnIdleTick(uint32_t)
{
    return Record(17);
}
void OnConsole(uint32_t what)
{
    Record(18, nullptr, nullptr, what);
}
uint32_t OnConsoleQuery(uint32_t code, char* out)
{
    Record(19, nullptr, nullptr, code);
    // Looked up after Record, so the hook can still add or change the answer for this code. A
    // listed code uses its own result and ignores answers[19].
    const auto found = g_state.consoleAnswers.find(code);
    if (found == g_state.consoleAnswers.end()) return g_state.answers[19];
    // The engine's buffers hold 100 bytes.
    if (out != nullptr) std::snprintf(out, 100, "%s", found->second.text.c_str());
    return found->second.result;
}
void OnActivationChanged(uint32_t)
{
    Record(20);
}
void OnPaletteChanged()
{
    Record(21);
}
void OnCompassHeading(uint32_t sector)
{
    Record(22, nullptr, nullptr, sector);
}
uint32_t OnSaveGame(const char* p)
{
    // The answer is fixed before the file is touched. With no bytes to save, the file is not
    // opened at all; otherwise they go after what it already holds.
    const uint32_t answer = Record(23, p);
    if (g_state.saveBytes.empty()) return answer;
    FILE* file = plat::OpenFile(p, "ab");
    if (file == nullptr) return 0;
    const size_t written = std::fwrite(g_state.saveBytes.data(), 1, g_state.saveBytes.size(), file);
    // The close stands first so that it happens even after a short write, and because buffered
    // bytes may fail to reach the file only then.
    return std::fclose(file) == 0 && written == g_state.saveBytes.size() ? answer : 0;
}
uint32_t OnLoadGame(const char* p, uint32_t offset)
{
    return Record(24, p, nullptr, offset);
}
uint32_t OnGetCrossFade(const char* c, const char*, uint32_t*, char** lookup, void** palette,
                        char** alternate)
{
    // These out-values point into g_state and are not copies, so they hold only until the test
    // changes or resets the strings and the palette. They are set before the hook runs, so a hook
    // must leave them alone during this slot.
    if (lookup != nullptr && !g_state.crossFadeLookup.empty())
        *lookup = g_state.crossFadeLookup.data();
    if (palette != nullptr && !g_state.crossFadePalette.empty())
        *palette = g_state.crossFadePalette.data();
    if (alternate != nullptr && !g_state.crossFadeAlternate.empty())
        *alternate = g_state.crossFadeAlternate.data();
    return Record(25, c);
}
uint32_t SetFeatureParameter(const char* f, uint32_t id, int32_t intValue, double realValue)
{
    // Built here because Record cannot carry the two values. They are noted even when the set is
    // then refused.
    ProbeEvent event{26, f ? f : "", id, ""};
    event.intValue = intValue;
    event.realValue = realValue;
    g_state.events.push_back(event);
    if (g_state.inside) g_state.inside(26, nullptr);
    // Searched only after the hook: a hook that adds a feature may move the list's entries, and a
    // pointer taken earlier would dangle.
    ProbeFeatureValue* found = g_state.FindFeature(f ? f : "", id);
    if (found == nullptr) return g_state.answers[26];
    // A result of 0 refuses the set and keeps the old values. With 5 stored and 7 handed over, a
    // later get reads 7 if the result is 1, but the entry still holds 5 if it is 0.
    if (found->result != 0) {
        found->intValue = intValue;
        found->realValue = realValue;
    }
    return found->result;
}
uint32_t GetFeatureParameter(const char* f, uint32_t id, int32_t* outInt, double* outReal)
{
    Record(27, f, nullptr, id);
    const ProbeFeatureValue* found = g_state.FindFeature(f ? f : "", id);
    if (found == nullptr) return g_state.answers[27];
    // A listed feature whose result is 0 leaves both out-values untouched, just as an unlisted one
    // does.
    if (found->result != 0) {
        if (outInt != nullptr) *outInt = found->intValue;
        if (outReal != nullptr) *outReal = found->realValue;
    }
    return found->result;
}
// The null flag is kept apart because a null text and an empty one are both stored as "".
void OnTextEntry(uint32_t cancelled, const char* t)
{
    // Noted before the script runs, which may start another entry.
    g_state.events.push_back({28, t ? t : "", cancelled, "", 0, t == nullptr});
    if (g_state.inside) g_state.inside(28, nullptr);
}
// Writes all 12 bytes whenever out is given: a four-letter name is followed by eight zeros, and an
// empty one clears the buffer.
uint32_t OnGetNameOfFruit(const char* i, char* out)
{
    // The engine's buffer holds 12 bytes: a longer script answer fills it unterminated.
    for (size_t n = 0; out != nullptr && n < 12; ++n)
        out[n] = n < g_state.fruitObject.size() ? g_state.fruitObject[n] : '\0';
    return Record(29, i);
}
uint32_t OnRestart()
{
    return Record(30);
}
void OnMenuCommand(uint32_t action, uint32_t slot)
{
    g_state.events.push_back({31, "", action, "", slot});
    if (g_state.inside) g_state.inside(31, nullptr);
}
void OnGetSavedGameInfo(uint32_t slot, uint32_t* used, const char** text, uint32_t forSavePage)
{
    g_state.events.push_back({32, "", slot, "", forSavePage});
    // Entry 0 of savedSlots is never handed out. A slot outside 1..20 is still recorded, but the
    // out-values stay as the caller set them. The label is passed as a pointer into g_state, so it
    // must not change while the caller reads it.
    if (slot >= 1 && slot <= 20) {
        const ProbeSavedSlot& s = g_state.savedSlots[slot];
        if (used != nullptr) *used = s.used;
        if (text != nullptr) *text = s.hasLabel ? s.label.c_str() : nullptr;
    }
    if (g_state.inside) g_state.inside(32, nullptr);
}
void OnHotspotHighlight(const char* h, int32_t, uint32_t)
{
    Record(33, h);
}
void OnSimStatusClick(const char* h)
{
    Record(34, h);
}
uint32_t OnQueryReturnToPage(const char* p)
{
    return Record(35, p);
}
void OnPageJump(const char* p)
{
    Record(36, p);
}
void OnPageHeld()
{
    Record(37);
}
void OnHeldPageReleased()
{
    Record(38);
}
void OnRightButtonDown()
{
    Record(39);
}
void OnPanDelta(int32_t*, int32_t*)
{
    Record(40);
}
uint32_t OnDrawParticleOverlay(uint8_t*, uint8_t*, WireRect*, uint32_t, uint8_t, uint8_t, uint8_t)
{
    return Record(42);
}
void OnObjectsBar(uint32_t, const char* o, uint32_t)
{
    Record(43, o);
}
uint32_t OnQueryGoBack()
{
    return Record(44);
}
void OnPageItemStates(uint32_t hotspotCount, const PageItemState* hotspots, uint32_t imageCount,
                      const PageItemState* images, int32_t window, const char* page)
{
    // The lists are copied because they belong to the caller and may not outlive the call; a null
    // list gives an empty copy whatever its count. The copy is stored before Record, so the hook
    // finds this call at the end of itemStates.
    ProbeItemStates call;
    if (hotspots) call.hotspots.assign(hotspots, hotspots + hotspotCount);
    if (images) call.images.assign(images, images + imageCount);
    call.window = window;
    call.page = page ? page : "";
    g_state.itemStates.push_back(call);
    Record(45, page);
}

// Slots to fill: PROBE_FILL_MASK (hexadecimal bit set) when given, else every one.
uint64_t FillMask()
{
    // A mask of 21 is read as 0x21, bits 0 and 5, so only OnInit and OnHotspot are filled.
    const char* mask = std::getenv("PROBE_FILL_MASK");
    return mask ? std::strtoull(mask, nullptr, 16) : ~uint64_t{0};
}

// Fn is deduced from both the table's member and the function, so a function with the wrong
// signature does not compile. The shifted one is 64 bits wide because slots go past 31. A slot
// left out of the mask keeps what the table held before.
template <typename Fn>
void Fill(EventFunctionTable* t, uint32_t slot, Fn EventFunctionTable::*member, Fn fn)
{
    if (FillMask() & (uint64_t{1} << slot)) t->*member = fn;
}

}  // namespace

// The C linkage keeps the name unmangled, to match kProbeGetStateExport, and the default
// visibility keeps it findable even in a build that hides its symbols.
extern "C" __attribute__((visibility("default"))) ProbeState* ProbeGetState()
{
    return &g_state;
}

#ifndef PROBE_NO_TABLE
// Fills the caller's own table in place and returns the same pointer. Each number here must agree
// with the one its function records, since the mask goes by the first and the tests by the second.
extern "C" EventFunctionTable* GetEventFunctionTable(EventFunctionTable* t)
{
    using T = EventFunctionTable;
    Fill(t, 0, &T::OnInit, &OnInit);
    Fill(t, 1, &T::OnShutdown, &OnShutdown);
    Fill(t, 2, &T::OnEnterPage, &OnEnterPage);
    Fill(t, 3, &T::OnLeavePage, &OnLeavePage);
    Fill(t, 4, &T::OnControlTimer, &OnControlTimer);
    Fill(t, 5, &T::OnHotspot, &OnHotspot);
    Fill(t, 6, &T::OnTimedAction, &OnTimedAction);
    Fill(t, 7, &T::OnPageLoaded, &OnPageLoaded);
    Fill(t, 8, &T::OnPageReady, &OnPageReady);
    Fill(t, 9, &T::OnPopupOpened, &OnPopupOpened);
    Fill(t, 10, &T::OnPopupClosed, &OnPopupClosed);
    Fill(t, 11, &T::OnGameObject, &OnGameObject);
    Fill(t, 12, &T::OnActivate, &OnActivate);
    Fill(t, 13, &T::OnFadeDone, &OnFadeDone);
    Fill(t, 14, &T::OnKeyDown, &OnKeyDown);
    Fill(t, 15, &T::OnKeyUp, &OnKeyUp);
    Fill(t, 16, &T::OnCaptureModeEnd, &OnCaptureModeEnd);
    Fill(t, 17, &T::OnIdleTick, &OnIdleTick);
    Fill(t, 18, &T::OnConsole, &OnConsole);
    Fill(t, 19, &T::OnConsoleQuery, &OnConsoleQuery);
    Fill(t, 20, &T::OnActivationChanged, &OnActivationChanged);
    Fill(t, 21, &T::OnPaletteChanged, &OnPaletteChanged);
    Fill(t, 22, &T::OnCompassHeading, &OnCompassHeading);
    Fill(t, 23, &T::OnSaveGame, &OnSaveGame);
    Fill(t, 24, &T::OnLoadGame, &OnLoadGame);
    Fill(t, 25, &T::OnGetCrossFade, &OnGetCrossFade);
    Fill(t, 26, &T::SetFeatureParameter, &SetFeatureParameter);
    Fill(t, 27, &T::GetFeatureParameter, &GetFeatureParameter);
    Fill(t, 28, &T::OnTextEntry, &OnTextEntry);
    Fill(t, 29, &T::OnGetNameOfFruitObjectFromPageImageName, &OnGetNameOfFruit);
    Fill(t, 30, &T::OnRestart, &OnRestart);
    Fill(t, 31, &T::OnMenuCommand, &OnMenuCommand);
    Fill(t, 32, &T::OnGetSavedGameInfo, &OnGetSavedGameInfo);
    Fill(t, 33, &T::OnHotspotHighlight, &OnHotspotHighlight);
    Fill(t, 34, &T::OnSimStatusClick, &OnSimStatusClick);
    Fill(t, 35, &T::OnQueryReturnToPage, &OnQueryReturnToPage);
    Fill(t, 36, &T::OnPageJump, &OnPageJump);
    Fill(t, 37, &T::OnPageHeld, &OnPageHeld);
    Fill(t, 38, &T::OnHeldPageReleased, &OnHeldPageReleased);
    Fill(t, 39, &T::OnRightButtonDown, &OnRightButtonDown);
    Fill(t, 40, &T::OnPanDelta, &OnPanDelta);
    // Slot 41 has no function here, so its entry stays as the caller left it whatever the mask
    // says.
    Fill(t, 42, &T::OnDrawParticleOverlay, &OnDrawParticleOverlay);
    Fill(t, 43, &T::OnObjectsBar, &OnObjectsBar);
    Fill(t, 44, &T::OnQueryGoBack, &OnQueryGoBack);
    Fill(t, 45, &T::OnPageItemStates, &OnPageItemStates);
    return t;
}
#endif

#ifndef PROBE_NO_HWND
// Kept out of the event list, as this is an export and not a slot; the count lets a test tell one
// call from several with the same window.
extern "C" void SetMainWindowHwnd(uint32_t window)
{
    g_state.mainWindow = window;
    ++g_state.setWindowCalls;
}
#endif
