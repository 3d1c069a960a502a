// The whole game, headless, in this process: TCEngineApp with the real game library on the
// publication make_game wrote (the test command writes it once, before these tests), on the
// manual clock and a fixed seed, driven by the input messages a player's hands would send.
// The scripted steps of a whole game (game_steps.h) run on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine_app.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_dir.h"

// The publication make_game_check wrote.
const std::string& GamePublication();

// The lines of an engine log that tell of a name the publication lacks, or of a refusal the
// game library did not expect.
std::vector<std::string> UnexpectedLogLines(const std::string& log);

class GameSession {
public:
    // Settings that point at the game publication, a scratch start directory ("C:\") holding
    // the publication's newgame.sav, and scripted message boxes and disc prompts.
    // `publication`: another copy of the game publication in its place.
    explicit GameSession(vivtest::TempDir& temp, std::string publication = GamePublication());
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The engine started on the manual clock at tick 1000, with a silent sound output; the
    // intro shows. False (with the reason in `error`) when it did not start.
    bool Start(uint32_t seed, std::string* error);
    // The engine ended; the log of the run is kept (Log()).
    void End();
    bool Running() const { return m_pApp != nullptr; }

    // --- Input, each followed by the engine's idle work ------------------------------------
    static void Key(uint32_t virtualKey);
    // Letters, digits and Enter ('\r') typed as their keys.
    static void Type(const std::string& text);
    static void MoveTo(plat::Point screen);
    static void ClickAt(plat::Point screen);
    // Game time passing: the manual clock moved on in 50 ms steps with up to `idleCalls` idle
    // calls between; the sound output plays along.
    static void Wait(uint32_t ms, int idleCalls = 50);

    // --- The game ----------------------------------------------------------------------------
    // The intro's movies and screens skipped with a key each until the game runs at its first
    // site. False (with the reason in `error`) when it did not get there.
    static bool SkipIntro(std::string* error);
    // The hidden test mode opened by typing its access code (once per run).
    void OpenTestMode();
    // A test-mode command typed; GoTo types "GOTO<page>" and Enter.
    static void Command(const std::string& word);
    static void GoTo(const std::string& page);
    // A test-mode word typed with no pause after it.
    static void TypeTestModeWord(const std::string& word);
    // Every text typed while the test mode was open in this session's runs so far, in order,
    // however it was typed (Type, Command, GoTo or TypeTestModeWord): a machine's word typed
    // then reaches the test mode too.
    const std::vector<std::string>& TestModeWords() const { return m_testModeWords; }

    // --- What shows --------------------------------------------------------------------------
    // The name of the main window's page, empty when none.
    static std::string PageName();
    // The index of a hotspot of the main window's page, -1 when it has none of that name.
    static int32_t FindHotspot(const std::string& name);
    // The names of the main page's hotspots.
    static std::vector<std::string> HotspotNames();
    // The screen point of a main-page hotspot's centre, the page scrolled first so that it
    // shows; false when the page has no such hotspot or it cannot be brought into view.
    static bool BringIntoView(const std::string& hotspot, plat::Point* screen);
    // The cursor brought over a hotspot: true when the engine then finds that hotspot there.
    static bool HitTest(const std::string& hotspot);
    // A click on a hotspot of the main page; false when it cannot be clicked.
    static bool Click(const std::string& hotspot);
    // Looped sounds playing now.
    static uint32_t LoopedSoundsPlaying();

    // The engine log of every run of this session so far, the current one included.
    std::string Log() const;
    // The start directory's file, as bytes; empty when missing.
    std::string StartFile(const std::string& name) const;
    void WriteStartFile(const std::string& name, const std::string& bytes);

private:
    vivtest::TempDir& m_temp;
    std::string m_publication;
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScriptedDiscPrompt m_prompt;
    std::unique_ptr<plat::HeadlessHost> m_pHost;
    std::unique_ptr<TCEngineApp> m_pApp;
    std::string m_previousLogs;
    bool m_bTestMode = false;
    std::vector<std::string> m_testModeWords;
};
