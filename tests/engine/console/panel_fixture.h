// Panel pages loaded straight from a file with the probe library answering and recording the
// values: the page under test, its groups, the library's script and what it was sent.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/console_page.h"
#include "engine/media/wave_sounds.h"
#include "engine/session/saved_game_header.h"
#include "platform/base/tick.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

namespace contest {

inline constexpr uint8_t kPanelPageColour = 50, kLampColour = 75;

// A 240 x 340 panel page with what the panels look for, all hidden: the knobs, the bar images
// `bars` (but `omit`), each at x 80 on a row of its own so that its alarm lamp fits on its
// left, the lamp's image "dangerlev" (kLampColour), the "broken" sign, the receiving picture
// "overlay", and the numbered groups `groups`, of which `shown` are shown.
inline pubwriter::Page PanelPage(const std::string& name, const std::vector<const char*>& bars,
                                 const std::vector<uint32_t>& groups,
                                 const std::vector<uint32_t>& shown, const std::string& omit = "")
{
    pubwriter::Page p = SolidPage(name, kPanelPageColour, 240, 340);
    p.images.push_back(vivtest::SolidImage(5, 8, 70));
    p.images.push_back(vivtest::SolidImage(151, 4, 72));
    p.images.push_back(vivtest::SolidImage(15, 13, kLampColour));
    p.images.push_back(vivtest::SolidImage(4, 4, 74));
    p.ornaments.push_back(Image("markon", 1, 0, 0, 1));
    p.ornaments.push_back(Image("markof", 1, 0, 0, 1));
    int32_t y = 10;
    for (const char* bar : bars) {
        if (omit != bar) p.ornaments.push_back(Image(bar, 2, 80, y, 1));
        y += 16;
    }
    p.ornaments.push_back(Image("dangerlev", 3, 0, 0, 1));
    p.ornaments.push_back(Image("broken", 4, 0, 0, 1));
    p.ornaments.push_back(Image("overlay", 4, 0, 0, 1));
    for (const uint32_t g : groups) {
        const bool show = std::find(shown.begin(), shown.end(), g) != shown.end();
        p.ornaments.push_back(
            Image(std::to_string(g) + "_s", 4, 4 * static_cast<int32_t>(g), 330, show ? 0 : 1));
    }
    return p;
}

}  // namespace contest

class PanelFixture : public ConsolePageFixture {
protected:
    void SetUp() override
    {
        ConsolePageFixture::SetUp();
        UsePanelContext(&panel);
        // Every value not scripted reads as 0.
        probe->answers[27] = 1;
    }

    void Load(const pubwriter::Page& p)
    {
        page.SetMode(kConsolePanelPage);
        ASSERT_EQ(LoadInto(page, p, surface.get()), 1u);
    }

    uint32_t Mask() const
    {
        uint32_t mask = 0;
        page.GetGroupMask(&mask);
        return mask;
    }
    bool Shown(uint32_t group) const { return ((Mask() >> group) & 1) != 0; }
    // The groups of `groups` that are shown.
    std::vector<uint32_t> ShownOf(const std::vector<uint32_t>& groups) const
    {
        std::vector<uint32_t> out;
        for (const uint32_t g : groups)
            if (Shown(g)) out.push_back(g);
        return out;
    }
    bool ImageShown(const char* name) const
    {
        for (const OrnamentRecord& o : page.Ornaments())
            if (std::string(o.szName) == name) return (o.flags & 1) == 0;
        return false;
    }

public:
    void Set(const char* feature, uint32_t id, int32_t value)
    {
        probe->SetFeature(feature, id, {1, value, 0.0});
    }
    void SetReal(const char* feature, uint32_t id, double value)
    {
        probe->SetFeature(feature, id, {1, 0, value});
    }
    void Fail(const char* feature, uint32_t id) { probe->SetFeature(feature, id, {0, 0, 0.0}); }

protected:
    // What slot 26 was sent: (id, integer) in order.
    std::vector<std::pair<uint32_t, int32_t>> Sent() const
    {
        std::vector<std::pair<uint32_t, int32_t>> out;
        for (const ProbeEvent& e : probe->events)
            if (e.slot == 26) out.emplace_back(e.number, e.intValue);
        return out;
    }
    // The same with the feature each value went to.
    std::vector<std::tuple<std::string, uint32_t, int32_t>> SentTo() const
    {
        std::vector<std::tuple<std::string, uint32_t, int32_t>> out;
        for (const ProbeEvent& e : probe->events)
            if (e.slot == 26) out.emplace_back(e.text, e.number, e.intValue);
        return out;
    }
    size_t Reads() const
    {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == 27 ? 1 : 0;
        return n;
    }
    // Reads of `id` (of `feature` when given).
    size_t ReadsOf(uint32_t id, const char* feature = nullptr) const
    {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events)
            if (e.slot == 27 && e.number == id && (feature == nullptr || e.text == feature)) ++n;
        return n;
    }

    // Switches group `off` off and `on` on, then lets the page see the change.
    void Switch(uint32_t off, uint32_t on)
    {
        page.ShowGroup(off, 0, nullptr);
        page.ShowGroup(on, 1, nullptr);
        page.BuildPanel();
    }
    // Shows `groups` at once, then lets the page see the change.
    void Click(const std::vector<uint32_t>& groups)
    {
        for (const uint32_t g : groups) page.ShowGroup(g, 1, nullptr);
        page.BuildPanel();
    }

    plat::Rect panel{400, 50, 600, 290};
    TCConsolePage page;
};

// Panels shown by an open console: their sounds, their loops and the re-display of a rebuild.
class PanelDisplayFixture : public ConsoleFixture {
protected:
    // The console opened and logged in, with `panels` as its pages 4, 5, ...
    void Open(const std::vector<pubwriter::Page>& panels)
    {
        g_ConsoleAccess.loggedIn = 1;
        std::vector<pubwriter::Page> pages = {
            contest::SolidPage("other", contest::kOtherColour),
            contest::SolidPage("initial", contest::kInitialColour),
            contest::SolidPage("menuscreen", contest::kMenuScreenColour)};
        pages.insert(pages.end(), panels.begin(), panels.end());
        ASSERT_NO_FATAL_FAILURE(StartConsole(&pages));
        probe->answers[26] = 1;
        probe->answers[27] = 1;
        ASSERT_TRUE(OpenConsole(nullptr, 0));
    }
    void Open(const pubwriter::Page& panel) { Open(std::vector<pubwriter::Page>{panel}); }
    // Panel page `number` displayed for `unit`, as the console's verb 26 does.
    bool Display(const char* unit, uint32_t number = 4)
    {
        ConsoleActionRecord show;
        show.verb = 26;
        show.p[0] = number;
        show.p[1] = 400;
        show.p[2] = 72;
        std::strcpy(show.szName, unit);
        return g_pConsole->DispatchAction(&show, true);
    }
    static bool Playing(int32_t handle)
    {
        return handle >= 0 && GetWaveSound(static_cast<uint32_t>(handle)) != nullptr &&
               GetWaveSound(static_cast<uint32_t>(handle))->IsPlaying();
    }
    void Tick()
    {
        plat::SetManualTick(plat::GetTickCount() + 1000);
        g_pConsole->OnTimer();
    }
};
