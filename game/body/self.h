// CSelf: the player's body and the library's record of where the player is. One global object,
// read and changed by every part of the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/world/page_controls.h"

class CBiome;
class CBiomeCel;
class CFeature;
class CGameObj;
class CPage;
class CPath;
class CPlant;
class CSite;

// m_nTextWindow until the engine has opened the top text bar.
inline constexpr int32_t kTextWindowUnknown = 666;
// m_dwFlags bit 31: help hints on.
inline constexpr uint32_t kSelfHelpOn = 0x80000000;
// A sound or animation handle that holds nothing.
inline constexpr uint32_t kSelfNoHandle = 0xFFFFFFFF;
// The heartbeat's silence, in hundredths of a decibel.
inline constexpr int32_t kHeartSilent = -10000;
// The size of the body's record in a saved game.
inline constexpr size_t kSelfRecordSize = 600;
// Message ids of the top bar: none (keep) and a blank line.
inline constexpr uint32_t kTopBarKeep = 0;
inline constexpr uint32_t kTopBarBlank = 0xFFFF;
// The popup page of the player's text window, and the picture the status panel covers it with.
inline constexpr const char* kTopBarPage = "topbar";
inline constexpr const char* kTopBarCover = "blackbar";

// Breathing bits of m_wBreathing: the low byte belongs to the mask and the body, the high byte
// is cleared by every update.
inline constexpr uint16_t kBreathingMask = 0x1;
inline constexpr uint16_t kBreathingMaskLow = 0x2;
inline constexpr uint16_t kBreathingPanting = 0x4;
inline constexpr uint16_t kBreathingThinAir = 0x100;
inline constexpr uint16_t kBreathingDehydrated = 0x200;
inline constexpr uint16_t kBreathingFumes = 0x400;

// Symptom bits of m_dwSymptoms.
inline constexpr uint32_t kSymptomAsphyxiating = 0x1;
inline constexpr uint32_t kSymptomChills = 0x2;
inline constexpr uint32_t kSymptomSpiderBite = 0x4;
inline constexpr uint32_t kSymptomBreathingDifficulty = 0x8;
inline constexpr uint32_t kSymptomQueasy = 0x10;
inline constexpr uint32_t kSymptomStomachCramps = 0x20;
inline constexpr uint32_t kSymptomNausea = 0x40;
inline constexpr uint32_t kSymptomHeatstroke = 0x80;
inline constexpr uint32_t kSymptomBreathlessness = 0x100;
inline constexpr uint32_t kSymptomHungover = 0x200;
inline constexpr uint32_t kSymptomIrregularHeartbeat = 0x400;
inline constexpr uint32_t kSymptomBlisteredHand = 0x800;
inline constexpr uint32_t kSymptomFeelWeird = 0x1000;
inline constexpr uint32_t kSymptomPalpitations = 0x2000;
inline constexpr uint32_t kSymptomLungsHurt = 0x4000;
inline constexpr uint32_t kSymptomSmokeDamage = 0x8000;
inline constexpr uint32_t kSymptomIndigestion = 0x10000;
inline constexpr uint32_t kSymptomDrunk = 0x40000000;
// The symptoms that lower the health ceiling.
inline constexpr uint32_t kSymptomsCeilingMask = 0xBA7C;

// Death causes (m_wDeathCause), as the death page names their images.
inline constexpr uint16_t kDeathExposure = 1;
inline constexpr uint16_t kDeathMalaria = 2;
inline constexpr uint16_t kDeathMalnutrition = 4;
inline constexpr uint16_t kDeathManioc = 5;
inline constexpr uint16_t kDeathSmoke = 7;
inline constexpr uint16_t kDeathSynth = 8;
inline constexpr uint16_t kDeathBees = 9;
inline constexpr uint16_t kDeathBadFruit = 10;
inline constexpr uint16_t kDeathProtein = 11;
inline constexpr uint16_t kDeathDehydration = 12;
inline constexpr uint16_t kDeathHeatstroke = 13;
inline constexpr uint16_t kDeathYams = 14;
inline constexpr uint16_t kDeathStimulants = 15;
inline constexpr uint16_t kDeathKind280 = 16;
inline constexpr uint16_t kDeathSpider = 17;
inline constexpr uint16_t kDeathAsphyxia = 18;

// The conditions of one update that the character's sounds and the top bar are made from;
// every update that gets past the hallucinations clears them first.
struct CueFlags {
    uint32_t bHealthBelow10;
    uint32_t bHealthBelow30;
    uint32_t bEnergyBelow22_5;
    uint32_t bEnergyBelow10;
    uint32_t bHydrationBelow40;
    uint32_t bNutritionBelow80;  // set, read nowhere
    uint32_t bHot;
    uint32_t bVeryHot;
    uint32_t bCool;
    uint32_t bCold;
    uint32_t bVomit;
    uint32_t bRetch;
    uint32_t bLightCough;
    uint32_t bMediumCough;
    uint32_t bHeavyCough;
    uint32_t bWheeze;
    uint32_t bBurn;
    uint32_t bFever;
    uint32_t bTripOver;
};

class CSelf {
public:
    CSelf() = default;
    CSelf(const CSelf&) = delete;
    CSelf& operator=(const CSelf&) = delete;

    // Setters of the typed test commands: set, then clamp to 0..100 (health to 0..MaxHealth).
    void SetHydration(double value);
    void SetNutrition(double value);
    void SetTemperature(double value);
    void SetEnergy(double value);
    void SetHealth(double value);
    // Additions and subtractions without clamp (the update clamps), but AddEnergy clamps.
    void AddHealth(double d);
    void AddNutrition(double d);
    void AddProtein(double d);
    void AddHydration(double d);
    void AddEnergy(double d);
    void ReduceNutrition(double d);
    void ReduceProtein(double d);
    void ReduceHydration(double d);
    void ReduceEnergy(double d);
    // A body with water to sweat cannot overheat past m_dMaxTemp.
    void AddTemperature(double d);
    // The change toward a target temperature over dt seconds, with the body's own regulation,
    // which only ever adds to a change that already goes its way.
    double TemperatureChange(double target, double dt) const;
    void ReduceTemperature(double d);
    // The largest single loss of an update names the cause of death.
    void LoseHealth(double amount, uint16_t cause, uint32_t dieNow);
    // 100 less 20/k for the k-th set symptom of the ceiling mask.
    double MaxHealth() const;
    // 1 when m_szLocation equals the name without regard to case; no side effects.
    uint32_t IsAtPage(const char* page) const;
    uint32_t IsAtSite(const CSite* site) const;
    uint32_t IsHelpOn() const;
    void SetCompassHeading(uint32_t heading);
    // The view's horizontal page position minus 320, into m_lViewOffset.
    void GetCursorOffset();
    // Releases the body's own sounds and makes the current site forget its ambient handles.
    void StopSounds();
    // A game loaded and kept: the engine dropped every sound and movie of the old one, so the
    // body holds no handle, no pending request and no sleep.
    void StartLoadedGame();

    // The body update by the game time since the last one; interactive 0 from the time skip,
    // journeys, saves and while a panel is open.
    void Update(uint32_t interactive);
    uint32_t CatchMalaria();
    // One pass of every affliction over m_dwElapsed seconds.
    void UpdateAfflictions();
    // The string id of one symptom bit; 0 (logged) for anything else.
    uint32_t GetSymptomStringID(uint32_t bit);

    // Eating, drinking and what the player takes or suffers.
    uint32_t Eat(double nutrition, double protein, double hydration, uint16_t kind);
    uint32_t Drink(uint16_t kind);
    uint32_t Consume(uint16_t kind);
    void Vomit();
    void StartWhiteAngelTrip();
    void StartPeyoteTrip();
    void OnSynthAttack();
    // Carried weight and journeys.
    uint32_t PickUp(double weight);
    uint32_t Drop(double weight);
    uint32_t CanCarry(double weight);
    void Journey(char type);
    // Sleep, dreams, rest and death.
    void Sleep();
    uint32_t CanSleep();
    uint32_t GoToSleep(uint32_t forced, uint32_t mayDream, uint32_t rememberPage);
    void WakeUp();
    // The sleep is over without waking (death, a load): awake, no dream pending, the sleep's
    // flags cleared and its palette and sound locks released.
    void EndSleepLocks();
    uint32_t Nap();
    uint32_t Dream();
    // The whole sleep at once, on the sleep page: the world in 90-second steps while the body
    // recovers, then death, a dream or waking.
    void RunSleep();
    // One 90-second step of the sleep's body; sets m_bWoken when something wakes the player.
    void SleepStep(double startEnergy);
    // Given 0 keeps the stored cause. Refused while the console is open or a journey runs.
    void Die(uint16_t cause);
    // Character sounds and cues.
    void RefreshSounds();
    void PlayCharacterSounds();
    void UpdateBreathingSound(uint32_t force);
    void UpdateHeartbeatSound(uint32_t force);
    // The cue actions: one sound each, some with a flash or a shake of the view.
    void PlayDyingMoan();
    void PlayMoan();
    void PlayYawn();
    void PlayGibber();
    void YawnAndFaint();
    void Shiver();
    void Retch();
    void PlayPhew();
    // 20 medium, 30 heavy, anything else light.
    void Cough(uint32_t strength);
    void FlashCold();
    void FlashHot();
    void FlashGreen(uint32_t speed, int32_t percent);
    void FlashFever(uint32_t speed, int32_t percent);
    void PlayWheeze();
    void PlayThirst();

    // The top text bar. DisplayTopBar's first argument has no effect; messageId 0 keeps the
    // message, secondId 0 keeps the second part and 0xFFFF drops it, queuedId 0 keeps the
    // queue.
    void DisplayTopBar(uint32_t show, uint32_t messageId, uint32_t secondId, uint32_t queuedId);
    // The five state words from the vitals: each redraw of the bar, and each update of the body
    // (drawn or not), so that a saved game carries the words of the vitals it saves.
    void ComputeStateWords();
    // evenUnconscious: the sleep page speaks to a player its load has already put to sleep.
    void DisplayMessageLine(uint32_t messageId, uint32_t secondId, bool evenUnconscious = false);
    // Queued while a message is shown, else shown at once.
    void ShowHint(uint32_t id);
    // The hint to hold the status key, while help is on and the panel has not been held open
    // in this game.
    void ShowStatusKeyHint();
    // The caption of a way that stands shut (why it is), for a click on it; 0 for an open way.
    uint32_t ShutWayCaptionID(const CPath& path) const;
    // A hint on what the pointer has just done (an object taken, stashed, taken back), shown
    // or queued as ShowHint does; it goes, shown or queued, once the pointer moves on.
    void ShowHintAtPointer(uint32_t id);
    void ClearTopBar();
    void ClearCaptionLine();
    void ClearTextWindow();
    // The idle step's message expiry and hotspot caption.
    void UpdateMessageLine();
    // The hint given at the pointer goes, shown or queued, when the pointer has moved on.
    void LeavePointerHintBehind();
    // The pointer has come onto a hotspot: a hint given at the pointer before is left behind.
    void NoteHotspotLit();
    // The message shown has had its time: the queued one follows, or the line goes blank.
    void EndMessage();
    // When the line shows that message, its time is up now (what it said no longer holds).
    void WithdrawMessage(uint32_t id);
    // The help hint of a hotspot by its first letter; both outputs unchanged when none.
    void GetHotspotHintID(const char* name, uint32_t* id, uint32_t* secondId);

    // The body status panel and the site information panel.
    void DrawStatusPanel(uint32_t show);
    // The pictures the body shows by name on its windows' pages.
    static void DeclareImages(PageImages& out);
    void DrawInfoPanel(uint32_t show);
    void CloseStatusPanel();

    // Page events: the page loaded, ready, entered (upper case), left and jumped back to.
    void OnPageLoaded(const char* page);
    void OnPageReady(const char* page);
    void OnEnterPage(const char* page);
    void OnLeavePage();
    void OnPageJump(const char* page);

    // The 600-byte record at the file's position; Load changes nothing unless the whole record
    // is good.
    uint32_t Save(FILE* file);
    uint32_t Load(FILE* file);
    // The same record in memory (the file forms wrap these).
    uint32_t SaveRecord(uint8_t (&record)[kSelfRecordSize]) const;
    uint32_t LoadRecord(const uint8_t* bytes, size_t size);
    // Every member to the engine log.
    void Dump();

    // Vitals and their panel copies (0..100).
    double m_dHydration = 40;
    double m_dHydrationSeen = 40;
    double m_dNutrition = 75;
    double m_dNutritionSeen = 75;
    double m_dProtein = 100;
    double m_dTemperature = 50;  // 50 normal
    double m_dTemperatureSeen = 50;
    double m_dIdealTemp = 50;  // 73 while a malaria fever lasts
    double m_dMaxTemp = 73;    // the ceiling while hydration is above 40
    double m_dHealth = 90;
    double m_dHealthSeen = 90;
    double m_dEnergy = 63;
    double m_dEnergySeen = 63;
    double m_dStimulant = 0;
    double m_dSedative = 0;
    double m_dSalt = 0;
    double m_dWeightCarried = 0;
    // The top bar's state words.
    uint16_t m_wHydrationState = 3;
    uint16_t m_wNutritionState = 3;
    uint16_t m_wTempState = 3;
    uint16_t m_wHealthState = 3;
    uint16_t m_wEnergyState = 3;
    uint16_t m_wBreathing = 0;
    // The last walk and journeys.
    char m_szLastPath[12] = {};
    double m_dLastPathLength = 0;
    uint32_t m_dwLastWalkTime = 0;
    double m_dLastWalkEnergy = 0;
    // The game time the last journey ended. The record keeps it in its spare word: without it a
    // loaded game would count the minutes since a walk of whatever game ran before. 0 unknown
    // (a record saved before it was kept).
    uint32_t m_dwTimeLastJourney = 0;
    // Location, sleep, dreams, meals, clothing. The location is the current page's name, upper
    // case; its first letter is the page's kind.
    char m_szLocation[12] = "R4";
    uint32_t m_ulCompassHeading = 1;
    uint32_t m_bAbleToSleep = 0;
    uint32_t m_dwLastFellAsleep = 0;
    uint32_t m_dwLastWokeUp = 28800;
    double m_dEnergyGainedAsleep = 0;
    // The gain above is this game's: the saved record does not hold it (not saved).
    uint32_t m_bEnergyGainKnown = 0;
    uint16_t m_wWakeReason = 1;
    uint32_t m_dwDreamSubjects = 0;
    // Bit 31 help on; bits 0..9 the dream subjects that the random pick skips.
    uint32_t m_dwFlags = kSelfHelpOn;
    uint32_t m_dwNextDream = 0;
    uint32_t m_dwLastAte = 1;
    uint32_t m_dwLastBarfed = 0;
    CPlant* m_pLastFruitPlant = nullptr;
    uint32_t m_dwLastDrank = 0;
    uint16_t m_wLastDrinkKind = 1;
    uint32_t m_bWearingPoncho = 0;
    uint32_t m_bHasSleepingBag = 0;
    // Symptoms, diseases, poisons and drugs: timers in game seconds since it happened, 0 idle.
    uint32_t m_dwSymptoms = 0;
    uint32_t m_dwSymptomsCured = 0;
    uint32_t m_dwSpiderVenom = 0;
    uint32_t m_dwHogweedBurn = 0;
    uint32_t m_dwFumes = 0;
    uint32_t m_dwMalaria = 0;
    double m_dMalariaHealthLoss = 0;
    uint32_t m_dwChloroquine = 0;
    uint32_t m_dwCinchona = 0;
    uint32_t m_bImmuneToMalaria = 0;
    double m_dSynthHealthLoss = 0;
    uint32_t m_dwIndigestion = 0;
    uint32_t m_dwDistaste = 0;
    uint32_t m_dwHeartRace = 0;
    uint32_t m_dwWorms = 0;
    double m_dWormsHealthLoss = 0;
    uint32_t m_dwDioscorin = 0;
    double m_dDioscorinHealthLoss = 0;
    uint32_t m_dwSynthAttack = 0;
    double m_dSynthAttackHealthLoss = 0;
    uint32_t m_dwPrussic = 0;
    double m_dPrussicHealthLoss = 0;
    uint32_t m_dwChampagne = 0;
    uint8_t m_byDosesChampagne = 0;
    uint32_t m_dwMescal = 0;
    uint8_t m_byDosesMescal = 0;
    uint32_t m_dwWhiteAngelTrip = 0;
    uint32_t m_bWhiteAngelTripOn = 0;
    uint32_t m_dwPeyoteTrip = 0;  // not saved
    uint32_t m_bPeyoteTripOn = 0;
    uint32_t m_dwCoffee = 0;
    double m_dEnergyGainCoffee = 0;
    uint8_t m_byDosesCoffee = 0;
    uint32_t m_dwGuarana = 0;
    double m_dEnergyGainGuarana = 0;
    uint8_t m_byDosesGuarana = 0;
    uint32_t m_dwCoca = 0;
    double m_dEnergyGainCoca = 0;
    uint8_t m_byDosesCoca = 0;
    uint32_t m_dwAdrenaline = 0;
    double m_dEnergyGainAdrenaline = 0;
    // 0 no pill; 1 spent; 2 and more a pill works.
    uint32_t m_dwSleepingPill = 0;
    uint16_t m_wSleepingPillsPopped = 0;
    uint32_t m_dwTimeLastUpdate = 28800;
    uint32_t m_dwElapsed = 0;  // seconds of the current update or sleep step
    uint32_t m_bDrunkVisuals = 0;
    uint32_t m_bTripAurals = 0;
    uint32_t m_bTripVisuals = 0;
    uint32_t m_bMalariaVisuals = 0;
    // Hundredths of a decibel. Full volume (0) kills; it starts silent, since 0 would kill at
    // the first update.
    int32_t m_lHeartBeatVol = kHeartSilent;
    uint32_t m_bDrunkenCursor = 0;
    // References into the world (none at start; never owned).
    CPage* m_pPage = nullptr;
    CSite* m_pSite = nullptr;
    CSite* m_pLastSite = nullptr;
    CPath* m_pJourneyPath = nullptr;  // none when no journey runs
    CBiome* m_pBiome = nullptr;
    CBiomeCel* m_pCel = nullptr;
    CPlant* m_pPlant = nullptr;
    CFeature* m_pFeature = nullptr;
    CGameObj* m_pObjHolding = nullptr;
    CGameObj* m_pObjUnderCursor = nullptr;
    CGameObj* m_pGoggles = nullptr;
    CGameObj* m_pAirMask = nullptr;
    // The top text bar and the hotspot caption: the hotspot's name (upper case), the tick its
    // caption is due (0 none), the message shown (0 none, 0xFFFF blank), its second part, the
    // message queued after it, and whether the message line holds a caption.
    char m_szHotspot[13] = {};
    uint32_t m_dwCaptionDue = 0;
    uint32_t m_nMessageID = 0;
    uint32_t m_nSecondID = 0;
    uint32_t m_nQueuedID = 0;
    uint32_t m_bCaptionShown = 0;
    // Page-ready sets it, a hallucination trip clears it.
    uint32_t m_bTopBarShown = 1;
    uint32_t m_bConscious = 1;  // 0 while the sleep page is current
    uint32_t m_bResting = 0;    // 1 while the rest's hour runs
    char m_szReturnPage[12] = {};
    uint32_t m_bMirageOn = 0;
    CueFlags m_Cues = {};
    uint32_t m_bWoken = 0;
    uint32_t m_bDreamEnded = 0;  // the dream movie ended while asleep: wake-up pending
    int32_t m_nTextWindow = kTextWindowUnknown;
    uint8_t m_StatusPalette[1024] = {};
    uint32_t m_hCharacterSound = kSelfNoHandle;
    uint32_t m_hJourneySound = kSelfNoHandle;
    uint32_t m_hBreathingSound = kSelfNoHandle;
    uint32_t m_bPanelShown = 0;       // the status or the information panel is open
    uint32_t m_bStatusPanelSeen = 0;  // held open since this game began or was loaded
    uint32_t m_hPanelAnims[5] = {kSelfNoHandle, kSelfNoHandle, kSelfNoHandle, kSelfNoHandle,
                                 kSelfNoHandle};
    int32_t m_lViewOffset = 0;
    uint32_t m_bSleepRequest = 0;
    uint32_t m_bSleepNow = 0;
    uint32_t m_bEndTripRequest = 0;
    uint32_t m_bDeathPending = 0;
    uint16_t m_wDeathCause = 0;
    // The largest health loss of the current update, whose cause names the death.
    double m_dLargestLoss = 0;
    // A pending death's cause stands: no later loss renames it (not saved).
    uint32_t m_bDeathCauseKept = 0;
    uint32_t m_hHeartSound = kSelfNoHandle;
    // Objects stashed on the status bar (not saved).
    uint32_t m_dwObjectsStashed = 0;
    // The tick count of the last hotspot highlight; 0 none yet.
    uint32_t m_dwLastHighlightTick = 0;
    // A hint given at the pointer (0 none), where the pointer pointed then (the cursor on the
    // screen, and the centre of a view that pans, 0 for none), and whether a hotspot has lit
    // since (also on a vertical pan, which neither shows).
    uint32_t m_nPointerHintID = 0;
    int32_t m_nPointerHintX = 0;
    int32_t m_nPointerHintY = 0;
    uint32_t m_dwPointerHintView = 0;
    uint32_t m_bHotspotLitSinceHint = 0;
};

extern CSelf g_Self;

// The current sleep (one at a time): its length in game seconds, whether it was forced, may end
// in a dream or is a pill's, the most energy it restores and what each step restores.
extern uint32_t g_dwSleepTime;
extern uint32_t g_bSleepForced;
extern uint32_t g_bMayDream;
extern uint32_t g_bPillSleep;
extern double g_dSleepEnergyLimit;
extern double g_dSleepEnergyStep;
extern double g_dSleepHealthStep;

// The savannah cel that decides the mirage, once an update has found it.
extern CBiomeCel* g_pMirageCel;

// The tick count at which the top bar's message expires; 0 none.
extern uint32_t g_dwMessageExpiry;
// The message line shows a hint (help, or what to do with an object just taken): a caption may
// take its place at once, as it may a caption's.
extern bool g_bHintShown;
// The pair (message, second part) last drawn by DisplayTopBar and, separately, by
// DisplayMessageLine; 0, 0 at start.
struct TopBarPair {
    uint32_t messageId;
    uint32_t secondId;
};
extern TopBarPair g_TopBarLastDrawn;
extern TopBarPair g_MessageLineLastDrawn;

// What the character's looped sounds were last set to: the breathing mode (0 silent) and the
// heartbeat volume; and the tick count of the last thirst hint (0 none yet).
extern uint16_t g_wLastBreathingMode;
extern int32_t g_lLastHeartBeatVol;
extern uint32_t g_dwLastThirstHint;

// The burnt-hands cue: away from a feature the held object is stashed and the burn plays.
void PlayBurnEffect();

// The engine's console covers the game (nothing of the body's own opens then).
bool ConsoleCoversGame();

// The creature's and the chase's states the body's panels give way to.
inline constexpr uint16_t kStalkerAttacking = 4;
inline constexpr uint16_t kStalkerKilling = 6;
// Whether the creature or the chase is in that state.
bool StalkerInState(uint16_t state);

// Fills the body's entries of the world's and the engine effects' hook tables (the library's
// start-up does it through the body's own static initialisation).
void FillPlayerHooks();
// The body's members that the sites and paths read and change in place, lent to the world.
void LendPlayerMembers();

// The alarm clock, looked up on the first site page and kept once found.
extern CGameObj* g_pAlarmClock;

// The two pictures a close view inside `site` switches between by the first of the site's flags
// that applies (dead or healthy plants, lights on or off, the biome not yet restored or
// restored); false when none applies.
bool CloseViewImages(const CSite& site, const char** first, const char** second);
// The last page load found its site: only then does page-ready enter it (pages such as the
// death page carry a site letter yet name no site).
extern uint32_t g_bSiteFoundOnLoad;
