// The thermos: food goes in, bubbles and comes out cooked.
#include "game/features/thermos.h"

#include <cstring>
#include <utility>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/objects/fruit.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

uint32_t g_hCookingSound = 0xFFFFFFFF;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNoSound = 0xFFFFFFFF;
constexpr uint32_t kWave = 4;
constexpr uint32_t kMsgDropFoodIn = 170;
// The drop-zone inside, where food lies while it cooks, and the buttons that cook and take out.
constexpr const char kFoodPlace[] = "dropzone";
constexpr const char kCook[] = "bStart";
constexpr const char kTakeOut[] = "bPickUp";
constexpr size_t kContentNameSize = 11;
// Consumable kinds of cooked food.
constexpr uint16_t kRawEphedra = 261;
constexpr uint16_t kProcessedEphedra = 260;
constexpr uint16_t kOrdinaryFood = 1;

// The lid's pictures on the thermos's page, with what each tells a player who hears no
// bubbling: the lid is shut only while it cooks.
constexpr const char* kLidOpen = "open";
constexpr const char* kLidClosed = "closed";
constexpr const char* kLidOpenWords = "Lid open";
constexpr const char* kLidClosedWords = "Lid shut: cooking";

// One lid at a time: the other picture is taken away before this one is painted; on a page
// already drawn (`redraw`) it goes from the screen only with the page drawn again.
void DisplayLid(const char* image, bool redraw)
{
    g_EngineFX.ShowImage(image == kLidOpen ? kLidClosed : kLidOpen, 0, kMainWindow);
    g_EngineFX.ShowImage(image, 1, kMainWindow);
    g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    if (redraw) g_EngineFX.RedrawMainWindow();
}

bool IsCooking()
{
    uint32_t playing = 0;
    return g_hCookingSound != kNoSound && IsWaveSoundPlaying(g_hCookingSound, &playing) && playing;
}

}  // namespace

CThermos::CThermos(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | kFeatureTakesDrops, powerMask)
{
}

uint32_t CThermos::GetSize()
{
    return 96;
}

uint32_t CThermos::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    char name[kContentNameSize] = {};
    if (m_pContent) {
        std::memcpy(name, m_pContent->m_szName, strnlen(m_pContent->m_szName, sizeof name - 1));
    }
    out.WriteBytes(name, sizeof name);
    return 1;
}

uint32_t CThermos::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    char name[kContentNameSize] = {};
    if (!ReadBaseRecord(in, base) || !in.ReadBytes(name, sizeof name)) return 0;
    name[sizeof name - 1] = '\0';
    ApplyBaseRecord(base);
    // Only food is ever kept in it.
    m_pContent = name[0] ? dynamic_cast<CFruit*>(g_World.FindGameObject(name)) : nullptr;
    return 1;
}

void CThermos::ReceiveObject(CGameObj* object)
{
    m_pContent = object;
    ShowButtons();
}

void CThermos::ShowLid()
{
    DisplayLid(IsCooking() ? kLidClosed : kLidOpen, false);
}

void CThermos::ShowButtons()
{
    // Nothing is done while it bubbles, and Take out has nothing to take from an empty one.
    const uint32_t idle = IsCooking() ? 0 : 1;
    const bool food = m_pContent || !DropZoneOccupant(kFoodPlace).empty();
    g_EngineFX.SetButtonState(kCook, idle, kMainWindow);
    g_EngineFX.SetButtonState(kTakeOut, idle && food ? 1 : 0, kMainWindow);
}

void CThermos::DeclareImages(PageImages& out) const
{
    // The lid shows on the thermos's page and on the view it stands in, whichever is shown.
    const std::pair<const char*, const char*> lids[] = {{kLidOpen, kLidOpenWords},
                                                        {kLidClosed, kLidClosedWords}};
    for (const auto& [lid, words] : lids) {
        out.push_back({m_szName, lid, "", PictureOf::kItself, words});
        for (const CSite* site : g_World.m_sites)
            if (site && site->HasFeature(this))
                out.push_back({site->m_szName, lid, "", PictureOf::kItself, words});
    }
}

void CThermos::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, kCook, ControlKind::kButton, "", "", "Cook", ""});
    out.push_back({m_szName, kTakeOut, ControlKind::kButton, "", "", "Take out", ""});
    out.push_back({m_szName, kFoodPlace, ControlKind::kDropZone, "", "", "Food", ""});
}

uint32_t CThermos::OnButton(const char* hotspot)
{
    PageControl control;
    if (!FindDeclaredControl(*this, hotspot, &control)) return 1;
    const char* name = control.hotspot.c_str();
    if (plat::EqualsNoCase(name, kTakeOut)) {
        const bool handFree = !*Player().holding;
        if (DoHotspotAction(kFoodPlace, kMainWindow) && m_pContent) {
            // Food that goes to the bar when taken from a place (a fish) comes out into a free
            // hand, as any other food does; a hand that holds something keeps it.
            // Taken from the bar, the food is described here, not left unsaid as one
            // unstashed by the player is (its own words said when it went there).
            if (handFree && TakeGameObjectFromStatusBar(m_pContent->m_szName))
                g_bSuppressDescription = 0;
            g_EngineFX.PlayWav("sounds\\house\\thermejc.wav", 0, 0);
            m_pContent->Describe();
        }
        // Out, or taken from its place by hand before: the cooker is empty.
        m_pContent = nullptr;
        ShowButtons();
    } else if (plat::EqualsNoCase(name, kCook)) {
        DisplayLid(kLidClosed, true);
        if (g_hCookingSound != kNoSound) {
            ReleaseWaveSound(g_hCookingSound);
            g_hCookingSound = kNoSound;
        }
        g_EngineFX.PlayTrackedWav("sounds\\house\\therbub1.wav", &g_hCookingSound, 0, 0);
        g_EngineFX.SetButtonState(kCook, 0, kMainWindow);
        g_EngineFX.SetButtonState(kTakeOut, 0, kMainWindow);
    }
    return 1;
}

void CThermos::OnPageReady(const char* page)
{
    ShowLid();
    // Its buttons are on its own page, not on the view it stands in.
    if (IsOwnPage(page)) ShowButtons();
}

void CThermos::OnPageJump()
{
    // The view come back to is held, not drawn again: the lid it showed before goes with a
    // redraw.
    DisplayLid(IsCooking() ? kLidClosed : kLidOpen, true);
}

void CThermos::OnEnterPage(const char* page)
{
    if (IsOwnPage(page)) ShowMessage(kMsgDropFoodIn);
}

void CThermos::OnLeave()
{
    // Food left in a thermos that is not bubbling stays raw.
    if (g_hCookingSound == kNoSound) return;
    g_hCookingSound = kNoSound;
    Cook();
}

void CThermos::StartLoadedGame()
{
    g_hCookingSound = kNoSound;
}

uint32_t CThermos::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (mediaType != kWave || g_hCookingSound == kNoSound || handle != g_hCookingSound) return 0;
    g_hCookingSound = kNoSound;
    DisplayLid(kLidOpen, true);
    Cook();
    ShowButtons();
    return 1;
}

void CThermos::Cook()
{
    auto* food = dynamic_cast<CFruit*>(m_pContent);
    if (!food || food->m_byState == kFruitCooked) return;
    food->m_byState = kFruitCooked;
    food->SetVariant(kFruitCookedVariant, -2);
    food->m_wKind = food->m_wKind == kRawEphedra ? kProcessedEphedra : kOrdinaryFood;
}
