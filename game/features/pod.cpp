#include "game/features/pod.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/features/access_word.h"
#include "game/world/panel_readout.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

uint32_t CPodDoor::s_hArrival = 0xFFFFFFFF;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNoHandle = 0xFFFFFFFF;
constexpr uint32_t kMediaMovie = 1;
constexpr uint32_t kMediaWave = 4;
constexpr uint32_t kPodFlags = 0x2;
constexpr uint32_t kDoorFlags = 0x203;
constexpr uint32_t kPodFuse = 0x8000;
// The power hum of charging.
constexpr uint16_t kChargingHum = 4110;
constexpr uint32_t kComingTime = 60;

constexpr uint32_t kTextNoWord = 330;  // the rainforest's word, always known
constexpr uint32_t kTextNotAccepted = 378;

// The pod's screen: its text and the keypad below it.
constexpr int32_t kScreenX = kPodScreen.left;
constexpr int32_t kScreenY = kPodScreen.top;
constexpr uint32_t kScreenGreen = 0x02284D28;
constexpr uint32_t kScreenBlack = 0x02000000;
// A refused word is told apart from the screen's dim green at a glance, and stands at the
// screen's right end, clear of the keypad where the next word is typed at once.
constexpr uint32_t kScreenRefusal = 0x022828DC;
// The words end at the screen's edge: the keypad, cleared as the next word is begun, reaches
// within a few pixels of their first letter.
constexpr int32_t kRefusalEnd = kPodScreen.right;
constexpr WireRect kKeypadRect{207, 283, 294, 294};
constexpr uint32_t kKeypadBackground = 0;
constexpr uint32_t kKeypadColour = 0x00009A1C;

struct PodStop {
    uint32_t code;
    const char* tag;
    uint32_t accessBit;  // 0: no word needed
    uint32_t circuit;
    FuseBox box;
};
// In the order the panel walks its hotspots.
constexpr PodStop kStops[] = {
    {kPodStopRainforest, "br", 0, kPowerRainforest, kFuseBoxRainforest},
    {kPodStopSavannah, "bs", 1, kPowerSavannah, kFuseBoxSavannah},
    {kPodStopOcean, "bo", 2, kPowerOcean, kFuseBoxOcean},
    {kPodStopDeadBiome, "bd", 4, kPowerDeadBiome, kFuseBoxDeadBiome},
    {kPodStopHouse, "bp", 8, kPowerHouse, kFuseBoxHouse},
};

// The pictures the pod's console and a door's panel show by name, besides each stop's tag
// (the destination, or where the pod is) and, on the console, "js_" and the tag (the stop it
// stands at).
constexpr const char* kPicBackground = "background";
constexpr const char* kPicPower = "power";
// The trip under way, and Go offered: apart, since names on a page do not differ by case alone.
constexpr const char* kPicTravelling = "travelling";
constexpr const char* kPicGo = "Go";
constexpr const char* kPicNoLocalPower = "LocalPower";
constexpr const char* kPicLowPower = "low_power";
constexpr const char* kStandsAt = "js_";
constexpr const char* kPicMap = "map";
constexpr const char* kPicPodPower = "pod_power";
constexpr const char* kPicReservePower = "res_power";
constexpr const char* kPicCharging = "charging";
constexpr const char* kPicComing = "coming";
// The pod as a stop's view shows it in the distance.
constexpr const char* kPicInDistance = "poddisp";

// The console's buttons: Go, each stop's "b_" and tag, and the lamp "l_bpod" and tag of the
// stop the pod stands at.
constexpr const char kGo[] = "b_Go";
constexpr const char kStopButton[] = "b_";
constexpr const char kStopLamp[] = "l_bpod";
// A door's buttons.
constexpr const char kCall[] = "b_Call";
constexpr const char kCharge[] = "b_charge";
constexpr const char kOpen[] = "b_Open";
constexpr const char kEnter[] = "b_Enter";

const PodStop* StopOf(uint32_t code)
{
    for (const PodStop& stop : kStops)
        if (stop.code == code) return &stop;
    return nullptr;
}

void Play(const char* file)
{
    g_EngineFX.PlayWav(file, 0, 0);
}

void Show(const char* image)
{
    g_EngineFX.ShowImage(image, 1, kMainWindow);
}

void Hide(const char* image)
{
    g_EngineFX.ShowImage(image, 0, kMainWindow);
}

// A gauge: so many columns of its image.
void ShowGauge(const char* image, double columns)
{
    const uint32_t frame = columns > 0.0 ? static_cast<uint32_t>(columns) : 0;
    g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, frame, 0);
}

void Button(const char* hotspot, uint32_t enabled)
{
    g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
}

// "prefix" followed by the stop's tag.
void Tagged(char (&out)[16], const char* prefix, const PodStop& stop)
{
    std::snprintf(out, sizeof out, "%s%s", prefix, stop.tag);
}

// The stop's circuit and its box's pod fuse; world power does not count, unlike IsPowered.
bool HasLocalPower(const PodStop& stop)
{
    if (!(g_World.m_dwPowerFlags & stop.circuit)) return false;
    const CFeature* box = g_World.m_apFuseBox[stop.box];
    return box && (box->m_dwPowerMask & kPodFuse);
}

bool DoorPageIsOpen(const char* page)
{
    const size_t length = page ? strnlen(page, 11) : 0;
    return length > 0 && plat::AsciiToUpper(page[length - 1]) == 'O';
}

void ShowInDistance()
{
    g_EngineFX.DisplayImage(kPicInDistance, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
}

}  // namespace

// --- The pod --------------------------------------------------------------------------------

CPod::CPod(const char* name) : CFeature(name, kPodFlags, kPowerAlways) {}

uint32_t CPod::GetSize()
{
    return sizeof *this;
}

void CPod::SetState(uint16_t state)
{
    const bool wasCharging = m_wPodState == kPodCharging;
    const bool charging = state == kPodCharging;
    if (charging && !wasCharging) g_World.AddPowerDemand(kPodChargingDemand);
    // Whatever ends the charging, a call or a word entry too, ends its hum.
    if (wasCharging && !charging) {
        g_World.RemovePowerDemand(kPodChargingDemand);
        g_World.SwitchFX(kChargingHum, 0);
    }
    m_wPodState = state;
}

uint32_t CPod::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    switch (id) {
        case FEATURE_CHARGE_POD_ON:
            StartCharging();
            return 1;
        case FEATURE_CHARGE_POD_OFF:
            StopCharging();
            return 1;
        default:
            return CFeature::SetParameter(id, intValue, doubleValue);
    }
}

uint32_t CPod::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    switch (id) {
        case FEATURE_POD_POSITION:
        case FEATURE_START_CHARGING_POD:
            if (!outInt) return 0;
            *outInt =
                id == FEATURE_POD_POSITION ? m_dwPosition : (m_wPodState == kPodCharging ? 1 : 0);
            return 1;
        case FEATURE_POWER_AVAILABLE:
            if (!outDouble) return 0;
            *outDouble = m_dPodPower * 5.0;
            return 1;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
}

uint32_t CPod::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteF64(m_dPodPower);
    out.WriteU32(m_dwDestination);
    out.WriteU32(m_dwPosition);
    out.WriteU32(m_dwTimeCalled);
    out.WriteU16(m_wPodState);
    out.WriteI32(m_bGoEnabled);
    return 1;
}

uint32_t CPod::Load(plat::ByteReader& in)
{
    // Everything is read before anything is stored: a refused record changes nothing.
    BaseRecord base{};
    double power = 0.0;
    uint32_t destination = 0, position = 0, timeCalled = 0, goEnabled = 0;
    uint16_t state = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadF64(power) || !in.ReadU32(destination) ||
        !in.ReadU32(position) || !in.ReadU32(timeCalled) || !in.ReadU16(state) ||
        !in.ReadU32(goEnabled)) {
        return 0;
    }
    if (!(power >= 0.0 && power <= kPodFullCharge)) return 0;
    // Go sets off only with a trip's charge, which the arrival pays.
    if (state == kPodTravelling && power < kPodTripCost) return 0;
    ApplyBaseRecord(base);
    m_dPodPower = power;
    m_dwDestination = destination;
    m_dwPosition = position;
    m_dwTimeCalled = timeCalled;
    // The world's record carries the charging demand: the state is set without booking.
    m_wPodState = state;
    m_bGoEnabled = goEnabled ? 1 : 0;
    return 1;
}

void CPod::StartLoadedGame()
{
    m_hTripMovie = kNoHandle;
    m_bWordRefused = 0;
    // The trip's movie, the only thing that ends a trip, went with the game it played in: a
    // pod saved on its way is at its destination, or the player would stay aboard for good.
    if (m_wPodState == kPodTravelling) ReachDestination();
}

void CPod::StartCharging()
{
    SetState(kPodCharging);
    m_dwTimeCalled = g_Timeline.m_dwTime;
    g_World.SwitchFX(kChargingHum, 1);
}

void CPod::StopCharging()
{
    SetState(kPodIdle);
    m_dwTimeCalled = 0;
}

void CPod::Call()
{
    if (m_dPodPower < kPodTripCost) return;
    SetState(kPodComing);
    m_dwTimeCalled = g_Timeline.m_dwTime;
}

void CPod::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    m_dwTimeLastUpdate = now;
    if (m_wPodState == kPodCharging) {
        if (g_World.m_dPower < 3.0) {
            StopCharging();
            return;
        }
        m_dPodPower += elapsed / 720.0;
        if (m_dPodPower > kPodFullCharge) {
            m_dPodPower = kPodFullCharge;
            StopCharging();
        }
    } else if (m_wPodState == kPodComing && m_dwPosition != m_dwDestination) {
        if (now - m_dwTimeCalled >= kComingTime) {
            // It waits at the stop, still coming, until that stop's door sees it.
            m_dPodPower -= kPodTripCost;
            m_dwTimeCalled = 0;
            m_dwPosition = m_dwDestination;
        }
    }
}

void CPod::DisplayPage(const char* page)
{
    CFeature::DisplayPage(page);
    // The panel comes once the page is ready, after it is drawn: its pictures are chosen now,
    // so that the page shows them as it is drawn.
    ShowState();
}

const char* CPod::ShowState()
{
    Show(kPicBackground);
    // Every picture a state shows goes first, so that none drawn for an earlier state stays
    // (the trip's picture, Go, the stop the pod stood at or was bound for).
    for (const char* image : {kPicTravelling, kPicGo, kPicNoLocalPower, kPicLowPower}) Hide(image);
    char name[16];
    for (const PodStop& stop : kStops) {
        Tagged(name, kStopLamp, stop);
        Button(name, 0);
        Hide(stop.tag);
        Tagged(name, kStandsAt, stop);
        Hide(name);
    }
    if (m_wPodState == kPodTravelling) {
        Show(kPicTravelling);
        for (const PodStop& stop : kStops) {
            Tagged(name, kStopButton, stop);
            Button(name, 0);
        }
        Button(kGo, 0);
        return nullptr;
    }
    for (const PodStop& stop : kStops) {
        Tagged(name, kStopButton, stop);
        Button(name, 1);
    }
    if (const PodStop* here = StopOf(m_dwPosition)) {
        Tagged(name, kStopLamp, *here);
        Button(name, 1);
        Tagged(name, kStandsAt, *here);
        Show(name);
    }
    m_bGoEnabled = 1;
    const char* text = "";
    // A destination outside the five stops counts as powered and shows nothing.
    if (const PodStop* there = StopOf(m_dwDestination)) {
        Show(there->tag);
        if (!there->accessBit)
            text = FindGameString(kTextNoWord);
        else if (g_World.m_dwAccessBits & there->accessBit)
            text = FindGameString(AccessWordString(there->accessBit));
        else
            m_bGoEnabled = 0;
        if (!HasLocalPower(*there)) {
            m_bGoEnabled = 0;
            Show(kPicNoLocalPower);
        }
    }
    if (m_dwDestination == m_dwPosition) m_bGoEnabled = 0;
    if (m_bGoEnabled) Show(kPicGo);
    Button(kGo, m_bGoEnabled ? 1 : 0);
    return text;
}

void CPod::DisplayPanel(uint32_t refresh)
{
    ShowGameObjects(0, 0);
    if (!refresh) Play("sounds\\features\\pdintcl1.wav");
    const char* text = ShowState();
    // A shown or hidden picture changes only when the page is drawn: drawn afresh, it shows
    // this state alone. The gauge and the screen's words are drawn over the page so drawn.
    if (refresh) g_EngineFX.RedrawMainWindow();
    ShowGauge(kPicPower, m_dPodPower * 3.95);
    if (text) WriteScreen(text);
    if (refresh) RepaintMainPage();
}

uint32_t CPod::OnButton(const char* hotspot)
{
    FinishTextEntry(1);
    m_bWordRefused = 0;
    if (!hotspot) return 1;
    if (plat::EqualsNoCase(hotspot, kGo)) {
        if (m_bGoEnabled) Go();
        return 1;
    }
    char name[16];
    for (const PodStop& stop : kStops) {
        Tagged(name, kStopButton, stop);
        if (!plat::EqualsNoCase(hotspot, name)) continue;
        m_dwDestination = stop.code;
        DisplayPanel(1);
        if (stop.accessBit && !(g_World.m_dwAccessBits & stop.accessBit)) StartPasswordEntry();
        break;
    }
    return 1;
}

void CPod::DeclareReadouts(PageReadouts& out) const
{
    for (const CSite* site : g_World.m_sites) {
        if (site && site->m_pFeature == this)
            out.push_back({site->m_szName, kPodScreen.left, kPodScreen.top, kPodScreen.right,
                           kPodScreen.bottom, "Access word"});
    }
}

void CPod::DeclareImages(PageImages& out) const
{
    // The console is the view of the site whose own feature the pod is.
    for (const CSite* site : g_World.m_sites) {
        if (!site || site->m_pFeature != this) continue;
        for (const char* image :
             {kPicBackground, kPicPower, kPicTravelling, kPicGo, kPicNoLocalPower})
            out.push_back({site->m_szName, image});
        // Go stays lit without a trip's charge: a click there says, where it was made, why
        // the pod does not go.
        out.push_back({site->m_szName, kPicLowPower, kGo, PictureOf::kItself,
                       "No trip: too little charge"});
        char name[16];
        for (const PodStop& stop : kStops) {
            out.push_back({site->m_szName, stop.tag});
            Tagged(name, kStandsAt, stop);
            out.push_back({site->m_szName, name});
        }
    }
}

void CPod::Go()
{
    if (m_dPodPower < kPodTripCost) {
        g_EngineFX.DisplayImage(kPicLowPower, kMainWindow, -1, -1, CEngineFX::kAllColumns, 1);
        return;
    }
    SetState(kPodTravelling);
    DisplayPanel(1);
    g_World.SwitchFX(kChargingHum, 0);
    m_dwTimeCalled = g_Timeline.m_dwTime;
    // The trip lasts as long as its movie; without one the pod arrives at once.
    if (g_EngineFX.PlayAvi("movies\\pod\\pod.avi", 0, 84, 0, 1, "nowhere", 0, 0, 0, 1) &&
        g_EngineFX.m_hAvi != kNoHandle) {
        m_hTripMovie = g_EngineFX.m_hAvi;
    } else {
        Arrive();
    }
}

void CPod::Arrive()
{
    ReachDestination();
    DisplayPanel(1);
}

void CPod::ReachDestination()
{
    m_hTripMovie = kNoHandle;
    m_dPodPower -= kPodTripCost;
    SetState(kPodIdle);
    m_dwPosition = m_dwDestination;
}

void CPod::WriteScreen(const char* text)
{
    // The screen cleared first: the word before, or one typed there, would show through.
    {
        CPanelReadout screen(kMainWindow, kScreenGreen, 0);
        screen.Fill(kPodScreen.left, kPodScreen.top, kPodScreen.right, kPodScreen.bottom,
                    kScreenBlack);
        screen.Text(kScreenX, kScreenY, text);
    }
    if (!m_bWordRefused) return;
    CPanelReadout refusal(kMainWindow, kScreenRefusal, 0);
    refusal.TextEndingAt(kRefusalEnd, kScreenY, FindGameString(kTextNotAccepted));
}

void CPod::StartPasswordEntry()
{
    // The word is typed on the screen alone.
    WriteScreen("");
    BeginAccessWordEntry(kKeypadRect, kKeypadBackground, kKeypadColour);
    SetState(kPodWaitingForWord);
}

void CPod::OnTextEntry(uint32_t cancelled, const char* text)
{
    SetState(kPodIdle);
    m_bWordRefused = 0;
    // The word is in (or the entry given up): nothing asks for it any more.
    WithdrawAccessWordPrompt();
    if (cancelled) return;
    const PodStop* there = StopOf(m_dwDestination);
    if (there && there->accessBit) {
        if (IsAccessWord(there->accessBit, text))
            g_World.m_dwAccessBits |= there->accessBit;
        else
            m_bWordRefused = 1;
    }
    if (!m_bWordRefused) {
        Play("sounds\\features\\thankyou.wav");
        // Go as the panel drawn before the entry offered it.
        OnButton(kGo);
        DisplayPanel(1);
        return;
    }
    Play("sounds\\features\\notaccs.wav");
    DisplayPanel(1);
    // The stop still wants its word: the keypad takes the next one at once, beside the
    // refusal, rather than leaving the player typing into nothing until the stop is chosen
    // again. The refusal's sound stands for the prompt's.
    BeginAccessWordEntry(kKeypadRect, kKeypadBackground, kKeypadColour, false);
    SetState(kPodWaitingForWord);
}

uint32_t CPod::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    // Only the trip's own movie ends the trip.
    if (mediaType != kMediaMovie || handle == kNoHandle || handle != m_hTripMovie) return 0;
    // The trip drew its frames into the page itself: the arrival's panel draws the page afresh,
    // which takes the last one away.
    Arrive();
    return 1;
}

void CPod::DisplayInDistance(const char*, uint32_t flag)
{
    if (flag == 0 && HasCircuitPower()) ShowInDistance();
}

// --- A stop's door ------------------------------------------------------------------------

CPodDoor::CPodDoor(const char* name, uint32_t flags, uint32_t powerMask, CPod* pod, uint32_t stop)
    : CFeature(name, flags | kDoorFlags, powerMask | kPodFuse), m_pPod(pod), m_dwStop(stop)
{
}

uint32_t CPodDoor::GetSize()
{
    return sizeof *this;
}

uint32_t CPodDoor::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id != FEATURE_DESTINATION || !m_pPod)
        return CFeature::SetParameter(id, intValue, doubleValue);
    m_pPod->m_dwDestination = intValue;
    return 1;
}

uint32_t CPodDoor::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_DESTINATION || !m_pPod) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outInt) return 0;
    *outInt = m_pPod->m_dwDestination;
    return 1;
}

void CPodDoor::StartLoadedGame()
{
    s_hArrival = kNoHandle;
}

void CPodDoor::DeclareImages(PageImages& out) const
{
    // The pod seen from the view of the stop the door stands at, once the stop has power: a
    // stop without power in a new game shows it only later.
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        for (const CFeature* feature : site->m_features)
            if (feature == this) out.push_back({site->m_szName, kPicInDistance});
    }
    // The open platform is the door's page too: the panel shows there as it does shut.
    for (const std::string& page : {std::string(m_szName), std::string(m_szName) + "_O"}) {
        for (const char* image :
             {kPicBackground, kPicMap, kPicPodPower, kPicReservePower, kPicCharging, kPicComing})
            out.push_back({page, image});
        for (const PodStop& stop : kStops) out.push_back({page, stop.tag});
    }
}

void CPodDoor::DeclareControls(PageControls& out) const
{
    const std::string open = std::string(m_szName) + "_O";
    out.push_back({m_szName, kCall, ControlKind::kButton, "", "", "Call", ""});
    out.push_back({m_szName, kCharge, ControlKind::kButton, "", "", "Charge", ""});
    out.push_back({m_szName, kOpen, ControlKind::kPageLink, "", open, "Door", ""});
    // The door opens on its own as the platform is entered while the pod stands here: the open
    // platform keeps its Charge, or the pod could be charged only from another stop.
    out.push_back({open, kCharge, ControlKind::kButton, "", "", "Charge", ""});
    // The pod's inside is the site whose own feature the pod is.
    for (const CSite* site : g_World.m_sites) {
        if (site && m_pPod && site->m_pFeature == m_pPod)
            out.push_back({open, kEnter, ControlKind::kPageLink, "", site->m_szName, "Enter", ""});
    }
}

bool CPodDoor::ShutsWay(const CPath& path) const
{
    if (!m_pPod || !path.m_pDestination || path.m_pDestination->m_pFeature != m_pPod) return false;
    const bool podHere = m_pPod->m_dwPosition == m_dwStop && m_pPod->m_wPodState != kPodTravelling;
    return !(podHere && HasCircuitPower());
}

uint32_t CPodDoor::ShutWayWords() const
{
    return 0;
}

uint32_t CPodDoor::OnButton(const char* hotspot)
{
    PageControl control;
    if (!FindDeclaredControl(*this, hotspot, &control)) return 1;
    Play("sounds\\features\\click.wav");
    if (!m_pPod) return 1;
    if (control.hotspot == kCall) {
        Play("sounds\\features\\switch3.wav");
        if (m_pPod->m_dwPosition == m_dwStop) return 1;
        m_pPod->m_dwDestination = m_dwStop;
        m_pPod->Call();
        DisplayPanel(1);
    } else if (control.hotspot == kCharge) {
        if (m_pPod->m_wPodState == kPodCharging)
            m_pPod->StopCharging();
        else
            m_pPod->StartCharging();
        DisplayPanel(1);
    }
    return 1;
}

void CPodDoor::OnEnterPage(const char* page)
{
    if (!m_pPod || m_pPod->m_dwPosition != m_dwStop || !HasCircuitPower()) return;
    if (DoorPageIsOpen(page ? page : Player().location)) return;
    Play("sounds\\features\\poddoor.wav");
    DoHotspotAction(kOpen, kMainWindow);
}

void CPodDoor::DisplayPage(const char* page)
{
    CFeature::DisplayPage(page);
    // A picture shown once the page is ready is drawn only when the page is drawn again: a game
    // loaded at the platform showed its gauges over a bare page, the stop, the map and the
    // charge left out.
    ShowPictures();
}

void CPodDoor::OnLeave() {}

void CPodDoor::Update(uint32_t)
{
    if (!m_pPod || m_pPod->m_wPodState != kPodComing || m_pPod->m_dwPosition != m_dwStop) return;
    const bool atThisDoor = Player().feature && *Player().feature == this;
    if (atThisDoor && !DoorPageIsOpen(Player().location) && HasCircuitPower()) {
        const uint32_t played =
            g_EngineFX.PlayTrackedWav("sounds\\features\\podarriv.wav", &s_hArrival, 0, 0);
        m_pPod->SetState(kPodIdle);
        if (!played) OpenDoor();
        return;
    }
    const CSite* site = CurrentSite();
    if (site && site->HasFeature(this)) {
        const uint32_t played = g_EngineFX.PlayWav("sounds\\features\\podarriv.wav", 0, 0);
        m_pPod->SetState(kPodIdle);
        if (!played) OpenDoor();
    }
}

void CPodDoor::OpenDoor()
{
    s_hArrival = kNoHandle;
    Play("sounds\\features\\poddoor.wav");
    DoHotspotAction(kOpen, kMainWindow);
}

uint32_t CPodDoor::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (mediaType != kMediaWave || handle == kNoHandle || handle != s_hArrival) return 0;
    OpenDoor();
    return 1;
}

bool CPodDoor::ShowPictures()
{
    Button(kOpen, 0);
    if (!HasCircuitPower()) {
        Button(kCharge, 0);
        Button(kCall, 0);
        return false;
    }
    Button("bPowerOff", 0);
    Show(kPicBackground);
    Show(kPicMap);
    // A shown picture is drawn only when the page is: the state's pictures are shown and hidden
    // as it changes and the page drawn again, or Charge and its end would never show.
    const uint16_t state = m_pPod ? m_pPod->m_wPodState : kPodIdle;
    g_EngineFX.ShowImage(kPicCharging, state == kPodCharging ? 1 : 0, kMainWindow);
    g_EngineFX.ShowImage(kPicComing, state == kPodComing ? 1 : 0, kMainWindow);
    for (const PodStop& stop : kStops)
        g_EngineFX.ShowImage(stop.tag, m_pPod && m_pPod->m_dwPosition == stop.code ? 1 : 0,
                             kMainWindow);
    return true;
}

void CPodDoor::DisplayPanel(uint32_t refresh)
{
    if (!ShowPictures()) return;
    if (refresh) g_EngineFX.RedrawMainWindow();
    // The gauges are drawn over the page so drawn.
    const double podPower = m_pPod ? m_pPod->m_dPodPower : 0.0;
    ShowGauge(kPicPodPower, podPower * 2.95);
    ShowGauge(kPicReservePower, g_World.m_dPower * 0.295);
    if (refresh) RepaintMainPage();
}

void CPodDoor::DisplayInDistance(const char*, uint32_t flag)
{
    if (flag == 0 && HasCircuitPower()) ShowInDistance();
}

uint32_t PodStopAccessBit(uint32_t stop)
{
    const PodStop* found = StopOf(stop);
    return found ? found->accessBit : 0;
}

bool PodStopPowered(uint32_t stop)
{
    const PodStop* found = StopOf(stop);
    return found && HasLocalPower(*found);
}

uint32_t PodStopCircuit(uint32_t stop)
{
    const PodStop* found = StopOf(stop);
    return found ? found->circuit : 0;
}
