#include "tools/make_game/game_start.h"

#include "engine/base/engine_ui.h"
#include "engine/window/main_wnd.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace game_start {

namespace {

constexpr uint32_t kStep = 50;
// Movies, title, information screen: a handful of keys; more means the intro is stuck.
constexpr int kMostKeys = 40;
// Any key but Escape moves the intro on (Escape opens the menu).
constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kFadeInMs = 6000;

}  // namespace

void PressKey(uint32_t virtualKey)
{
    plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, virtualKey,
                      plat::MakeKeyData(1, 0, false, false, false));
    plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, virtualKey,
                      plat::MakeKeyData(1, 0, false, true, true));
    plat::RunUntilIdle();
}

void PassTime(uint32_t ms, int idleCalls)
{
    for (uint32_t t = 0; t < ms; t += kStep) {
        plat::AdvanceManualTick(kStep);
        plat::RunUntilIdle(idleCalls);
    }
}

std::string MainPageName()
{
    if (g_pMainWnd == nullptr || !g_pMainWnd->GetPage().IsDisplayed()) return {};
    return g_pMainWnd->GetPage().PageName();
}

bool SkipIntro(std::string* error)
{
    plat::SetIdleStepLimit(kGameIdleSteps);
    for (int i = 0; i < kMostKeys && MainPageName() != kFirstSite; ++i) {
        PressKey(kKeySpace);
        PassTime(500);
    }
    // The first site fades in from black over five seconds.
    PassTime(kFadeInMs);
    if (MainPageName() == kFirstSite) return true;
    if (error)
        *error = "the intro did not lead to " + std::string(kFirstSite) + " but to '" +
                 MainPageName() + "'";
    return false;
}

}  // namespace game_start
