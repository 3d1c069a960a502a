// The dead biome's cave: charges, the alarm, the creature's attack and the blast.
#include "game/features/db6_cave.h"

#include <cstdio>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/simulation/biome_cel.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/tick.h"
#include "platform/base/writer.h"

uint32_t g_hCaveAlarm = 0xFFFFFFFF;
uint32_t g_hCaveAttack = 0xFFFFFFFF;
CGameObj* g_pCaveCylinder = nullptr;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kMovie = 1;
constexpr uint32_t kWave = 4;
constexpr const char kCavePage[] = "db6cave";
// The cave's pictures: whole, blown open, armed (its lights); and each charge set, "charge%u".
constexpr const char* kCaveWhole = "normal";
constexpr const char* kCaveBlown = "blown";
constexpr const char* kCaveArmed = "lights";
constexpr const char* kChargeImage = "charge%u";
constexpr const char kExit[] = "eGameEnd_1";
// Where the way out leads: the walk out of the game's end.
constexpr const char kEnding[] = "eGameEnd_0";
constexpr uint16_t kAllCharges = 0xF;
constexpr uint32_t kChargeCount = 4;
// The creature's state that keeps it from attacking.
constexpr uint16_t kSynthHeldOff = 5;
constexpr uint32_t kAttackAfterMs = 40000;
constexpr uint16_t kCreatureEffects = 40000;
constexpr uint16_t kDeathBlast = 21;
// Game seconds over which the blown cave's air becomes the outside air, per unit of volume.
constexpr double kAirExchangeSeconds = 7200.0;
constexpr double kBlastWind = 6.4;
// The armed field of the record while the alarm sounds.
constexpr int32_t kArmedSounding = 2;
// The fires the blast starts in the cave.
constexpr const char* kCaveFires[] = {"fcavefire1", "fcavefire2", "fcavefire3"};
// The blast's movie and how it plays: at full volume, keyed clear, bound to no page, with
// nothing kept under it, drawn over the view and from its first frame.
constexpr char kBlastMovie[] = "movies\\deadbiom\\explode.avi";
constexpr int32_t kBlastX = 304, kBlastY = 0;
constexpr int32_t kFullVolume = 0;
constexpr uint32_t kKeyedClear = 1;
constexpr char kNoPage[] = "nowhere";
constexpr uint32_t kUnattached = 0, kNoSaveUnder = 0;
constexpr uint32_t kOverTheView = 1, kFromTheStart = 1;

bool AtCave()
{
    return g_Self.IsAtPage(kCavePage) != 0;
}

uint16_t SynthState()
{
    return g_ProgressLinks.pwSynthState ? *g_ProgressLinks.pwSynthState : 0;
}

// The oxygen cylinder is in the player's hands or bar with its valve open.
bool CylinderGuards()
{
    if (!g_pCaveCylinder) g_pCaveCylinder = g_World.FindGameObject("oxy_cyl");
    auto* cylinder = dynamic_cast<COxygenCylinder*>(g_pCaveCylinder);
    return cylinder && cylinder->m_bCarrying && cylinder->m_bValveOpen;
}

void Enable(const char* hotspot, uint32_t enabled)
{
    g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
}

// The name upper-cased, cut to the buffer.
void UpperCopy(const char* text, char (&out)[16])
{
    std::memset(out, 0, sizeof out);
    for (size_t i = 0; i + 1 < sizeof out && text[i]; ++i) out[i] = plat::AsciiToUpper(text[i]);
}

void Charge(const char* format, uint32_t k, char (&out)[16])
{
    std::snprintf(out, sizeof out, format, k);
}

// None of the fires the blast starts burns.
bool CaveFiresOut()
{
    for (const char* fire : kCaveFires) {
        const CFeature* feature = g_World.FindFeature(fire);
        if (feature && feature->m_bActive) return false;
    }
    return true;
}

// Armed, nothing is left to set: every charge switch is off.
void SwitchesOff()
{
    char name[16];
    for (uint32_t k = 1; k <= kChargeCount; ++k) {
        Charge("bon%u", k, name);
        Enable(name, 0);
    }
}

// The alarm starts, its handle kept: its end is the blast.
bool SoundAlarm()
{
    return g_EngineFX.PlayTrackedWav("sounds\\features\\bioalrm2.wav", &g_hCaveAlarm, 0, 0) != 0;
}

// The exit's arrival jumps straight into the blown cave while it is armed and not yet blown.
bool CaveExitArmed()
{
    auto* cave = dynamic_cast<CDb6Cave*>(g_World.FindFeature("fdb6exit"));
    return cave && cave->m_bArmed && !cave->m_bExploded;
}

}  // namespace

CDb6Cave::CDb6Cave(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags, powerMask), m_pCel(g_World.FindBiomeCel("DB6"))
{
    g_JourneyHooks.caveExitArmed = CaveExitArmed;
}

uint32_t CDb6Cave::GetSize()
{
    return sizeof *this;
}

uint32_t CDb6Cave::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteI32(AlarmSounds() ? kArmedSounding : m_bArmed);
    out.WriteI32(m_bExploded);
    return 1;
}

uint32_t CDb6Cave::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    int32_t armed = 0, exploded = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadI32(armed) || !in.ReadI32(exploded)) return 0;
    ApplyBaseRecord(base);
    m_bArmed = armed ? 1 : 0;
    m_bLoadedSounding = armed == kArmedSounding ? 1 : 0;
    m_bExploded = exploded ? 1 : 0;
    return 1;
}

void CDb6Cave::StartLoadedGame()
{
    m_wCharges = 0;
    m_dwPresses = 0;
    m_dwTickEntered = plat::GetTickCount();
    // Handles of the old game would name whatever the engine opens next.
    g_hCaveAlarm = kNone;
    g_hCaveAttack = kNone;
    // An earlier version wrote armed as 1 while the alarm sounded too. Its blast, had it come,
    // would have lit the fires, and only the player's entry, which marks the cave exploded, can
    // have put them out since: armed, not exploded and with its fires out, the alarm still
    // sounded.
    m_bAlarmToSound = m_bArmed && (m_bLoadedSounding || (!m_bExploded && CaveFiresOut()));
}

bool CDb6Cave::AlarmSounds() const
{
    return m_bArmed && (g_hCaveAlarm != kNone || m_bAlarmToSound);
}

void CDb6Cave::DisplayPage(const char*)
{
    if (!AtCave()) return;
    if (!m_bArmed) {
        Enable(kExit, 0);
        g_EngineFX.ShowImage(kCaveWhole, 1, kMainWindow);
        m_wCharges = 0;
        m_dwPresses = 0;
    } else {
        // Until the alarm ends the cave stands whole, its lamps lit all round: a player who
        // comes in or loads a game while it sounds sees the time running without hearing it.
        const bool sounding = AlarmSounds();
        g_EngineFX.ShowImage(sounding ? kCaveWhole : kCaveBlown, 1, kMainWindow);
        if (sounding) g_EngineFX.ShowImage(kCaveArmed, 1, kMainWindow);
        // The page comes with its switches on, by a walk in as by a load.
        SwitchesOff();
    }
    m_dwTickEntered = plat::GetTickCount();
    if (CylinderGuards() && g_ProgressLinks.pwSynthState)
        *g_ProgressLinks.pwSynthState = kSynthHeldOff;
}

void CDb6Cave::OnPageReady(const char*)
{
    // The burst is the blast's, seen by the player who steps in once it has blown the cave.
    if (!AtCave() || !m_bArmed || m_bExploded || AlarmSounds()) return;
    // Over the view where the player looks: the cave's page turns round, so a place on the
    // page itself would lie in its sky, out of sight.
    g_EngineFX.PlayAvi(kBlastMovie, kBlastX, kBlastY, kFullVolume, kKeyedClear, kNoPage,
                       kUnattached, kNoSaveUnder, kOverTheView, kFromTheStart);
    m_bExploded = 1;
}

void CDb6Cave::DisplayPanel(uint32_t)
{
    if (!AtCave()) return;
    char name[16];
    if (!m_bArmed) {
        Enable(kExit, 0);
        for (uint32_t k = 1; k <= kChargeCount; ++k) {
            if (!(m_wCharges & (1u << (k - 1)))) continue;
            Charge(kChargeImage, k, name);
            g_EngineFX.ShowImage(name, 1, kMainWindow);
            Charge("bon%u", k, name);
            Enable(name, 0);
        }
        if (m_wCharges == kAllCharges) {
            m_bArmed = 1;
            g_EngineFX.ShowImage(kCaveArmed, 1, kMainWindow);
            SoundAlarm();
        }
    } else {
        Enable(kExit, 1);
        SwitchesOff();
    }
    // Pictures shown on a view are drawn only when its page is drawn again, not by a repaint.
    g_EngineFX.RedrawMainWindow();
}

void CDb6Cave::DeclareControls(PageControls& out) const
{
    char name[16];
    char label[16];
    for (uint32_t k = 1; k <= kChargeCount; ++k) {
        Charge("bon%u", k, name);
        Charge("Charge %u", k, label);
        out.push_back({kCavePage, name, ControlKind::kButton, "", "", label});
    }
    out.push_back({kCavePage, kExit, ControlKind::kPageLink, "", kEnding, "Way out"});
}

uint32_t CDb6Cave::OnButton(const char* hotspot)
{
    // Armed, a switch sets nothing more and brings no creature.
    if (!hotspot || !AtCave() || m_bArmed) return 1;
    PageControl control;
    if (!FindDeclaredControl(*this, hotspot, &control) || control.kind != ControlKind::kButton)
        return 1;

    g_EngineFX.PlayWav("sounds\\features\\switch1.wav", 0, 0);
    // The switch's number follows "bon".
    const uint32_t charge = static_cast<uint32_t>(control.hotspot[3] - '0');
    m_wCharges |= static_cast<uint16_t>(1u << (charge - 1));
    DisplayPanel(1);
    m_dwTickEntered = plat::GetTickCount();
    ++m_dwPresses;
    if (m_dwPresses >= 2 && SynthState() != kSynthHeldOff) Attack();
    return 1;
}

void CDb6Cave::OnIdle()
{
    // The cylinder spent, the creature comes as to a player who walked in without it: the hand
    // shows the valve shut before it does.
    const bool heldOff = SynthState() == kSynthHeldOff;
    if (m_bHeldOff && !heldOff) m_dwTickEntered = plat::GetTickCount();
    m_bHeldOff = heldOff;
    if (m_bArmed || g_hCaveAttack != kNone || heldOff || !AtCave()) return;
    if (plat::TickDiff(plat::GetTickCount(), m_dwTickEntered) > kAttackAfterMs) Attack();
}

void CDb6Cave::Attack()
{
    // One attack at a time: a second would lose the first one's movie.
    if (g_hCaveAttack != kNone) return;
    CPage* page = g_Self.m_pPage;
    if (page) page->StopAllFX();
    // Opened unlooped so that its last frame ends the attack; the play rewinds it.
    if (!OpenAVIMovie("movies\\synth\\deadbiom\\attack.avi", kMainWindow, 0, 0,
                      g_EngineFXHooks.onMovieEvent, 0, 0, g_EngineFX.m_WorkingPalette,
                      &g_hCaveAttack)) {
        g_hCaveAttack = kNone;
        return;
    }
    SetAVIMovieTransparentColour(g_hCaveAttack, kMovieKeyColour);
    EnableAVIMovieSaveUnder(g_hCaveAttack);
    SetAVIMovieSynth(g_hCaveAttack);
    if (page) page->StopFXById(kCreatureEffects);
    // The player lets go of what is held, as at the creature's own attack.
    if (g_Self.m_pObjHolding) {
        SendKeyUpToEngine('D');
        SendKeyUpToEngine('S');
        ShowGameObjects(0, 0);
    }
    PlayAVIMovie(g_hCaveAttack, 1);
}

void CDb6Cave::AlarmEnded()
{
    g_hCaveAlarm = kNone;
    m_bAlarmToSound = 0;
    if (AtCave()) {
        g_EngineFX.PlayWav("sounds\\features\\Explsion.WAV", 0, 0);
        g_Self.ClearTextWindow();
        g_EngineFX.FadeToColour(255, 255, 255, 2, 100, 54);
        g_Self.m_bDeathPending = 1;
        g_Self.m_wDeathCause = kDeathBlast;
        return;
    }
    for (uint16_t id : {40002, 40003, 40004}) g_World.SwitchFX(id, 0);
    g_World.SwitchFX(40010, 1);
    for (const char* fire : kCaveFires) {
        if (CFeature* feature = g_World.FindFeature(fire)) feature->Activate();
    }
    if (m_pCel) m_pCel->m_dWindSpeed += kBlastWind;
    if (!g_pCaveCylinder) g_pCaveCylinder = g_World.FindGameObject("oxy_cyl");
    if (g_pCaveCylinder) g_pCaveCylinder->Destroy();
}

uint32_t CDb6Cave::OnMediaEnded(uint32_t handle, uint32_t mediaType)
{
    if (mediaType == kWave && g_hCaveAlarm != kNone && handle == g_hCaveAlarm) {
        AlarmEnded();
        return 0;
    }
    if (mediaType == kMovie && g_hCaveAttack != kNone && handle == g_hCaveAttack) {
        g_EngineFX.PlayRandomWav("sounds\\corvath\\screams\\scream", 5);
        g_EngineFX.FlashColour(255, 0, 0, 0, 80, 54);
        g_EngineFX.FadeToColour(0, 0, 0, 1, 100, 54);
        CloseAVIMovie(g_hCaveAttack);
        g_hCaveAttack = kNone;
        g_Self.m_bDeathPending = 1;
        g_Self.m_wDeathCause = kDeathSynth;
        return 1;
    }
    return 0;
}

uint32_t CDb6Cave::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (handle == kNone) return 0;
    if (mediaType == kWave && handle == g_hCaveAlarm) {
        g_hCaveAlarm = kNone;
        return 1;
    }
    if (mediaType == kMovie && handle == g_hCaveAttack) {
        g_hCaveAttack = kNone;
        return 1;
    }
    return 0;
}

bool CDb6Cave::HearsMediaAway() const
{
    return true;
}

void CDb6Cave::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    m_dwTimeLastUpdate = now;
    // A loaded alarm sounds its whole time again, the time for a player saved inside to walk
    // out; one that cannot sound (the world's time skipped, muted) has run out.
    if (m_bAlarmToSound) {
        m_bAlarmToSound = 0;
        if (!SoundAlarm()) AlarmEnded();
    }
    // The rest's hour outlasts the alarm's 20 seconds, whether they had begun or not: the blast
    // comes while the player rests, and kills one who rests in the cave.
    if (g_hCaveAlarm != kNone && g_Self.m_bResting) {
        g_EngineFX.CloseWav(&g_hCaveAlarm);
        AlarmEnded();
    }
    if (!m_bArmed || !m_pCel || !(m_pCel->m_dAirVolume > 0.0)) return;
    const double share = elapsed / kAirExchangeSeconds / m_pCel->m_dAirVolume;
    CBiomeCel& cel = *m_pCel;
    cel.m_dPendingAirTemp += (g_World.m_dExtTemp - cel.m_dAirTemp) * share;
    cel.m_dPendingHumidity += (20.0 - cel.m_dHumidity) * share;
    cel.m_dPendingOxygen += (21.0 - cel.m_dOxygen) * share;
    cel.m_dPendingCO2 += (0.03 - cel.m_dCO2) * share;
    cel.m_dPendingPollution += (0.0 - cel.m_dPollution) * share;
}

void CDb6Cave::OnApply(CGameObj* object, const char* target)
{
    if (!target || !target[0]) return;
    char name[16];
    UpperCopy(target, name);
    name[0] = 'F';
    CFeature* feature = g_World.FindFeature(name);
    // The cave itself would hand the object on for ever.
    if (feature && feature != this) feature->OnApply(object, target);
}

void CDb6Cave::DeclareImages(PageImages& out) const
{
    out.push_back({kCavePage, kCaveWhole});
    out.push_back({kCavePage, kCaveBlown});
    // The alarm's lights wherever the player looks; a charge on its switch, where the player
    // setting it looks.
    out.push_back({kCavePage, kCaveArmed, kAllRound});
    char name[16];
    char button[16];
    for (uint32_t k = 1; k <= kChargeCount; ++k) {
        Charge(kChargeImage, k, name);
        Charge("bon%u", k, button);
        out.push_back({kCavePage, name, button});
    }
}
