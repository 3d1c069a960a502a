#include "game/features/hatch.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/core/string_table.h"
#include "game/features/feature_site.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kHatchDeadSiteImages = 0x100;
constexpr uint16_t kSiteDead = 1;
constexpr uint16_t kSiteHighTide = 5;
constexpr uint32_t kMsgHatchClosed = 400;

// The way through the hatch: from a site that holds it to the place whose own feature it is.
bool Guards(const CFeature& feature, const CPath& path)
{
    return path.m_pSite && path.m_pDestination && path.m_pSite->HasFeature(&feature) &&
           path.m_pDestination->m_pFeature == &feature;
}

}  // namespace

void CHatch::DeclareControls(PageControls& out) const
{
    // Open or closed, the hatch seen on a view is worked on its page.
    DeclareStateHotspots(*this, out, m_szName, m_szName);
    // Opened or closed, the page is shown again with the hatch as it now is: the way through
    // it offered or not. A hatch that guards no way only switches its air.
    const std::string way = GuardedLink(*this, &Guards);
    const ControlKind kind = way.empty() ? ControlKind::kButton : ControlKind::kPageLink;
    out.push_back({m_szName, "b_open", kind, "", way.empty() ? "" : m_szName, "Open"});
    out.push_back({m_szName, "b_close", kind, "", way.empty() ? "" : m_szName, "Close"});
    if (!way.empty())
        out.push_back({m_szName, m_szLinkHotspot, ControlKind::kPageLink, "", way, "Through"});
}

void CHatch::DeclareImages(PageImages& out) const
{
    const std::string name(m_szName, strnlen(m_szName, sizeof m_szName));
    for (const char* state : {"_o", "_c"}) {
        const std::string words = state[1] == 'o' ? "Hatch open" : FindGameString(kMsgHatchClosed);
        out.push_back({name, name + state, "", PictureOf::kItself, words});
        // On a view, each over the hotspot of its state: the hatch seen as it is.
        for (const CSite* site : g_World.m_sites) {
            if (!site || !site->HasFeature(this) || name.empty()) continue;
            const std::string view(site->m_szName, strnlen(site->m_szName, sizeof site->m_szName));
            const std::string hotspot = name + state;
            if (!(m_dwFlags & kHatchDeadSiteImages)) {
                out.push_back({view, hotspot, hotspot, PictureOf::kWorkedThing, words});
                continue;
            }
            for (const char look : {'D', 'H'})
                out.push_back(
                    {view, look + name.substr(1) + state, hotspot, PictureOf::kWorkedThing, words});
        }
    }
}

bool CHatch::ShutsWay(const CPath& path) const
{
    return !m_bOpen && Guards(*this, path);
}

uint32_t CHatch::ShutWayWords() const
{
    return kMsgHatchClosed;
}

CHatch::CHatch(const char* name, uint32_t flags, uint16_t flowId, const char* linkHotspot,
               int32_t open)
    : CFeature(name, flags | 0x620, kPowerAlways), m_bOpen(open ? 1 : 0)
{
    m_wId = flowId;
    CopyName(linkHotspot, m_szLinkHotspot);
}

uint32_t CHatch::GetSize()
{
    return sizeof *this;
}

uint32_t CHatch::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id != FEATURE_OPEN) return CFeature::SetParameter(id, intValue, doubleValue);
    if (intValue) {
        Open();
    } else {
        Close();
    }
    return 1;
}

uint32_t CHatch::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_OPEN) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outInt) return 0;
    *outInt = m_bOpen ? 1 : 0;
    return 1;
}

uint32_t CHatch::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteI32(m_bOpen ? 1 : 0);
    return 1;
}

uint32_t CHatch::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    int32_t open = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadI32(open)) return 0;
    ApplyBaseRecord(base);
    m_bOpen = open ? 1 : 0;
    return 1;
}

void CHatch::Open()
{
    m_bOpen = 1;
    g_EngineFX.PlayWav("sounds\\features\\hatopen.wav", 0, 0);
    g_World.SetAirFlowsOn(m_wId, 1);
    WithdrawShutWayWords();
}

void CHatch::Close()
{
    g_EngineFX.PlayWav("sounds\\features\\hatclose.wav", 0, 0);
    m_bOpen = 0;
    g_World.SetAirFlowsOn(m_wId, 0);
}

uint32_t CHatch::OnButton(const char* hotspot)
{
    g_bPageChanged = 1;
    const char* name = hotspot ? hotspot : "";
    if (plat::EqualsNoCase(name, "b_open")) {
        Open();
        return 1;
    }
    if (plat::EqualsNoCase(name, "b_close")) {
        Close();
        return 1;
    }
    return 0;
}

void CHatch::DisplayPanel(uint32_t refresh)
{
    // From the tunnel side the hatch is passed through open; nothing of it is drawn there.
    const char* location = Player().location;
    if (location && (location[0] == 'T' || location[0] == 't')) {
        m_bOpen = 1;
        return;
    }
    if (!IsNamed("fo1htch")) {
        ShowSiteHealth();
    } else {
        const CSite* site = CurrentSite();
        const uint32_t high = site && site->m_wState == kSiteHighTide ? 1 : 0;
        g_EngineFX.ShowImage("high", high, kMainWindow);
        g_EngineFX.ShowImage("low", 1 - high, kMainWindow);
    }
    const uint32_t open = m_bOpen ? 1 : 0;
    // The page shows the hatch as it stands, in the pictures its views show it by.
    g_EngineFX.ShowImage((m_szName + std::string(m_bOpen ? "_o" : "_c")).c_str(), 1, kMainWindow);
    g_EngineFX.ShowImage((m_szName + std::string(m_bOpen ? "_c" : "_o")).c_str(), 0, kMainWindow);
    g_EngineFX.SetButtonState(m_szLinkHotspot, open, kMainWindow);
    g_EngineFX.SetButtonState("b_close", open, kMainWindow);
    g_EngineFX.SetButtonState("b_open", 1 - open, kMainWindow);
    if (refresh) g_EngineFX.RedrawMainWindow();
}

void CHatch::DisplayInDistance(const char*, uint32_t)
{
    const char* shown = m_bOpen ? "_o" : "_c";
    const char* hidden = m_bOpen ? "_c" : "_o";
    char stem[kNameFieldSize];
    std::snprintf(stem, sizeof stem, "%s", m_szName);
    // These hatches are drawn by the look of the site they are seen from.
    if ((m_dwFlags & kHatchDeadSiteImages) && stem[0]) {
        const CSite* site = CurrentSite();
        stem[0] = site && site->m_wState == kSiteDead ? 'D' : 'H';
    }
    char name[kNameFieldSize + 4];
    std::snprintf(name, sizeof name, "%s%s", m_szName, shown);
    g_EngineFX.SetButtonState(name, 1, kMainWindow);
    std::snprintf(name, sizeof name, "%s%s", stem, shown);
    g_EngineFX.ShowImage(name, 1, kMainWindow);
    g_EngineFX.DisplayImage(name, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    std::snprintf(name, sizeof name, "%s%s", stem, hidden);
    g_EngineFX.ShowImage(name, 0, kMainWindow);
    std::snprintf(name, sizeof name, "%s%s", m_szName, hidden);
    g_EngineFX.SetButtonState(name, 0, kMainWindow);
}
