#include "game/world/path.h"

#include <cstdio>

#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace {

constexpr uint32_t kNoHandle = 0xFFFFFFFF;
// Feature flag: the feature's page covers the site view.
constexpr uint32_t kFeatureCoversView = 0x10000000;
constexpr uint32_t kSpiderBite = 310;
constexpr double kFloodLevel = 47.5;
constexpr int32_t kMainWindow = -1;

// The blocked way's hotspot and image: 'Y' for the link's 'L'; its two-part image has 'l' or
// 'r' as second letter.
struct BlockNames {
    char whole[12];
    char left[12];
    char right[12];
};

BlockNames BlockNamesOf(const char* link)
{
    BlockNames names{};
    std::snprintf(names.whole, sizeof names.whole, "%s", link);
    if (names.whole[0]) names.whole[0] = 'Y';
    std::snprintf(names.left, sizeof names.left, "%s", names.whole);
    std::snprintf(names.right, sizeof names.right, "%s", names.whole);
    if (names.whole[0] && names.whole[1]) {
        names.left[1] = 'l';
        names.right[1] = 'r';
    }
    return names;
}

// The feature standing at the site that keeps the way shut: the site's own feature or one of
// its list; none when no feature shuts it.
const CFeature* ShuttingFeature(const CPath& path)
{
    const CSite* site = path.m_pSite;
    if (!site) return nullptr;
    if (site->m_pFeature && site->m_pFeature->ShutsWay(path)) return site->m_pFeature;
    for (const CFeature* feature : site->m_features) {
        if (feature && feature->ShutsWay(path)) return feature;
    }
    return nullptr;
}

// A vine across the way, thin to thick, on the site's view.
constexpr const char* kVines[] = {"vine1", "vine2", "vine3"};
// The vines' stage that lets the player through.
constexpr int kVinesOpen = 3;

void DisplayAndShow(const char* image)
{
    g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    g_EngineFX.ShowImage(image, 1, kMainWindow);
}

}  // namespace

CPath::CPath(CSite* site, const char* destination, int32_t viewX, const char* linkName,
             uint32_t journeyFlags, uint32_t displayFlags, double length)
    : m_pSite(site),
      m_pDestination(g_World.FindSite(destination)),
      m_nViewX(viewX),
      m_dwDisplayFlags(displayFlags),
      m_dwJourneyFlags(journeyFlags),
      m_dLength(length)
{
    std::snprintf(m_szImage, sizeof m_szImage, "%s", linkName ? linkName : "");
    if (!m_pDestination)
        LogLine("VivaGame.dll: CPath::CPath iffy site name, %s", destination ? destination : "");
}

void CPath::Save(plat::ByteWriter& w) const
{
    w.WriteU32(m_dwDisplayFlags);
}

bool CPath::Load(plat::ByteReader& r)
{
    uint32_t flags = 0;
    if (!r.ReadU32(flags)) return false;
    m_dwDisplayFlags = flags;
    return true;
}

double CPath::GetEnergyCost(double length, double weightCarried)
{
    return (weightCarried * 0.03 + 1.0) * length * 0.01;
}

bool CPath::Walkable() const
{
    return m_pDestination && !(m_dwDisplayFlags & kPathClosed) && !ShuttingFeature(*this);
}

uint32_t CPath::ShutWayWords() const
{
    const CFeature* feature = ShuttingFeature(*this);
    return feature ? feature->ShutWayWords() : 0;
}

CPath* CPath::ReversePath() const
{
    if (!m_pSite || !m_pDestination) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "L_%s%s", m_pDestination->m_szName, m_pSite->m_szName);
    return m_pDestination->FindPath(name);
}

void CPath::Display()
{
    m_hMedia1 = m_hMedia2 = kNoHandle;
    m_nVinesShown = -1;
    const CFeature* feature = *Player().feature;
    if (feature && (feature->m_dwFlags & kFeatureCoversView)) return;
    if (m_dwDisplayFlags & kPathHidden) return;
    // The library, not the publication, decides: a shut way's hotspot is switched off here
    // however the page was written, and its blocked form takes the click, which says why.
    if (const CFeature* shutting = ShuttingFeature(*this)) {
        g_EngineFX.SetButtonState(m_szImage, 0, kMainWindow);
        g_EngineFX.SetButtonState(BlockNamesOf(m_szImage).whole, shutting->ShutWayWords() ? 1 : 0,
                                  kMainWindow);
        return;
    }

    const CBiomeCel* cel = *Player().cel;
    if (m_dwDisplayFlags & kPathFloods) {
        if (!cel || cel->m_dSoilWater >= kFloodLevel)
            m_dwDisplayFlags |= kPathClosed;
        else
            m_dwDisplayFlags &= ~kPathClosed;
    }
    if (m_dwDisplayFlags & kPathVine) {
        m_nVinesShown = VineStage(cel ? cel->m_dPlantHealth : 0.0);
        if (m_nVinesShown == kVinesOpen) m_dwDisplayFlags &= ~kPathClosed;
    }

    const BlockNames block = BlockNamesOf(m_szImage);
    if (m_dwDisplayFlags & kPathClosed) {
        g_EngineFX.SetButtonState(m_szImage, 0, kMainWindow);
        g_EngineFX.SetButtonState(block.whole, 1, kMainWindow);
        if (m_dwDisplayFlags & kPathTwoPartBlock) {
            DisplayAndShow(block.left);
            DisplayAndShow(block.right);
        } else {
            DisplayAndShow(block.whole);
        }
    } else {
        // A path that leads nowhere must not be walked: its link stays off.
        g_EngineFX.SetButtonState(m_szImage, m_pDestination ? 1 : 0, kMainWindow);
        g_EngineFX.SetButtonState(block.whole, 0, kMainWindow);
    }
    // The vines lie over the way's place, where its blocked plate lies too: painted after the
    // plate, as a full redraw of the page paints them, or the plate hides them while they grow.
    if (m_nVinesShown > 0) DisplayAndShow(kVines[m_nVinesShown - 1]);
}

int CPath::VineStage(double plantHealth) const
{
    const bool open = !(m_dwDisplayFlags & kPathClosed);
    if (plantHealth > 0.9 || (open && plantHealth != 0.0)) return kVinesOpen;
    if (plantHealth > 0.6) return 2;
    if (plantHealth > 0.2) return 1;
    return 0;
}

bool CPath::FollowVines()
{
    if (!(m_dwDisplayFlags & kPathVine) || m_nVinesShown < 0) return false;
    const CBiomeCel* cel = *Player().cel;
    if (VineStage(cel ? cel->m_dPlantHealth : 0.0) == m_nVinesShown) return false;
    // What the view showed of the way is put away first: only the vines grown now show.
    for (const char* vine : kVines) g_EngineFX.ShowImage(vine, 0, kMainWindow);
    if (m_nVinesShown < kVinesOpen) HideBlock();
    Display();
    g_EngineFX.RedrawMainWindow();
    return true;
}

void CPath::HideBlock() const
{
    const BlockNames block = BlockNamesOf(m_szImage);
    if (m_dwDisplayFlags & kPathTwoPartBlock) {
        g_EngineFX.ShowImage(block.left, 0, kMainWindow);
        g_EngineFX.ShowImage(block.right, 0, kMainWindow);
    } else {
        g_EngineFX.ShowImage(block.whole, 0, kMainWindow);
    }
}

void CPath::Open(uint32_t bBothWays)
{
    m_dwDisplayFlags &= ~kPathClosed;
    if (bBothWays) {
        if (CPath* back = ReversePath()) back->m_dwDisplayFlags &= ~kPathClosed;
    }
    if (m_dwDisplayFlags & kPathTreeFalls)
        g_EngineFX.PlayWav("sounds\\rforest\\treefall.wav", 0, 0);
    const BlockNames block = BlockNamesOf(m_szImage);
    g_EngineFX.SetButtonState(m_szImage, Walkable() ? 1 : 0, kMainWindow);
    g_EngineFX.SetButtonState(block.whole, 0, kMainWindow);
    HideBlock();
    if (CSite* site = CurrentSite()) {
        for (CPlant* plant : site->m_plants) plant->SetFruitVisibility();
    }
    g_EngineFX.RedrawMainWindow();
}

uint32_t CPath::OnHotspot()
{
    if ((m_dwDisplayFlags & kPathGuarded) && !*Player().holding) {
        if (g_PlayerLocationHooks.consume) g_PlayerLocationHooks.consume(kSpiderBite);
    } else if ((m_dwDisplayFlags & kPathOpenedByClick) && (m_dwDisplayFlags & kPathTreeFalls)) {
        Open(1);
    } else if (m_dwDisplayFlags & kPathClearsWindow) {
        g_EngineFX.ClearWindow();
    }
    return 1;
}

uint32_t CPath::OnApply(CGameObj* object)
{
    Open(1);
    if ((m_dwDisplayFlags & kPathUsesUpObject) && object) object->Destroy();
    return 1;
}

void CPath::DeclareImages(PageImages& out) const
{
    if (!(m_dwDisplayFlags & kPathVine) || !m_pSite) return;
    // Across the way they block, where a player facing it sees them grow and let it open.
    for (const char* vine : kVines)
        out.push_back({m_pSite->m_szName, vine, m_szImage, PictureOf::kWay});
}
