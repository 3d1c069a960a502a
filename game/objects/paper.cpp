// CPaper: reading, returning from the lookup page, and the maps' routes.
#include "game/objects/paper.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

// One buffer serves every paper, so each use overwrites the page stored by the one before.
char g_szPaperReturnPage[kNameFieldSize] = {};

namespace {

constexpr uint32_t kAlarmClockName = 274;
constexpr uint32_t kKeyShift = 16;
constexpr int32_t kReturnY = 328;
constexpr int32_t kMainWindow = -1;
// The page a poem opens once both poems are with the player.
constexpr char kBothPoemsPage[] = "xpoem3";

// The order is that of the bits in the world's path mask: bit 3 shows R1R7. Moving an entry would
// show the wrong route.
constexpr const char* kRainforestRoutes[] = {"R1R2", "R1R3", "R1R4", "R1R7", "R2R4",
                                             "R3R5", "R3R6", "R3R8", "R4R5", "R4R10",
                                             "R5R6", "R6R8", "R7R8", "R7R9", "R8R9"};
// Matched to its own mask in the same way: bit 4 shows S2S9.
constexpr const char* kSavannahRoutes[] = {"S1S2", "S1S5", "S1S6", "S2S3", "S2S9", "S3S4",
                                           "S3S5", "S4S5", "S5S6", "S6S7", "S7S8", "S8S9"};

// The other poem is in the player's hands, on the bar or worn: not removed, and carried.
bool PoemWithPlayer(const char* name)
{
    GameObjectInfo info{};
    if (!GetGameObjectInfo(name, &info)) return false;
    return info.words[2] == 0 && (info.words[4] != 0 || info.words[5] != 0);
}

}  // namespace

CPaper::CPaper(const char* name, uint32_t nameStringId, uint32_t flags, const char* lookupPage,
               double weight)
    : CGameObj(name, nameStringId, flags, weight)
{
    SetLookupPage(lookupPage);
}

void CPaper::SetLookupPage(const char* page)
{
    // A null page becomes an empty name, and one longer than 15 characters is cut to fit.
    std::snprintf(m_szLookupPage, sizeof m_szLookupPage, "%s", page ? page : "");
}

uint32_t CPaper::GetSize()
{
    return sizeof *this;
}

bool CPaper::AtLookupPage() const
{
    return plat::EqualsNoCase(g_Self.m_szLocation, m_szLookupPage);
}

bool CPaper::IsPoem() const
{
    // Goes by the object's name alone, so any paper with lower-case "poem" in its name is treated
    // as one.
    return std::strstr(m_szName, "poem") != nullptr;
}

void CPaper::LookupPages(std::vector<LookupPage>& out) const
{
    LookupPage own{m_szLookupPage, {}};
    if (m_dwFlags & kPaperRainforestMap)
        own.images.insert(own.images.end(), std::begin(kRainforestRoutes), std::end(kRainforestRoutes));
    if (m_dwFlags & kPaperSavannahMap)
        own.images.insert(own.images.end(), std::begin(kSavannahRoutes), std::end(kSavannahRoutes));
    out.push_back(std::move(own));
    if (IsPoem()) out.push_back({kBothPoemsPage, {}});
}

void CPaper::ChoosePoemPage()
{
    // Chosen anew at each use, since the other poem may have come or gone: poem1 alone opens
    // "xpoem1", with poem2 carried it opens "xpoem3".
    if (PoemWithPlayer("poem1") && PoemWithPlayer("poem2")) {
        SetLookupPage(kBothPoemsPage);
    } else {
        char page[sizeof m_szLookupPage];
        std::snprintf(page, sizeof page, "x%s", m_szName);
        SetLookupPage(page);
    }
}

uint32_t CPaper::OnUse()
{
    if (m_nNameStringID != kAlarmClockName) {
        g_EngineFX.PlayWav("sounds\\objects\\paprfld4.wav", 0, 0);
    }
    // Must come before the jump, while the location is still the page to return to.
    CopyName(g_Self.m_szLocation, g_szPaperReturnPage);
    g_Self.GetCursorOffset();
    // This rewrites m_szLookupPage, so it has to precede the jump that reads it.
    if (IsPoem()) ChoosePoemPage();
    if (!g_EngineFX.JumpToPage(m_szLookupPage, 0, 0, 1, 0)) {
        LogLine("%s Use - GotoPage(%s) failed", m_szName, m_szLookupPage);
        return 0;
    }
    return 1;
}

bool CPaper::Return()
{
    // Away from the lookup page nothing happens, and the callers take the false to mean the input
    // was not used up here.
    if (!AtLookupPage()) return false;
    const char kind = plat::AsciiToUpper(g_szPaperReturnPage[0]);
    // Pages starting with A, F or N are re-entered at 0, 0; others get back the player's view
    // offset and a fixed height.
    const bool wholePage = kind == 'A' || kind == 'F' || kind == 'N';
    const int32_t x = wholePage ? 0 : g_Self.m_lViewOffset;
    const int32_t y = wholePage ? 0 : kReturnY;
    // A failed jump leaves the player on the lookup page, so OnLookupClose is not called.
    if (!g_EngineFX.JumpToPage(g_szPaperReturnPage, x, y, 1, 0)) return false;
    OnLookupClose();
    return true;
}

uint32_t CPaper::OnKey(uint32_t key, uint32_t* allowed)
{
    // Shift leaves before Return is tried, so it neither closes the page nor is refused.
    if (key == kKeyShift) return 1;
    // This holds on every page: an unconscious player's key is refused even when no lookup page is
    // open.
    if (allowed && !g_Self.m_bConscious) *allowed = 0;
    // Return stands first so that it runs for every key; placed after the key tests, drop and
    // stash would no longer leave the page.
    if (Return() && key != kObjKeyDrop && key != kObjKeyStash && allowed) *allowed = 0;
    return 1;
}

uint32_t CPaper::OnRightButton()
{
    return Return() ? 1 : 0;
}

void CPaper::ShowRoutes() const
{
    const auto show = [](uint32_t bits, const char* const* images, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            // Bits beyond the end of the list are ignored, and both lists are short enough for a
            // 32-bit shift.
            if (bits & (1u << i)) g_EngineFX.ShowImage(images[i], 1, kMainWindow);
        }
    };
    if (m_dwFlags & kPaperRainforestMap) {
        show(g_World.m_dwRainforestPaths, kRainforestRoutes, std::size(kRainforestRoutes));
    }
    if (m_dwFlags & kPaperSavannahMap) {
        show(g_World.m_dwSavannahPaths, kSavannahRoutes, std::size(kSavannahRoutes));
    }
}

void CPaper::OnPageLoaded(const char* page)
{
    // Any page starting with X counts, not just this paper's own; a null or empty name is ignored.
    if (!page || plat::AsciiToUpper(page[0]) != 'X') return;
    ShowGameObjects(0, 0);
    OnLookupOpen();
    // The routes are drawn after OnLookupOpen, so they follow whatever a derived paper does there.
    ShowRoutes();
}

// Empty hooks: a derived class overrides them to act when its page opens or closes.
void CPaper::OnLookupOpen() {}

void CPaper::OnLookupClose() {}
