// Key presses and releases of the main window: the body panels, the menu, help, the objects'
// keys, and the typed word that opens the hidden test mode.
#include "game/events/key_events.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/events/event_handlers.h"
#include "game/features/pod.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/use_targets.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "platform/settings/settings.h"

TypedWord g_TypedWord;

namespace {

bool PodTravelling()
{
    const auto* pod = dynamic_cast<const CPod*>(g_Self.m_pFeature);
    return pod && plat::EqualsNoCase(pod->m_szName, "fPod") && pod->m_wPodState == kPodTravelling;
}

constexpr uint32_t kKeyBackspace = 0x08;
constexpr uint32_t kKeyTab = 0x09;
constexpr uint32_t kKeyShift = 0x10;
constexpr uint32_t kKeyControl = 0x11;
constexpr uint32_t kKeyCapsLock = 0x14;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeyF1 = 0x70;
constexpr uint32_t kKeyF5 = 0x74;
constexpr uint32_t kKeyF6 = 0x75;
// The minus key types '_', so that page names holding one can be typed.
constexpr uint32_t kKeyMinus = 0xBD;
// Key flags bit 14: the key was already down (an auto-repeat).
constexpr uint32_t kKeyWasDown = 0x4000;
constexpr uint32_t kWordPause = 2000;
// The menu's start pages, and its save greyed.
constexpr char kSavePage[] = "savegame";
constexpr char kLoadPage[] = "loadgame";
constexpr uint32_t kSavingDisabled = 1;
constexpr size_t kAccessCodeLength = 13;
constexpr uint32_t kMsgHelpOn = 360;
constexpr uint32_t kMsgHelpOff = 361;
// The engine's object names: 10 characters and the terminator.
constexpr size_t kObjectNameField = 11;

// Before a game the keys are the intro's; off it only the menu's keys act, since the menu is
// the way into a game on a publication without the intro. The body's panels, help and the
// typed word wait for a game.
bool IsMenuKey(uint32_t key)
{
    return key == kKeyEscape || key == kKeyF5 || key == kKeyF6;
}

bool Busy()
{
    return g_Self.m_bWhiteAngelTripOn || g_Self.m_bPeyoteTripOn ||
           g_Synth.m_wState == kKillingSequence || g_SubTechHandler.m_wState == kKillingSequence ||
           g_Self.m_szLocation[0] == 'U' || g_Self.m_szLocation[0] == 'X';
}

// Stops the clock and asks for the menu; a refused menu gives the clock its rate back, since
// nothing else could. Once the game is over (the ending reached, or the player dead) there is
// nothing to save: the menu shows its save greyed, and the save page's key opens the menu's
// top page, where the player reads why.
void OpenMenu(const char* page, uint32_t* passOn)
{
    const bool over = g_GameProgress.m_bGameEnd || g_GameProgress.m_bDeath;
    if (over && page && plat::EqualsNoCase(page, kSavePage)) page = nullptr;
    const uint32_t rate = g_Timeline.m_dwTicksPerGameSec;
    g_Timeline.SetTicksPerGameSec(kClockStopped);
    if (EnterMenuMode(page, nullptr, over ? kSavingDisabled : 0))
        MuteForTheMenu();
    else
        g_Timeline.SetTicksPerGameSec(rate);
    if (passOn) *passOn = 0;
}

// The access code from the settings; the default when it is missing or not 13 capital letters
// (its text is never logged).
std::string AccessCode()
{
    plat::SettingValue value;
    if (!plat::ProcessSettings().QueryValue(kAccessCodeKey, kAccessCodeValue, value))
        return kDefaultAccessCode;
    bool good = value.type == plat::SettingType::String && value.data.size() >= kAccessCodeLength &&
                value.data.size() <= kAccessCodeLength + 1;
    std::string code;
    if (good) {
        code.assign(reinterpret_cast<const char*>(value.data.data()), kAccessCodeLength);
        if (value.data.size() == kAccessCodeLength + 1 && value.data.back() != 0) good = false;
        for (char c : code) good = good && c >= 'A' && c <= 'Z';
    }
    if (good) return code;
    EngineLog(
        "VivaGame.dll: the access code setting is not 13 capital letters; the default serves");
    return kDefaultAccessCode;
}

void TypeKey(uint32_t key)
{
    const uint32_t now = plat::GetTickCount();
    if (plat::TickDiff(now, g_TypedWord.lastKeyTick) > kWordPause) g_TypedWord.text.clear();
    g_TypedWord.lastKeyTick = now;
    std::string& word = g_TypedWord.text;
    if (key == kKeyBackspace) {
        if (!word.empty()) word.pop_back();
        return;
    }
    word.push_back(key == kKeyMinus ? '_' : plat::AsciiToUpper(static_cast<char>(key & 0xFF)));

    if (!(CheatFlags & kCheatMode)) {
        if (word.size() == kAccessCodeLength && word == AccessCode()) {
            CheatFlags |= kCheatMode;
            g_EngineFX.PlayWav("sounds\\misc\\mileston.wav", 0, 0);
            word.clear();
        }
        return;
    }
    if (RunTypedCommand(word)) word.clear();
}

}  // namespace

void OnKeyDown(uint32_t key, uint32_t, uint32_t flags, uint32_t* passOn)
{
    if ((flags & kKeyWasDown) && key != kKeyBackspace) return;
    if (!g_bGameRunning || g_GameProgress.m_bGameEnd || g_GameProgress.m_bDeath) {
        if (g_Self.m_pPage && g_Self.m_pPage->OnKey(key)) return;
    }
    if (!g_bGameRunning && !IsMenuKey(key)) return;
    if (!g_Self.m_bConscious) {
        g_EngineFX.StopAvi();
        return;
    }
    if (Busy()) return;

    switch (key) {
        case kKeyTab: {
            const CFeature* feature = g_Self.m_pFeature;
            bool arriving =
                g_Synth.m_wState == kStalkerArrived || g_SubTechHandler.m_wState == kStalkerArrived;
            if (!(feature && feature->m_bOwnsWindow) && !arriving) {
                g_EngineFX.ClearWindow();
                g_Self.DrawStatusPanel(1);
            }
            break;
        }
        case kKeyShift:
        case kKeyControl:
            break;
        case kKeyCapsLock:
            g_Self.DrawInfoPanel(1);
            break;
        case kKeyEscape:
            // A travelling pod keeps the player aboard: no menu then, the key goes on.
            if (PodTravelling()) break;
            OpenMenu(nullptr, passOn);
            break;
        case kKeyF1:
            g_Self.m_dwFlags ^= kSelfHelpOn;
            g_Self.DisplayTopBar(1, g_Self.IsHelpOn() ? kMsgHelpOn : kMsgHelpOff, kTopBarBlank, 0);
            TypeKey(key);
            break;
        case kKeyF5:
            OpenMenu(kSavePage, passOn);
            break;
        case kKeyF6:
            OpenMenu(kLoadPage, passOn);
            break;
        default:
            TypeKey(key);
            break;
    }
}

void OnKeyUp(uint32_t key, uint32_t, uint32_t, uint32_t* passOn)
{
    // The releases belong to the body's panels and the carried objects: a game's alone.
    if (!g_bGameRunning) return;
    switch (key) {
        case kKeyTab:
            if (g_Self.m_bPanelShown) {
                g_EngineFX.ClearWindow();
                g_Self.DrawStatusPanel(0);
            }
            return;
        case kKeyShift:
            g_Self.m_dwObjectsStashed = 0;
            g_Self.DisplayTopBar(1, kTopBarBlank, 0, 0);
            return;
        case kKeyCapsLock:
            g_Self.DrawInfoPanel(0);
            return;
        default:
            break;
    }
    uint32_t onBar = 0;
    char name[kObjectNameField] = {};
    if (!GetGameObjectUnderCursor(&onBar, name)) return;
    name[kObjectNameField - 1] = '\0';
    // 'S' stashes the held object wherever the mouse is, and the engine asks it too before an
    // icon taken from the bar puts the held one there: the held object answers.
    if (onBar && !(key == kObjKeyStash && g_Self.m_pObjHolding)) {
        // No icon under the bar's centre: no object to ask, and nothing to report.
        if (name[0] == '\0') return;
        if (CGameObj* object = g_World.FindGameObject(name)) {
            object->OnKey(key, passOn);
        } else {
            EngineLog(g_szLogText);
        }
    } else if (CGameObj* held = g_Self.m_pObjHolding) {
        // Space over a place that does not take the held object answers as a click there
        // does: the object stays in the hand, neither used nor worn, and the top bar says why.
        if (key == kObjKeyUse && passOn && UseTargetRefuses(g_Self.m_szHotspot, *held)) {
            SayItCannotBeUsedHere();
            *passOn = 0;
            return;
        }
        held->OnKey(key, passOn);
    }
}
