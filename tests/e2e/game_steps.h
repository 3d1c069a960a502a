// The scripted steps of a whole game, each a player's input on a running game (GameSession,
// after the intro): each leaves the game running and the main window on a site, wherever that
// is, so that they run one after another in one engine. Each checks what it shows with
// GoogleTest's non-fatal checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/queue.h"
#include "tests/e2e/game_session.h"
#include "tools/pubwriter/page_writer.h"

// --- A player's hands and what the engine shows, for the steps below ----------------------
// The main window shows that page (names compare without regard to case).
bool Shows(const std::string& page);
// A key pressed or let go alone, as a hand holding it down would.
void KeyState(uint32_t virtualKey, bool down);
// A click on a hotspot of the main page. On a view larger than the screen the cursor stays at
// the centre and pans the view; with Ctrl held it moves freely, as a player points with it:
// the cursor freed and brought over it. False when the page has no such hotspot.
bool ClickHotspot(const std::string& hotspot);
// The held object used on a hotspot of the main page: the cursor brought over it and the use
// key (Space) pressed, then a pause; false when the page has no such hotspot.
bool UseHeldObjectOn(const std::string& hotspot);
// The same with a pause of its own: the default one keeps the key from beginning the next
// typed command of the hidden test mode; a shorter one looks at what the use starts.
bool UseHeldObjectOn(const std::string& hotspot, uint32_t pause);
// A picture of the main page shown now (names compare without regard to case).
bool PictureShown(const std::string& image);
// A view wider than the screen turned by the mouse, as a player turns to look there, until the
// hotspot's place lies at its centre, whether or not the hotspot takes the cursor now: the
// window then shows that place. False when the page has no such hotspot.
bool TurnToPlaceOf(const std::string& hotspot);
// The presented colours of the screen's pixels that show the main page inside the hotspot;
// none when the page has no such hotspot.
std::vector<uint32_t> HotspotAsPresented(const std::string& hotspot);
// The hotspot's place, the view turned to it, looked at twice a quarter second apart: true when
// it changed, as a fire's flames move.
bool Flickers(const std::string& hotspot);
// The right button clicked at the view's centre: out of a machine's page or panel.
void ZoomOut();
// With the cursor held on the objects bar (Shift down): moved along it, as a hand moves the
// mouse, to its first icon and then one cell at a time until the object's icon rests under
// the centre; false when it never does.
bool BringIconUnderBarCentre(int32_t object);
// An object lying in a drop-zone of the view shown (any but `except`), picked up by a click
// there; -1 when none lies there or it does not come into the hand.
int32_t PickUpAnObjectHere(int32_t except = -1);
// The held object put onto the objects bar with its key; true when it lies there.
bool Stash(int32_t object);
// Back into the hand from the bar: with Shift held the cursor stays on the bar, moved along it
// until the object's icon lies under it, and a click takes it.
bool Unstash(int32_t object);
// The status panel held open with its key and its rest button clicked: an hour's rest.
void RestAnHour();
// The status panel held open with its key and its sleep button clicked: true when the player
// slept (the sleep page showed) and woke on the page slept on.
bool SleepFromTheStatusPanel();
// At a view of the house: the console opened by its button and, the first time in a game,
// logged in with its word; its main menu shows.
void OpenTheConsoleAndLogIn();
// The console's page of that name as its publication holds it; none when it has no such page.
const pubwriter::Page* ConsolePage(const std::string& name);
// A button of the console's main page, clicked where it shows; false when the page has none.
bool PressConsoleButton(const std::string& name);
// A unit (any, or the one named) of the embedded map page that shows whole through the map's
// window, clicked there: true when its panel opened.
bool ClickUnitInView(const std::string& zoom, const std::string& unit = "");
// A button of the console's open panel, clicked where the panel shows it.
bool PressPanelButton(const std::string& name);
// A game object by name, -1 when there is none.
int32_t ObjectNamed(const std::string& name);
// A drop-zone's page and hotspot, empty for none.
struct Zone {
    std::string page;
    std::string hotspot;
};
Zone ZoneOf(int32_t dropZone);
// --- Getting about (game_steps_travel.cpp, game_steps_journey.cpp) -------------------------
// The path's hotspot lit under the view's centre and clicked: the journey sets off.
bool WalkAlong(const std::string& link);
// Out of a machine's pages, a paper or a panel with the right button, back to the site's view.
void BackToTheView();
// From the site shown (or the machine's page open there) to `site` by the journey (JourneyTo)
// with the pod left where it stands, the arrival settled; false when no way leads there.
bool WalkTo(GameSession& game, const std::string& site);
// The page shown as a player gets there: a site by the journey to it (JourneyTo), a machine's
// page by the journey to the site whose view opens it and a click on its hotspot there; what
// the hand holds is carried there. False when no way a player takes leads there.
bool Reach(GameSession& game, const std::string& page);
// To a site as a player goes there, knowing nothing of what is open yet: along the world's
// ways, a shut way on the route opened where a player opens it (its machine worked, a held
// object used on its blocked way or its seal's door), the lifts and the pod taken with their
// words; false when no way leads there, with where the player stopped and why. What it picked
// up to open a way with is put down where it ends; what it carried from the start is not used
// on the way, and is in the hand at its end. Without `byPod` the pod is left where it stands.
bool JourneyTo(GameSession& game, const std::string& site, std::string* stopped, bool byPod = true);
// The machine's page, zoomed into by its hotspot on the site's view once the site is reached.
bool ZoomInto(GameSession& game, const std::string& site, const std::string& feature);
// The object taken into the hand from where it lies, whatever else was in it put on the bar.
bool TakeUp(GameSession& game, int32_t object);

// The volume the engine plays a loaded wave at, found by the end of its file name; false when
// no loaded wave of that name plays.
bool WaveVolume(const std::string& file, int32_t* volume);
// The engine's sounds and movies playing now from a file whose path holds `part` (lower case).
uint32_t WavesPlayingFrom(const std::string& part);
uint32_t MoviesPlayingFrom(const std::string& part);

// A hotspot of the menu's page showing, clicked at its centre (the menu fills the screen);
// false when no menu shows or its page has no such hotspot.
bool ClickMenu(const char* name);
// Slot `slot` saved from the menu that F5 opens on its save page. The probes' readings carry
// noise drawn afresh at each update of the world (a save brings it up to date), and the random
// generator's place is no part of a saved game: saves that are to be compared draw the same
// noise (`noise` non-zero: the generator seeded with it just before the click).
void SaveWithF5(uint32_t slot, uint32_t noise = 0);
// The start directory's file of a menu slot.
std::string SlotFile(uint32_t slot);
// F6 and the slot clicked on the load page: the menu closes on the loaded game.
void LoadFromTheMenu(uint32_t slot);

// The intro watched from its first movie to the information screen, each screen with
// something on it; the player then starts the game (GameSession::SkipIntro).
void WatchTheIntro(GameSession& game);
// At the first site as it opens, the view turned once round by the mouse, about a quarter of
// the view a step, at the pitch it opened with: the footprints show at its centre on the way.
void TurnRoundWhereTheViewOpens(GameSession& game);
// At the first site, the view turned so that a path and then a machine lie under its centre:
// the path's and the machine's cursor pictures are drawn there.
void SeeTheCursorOverAPathAndAMachine(GameSession& game);
// A tired walk from the first site along its forest way: while the arrival waits, the screen
// shows the walk's page with its distance, walking time, energy cost and ground legible.
void SeeTheWalksPageWhileItArrives(GameSession& game);
// The bubble machine's buttons on its site's view show the pointing hand at the view's centre,
// and the lift car's way out, the pointer brought over it, footprints.
void SeeTheHandOnAViewsMachineButtonsAndFootprintsOutOfACar(GameSession& game);
// The game's top bar speaks in the band above the view: help switched on and off at the first
// site, after a walk to the next site, after a save, a new game and a load from the menu, each
// message's words lit in the message line and gone three seconds later.
void SeeTheTopBarSpeak(GameSession& game);
// The heater's page after its day switching-on temperature is raised twice, and a probe's panel
// as its readings change: each number reads whole, not written over the values before.
void ReadThePanelsNumbersAsTheyChange(GameSession& game);
// The siphon's readings and the pod's screen, each written on its own ground.
void ReadTheSiphonsReadingsAsTheyChange(GameSession& game);
void TypeAWordOnThePodsClearedScreen(GameSession& game);
// At a site, the status key held: the body's panel shows the words of its labels beside its
// gauges and numbers.
void SeeTheStatusPanelsWords(GameSession& game);
// The game's end: the walk out (from the blown-open cave by its way out, or else by the hidden
// test mode), the ending pages leafed through, the final movie and the last page, each with
// something on it, and the menu over it.
void PlayToTheEndingPages(GameSession& game, bool fromTheCave = false);
// On the last page after the final movie: the menu that Escape opens, and the one the save key
// opens, shows its save greyed with the game's reason ("Save: the game is over"); a click there
// opens no save page, and no slot's file is written (game_steps_menu).
void SeeNoSaveAfterTheEnding(GameSession& game);

// The body's dump that the hidden test mode writes into the engine log (DUMPSELF): the value of
// a member in the log's last dump, as text (empty when none), as a game time in game seconds,
// as a number.
std::string Dumped(const std::string& log, const std::string& member);
long DumpedTime(const std::string& log, const std::string& member);
double DumpedNumber(const std::string& log, const std::string& member);

// While it rains the view is composed afresh at every idle call, and a running game always
// wants another: a player's machine composes a frame in some milliseconds, so the walks let a
// few idle calls pass after an input and per step of the clock, not thousands.
class WalkPacing {
public:
    static constexpr int kIdleAfterInput = 40;
    WalkPacing() : m_saved(plat::IdleStepLimit()) { plat::SetIdleStepLimit(kIdleAfterInput); }
    ~WalkPacing() { plat::SetIdleStepLimit(m_saved); }
    WalkPacing(const WalkPacing&) = delete;
    WalkPacing& operator=(const WalkPacing&) = delete;

private:
    int m_saved;
};
// Game time passing at the walks' pace.
void PassAtWalkingPace(uint32_t ms);
// The same until `done(what)` holds, for at most a journey's most; true when it held.
bool PassUntil(bool (*done)(const std::string&), const std::string& what);
// An arrival's fade in and first update, or what a click on a way or a pod's control starts,
// before what shows is read.
inline constexpr uint32_t kSettle = 1000;
// A machine's page redrawn after a click on one of its controls.
inline constexpr uint32_t kControlSettle = 200;
// A journey's link page, its walk and its fade into the destination take a few seconds of the
// manual clock; far more means it never arrives.
inline constexpr uint32_t kJourneyStep = 250;
inline constexpr uint32_t kJourneyMost = 30000;
// The main window shows the page within `most` of game time at the walks' pace.
bool WaitForPage(const std::string& page, uint32_t most = kJourneyMost);
// A lift's car (its page the site's name and "_i", with stop buttons) shows.
bool IsLiftCar(const std::string& page);
// In a lift's car: ridden stop by stop until `link` leads out; false when no stop opens it.
bool RideUntilOpen(const std::string& link);
// The pod's travel movie plays.
bool PodTravelling();
// At a basement: the pod's platform door opened, the pod called first when it stands
// elsewhere, and the player in the pod; false where the platform or the pod did not open.
bool BoardThePod(const std::string& door);
// The same, with the pod charged at the platform while the player waits (the test mode's time
// skip) before boarding.
bool ChargeAndBoardThePod(GameSession& game, const std::string& door);
// The centre of the main window's view, on the screen; the right button clicked at a point.
plat::Point ViewCentre();
// The cursor picture `image` drawn centred on a screen point of the presented window, as the
// palette in force shows it: most of its drawn pixels are there.
bool CursorAt(plat::Point at, uint32_t image);
void RightClickAt(plat::Point screen);
// A hotspot of the main page that takes the cursor now.
bool Enabled(const std::string& hotspot);
// The hotspot brought under the view's centre and lit, moving again as a player does; false
// when it does not light.
bool HitSteadily(const std::string& hotspot);
// The pixels of the presented screen's message line, under the top bar's, that show other
// than black; a message's words or a caption light more than kSomeWords.
uint32_t MessageLinePixels();
inline constexpr uint32_t kSomeWords = 60;
// The presented message line shows these words, as the game writes its messages, and nothing
// else.
bool MessageLineReads(const std::string& text);
// Game time passing until the message line is quiet, whatever was said before (a message, and
// the description of an object taken from the bar with it, go within ten seconds).
void WaitForAQuietMessageLine();
// The presented top bar's row of body words shows these words from `left`, and nothing else
// up to `right` (exclusive): a word's place as the game writes it there; for no words,
// nothing lit there.
bool TopBarWordReads(int32_t left, int32_t right, const std::string& text);

// One walk of each kind of way (forest, tunnel, savannah, house, basement, undersea, the cave's
// exit) by a click on its link hotspot: the link page shows with the footsteps looping, the
// game clock moves on by the walking time, the energy falls by the walk's cost, the walk
// arrives, and a game saved then keeps the way as the body's last path; the status panel's last
// walk shows.
void WalkEachKindOfWay(GameSession& game);
// Rides in the lifts as a player takes them: the lift's hotspot on a stop's view opens the call
// panel, b_Call (or the access word typed on the keypad of a locked lift) leads into the car, a
// stop button rides with the ride's sound, and the stop's way out walks to its site.
void RideTheLifts(GameSession& game);
// A ride in the pod as a player takes it: the pod called to a platform, into it by the door that
// opens for it, another stop chosen on its console and Go, the travel's movie played to its
// end, and the way out to the new stop walked to its site.
void RideThePod(GameSession& game);

// From the first site, an object picked up and carried to R1, whose way to R7 is closed: the
// object used on the blocked way opens it, and the way is walked.
void OpenAClosedWayWithAHeldObject(GameSession& game);
// From the first site with an object picked up, through R10's hatch (opened on its page) into
// the tunnels and along them to the first seal, at T3, the object in the hand.
void ToTheSealWithAnObject(GameSession& game);
// From there the object used on the seal's door opens it and the way on beyond it is walked.
void OpenTheTunnelSealWithAHeldObject(GameSession& game);
// From the first site on foot and by the free lift to the rainforest's basement, into the pod
// by its door, the savannah chosen and its access word typed on the pod's screen (a wrong word
// refused first), Go, and the way out walked at the savannah's stop.
void RideThePodByItsWord(GameSession& game);
// At each stop of a lift or the pod, the way into the car or the pod walked only where its
// call panel or door would let the player in: not into a locked or unpowered lift, nor into
// the pod while it stands elsewhere.
void WalkIntoTheLiftsAndThePodOnlyAsTheyLetIn(GameSession& game);
// The rainforest's car ridden and saved at R3, then ridden away: a game loaded at R3 finds the
// car where it is walked into, and a game loaded inside the car opens no way out at a stop the
// car is not known to stand at until a stop's button rides it there.
void TheLiftCarAfterALoad(GameSession& game);

// From a site, along its first open path to another site, until the arrival page shows and
// settles; false when no path leads on or the journey does not arrive.
bool WalkOnToTheNextSite(std::string* arrivalPage);

// Every site a player can reach entered at least once, by the player's acts alone: walks along
// the open paths, a held object used on a closed way, a seal's or the club box's door, the
// hatches and the gate worked on their pages, the lifts and the pod ridden with their words
// typed, the house lift's blown fuse replaced, the rock lifted on a dose of adrenaline from the
// house's dispenser. Each arrival's page shows, its ambient sound plays, and every path hotspot
// on it is found by the engine's hit test; the sites left out are those a table names, each
// with its reason.
void WalkEverySite(GameSession& game);

// One feature page of each machine class opened from its site and closed again.
void OpenEachMachineClass(GameSession& game);
// At R1 with its air made foul, the probe's close-up opened and the right button back: each
// local sound plays at the volume of the page it is heard on, the probe's alarm and the
// waterfall alike.
void HearTheAlarmAfterTheZoomBack(GameSession& game);
// The house's tape player and then its video recorder each given a tape from where it lies and
// played, the game saved from the menu and loaded back from it at the machine's page: the tape
// plays again in the engine, and the machine's Stop ends it.
void PlayATapeSaveAndLoadBack(GameSession& game);
// The house's cabinet, the medical room's machines, the mirror, the thermos and the pod's doors
// worked by clicks on their controls and objects used on them, each control followed by what
// its machine does: a sound or a movie, a page, a dose in the hand, a button or a picture.
void WorkTheHouseMachinesAndThePodDoors(GameSession& game);
// The basements' fuse boxes, a probe's panel, the dead biome's gate and cave, and a map, each
// worked by a click on its control or a carried object used on it: a fuse moved between
// boxes, the gate opened with its key, the cave armed with its four charges and left by its
// way out to the ending, a map read.
void WorkTheBasementsCaveGateAndPapers(GameSession& game);
// The house's tape player and video recorder each given a tape and played past the tape's
// length: the player's tape ends and Play plays it again; the recorder's plays round.
void PlayATapeToItsEndAndAgain(GameSession& game);
// The house's machine pages and the objects as the screen shows them: the locked dispenser's
// tray shows none of its doses; the scanner's buttons look the same while its heart trace plays
// and once its report is written; a fuse, a key and a tape each show in the hand as what they
// are, with their names.
void SeeMachinePagesAndObjectsAsDrawn(GameSession& game);
// At the house, the objects lying in its drop-zones seen with their pictures' key colour let
// through; one stashed, and Shift held: the objects bar shows its picture.
void SeeObjectsInDropZonesAndOnTheBar(GameSession& game);
// An object picked up, carried to another site, worn, taken off and dropped there.
void PickCarryWearDrop(GameSession& game);
// Every kind of machine worked as a player works it, by one table: a click on a control where
// its page draws it, or a held object used on its target; what follows shows in the engine
// (a sound, a movie, a page, an object's place) or in the value the console reads.
void WorkEveryMachine(GameSession& game);

// The control computer opened, a panel of each kind shown, closed.
void ShowEachConsolePanel(GameSession& game);
// The game saved into slot 1 from the menu, changed, loaded back from the menu: as it was.
void SaveChangeAndLoadBack(GameSession& game);
// In play, a slot made out of date chosen on the menu's load page and refused, the menu left:
// the place sounds as before and on at the next site, and a save equals the one before.
void ALoadRefusedInPlayChangesNothing(GameSession& game);
// At the first site, the game saved into slot 2 and its file made as an earlier version of the
// game wrote it (one drop-zone fewer, or an object named otherwise, or the library's block of an
// earlier version): the load page's label reads "Out of date file: Saved Game 2.sav"; picked, it
// is refused, and the label then reads "Not loaded - " before it. Damaged (more icons than
// objects), it keeps its description and its own refusal (game_steps_menu).
void SeeASaveOfAnEarlierVersionOutOfDate(GameSession& game);
// At a house view with the console open, the game saved and made as an earlier version wrote
// it: the load page F6 opens over the console reads it out of date, and it is refused there.
void SeeAnOutOfDateSaveOverTheConsole(GameSession& game);
// A new game started from the menu: the first site, as the new game's file has it.
void NewGameFromTheMenu(GameSession& game);
// At the first site, the game saved into slot 1 and made what a game saves whose publication's
// objects had no variations; the blowpipe then taken up and raised, and slot 1 loaded from the
// menu: the game loads, the blowpipe lying where it lay, as a game starts it (game_steps_saves).
void LoadAGameSavedWithoutVariations(GameSession& game);
// At the first site, the game saved into slot 1 and made what the version before the grubs,
// fish and termites moved saved: each lying as an object in a place this version lacks or, a
// fish, in its own place. The load page names the slot by its description; loaded from the
// menu, each lies at home as a new game has it (game_steps_saves).
void LoadAGameThePreviousVersionSavedWithItsGrubsElsewhere(GameSession& game);
// At the house's dispenser, opened with the pass, a dose of adrenaline taken into the hand and
// the game saved there, then made what the previous version saved: every pack endless. Loaded,
// the pack's one dose taken with the use key uses it up (game_steps_saves).
void UseAPackTheLastVersionSavedEndless(GameSession& game);
// Where the latex extractor lies at the start, the game saved and made what the previous
// version saved: the extractor's count never set. Loaded, the extractor taken up reads empty on
// the top bar, as in a new game (game_steps_saves).
void TakeUpTheExtractorThePreviousVersionSaved(GameSession& game);
// Where the canteen lies at the start, the game saved and made what the previous version saved:
// the canteen's count never set. Loaded, the canteen taken up reads full on the top bar
// (game_steps_saves).
void TakeUpTheCanteenThePreviousVersionSaved(GameSession& game);
// Into the pod at the rainforest's basement and off to the savannah, the game saved on the way
// and loaded after the trip: the pod is at the savannah, where its way out leads. The savannah's
// lift then saved on its ride up and loaded: a stop's button rides the car, which then leads
// out.
void LoadAGameSavedInThePodAndInALiftsCar(GameSession& game);
// Two extinguishers on the bar and the gate at DB9 opened with its key; the player waits until
// the load weighs more than the energy left: the way through the gate is refused with a moan,
// as its path's own hotspot refuses (game_steps_ways_through).
void TooLoadedForTheWayThroughTheGate(GameSession& game);

// A night's sleep: the player lies down at night and wakes in the morning.
void SleepANight(GameSession& game);
// A walk, the game saved, another walk, the saved game loaded: the status panel's last walk
// counts its minutes from the saved walk's end, as it did when the game was saved.
void ReadTheLastWalkAfterALoad(GameSession& game);
// Death by thirst: the body dries out as game time passes and the death page shows.
void DieOfThirst(GameSession& game);

// At an insects' page (a log, a mound): watched until an insect of `prefix` shows (its button,
// "bgrub_3", lit), seen and reached with the mouse in `reaction` milliseconds, and clicked; the
// button clicked, empty when none showed or it went out before the click.
std::string ClickAnInsectAsItShows(const std::string& prefix, uint32_t reaction = 1500);
// An object on the objects bar used there with the use key, Shift holding the cursor on the bar
// and the object's icon brought under it; false when its icon never comes under the cursor.
bool UseOnTheBar(int32_t object);
// The held object used on a hotspot of the main page as UseHeldObjectOn uses it, read at once
// after the page's redraw: the pointer resting there would soon caption it over a message.
bool UseHeldObjectAtOnce(const std::string& hotspot);
// A holder of the fuse box shown whose button is lit, with a fuse lying in it or none: its
// button's name ("bFUSE_6"); empty when none.
std::string FuseHolder(bool full);
// The medical pass taken up, PH12's dispenser unlocked with it and a dose of adrenaline taken
// from its tray into the hand, the view back; fails the case when a step does.
void TakeADoseAtTheDispenser(GameSession& game);
// The first view of the house (its views hold the console's button) in the publication; empty
// when none.
std::string HouseView();
