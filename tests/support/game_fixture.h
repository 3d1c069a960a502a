// The game library's test fixture: every global of the library back to its state at load, a
// manual clock, a fake engine window, and small recording subclasses of the classes the world
// drives, which write each call they get into one journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/objects/fruit.h"
#include "game/objects/fuse.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/water_flow.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "tests/support/fake_engine_window.h"
#include "tests/support/game_reset.h"

// Every call a recording object gets, as "name Operation" or "name Operation(arguments)".
extern std::vector<std::string> g_journal;
// The journal's entries that begin with the prefix.
std::vector<std::string> JournalOf(const std::string& prefix);

// The codes of the window clears (60) and device-context requests (58) addressed to one
// window, in order: how a text window's clearing shows.
std::vector<uint32_t> ClearsOfWindow(const FakeEngineWindow& engine, int32_t window);

// Answers every open (codes 20, 31 and 41) with the next handle, from `first` on.
void HandOutHandles(FakeEngineWindow& engine, uint32_t first = 1);

// Puts every global of the library back as the library's load left it, and empties the
// journal.
void ResetGameLibrary();

// A 640 x 56 surface that the fake engine lends as the player's text window (3), with the game
// running, the player awake and help off, so that the body draws its top bar there.
class LentTopBar {
public:
    static constexpr int32_t kTextWindow = 3;
    explicit LentTopBar(FakeEngineWindow& engine);
    ~LentTopBar();
    LentTopBar(const LentTopBar&) = delete;
    LentTopBar& operator=(const LentTopBar&) = delete;

    std::unique_ptr<plat::Surface> surface;
    plat::DcHandle dc = 0;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Engine log lines, in order.
    std::vector<std::string> LogLines() const;

    std::unique_ptr<FakeEngineWindow> engine;
};

class RecordingFeature : public CFeature {
public:
    explicit RecordingFeature(const char* name, uint32_t flags = 0, uint32_t powerMask = 0)
        : CFeature(name, flags, powerMask)
    {
    }
    uint32_t Save(plat::ByteWriter&) override { return 1; }
    uint32_t Load(plat::ByteReader&) override { return 1; }
    void Dump() override { Note("Dump"); }
    void DisplayPage(const char*) override { Note("DisplayPage"); }
    void OnPageReady(const char*) override { Note("OnPageReady"); }
    void OnLeave() override { Note("OnLeave"); }
    void Update(uint32_t now) override { Note("Update(" + std::to_string(now) + ")"); }
    void DisplayInDistance(const char*, uint32_t) override { Note("DisplayInDistance"); }
    void OnPowerOn() override { Note("OnPowerOn"); }
    void OnPowerOff() override { Note("OnPowerOff"); }
    uint32_t OnMediaStarted(uint32_t, uint32_t) override { return 0; }
    uint32_t OnMediaEnded(uint32_t, uint32_t) override { return 0; }
    uint32_t OnMediaReleased(uint32_t, uint32_t) override { return 0; }
    uint32_t SetParameter(uint32_t, uint32_t, double) override { return 0; }
    uint32_t GetParameter(uint32_t, uint32_t*, double*) override { return 0; }
    void Refresh() override { Note("Refresh"); }
    uint32_t OnButton(const char*) override { return 0; }
    void DisplayPanel(uint32_t refreshOnly) override
    {
        Note("DisplayPanel(" + std::to_string(refreshOnly) + ")");
    }
    void TurnOn() override { Note("TurnOn"); }
    void TurnOff() override { Note("TurnOff"); }
    void Activate() override { Note("Activate"); }
    void Deactivate() override { Note("Deactivate"); }
    void OnRightButton() override { Note("OnRightButton"); }
    void OnResume() override { Note("OnResume"); }
    void OnTextEntry(uint32_t cancelled, const char* text) override
    {
        Note("OnTextEntry(" + std::to_string(cancelled) + "," + (text ? text : "null") + ")");
    }
    void OnIdle() override { Note("OnIdle"); }

private:
    void Note(const std::string& what) { g_journal.push_back(std::string(m_szName) + " " + what); }
};

// A game object (a fuse or a fruit, so that it can stand in every object list) that records
// what is done to it; what it is not asked to record it does as its class does.
template <typename Base>
class RecordingObjectOf : public Base {
public:
    explicit RecordingObjectOf(const char* name, uint32_t flags = 0)
    {
        this->Init(name, 0);
        this->m_dwFlags = flags;
    }
    // The flag word stands for an object's record.
    uint32_t Save(plat::ByteWriter& out) override
    {
        out.WriteU32(this->m_dwFlags);
        return 1;
    }
    uint32_t Load(plat::ByteReader& slot) override { return slot.ReadU32(this->m_dwFlags); }
    void Refresh() override { Note("Refresh"); }
    void Dump() override { Note("Dump"); }
    uint32_t Update(uint32_t now) override
    {
        Note("Update(" + std::to_string(now) + ")");
        return 0;
    }
    uint32_t Deselect() override
    {
        Note("Deselect");
        return 1;
    }
    uint32_t Destroy() override
    {
        this->m_bExists = 0;
        Note("Destroy");
        return 1;
    }
    uint32_t UpdateDisplay(uint32_t redraw) override
    {
        Note("UpdateDisplay(" + std::to_string(redraw) + ")");
        return 0;
    }
    uint32_t OnViewDirection(uint32_t heading) override
    {
        Note("OnViewDirection(" + std::to_string(heading) + ")");
        return 0;
    }

private:
    void Note(const std::string& what)
    {
        g_journal.push_back(std::string(this->m_szName) + " " + what);
    }
};
using RecordingObject = RecordingObjectOf<CFuse>;
using RecordingFruit = RecordingObjectOf<CFruit>;

class RecordingSite : public CSite {
public:
    explicit RecordingSite(const char* name, CBiome* biome = nullptr);
    void DisplayState(const char*) override {}
    void OnEnter(const char*) override {}
    void OnLeave() override {}
    void OnTimeOfDayChange(uint32_t bPlaySounds, uint32_t bPalettes, uint16_t state, uint32_t a3,
                           uint32_t a4, double fraction) override;
    void RefreshEffects(const char*) override {}

    struct TimeOfDay {
        uint32_t bPlaySounds, bPalettes;
        uint16_t state;
        uint32_t a3, a4;
        double fraction;
    };
    std::vector<TimeOfDay> changes;
};

class RecordingPage : public CPage {
public:
    explicit RecordingPage(const char* name);
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t IsNamed(const char* name) override;
    void Display() override {}
    void StartAllFX() override {}
    void OnEnterPage() override {}
    void OnLeavePage() override {}
    void Show() override {}
    uint32_t OnKey(uint32_t) override { return 0; }
    uint32_t OnHotspot(const char*) override { return 0; }
    uint32_t OnMediaStarted(uint32_t, uint32_t) override { return 0; }
    uint32_t OnMediaEnded(uint32_t, uint32_t) override { return 0; }
    uint32_t OnMediaReleased(uint32_t, uint32_t) override { return 0; }
};

class RecordingSpotFX : public CSpotFX {
public:
    RecordingSpotFX(const char* name, uint16_t id, uint32_t on, uint32_t playing);
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t CanPlay() override { return 1; }
    uint32_t Open() override { return 1; }
    uint32_t Play() override { return 1; }
    uint32_t Stop() override;
    uint32_t Close() override { return 1; }
    uint32_t OnStarted(uint32_t, uint32_t) override { return 0; }
    uint32_t OnEnded(uint32_t, uint32_t) override { return 0; }
    void Reset() override {}
    uint32_t OnReleased(uint32_t, uint32_t) override { return 0; }
    void Dump() override {}
};

class RecordingLocalFX : public CLocalFX {
public:
    RecordingLocalFX(const char* name, uint16_t id) : CLocalFX(id), name_(name) {}
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t Save(plat::ByteWriter&) override { return 1; }
    uint32_t Load(plat::ByteReader&) override { return 1; }
    void Dump() override {}
    void StartById(uint16_t id) override { Note("StartById(" + std::to_string(id) + ")"); }
    void Stop() override { Note("Stop"); }
    void StopById(uint16_t id) override { Note("StopById(" + std::to_string(id) + ")"); }
    void Play() override { Note("Play"); }
    void Silence() override { Note("Silence"); }

private:
    void Note(const std::string& what) { g_journal.push_back(name_ + " " + what); }
    std::string name_;
};

class RecordingAirFlow : public CAirFlow {
public:
    RecordingAirFlow(const char* name, uint16_t id)
        : CAirFlow(nullptr, nullptr, id, 0.0, 0, 0.0, nullptr, 0.0, nullptr), name_(name)
    {
    }
    uint32_t Save(plat::ByteWriter&) const override { return 1; }
    uint32_t Load(plat::ByteReader&) override { return 1; }
    void Dump() override {}
    void Update(uint32_t) override {}
    void SetOn(uint32_t on) override { Note("SetOn(" + std::to_string(on) + ")"); }
    void SetReversed(uint32_t reversed) override
    {
        Note("SetReversed(" + std::to_string(reversed) + ")");
    }

private:
    void Note(const std::string& what) { g_journal.push_back(name_ + " " + what); }
    std::string name_;
};

class RecordingWaterFlow : public CWaterFlow {
public:
    RecordingWaterFlow(const char* name, uint16_t id)
        : CWaterFlow(nullptr, nullptr, id, 0.0, 0, 0.0, 0.0, 0), name_(name)
    {
    }
    uint32_t Save(plat::ByteWriter&) const override { return 1; }
    uint32_t Load(plat::ByteReader&) override { return 1; }
    void Dump() override {}
    void SetOn(uint32_t on) override
    {
        g_journal.push_back(name_ + " SetOn(" + std::to_string(on) + ")");
    }
    void Update(uint32_t) override {}

private:
    std::string name_;
};
