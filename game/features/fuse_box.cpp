#include "game/features/fuse_box.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/string_table.h"
#include "game/features/own_controls.h"
#include "game/objects/extinguisher.h"
#include "game/objects/fuse.h"
#include "game/simulation/biome_cel.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/use_targets.h"
#include "game/world/world.h"
#include "interface/control_block.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kFuseBoxFlags = 0x8000440;
constexpr uint32_t kRoutedToClub = 0x20000000;
constexpr uint32_t kRoutedToDeadBiome = 0x8000000;
constexpr uint32_t kWorldPowerOn = 0x40000000;
constexpr uint32_t kFlagExtinguisher = 0x100000;
constexpr uint32_t kFlagFuse = 0x1000000;
constexpr uint32_t kFireStageSeconds = 100;
// The pod's power: a box whose mask lacks it shows the pod unpowered on its view.
constexpr uint32_t kPodPowerBit = 0x8000;
constexpr char kPodOff[] = "podoff";
constexpr double kFireHeat = 4.0;
// Game seconds for one unit of pollution from a fire.
constexpr double kSecondsPerPollution = 1800.0;
constexpr uint16_t kDeathElectrocution = 19;
constexpr uint16_t kFxSwitchFire = 10129;
constexpr uint16_t kFxClubRoute = 10130;
constexpr uint16_t kFxFireGlow = 10125;
// The spot effect of fire part k (1..4) is 10119 + k.
constexpr uint16_t kFxFirstPart = 10120;
constexpr uint32_t kLastHolder = 24;
// What holders 1 to 19 power, as their captions say: text 378 + n.
constexpr uint32_t kFirstHolderCaption = 378;
constexpr uint32_t kCaptionedHolders = 19;
constexpr size_t kBoxNameMax = 32;
// A holder's drop-zone: this and its number.
constexpr char kHolderZone[] = "FUSE_";
// What may be used on the fire: every extinguisher, whose kind decides what follows.
// The switch that routes the club's power to the dead biome.
constexpr char kSwitch[] = "b_connect";
// The box's second hotspot on its site's view, beside the one named as the box.
constexpr char kSecondHotspot[] = "_x";
constexpr uint32_t kFireParts = 4;

// Upper-cased, bounded copy of a hotspot name.
void UpperCopy(char (&out)[kBoxNameMax], const char* name)
{
    size_t i = 0;
    for (; name && name[i] && i + 1 < kBoxNameMax; ++i) out[i] = plat::AsciiToUpper(name[i]);
    out[i] = '\0';
}

// The object the engine reports lying in a drop-zone of the page shown; null when none.
CGameObj* LyingIn(const char* dropZone)
{
    const std::string occupant = DropZoneOccupant(dropZone);
    return occupant.empty() ? nullptr : g_World.FindGameObject(occupant.c_str());
}

}  // namespace

uint32_t FuseHolderCaptionId(uint32_t holder)
{
    return holder >= 1 && holder <= kCaptionedHolders ? kFirstHolderCaption + holder : 0;
}

uint32_t FuseHolderNumber(const char* name, size_t skip)
{
    if (!name || std::strlen(name) <= skip) return 0;
    uint32_t n = 0;
    const char* p = name + skip;
    if (*p < '0' || *p > '9') return 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + static_cast<uint32_t>(*p - '0');
        if (n > kLastHolder) return 0;
    }
    return n;
}

CFuseBox* FuseBoxAt(uint32_t position, uint32_t* bit)
{
    const uint32_t holder = position & kFuseHolderBits;
    // Exactly one holder.
    if (!holder || (holder & (holder - 1))) return nullptr;
    for (CFeature* feature : g_World.m_apFuseBox) {
        auto* box = dynamic_cast<CFuseBox*>(feature);
        if (!box || box->CircuitBits() != (position & 0x3F000000)) continue;
        *bit = holder;
        return box;
    }
    return nullptr;
}

bool FuseHolderPlace(uint32_t position, std::string* page, std::string* dropZone)
{
    uint32_t bit = 0;
    const CFuseBox* box = FuseBoxAt(position, &bit);
    if (!box) return false;
    uint32_t n = 1;
    while (!(bit & (1u << (n - 1)))) ++n;
    *page = box->m_szName;
    *dropZone = kHolderZone + std::to_string(n);
    return true;
}

CFuseBox::CFuseBox(const char* name, uint32_t flags, const char* site, uint32_t powerMask,
                   uint32_t holders)
    : CFeature(name, flags | kFuseBoxFlags, powerMask),
      m_dwHolders(holders),
      m_dwStartHolders(holders),
      m_dwStartPowerMask(powerMask)
{
    m_pSite = site ? g_World.FindSite(site) : nullptr;
    if (!m_pSite) {
        LogLine("vivagame.dll: m_pSite = NULL for %s", m_szName);
    }
}

uint32_t CFuseBox::GetSize()
{
    return 104;
}

uint32_t CFuseBox::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwHolders);
    out.WriteU32(m_dwPowerMask);
    out.WriteU32(m_dwFire);
    out.WriteU32(m_dwTimeFireStage);
    return 1;
}

uint32_t CFuseBox::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t holders = 0, mask = 0, fire = 0, stage = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(holders) || !in.ReadU32(mask) ||
        !in.ReadU32(fire) || !in.ReadU32(stage)) {
        return 0;
    }
    if (fire & ~(kFuseFireBurning | kFuseFireParts)) return 0;
    ApplyBaseRecord(base);
    m_dwHolders = holders;
    m_dwPowerMask = mask;
    m_dwFire = fire;
    m_dwTimeFireStage = stage;
    return 1;
}

uint32_t CFuseBox::ObjectHolders() const
{
    const uint32_t filled = m_dwStartHolders & kFuseHolderBits;
    uint32_t objects = HasSwitch() ? filled : filled & ~m_dwStartPowerMask;
    for (const CFuse* fuse : g_World.m_fuseObjects) {
        uint32_t bit = 0;
        if (fuse && FuseBoxAt(fuse->m_dwStartPosition, &bit) == this) objects |= bit;
    }
    return objects;
}

bool CFuseBox::HasSwitch() const
{
    return (CircuitBits() & kRoutedToDeadBiome) != 0;
}

std::string CFuseBox::FirePart(uint32_t k) const
{
    char name[kBoxNameMax];
    std::snprintf(name, sizeof name, "y%s_%u", m_szName + (m_szName[0] ? 1 : 0), k);
    return name;
}

void CFuseBox::ShowFireTargets() const
{
    for (uint32_t k = 1; k <= kFireParts; ++k) {
        g_EngineFX.SetButtonState(FirePart(k).c_str(), (m_dwFire & (2u << (k - 1))) ? 1 : 0,
                                  kMainWindow);
    }
}

void CFuseBox::DeclareControls(PageControls& out) const
{
    const std::string page = m_szName;
    char name[kBoxNameMax];
    char label[kBoxNameMax];
    if (HasSwitch()) {
        out.push_back({page, kSwitch, ControlKind::kButton, "", "", "Power to the dead biome"});
        // Each part of the fire, put out on the box's page or from its site's view.
        const std::string view =
            m_pSite ? std::string(m_pSite->m_szName, strnlen(m_pSite->m_szName, kBoxNameMax)) : "";
        // Its second hotspot there opens the close-up of the power cables, a page of its name.
        if (!view.empty())
            out.push_back({view, page + kSecondHotspot, ControlKind::kPageLink, "",
                           page + kSecondHotspot, "Power cables"});
        for (uint32_t k = 1; k <= kFireParts; ++k) {
            std::snprintf(label, sizeof label, "Fire %u", k);
            for (const std::string& on : {page, view}) {
                if (on.empty()) continue;
                PageControl part{on, FirePart(k), ControlKind::kUseTarget, kExtinguishers,
                                 "", label};
                // Where the part burns: its fire's animation on that page.
                LieOverAnimation(part, static_cast<uint16_t>(kFxFirstPart + k - 1));
                out.push_back(part);
            }
        }
    }
    for (uint32_t n = 1; n <= kLastHolder; ++n) {
        // The button is the drop-zone's name behind one letter. It says the holder's number and
        // what the holder powers, in the words its caption uses (a holder of no caption says it
        // is one); the drop-zone, where the fuse lies, the fuse's number.
        std::snprintf(name, sizeof name, "b%s%u", kHolderZone, n);
        const uint32_t caption = FuseHolderCaptionId(n);
        const char* powers = caption ? FindGameString(caption) : nullptr;
        if (powers)
            std::snprintf(label, sizeof label, "%u %s", n, powers);
        else
            std::snprintf(label, sizeof label, "Holder %u", n);
        // A holder takes a fuse alone, pressed in by a click or put there by the drop key.
        out.push_back({page, name, ControlKind::kButton, kFuses, "", label});
        out.push_back(
            {page, name + 1, ControlKind::kDropZone, kFuses, "", "Fuse " + std::to_string(n)});
    }
}

uint32_t CFuseBox::OnButton(const char* hotspot)
{
    PageControl control;
    if (FindDeclaredControl(*this, hotspot, &control) && control.kind == ControlKind::kButton) {
        char name[kBoxNameMax];
        UpperCopy(name, hotspot);
        if (plat::EqualsNoCase(name, kSwitch)) {
            ThrowSwitch();
        } else {
            // One letter, "FUSE", an underscore, then the holder number.
            if (const uint32_t n = FuseHolderNumber(name, 6)) PressHolder(1u << (n - 1), name);
        }
    }
    DisplayPanel(1);
    return 1;
}

uint32_t CFuseBox::OnPlace(const char* hotspot)
{
    if (!FuseHolderNumber(hotspot, 5)) return 1;
    char button[kBoxNameMax];
    std::snprintf(button, sizeof button, "b%s", hotspot);
    if (!FindDeclaredControl(*this, button)) return 1;
    OnButton(button);
    return 0;
}

bool CFuseBox::DropIntoHolder(const char* hotspot)
{
    char name[kBoxNameMax];
    UpperCopy(name, hotspot);
    const char* place = name[0] == 'B' ? name + 1 : name;
    const uint32_t n = FuseHolderNumber(place, 5);
    char button[kBoxNameMax + 1];
    std::snprintf(button, sizeof button, "b%s", place);
    if (!n || !FindDeclaredControl(*this, button)) return false;
    const uint32_t bit = 1u << (n - 1);
    if (!(m_dwHolders & bit)) {
        PressHolder(bit, button);
        DisplayPanel(1);
    }
    return true;
}

void CFuseBox::PressHolder(uint32_t bit, const char* button)
{
    const char* dropZone = button + 1;
    CGameObj* held = *Player().holding;
    PageControl holder;
    const bool fits =
        held && FindDeclaredControl(*this, button, &holder) && !PlaceRefuses(holder, *held);
    if ((m_dwHolders & bit) || !fits) {
        // What lies in the holder comes out, whether or not the box counted it there. A fuse
        // fixed in place, no object of the game, is not pulled: it would vanish. With nothing
        // to take, what the hand holds is refused in words: an empty holder takes a fuse alone.
        if (!LyingIn(dropZone)) {
            if (held) SayItCannotBeUsedHere();
            return;
        }
        // Taking the fuse would put what the hand holds on the bar.
        if (held && held->SayIfTooBulkyToStash()) return;
        g_EngineFX.PlayWav("sounds\\objects\\fuseplg5.wav", 0, 0);
        if (DoHotspotAction(dropZone, kMainWindow)) EmptyHolder(bit);
        return;
    }
    const bool burnt = ShowsBurnt(*held);
    if (!DropHeldGameObject(dropZone)) return;
    g_EngineFX.PlayWav("sounds\\objects\\circbrd.wav", 0, 0);
    FillHolder(bit, burnt);
}

void CFuseBox::EmptyHolder(uint32_t bit)
{
    m_dwHolders &= ~bit;
    if (!(m_dwPowerMask & bit)) return;
    m_dwPowerMask &= ~bit;
    g_World.LightsOff(CircuitBits() | bit);
}

void CFuseBox::FillHolder(uint32_t bit, bool burnt)
{
    if (m_dwHolders & bit) return;
    m_dwHolders |= bit;
    if (burnt) return;
    m_dwPowerMask |= bit;
    g_World.LightsOn(CircuitBits() | bit);
}

void CFuseBox::ThrowSwitch()
{
    if (g_World.m_dwPowerFlags & kRoutedToClub) {
        g_EngineFX.PlayWav("sounds\\basement\\recon.wav", 0, 0);
        g_World.m_dwPowerFlags &= ~kRoutedToClub;
        g_World.CutPower(kRoutedToClub);
        g_World.SwitchFX(kFxClubRoute, 0);
        g_World.m_dwPowerFlags |= kRoutedToDeadBiome;
        g_World.RestorePower(kRoutedToDeadBiome);
        if (!(m_dwFire & kFuseFireBurning) && !(m_dwFire & kFuseFireParts)) {
            m_dwTimeFireStage = g_Timeline.m_dwTime;
            g_World.SwitchFX(kFxSwitchFire, 1);
            m_dwFire = kFuseFireBurning;
        }
        // The fuses lying in the box's own drop-zones burn out. The engine is asked where each
        // fuse lies, since the box's page is not always the one shown.
        for (CFuse* fuse : g_World.m_fuseObjects) {
            if (!fuse || !(fuse->m_dwFlags & kFlagFuse)) continue;
            if (GameObjectLiesOn(fuse->m_szName, m_szName)) fuse->SetVariant(kBurntVariant, -2);
        }
        for (uint32_t bit = 0; bit < 20; ++bit) {
            m_dwPowerMask &= ~(1u << bit);
            g_World.LightsOff(CircuitBits() | (1u << bit));
        }
    }
    g_bPageChanged = 1;
}

void CFuseBox::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    if (!object || !(object->m_dwFlags & kFlagExtinguisher)) return;
    auto* extinguisher = dynamic_cast<CExtinguisher*>(object);
    if (!extinguisher) return;
    if (extinguisher->m_wKind == kExtinguisherWater) {
        PlayHeldGameObjectAnimation("anims\\obj_use\\electrct.tan", "sounds\\objects\\electrct.wav",
                                    1, 0, 250, 145, 1, 66, nullptr, static_cast<uint32_t>(-2));
        g_Self.m_bDeathPending = 1;
        g_Self.m_wDeathCause = kDeathElectrocution;
        return;
    }
    PlayHeldGameObjectAnimation("anims\\obj_use\\co2use.tan", "sounds\\objects\\exting1.wav", 1, 0,
                                274, 152, 1, 66, nullptr, static_cast<uint32_t>(-2));
    m_dwFire &= ~kFuseFireBurning;
    g_World.SwitchFX(kFxSwitchFire, 0);
    const size_t length = target ? std::strlen(target) : 0;
    const char last = length ? target[length - 1] : '\0';
    if (last >= '1' && last <= '4') {
        const uint32_t part = static_cast<uint32_t>(last - '0');
        g_World.SwitchFX(static_cast<uint16_t>(kFxFirstPart + part - 1), 0);
        m_dwFire &= ~(1u << part);
    } else {
        LogLine("CFuseBox::OnApply fuck up");
    }
    if (m_dwFire & kFuseFireParts) {
        AddFireHeat(-kFireHeat);
    } else {
        g_World.SwitchFX(kFxFireGlow, 0);
        if (m_pSite) m_pSite->m_dDayLevel = m_pSite->m_dNightLevel = 0.0;
    }
    DisplayInDistance(nullptr, 0);
}

void CFuseBox::AddFireHeat(double heat)
{
    if (!m_pSite) return;
    m_pSite->m_dDayLevel += heat;
    m_pSite->m_dNightLevel += heat;
}

void CFuseBox::StartLoadedGame()
{
    for (uint32_t k = 1; k <= kFireParts; ++k) {
        if (!(m_dwFire & (2u << (k - 1)))) continue;
        const auto id = static_cast<uint16_t>(kFxFirstPart + k - 1);
        for (CSpotFX* fx : g_World.m_FX) {
            if (fx && fx->m_wOwnerId == id) fx->m_bOn = 1;
        }
    }
}

void CFuseBox::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    m_dwTimeLastUpdate = now;
    if ((m_dwFire & kFuseFireBurning) && !(m_dwFire & 0x10) &&
        now - m_dwTimeFireStage > kFireStageSeconds) {
        m_dwTimeFireStage = now;
        // The next part: the lowest part bit not yet alight.
        uint32_t part = 1;
        while (m_dwFire & (1u << part)) ++part;
        if (part == 1) g_World.SwitchFX(kFxFireGlow, 1);
        g_World.SwitchFX(static_cast<uint16_t>(kFxFirstPart + part - 1), 1);
        m_dwFire |= 1u << part;
        AddFireHeat(kFireHeat);
        // Shown afresh where the player sees the fire: the box's site or its own page.
        const char* location = Player().location ? Player().location : "";
        if (m_pSite && m_pSite->IsNamed(location))
            DisplayInDistance(nullptr, 0);
        else if (IsNamed(location))
            ShowFireTargets();
    }
    if (m_dwFire && m_pSite && m_pSite->m_pCel)
        m_pSite->m_pCel->m_dPendingPollution += elapsed / kSecondsPerPollution;
}

void CFuseBox::DisplayPanel(uint32_t redraw)
{
    const uint32_t circuit = CircuitBits();
    // Not only drawn: on its own page the box first takes in what the engine says lies in its
    // holders, which may empty one.
    RecordWhatLiesInTheHolders();
    for (uint32_t bit = 0; bit < kLastHolder; ++bit) {
        const uint32_t b = 1u << bit;
        if (!(m_dwHolders & b) || (m_dwPowerMask & b)) continue;
        for (CFuse* fuse : g_World.m_fuseObjects) {
            if (!fuse || (fuse->m_dwPosition & (circuit | b)) != (circuit | b) || ShowsBurnt(*fuse))
                continue;
            fuse->SetVariant(kBurntVariant, 0);
            break;
        }
    }
    const bool club = (g_World.m_dwPowerFlags & kRoutedToClub) != 0;
    g_EngineFX.ShowImage("ce_power", club ? 1 : 0, kMainWindow);
    g_EngineFX.ShowImage("db_power", club ? 0 : 1, kMainWindow);
    bool lit = (g_World.m_dwPowerFlags & kWorldPowerOn) != 0;
    for (uint32_t bit = 24; bit <= 28; ++bit) {
        if (m_dwPowerMask & (1u << bit)) {
            lit = lit && (g_World.m_dwPowerFlags & (1u << bit));
            break;
        }
    }
    char image[16];
    for (uint32_t n = 1; n <= kLastHolder; ++n) {
        const uint32_t b = 1u << (n - 1);
        const bool held = (m_dwHolders & b) != 0;
        const bool good = held && (m_dwPowerMask & b);
        std::snprintf(image, sizeof image, "fuse_%02u", n);
        g_EngineFX.ShowImage(image, good ? 1 : 0, kMainWindow);
        std::snprintf(image, sizeof image, "blown_%02u", n);
        g_EngineFX.ShowImage(image, held && !good ? 1 : 0, kMainWindow);
        std::snprintf(image, sizeof image, "light_%02u", n);
        g_EngineFX.ShowImage(image, good && lit ? 1 : 0, kMainWindow);
    }
    // Water on a quiet box would kill the player for nothing: a part is a target while it burns.
    // The switch acts once, while the power still goes to the club: lit only then, also on a
    // page a loaded game shows again.
    if (HasSwitch()) {
        ShowFireTargets();
        g_EngineFX.SetButtonState(kSwitch, club ? 1 : 0, kMainWindow);
    }
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CFuseBox::RecordWhatLiesInTheHolders()
{
    if (!IsNamed(Player().location ? Player().location : "")) return;
    const uint32_t objects = ObjectHolders();
    // Every holder's place at once: the engine takes a trailing '*' as every name so begun.
    SetHotspotState((std::string(kHolderZone) + '*').c_str(), kMainWindow, 1, nullptr, 1);
    char zone[kBoxNameMax];
    for (uint32_t n = 1; n <= kLastHolder; ++n) {
        std::snprintf(zone, sizeof zone, "%s%u", kHolderZone, n);
        const uint32_t bit = 1u << (n - 1);
        CGameObj* lying = LyingIn(zone);
        if (!lying && (objects & bit)) EmptyHolder(bit);
        auto* fuse = dynamic_cast<CFuse*>(lying);
        if (!fuse) continue;
        fuse->m_dwPosition = CircuitBits() | bit;
        if ((m_dwHolders & bit) && !(m_dwPowerMask & bit) && !ShowsBurnt(*fuse))
            fuse->SetVariant(kBurntVariant, 0);
    }
}

void CFuseBox::DeclareImages(PageImages& out) const
{
    // Whenever the pod's fuse is out of the box: every box has its holder.
    if (m_pSite) out.push_back({m_pSite->m_szName, kPodOff});
}

void CFuseBox::DisplayInDistance(const char*, uint32_t flag)
{
    if (g_World.m_dwPowerFlags & kRoutedToClub) {
        g_EngineFX.DisplayImage("ce_power", kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
        g_EngineFX.ShowImage("ce_power", 1, kMainWindow);
        g_EngineFX.ShowImage("db_power", 0, kMainWindow);
    } else {
        g_EngineFX.DisplayImage("db_power", kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
        g_EngineFX.ShowImage("ce_power", 0, kMainWindow);
        g_EngineFX.ShowImage("db_power", 1, kMainWindow);
    }
    // Only the box that can burn has the fire's hotspots on its view: the others' views carry
    // none of them.
    if (HasSwitch()) {
        const uint32_t quiet = m_dwFire == 0 ? 1 : 0;
        const std::string second = std::string(m_szName) + kSecondHotspot;
        g_EngineFX.SetButtonState(second.c_str(), quiet, kMainWindow);
        g_EngineFX.SetButtonState(m_szName, quiet, kMainWindow);
        ShowFireTargets();
    }
    if (flag && !(m_dwPowerMask & kPodPowerBit))
        g_EngineFX.DisplayImage(kPodOff, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
}
