// Eating, drinking and what the player takes or suffers: the immediate effects of every kind
// of consumable, vomiting, and the start of the two hallucinations.
#include <cstdio>

#include "game/body/body_sounds.h"
#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/random.h"

namespace {

// Above this much the body refuses food and water.
constexpr double kFull = 99;
constexpr uint32_t kMsgHogweedCured = 176;
constexpr uint32_t kMsgCantEatMore = 177;
constexpr uint32_t kMsgCantDrinkMore = 193;
constexpr uint32_t kMsgMaskOn = 357;

constexpr uint8_t kMaxCoffee = 3;
constexpr uint8_t kMaxCocaOrGuarana = 2;
constexpr uint8_t kMaxChampagneSongs = 5;
constexpr uint8_t kMaxMescalSongs = 4;
constexpr uint16_t kMescalFX = 50000;
// A sleeping pill ends a running adrenaline: its timer goes past the two hours.
constexpr uint32_t kAdrenalineOver = 7201;

// Hallucinations: the timer past which the after-effect ends, the trip's start timer, and
// where it starts.
constexpr uint32_t kTripAfterEffectEnd = 32400;
constexpr uint32_t kTripStart = 2;
constexpr int32_t kTripViewY = 328;

constexpr const char* kEatYuk = "sounds\\corvath\\disgust\\eatyuk";
constexpr const char* kDrinkYuk = "sounds\\corvath\\disgust\\drinkyk";
constexpr const char* kCaffeine = "sounds\\corvath\\stimus\\caffeine.wav";
constexpr const char* kAdrenal = "sounds\\corvath\\stimus\\adrenal.wav";

enum ConsumableKind : uint16_t {
    kFood = 1,
    kManioc = 10,
    kYam = 20,
    kAdrenaline = 30,
    kCoca = 40,
    kGuarana = 50,
    kChampagne = 60,
    kInhaler = 70,
    kChloroquine = 80,
    kCornedBeef = 90,
    kSleepingPill = 110,
    kVitamins = 120,
    kWormCure = 130,
    kAnnatto = 140,
    kCinchona = 150,
    kDaBoCar = 160,
    kWhiteAngel = 180,
    kWater = 190,
    kBadWater = 195,
    kImpureWater = 200,
    kCoffee = 210,
    kPeyote = 230,
    kIndigestible = 250,
    kEphedra = 260,
    kRawEphedra = 261,
    kDistasteful = 270,
    kNuxVomica = 280,
    kAloeVera = 290,
    kHogweed = 300,
    kSpider = 310,
    kMescal = 320,
    kSmallAnimal = 340,
    kEgg = 350,
};

uint32_t Now()
{
    return g_Timeline.m_dwTime;
}

void StartTimer(uint32_t& timer)
{
    if (timer == 0) timer = 1;
}

void AddClamped(double& value, double d)
{
    value += d;
    Clamp(&value, 0, 100);
}

// A stimulant may quicken the heart, never calm it.
void QuickenHeart(int32_t& volume, int32_t atLeast)
{
    if (volume < atLeast) volume = atLeast;
}

// A cure that works only on a running affliction: the relief, the cured symptoms, the end of
// the timer.
void CureIfRunning(CSelf& self, uint32_t& timer, uint32_t curedBits)
{
    if (!timer) return;
    self.m_dwSymptomsCured |= curedBits;
    PlaySigh();
    timer = 0;
}

// The malaria drugs protect from now on and relieve chills at once.
void TakeMalariaDrug(CSelf& self, uint32_t& timer)
{
    timer = 1;
    if (!(self.m_dwSymptoms & kSymptomChills)) return;
    PlaySigh();
    self.m_dwSymptomsCured |= kSymptomChills;
}

// The drunk song of this dose as the tracked character sound; it refuses while the last one
// still plays, and then, as past the last song, the player vomits and passes out.
uint32_t DrinkSpirits(CSelf& self, const char* songFormat, uint8_t doses, uint8_t maxSongs,
                      bool mescal)
{
    char song[64];
    std::snprintf(song, sizeof song, songFormat, static_cast<int>(doses));
    if (doses <= maxSongs && g_EngineFX.PlayTrackedWav(song, &self.m_hCharacterSound, 0, 0)) {
        self.m_dwSymptoms |= kSymptomDrunk;
        g_EngineFX.ResetDamping();
        SetPanReporting(1);
        return 1;
    }
    self.Vomit();
    if (mescal) g_World.SwitchFX(kMescalFX, 0);
    self.GoToSleep(1, 1, 1);  // the player passes out
    return 1;
}

// A stimulant's dose: its level, the energy it lends (and later takes back) and a quicker
// heart.
void Stimulate(CSelf& self, double stimulant, double energy, double& gain, int32_t heart)
{
    AddClamped(self.m_dStimulant, stimulant);
    self.AddEnergy(energy);
    gain += energy;
    QuickenHeart(self.m_lHeartBeatVol, heart);
    self.UpdateHeartbeatSound(0);
}

// The cured fumes: the inhaler's effect, which processed ephedra shares.
void CureFumes(CSelf& self)
{
    CureIfRunning(self, self.m_dwFumes, kSymptomBreathingDifficulty | kSymptomSmokeDamage);
}

// A hallucination starts from a site away from the 'E' pages, which the trips themselves are;
// without a site it waits for the next sound refresh.
bool MayStartTrip(const CSelf& self)
{
    return self.m_szLocation[0] != 'E' && self.m_szLocation[0] != 'e' && self.m_pSite;
}

void EnterTrip(CSelf& self, const char* page, bool peyote)
{
    self.m_bWhiteAngelTripOn = peyote ? 0 : 1;
    self.m_bPeyoteTripOn = peyote ? 1 : 0;
    std::snprintf(self.m_szReturnPage, sizeof self.m_szReturnPage, "%s", self.m_pSite->m_szName);
    self.PlayMoan();
    self.ClearTopBar();
    g_EngineFX.FadeToColour(255, 255, 255, 3, 100, kBodyKeepPaletteIndex);
    self.m_bTopBarShown = 0;
    g_EngineFX.JumpToPage(page, 0, kTripViewY, 0, 0);
    self.ClearTextWindow();
    // The objects' bar has no place in the peyote's world.
    if (peyote) ShowGameObjects(0, 0);
    g_EngineFX.FadeToCurrentPalette(3);
}

// One step of a hallucination's timer: the after-effect ends, the trip is over (the character
// gibbers), or the trip begins.
void StepTrip(CSelf& self, uint32_t& timer, uint32_t length, const char* page, bool peyote)
{
    if (timer > kTripAfterEffectEnd) {
        timer = 0;
        return;
    }
    if (timer >= length) {
        self.m_Cues.bTripOver = 1;
        return;
    }
    if (timer >= kTripStart && MayStartTrip(self)) EnterTrip(self, page, peyote);
}

}  // namespace

void PlaySigh()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\sighs\\sigh", 4);
}

void FlashWhite()
{
    g_EngineFX.FlashColour(255, 255, 255, 1, 20, kBodyKeepPaletteIndex);
}

void PlayBurntHands()
{
    char pain[40];
    std::snprintf(pain, sizeof pain, "sounds\\corvath\\pain\\pain%d.wav", plat::Rand() % 5 + 1);
    PlayHeldGameObjectAnimation("anims\\obj_use\\burnt.tan", pain, 1, 0, 200, 69, 3, 66, nullptr,
                                static_cast<uint32_t>(-2));
}

uint32_t CSelf::Eat(double nutrition, double protein, double hydration, uint16_t kind)
{
    if (m_dNutrition > kFull && nutrition != 0) {
        DisplayTopBar(1, kMsgCantEatMore, kTopBarBlank, 0);
        return 0;
    }
    switch (kind) {
        case kNuxVomica:
        case kAloeVera:
            break;
        case kSmallAnimal:
        case kEgg:
            g_EngineFX.PlayRandomWav(kEatYuk, 3);
            break;
        default:
            g_EngineFX.PlayWav("sounds\\corvath\\eating.wav", 0, 0);
            break;
    }
    AddNutrition(nutrition);
    Clamp(&m_dNutrition, 0, 100);
    AddProtein(protein);
    Clamp(&m_dProtein, 0, 100);
    AddHydration(hydration);
    Clamp(&m_dHydration, 0, 100);
    Consume(kind);
    DisplayTopBar(0, 0, 0, 0);
    m_dwLastAte = Now();
    ShowStatusKeyHint();
    return 1;
}

uint32_t CSelf::Drink(uint16_t kind)
{
    if (m_pAirMask) {
        DisplayTopBar(1, kMsgMaskOn, kTopBarBlank, 0);
        return 0;
    }
    if (m_dHydration > kFull) {
        DisplayTopBar(1, kMsgCantDrinkMore, kTopBarBlank, 0);
        return 0;
    }
    if (kind == kBadWater) g_EngineFX.PlayRandomWav(kDrinkYuk, 2);
    switch (kind) {
        case kImpureWater:
            StartTimer(m_dwWorms);
            [[fallthrough]];
        case kWater:
        case kBadWater:
            AddHydration(20);
            if (m_dTemperature > 50) ReduceTemperature(10);
            if (m_dTemperature > m_dMaxTemp) m_dTemperature = m_dMaxTemp;
            break;
        case kCoffee:
            // Past the doses coffee is only water.
            AddHydration(10);
            if (m_byDosesCoffee >= kMaxCoffee) return 0;
            if (!m_dwChampagne && !m_dwMescal) {
                g_EngineFX.PlayWav(kCaffeine, 0, 0);
            } else {
                // Coffee sobers up, or cures the hangover.
                m_dwChampagne = m_dwMescal = 0;
                if (m_dwSymptoms & kSymptomDrunk)
                    m_dwSymptoms &= ~kSymptomDrunk;
                else
                    m_dwSymptomsCured |= kSymptomHungover;
                PlaySigh();
                SetPanReporting(0);
            }
            ++m_byDosesCoffee;
            if (m_dTemperature < 50) m_dTemperature = 50;
            AddEnergy(10);
            m_dwCoffee = 1;
            m_dEnergyGainCoffee += 10;
            QuickenHeart(m_lHeartBeatVol, -2000);
            break;
        default:
            break;
    }
    Clamp(&m_dHydration, 0, 100);
    DisplayTopBar(0, 0, 0, 0);
    m_wLastDrinkKind = kind;
    m_dwLastDrank = Now();
    ShowStatusKeyHint();
    return 1;
}

uint32_t CSelf::Consume(uint16_t kind)
{
    switch (kind) {
        case kFood:
        case kRawEphedra:
        case kSmallAnimal:
        case kEgg:
            break;
        case kManioc:
            StartTimer(m_dwPrussic);
            break;
        case kYam:
            StartTimer(m_dwDioscorin);
            break;
        case kAdrenaline:
            g_EngineFX.PlayWav(kAdrenal, 0, 0);
            FlashWhite();
            AddClamped(m_dStimulant, 60);
            AddEnergy(100);
            m_dEnergyGainAdrenaline += 100;
            // A second dose while the first still works leaves the heart at full volume, which
            // kills at the next update.
            m_lHeartBeatVol = m_dEnergyGainAdrenaline < 200 ? -30 : 0;
            m_dwAdrenaline = 1;
            UpdateHeartbeatSound(0);
            break;
        case kCoca:
            if (m_byDosesCoca >= kMaxCocaOrGuarana) return 0;
            ++m_byDosesCoca;
            m_dwCoca = 1;
            g_EngineFX.PlayWav("sounds\\corvath\\stimus\\coca.wav", 0, 0);
            FlashWhite();
            Stimulate(*this, 30, 50, m_dEnergyGainCoca, -1000);
            break;
        case kGuarana:
            if (m_byDosesGuarana >= kMaxCocaOrGuarana) return 0;
            g_EngineFX.PlayWav(kCaffeine, 0, 0);
            ++m_byDosesGuarana;
            m_dwGuarana = 1;
            Stimulate(*this, 20, 20, m_dEnergyGainGuarana, -1500);
            break;
        case kChampagne:
            m_dwChampagne = 1;
            m_dwMescal = 0;
            ++m_byDosesChampagne;
            return DrinkSpirits(*this, "sounds\\corvath\\drunk\\cdrunk%d.wav", m_byDosesChampagne,
                                kMaxChampagneSongs, false);
        case kMescal:
            m_dwMescal = 1;
            m_dwChampagne = 0;
            g_World.SwitchFX(kMescalFX, 1);
            ++m_byDosesMescal;
            return DrinkSpirits(*this, "sounds\\corvath\\drunk\\mdrunk%d.wav", m_byDosesMescal,
                                kMaxMescalSongs, true);
        case kInhaler:
            CureFumes(*this);
            break;
        case kChloroquine:
            TakeMalariaDrug(*this, m_dwChloroquine);
            break;
        case kCinchona:
            TakeMalariaDrug(*this, m_dwCinchona);
            break;
        case kCornedBeef:
            AddClamped(m_dSalt, 10);
            break;
        case kSleepingPill:
            m_dSedative += 30;
            ++m_wSleepingPillsPopped;
            if (m_dwAdrenaline) m_dwAdrenaline = kAdrenalineOver;
            m_dwSleepingPill = 2;
            GoToSleep(1, 1, 1);  // the pill puts the player to sleep at once
            break;
        case kVitamins:
            PlaySigh();
            AddClamped(m_dProtein, (100 - m_dProtein) * 0.3);
            break;
        case kWormCure:
            CureIfRunning(*this, m_dwWorms, kSymptomQueasy);
            break;
        case kAnnatto:
            if (m_dwPrussic) {
                AddHealth(m_dPrussicHealthLoss);
                m_dPrussicHealthLoss = 0;
                CureIfRunning(*this, m_dwPrussic, kSymptomStomachCramps);
            }
            break;
        case kDaBoCar:
            CureIfRunning(*this, m_dwSpiderVenom, kSymptomSpiderBite);
            break;
        case kWhiteAngel:
            m_dwWhiteAngelTrip = kTripStart;
            StartWhiteAngelTrip();
            m_dwPeyoteTrip = 0;
            break;
        case kWater:
        case kBadWater:
        case kImpureWater:
        case kCoffee:
            return Drink(kind);
        case kPeyote:
            g_EngineFX.PlayRandomWav(kEatYuk, 3);
            m_dwPeyoteTrip = kTripStart;
            StartPeyoteTrip();
            m_dwWhiteAngelTrip = 0;
            break;
        case kIndigestible:
            m_dwIndigestion = 1;
            break;
        case kEphedra:
            if (m_dwFumes) {
                CureFumes(*this);
            } else if (m_dwSynthAttack) {
                CureIfRunning(*this, m_dwSynthAttack, kSymptomLungsHurt);
            } else {
                g_EngineFX.PlayWav(kAdrenal, 0, 0);
            }
            FlashWhite();
            AddClamped(m_dStimulant, 20);
            AddEnergy(20);
            QuickenHeart(m_lHeartBeatVol, -30);
            m_dwHeartRace = 1;
            UpdateHeartbeatSound(0);
            AddEnergy(10);
            break;
        case kDistasteful:
            g_EngineFX.PlayRandomWav(kDrinkYuk, 2);
            m_dwDistaste = 1;
            break;
        case kNuxVomica:
            Vomit();
            LoseHealth(10, kDeathKind280, 0);
            break;
        case kAloeVera:
            if (m_dwHogweedBurn) {
                CureIfRunning(*this, m_dwHogweedBurn, kSymptomBlisteredHand);
                DisplayTopBar(1, kMsgHogweedCured, kTopBarBlank, 0);
            }
            break;
        case kHogweed:
            PlayBurntHands();
            m_dwHogweedBurn = 1;
            break;
        case kSpider:
            PlayHeldGameObjectAnimation("anims\\obj_use\\spider.tan", "\\sounds\\misc\\spider.wav",
                                        1, 0, 170, 136, 1, 66, nullptr, static_cast<uint32_t>(-2));
            LoseHealth(10, kDeathSpider, 0);
            m_dwSpiderVenom = 1;
            break;
        default:
            LogLine("VivaGame.dll: Dodgy consumable: %d", static_cast<int>(kind));
            return 0;
    }
    return 1;
}

void CSelf::Vomit()
{
    // Only what was eaten since the last time comes up.
    if (m_dwLastAte < m_dwLastBarfed) {
        Retch();
        return;
    }
    g_EngineFX.PlayRandomWav("sounds\\corvath\\retching\\vomit", 3);
    FlashGreen(1, 20);
    m_dwLastBarfed = Now();
    ReduceNutrition(10);
    ReduceHydration(5);
}

void CSelf::StartWhiteAngelTrip()
{
    StepTrip(*this, m_dwWhiteAngelTrip, 1080, "EAngel2", false);
}

void CSelf::StartPeyoteTrip()
{
    StepTrip(*this, m_dwPeyoteTrip, 720, "EPeyote1", true);
}
