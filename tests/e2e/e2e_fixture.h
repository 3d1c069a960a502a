// Common ground of the end-to-end tests: the sample publication written into a scratch
// directory, a settings file that points the engine at it, and helpers to look at what the
// screen shows and at the engine log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine_app.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/ui/dialogs.h"
#include "tests/support/probe_library/probe_library.h"
#include "tests/support/temp_dir.h"
#include "tools/pubwriter/page_writer.h"

class SampleRunTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string PublicationRoot() const { return temp.file("pub"); }
    std::string DataFile(const std::string& relative) const
    {
        return temp.file("pub/VIVDATA/" + relative);
    }
    std::string SettingsFile() const { return temp.file("settings"); }
    std::string LockDirectory() const { return temp.file("lock"); }
    // The engine log named by the sample settings.
    std::string ReadLog() const;
    // Saves the sample's fresh game as "newgame.sav" into the start directory the way
    // make_sample does: the engine started and ended here, with the real game library.
    void WriteNewGame();
    // Starts a game, as the menu's new-game command does, from "newgame.sav" in the start
    // directory: saved there first from the engine just started, the way the sample's is made.
    // The library's hotspots act only once a game runs.
    static void StartNewGame();

    vivtest::TempDir temp;
    plat::ScriptedMessageBoxes boxes;
    plat::ScriptedDiscPrompt prompt;
    std::unique_ptr<plat::HeadlessHost> host;
};

// Writes a publication's files into a folder (created as needed), whatever it holds; the font
// file its texts are drawn with. False, with the reason in `error`, when it could not.
using PublicationWriter = bool (*)(const std::string& root, const std::string& fontFile,
                                   std::string* error);
// The files `write` writes with the sample's font, written into `root` as `write` would: written
// once in the process, and copied to each case after. A case may change its copy; writing the
// files (pictures, sounds, movies) costs a sanitized build many times what copying them does.
bool WriteOnceInTheProcess(PublicationWriter write, const std::string& root, std::string* error);

// The console's pages as its writer lays them out with the sample's font, laid out once in the
// process (every text drawn costs a sanitized build a font opened and closed).
const std::vector<pubwriter::Page>& TheConsolePages();

// Share of the pixels of `rows` (a picture of `width` columns, top row first) that the front
// buffer shows unchanged at (left, top). Run-time text and the cursor keep it below 1.
double ShareOfPictureOnScreen(const std::vector<uint8_t>& picture, int32_t width, int32_t left,
                              int32_t top);

// The sample run with the probe game library in place of the real one; the engine is started
// by each test (or its fixture) and ended here.
class ProbeSampleRunTest : public SampleRunTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The probe library's state, once the engine has loaded it.
    ProbeState* Probe();

    TCEngineApp app;
};

// The cursor brought to a screen point as a hand brings it: while rain or a movie runs the
// engine takes only every second move, so two arrive (not yet dispatched).
void MoveMouseTo(int32_t x, int32_t y);
// A left click at a screen point, as the host delivers it, then the queue run dry.
void ClickAtScreen(int32_t x, int32_t y);
// A key pressed and released, then the queue run dry.
void PressKey(uint32_t virtualKey);

// The first panel-opening hotspot (verb 26) of the console's embedded page `page` whose centre
// shows inside `window` at scroll position `scroll`; null when none does.
const pubwriter::Hotspot* PanelUnitInView(const std::vector<pubwriter::Page>& pages,
                                          const std::string& page, const plat::Rect& window,
                                          plat::Point scroll);
// A click at the screen point where that hotspot's centre shows.
void ClickEmbedded(const pubwriter::Hotspot& h, const plat::Rect& window, plat::Point scroll);
