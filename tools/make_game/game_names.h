// Every name the game library can ask the engine for, learnt from the world itself: the
// registry walked (sites, paths, pages and their effects, features, plants, objects, local
// sounds), each game page driven through the library's page events against the recording
// stand-in for the engine, and the names the library's code passes as literals. make_game
// writes a publication that holds them and checks a publication against them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/world/page_controls.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_game/site_ways.h"

class RecordingEngineWindow;
class CFeature;

namespace gamepub {

// The text of a fixed-size name field of the game's records: up to its first zero.
template <size_t N>
std::string Field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

// Names compare as the engine and the platform compare them: without regard to case.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using NameSet = std::set<std::string, NoCaseLess>;

// The engine's cursor kinds, as a hotspot's button chooses them: what a click there does.
enum CursorKind : uint32_t {
    kCursorLongPath = 17,
    kCursorShortPath = 18,
    kCursorPlant = 19,
    kCursorFruit = 20,
    kCursorHighlight = 22,  // anything else
    kCursorMachine = 23,
    kCursorMachineButton = 24,  // a button on a machine's own page
    kCursorObject = 25,         // an object's place: a drop-zone
    kCursorConsole = 26,        // the console's button and the status window's
    kCursorBlocked = 27,        // a way that is closed
};
// A path at least this long shows the long path's cursor.
inline constexpr double kLongPath = 100.0;

// A movie the library opens at (x, y) on a page, in the size the publication draws `file`.
struct MovieFrame {
    std::string file;
    int32_t x = 0, y = 0;
};

// A rectangle of a page where the library writes text of its own, right and bottom exclusive.
struct TextArea {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // What the library writes there, written under it; empty: nothing. Initialised here so
    // that a listing may leave it out.
    std::string label{};
};

struct PageNames {
    bool panorama = false;     // a site's view: 2560 x 1024, wrapping round
    bool featurePage = false;  // a machine's own page: its buttons work the machine
    bool popup = false;        // shown in the band above the view, not in it
    bool deathPage = false;    // the death page: one screen of the date and the cause
    // The kinds of the hotspots that show other than the highlight.
    std::map<std::string, uint32_t, NoCaseLess> cursorKinds;
    NameSet hotspots;
    NameSet images;
    // Where some of them are to be seen: over a control's place, or all round (kAllRound).
    std::map<std::string, std::string, NoCaseLess> picturesAt;
    // Among those at a control, the ones in the foot of its frame, under its words.
    NameSet picturesInFoot;
    // Among those, the pictures drawn as the control they lie over.
    NameSet controlPictures;
    // The words the game gives a picture of its own (PageImage::words).
    std::map<std::string, std::string, NoCaseLess> pictureWords;
    // The hotspots among them where game objects lie (ALLOWOBJECTDROP).
    NameSet dropZones;
    // The drop-zones among them that only the library runs, handing over what lies there
    // unseen: written switched off, so that no click takes it first.
    NameSet handOverZones;
    // Among them, the places of the animals that show nowhere until the blowpipe or the rod
    // hands them over (a prey animal, a fish), each named as its animal: drawn as nothing there.
    NameSet animalPlaces;
    // The hotspots the library switches here that a player never clicks on this page (the
    // creature's, off on entering it): written switched off, and nothing drawn.
    NameSet unseenSpots;
    // The hotspots among them that name a feature: each opens the feature's page.
    NameSet features;
    // The hotspots that zoom into the page named as they are, as a feature's does, though they
    // name no feature: a plant's (its close-up), a close view of the site.
    NameSet zooms;
    // A feature hotspot that opens a page other than the one named as the feature (a lift's,
    // its call panel at this stop): that page, by hotspot.
    std::map<std::string, std::string, NoCaseLess> zoomTargets;
    // The range the library limits the view's scroll to (left column of the view), -1 none:
    // a panning view finds hotspots at its centre, so they must lie where the centre reaches.
    int32_t scrollMin = -1;
    int32_t scrollMax = -1;
    // The scroll rows the library opens the view at (a path's arrival, the intro's start): the
    // pitch a player arriving there looks at. None: a level look.
    std::set<int32_t> openingScrollY;
    // The scroll column the first walk there opens the view at; -1 when no walk arrives.
    int32_t arrivalScrollX = -1;
    // The controls the machines and objects declare on this page, by hotspot.
    std::map<std::string, PageControl, NoCaseLess> controls;
    // Where the library opens movies on this page: no hotspot may lie under one.
    std::vector<MovieFrame> movies;
    // A movie listed where it plays, once: a page driven again opens its movies again.
    void AddMovie(const MovieFrame& movie);
    // The title the page shows a player, in words with its name after ("BR: UV purifier
    // (fbr3UV)"); empty: its name.
    std::string title;
    // What a hotspot named by its code shows, in a player's words ("Sensor probe" for
    // "fr4probe", "Breadfruit" for "AR4BF"): its frame writes them with the code under.
    std::map<std::string, std::string, NoCaseLess> spotWords;
    // Where each path's link hotspot among them leads, in a player's words ("To DB9").
    std::map<std::string, std::string, NoCaseLess> wayWords;
    // The paths' link hotspots among them whose ways are closed when a new game begins.
    NameSet closedWays;
    // Where the library writes on this page: no hotspot or picture may lie there either.
    std::vector<TextArea> textAreas;
    // A walk's page: the walk it shows (WalkOfPage); journeyFlags 0 and no ends for another.
    struct Walk {
        uint32_t journeyFlags = 0;
        std::string from, to;
    } walk;
    // What the targets of a held object's use say they take, by hotspot: the names the top bar
    // gives the objects that fit, not the pattern the library matches them by.
    std::map<std::string, std::string, NoCaseLess> useWords;
};

struct ObjectNames {
    NameSet variations;
    // The picture it starts in, one of `variations`; empty for an object of one picture.
    std::string firstVariation;
    // Where the object lies when a game begins: a drop-zone hotspot on a page.
    std::string startPage;
    std::string startDropZone;
    // The library answers the player's wearing it.
    bool wearable = false;
    // What its pictures show: its kind and its short name.
    ObjectLook look;
    // The name the top bar gives it; its own name when it has none. Initialised here so that
    // a listing may leave it out.
    std::string displayName{};
    // The uses it holds when a game begins; all ones for one never used up.
    uint32_t uses = 0xFFFFFFFF;
    // Taken, it goes straight onto the objects bar and is used from there, whatever the hand
    // holds.
    bool consumable = false;
};

// The drop-zone that every site's view keeps free: no object starts there.
inline constexpr char kFreeDropZone[] = "Dzfree";

// One feature of each concrete feature class that stands on a site's view, the first in the
// world's order: where a player opens that kind of machine. A site's own feature (the bees,
// the pod) shows on the site's view itself: its feature is then named as the site.
struct MachinePage {
    std::string featureClass;
    std::string site;
    std::string feature;
};

// The cursor kind a hotspot of the page shows.
uint32_t CursorKindOf(const PageNames& page, const std::string& hotspot);

struct GameNames {
    std::map<std::string, PageNames, NoCaseLess> pages;
    // Waves, movies and animations: under the time directory.
    NameSet timeFiles;
    // The animations that play at least so many frames (an insect, there to be taken while it
    // plays); any other plays the few every animation has.
    std::map<std::string, uint32_t, NoCaseLess> animationFrames;
    // Palettes and colour lookups: under the data directory.
    NameSet dataFiles;
    std::map<std::string, ObjectNames, NoCaseLess> objects;
    std::vector<MachinePage> machines;
    // The sites with a view of their own and the paths leaving them, in the world's order.
    std::vector<SiteWays> sites;
    // The pages the story shows and leads on from (the intro, the visions, death, the ending):
    // a player is not to find a way out of them.
    NameSet storyPages;
    // The ways between them as a new game's player takes them, for the check of their reach.
    ReachWorld reach;
    // Where each site lies on the walks' maps, by its name.
    struct MapPlace {
        double x = 0.0, y = 0.0;
    };
    std::map<std::string, MapPlace, NoCaseLess> mapPlaces;
    // What the library asks for as a game runs on, beyond a page's first showing
    // (AddRunTimeNames): by page, the hotspots it switches or runs and the images it shows or
    // hides; by object, its variations, holding-image groups and named images, and where in
    // its wearing picture the library copies another's named image (-1: nowhere).
    struct RunTime {
        // A hotspot with the name the library falls back on when it is missing ('P' for 'Y'
        // of an object's button); empty: none.
        std::map<std::string, std::map<std::string, std::string, NoCaseLess>, NoCaseLess> hotspots;
        std::map<std::string, NameSet, NoCaseLess> images;
        std::map<std::string, NameSet, NoCaseLess> variations;
        std::map<std::string, std::set<uint32_t>, NoCaseLess> holdingGroups;
        std::map<std::string, NameSet, NoCaseLess> namedImages;
        struct Inset {
            int32_t x = -1, y = -1;
        };
        std::map<std::string, Inset, NoCaseLess> wearingInsets;
        // By page, the places only the library hands over from (an animal shot or caught):
        // what lies there is never to be seen or clicked.
        std::map<std::string, NameSet, NoCaseLess> handOverOnly;
        // The objects whose own use answers wherever they are used (the rod cast, the
        // blowpipe raised): each needs a place that takes it.
        NameSet usedOnTheirOwn;
        // By page and hotspot of a declared use target, the objects the library answers there
        // otherwise than it answers a plain object.
        std::map<std::string, std::map<std::string, NameSet, NoCaseLess>, NoCaseLess> answeredAt;
        // Each object's kind, its class in the library: a target that takes some objects of a
        // kind by name leaves out the others of that kind by choice, not one it answers.
        std::map<std::string, std::string, NoCaseLess> kinds;
        // What the library fires at the creature (the blowpipe), and what is used while the
        // fishing rod stays in the hand (its bait, a site's fish reeled in).
        NameSet firedAtTheCreature;
        NameSet usedBesideTheRod;
    } runTime;

    PageNames& Page(const std::string& name);
    // A time-directory file; "<w>" names both its "dry" and its "wet" form.
    void AddTimeFile(const std::string& path);
    void AddDataFile(const std::string& path);
};

// What g_World holds now: its sites (pages, paths, palettes, sounds), pages and effects,
// features, plants, objects (each with a start drop-zone of its own) and local sounds.
void AddRegistryNames(GameNames& names);
// Each page of `names` driven through the library's page events (entered, loaded, ready,
// left) while the stand-in answers as a publication without optional hotspots would; the
// images, hotspots, pages, files and variations the library names on the way are added, the
// hotspots it only probes for are not. The sites' views are driven again in the later states
// that show them otherwise (the dead biome grown back, the ocean healthy or dead). The world
// must be built, and the stand-in made the library's engine window.
void AddRecordedNames(GameNames& names, RecordingEngineWindow& window);
// The names the library shows long after a page was entered, learnt by running what shows
// them against the stand-in: the intro's sequence state by state, the death page's pictures for
// every cause, the game's end through its ending pages and final movie, and each path's
// journey map; with the hotspots the special pages answer by name. Same preconditions as
// AddRecordedNames.
void AddSequenceNames(GameNames& names, RecordingEngineWindow& window);
// Every control each feature, object and page of the world declares, on its page with its
// hotspot's kind; a page a control names, or a kPageLink's target (a popup when it says so), is
// added. And every picture the body and the features declare on a page, and every picture
// variation each object declares, its first one as it starts.
void AddDeclaredControls(GameNames& names);
// The names the library's code passes as literals, and every form of the names it forms.
void AddLiteralNames(GameNames& names);

// The class of a feature as the source names it ("CWaterPurifier").
std::string ClassName(const CFeature& feature);

// The whole walk: the world built in-process against a recording stand-in, then the three
// sources above, then the world torn down again.
GameNames CollectGameNames();

}  // namespace gamepub
