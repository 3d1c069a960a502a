// The three special pages: the intro (opening movies, title, controls, the start of a game),
// the death page (the death movie and the picture of the cause) and the game-end page (the
// ending pages and the final movie). The library's idle event drives them through Update.
#pragma once

#include <cstdint>

#include "game/world/page.h"
#include "platform/ui/window.h"

class CIntroPage : public CPage {
public:
    explicit CIntroPage(const char* name);
    uint32_t GetSize() override { return sizeof *this; }
    void Display() override;
    void OnEnterPage() override;
    uint32_t OnKey(uint32_t virtualKey) override;
    uint32_t OnHotspot(const char* hotspot) override;
    uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType) override;
    void DeclareControls(PageControls& out) const override;
    // One step of the sequence; nonzero while it wants more idle calls.
    uint32_t Update();

    uint16_t m_wState = 10;
    uint32_t m_dwDeadline = 0xFFFFFFFF;  // tick count; all ones none
    uint32_t m_ahMovie[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

private:
    uint32_t PlayMovie(int index, const char* palette, uint16_t playing);
    void StopMovie(int index);
    void ShowTitle();
};

// Where the death page writes the day of death, as the console's header gives the game's day,
// over its date's picture "20april" (page pixels, right and bottom exclusive).
inline constexpr plat::Rect kDeathDatePlace{40, 76, 600, 116};

class CDeathPage : public CPage {
public:
    explicit CDeathPage(const char* name);
    uint32_t GetSize() override { return sizeof *this; }
    void Display() override;
    uint32_t OnKey(uint32_t virtualKey) override;
    uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType) override;
    uint32_t Update();

    uint16_t m_wState = 1;
};

class CGameEndPage : public CPage {
public:
    explicit CGameEndPage(const char* name);
    uint32_t GetSize() override { return sizeof *this; }
    // "eGameEnd_1" .. "eGameEnd_5" all name this page.
    uint32_t IsNamed(const char* name) override;
    void Display() override;
    void StartAllFX() override;
    void OnEnterPage() override {}
    void OnLeavePage() override {}
    uint32_t OnKey(uint32_t virtualKey) override;
    uint32_t OnHotspot(const char* hotspot) override;
    uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType) override;
    uint32_t Update();

    uint32_t m_dwState = 0;
};

extern uint32_t g_hDeathMovie;
extern uint32_t g_hEndMovie;
extern uint32_t g_hEndMusic;
extern uint32_t g_dwEndDeadline;
extern uint32_t g_bEndMovieDone;
extern uint32_t g_bEndJumpPending;
extern char g_szNextEndPage[12];
