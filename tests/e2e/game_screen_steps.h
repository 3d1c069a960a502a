// What the presented frame shows of the main page, read as a player sees it, and the pod's trip
// that tests read it around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/host_input.h"
#include "platform/gfx/surface.h"
#include "platform/ui/window.h"
#include "tools/make_sample/canvas.h"

namespace plat {
class HeadlessHost;
}

// The window's presenter: its pixels are the screen as the player sees it; null without one.
const plat::HeadlessHost* Host();
// The pointer on the view's top left corner, where it covers nothing that is read.
void PointerAside();
// The presented colours of the screen's pixels that show the main page inside a rectangle of
// it (right and bottom inclusive), those of the screen inside `leftOut` (right and bottom
// exclusive) left out.
std::vector<uint32_t> PresentedIn(const plat::Rect& rect, const plat::Rect& leftOut = {});
// The presented colours of the screen's pixels inside a rectangle of the view as the window
// shows it, whichever part of the page lies there (right and bottom exclusive).
std::vector<uint32_t> ViewPixelsIn(const plat::Rect& rect);
// A named picture's place on the main page as the screen shows it; empty when the page has none.
std::vector<uint32_t> PictureAsShown(const std::string& image, const plat::Rect& leftOut = {});
// A named picture of the main page seen where the page has it: its place on the screen shows
// the picture's own pixels (those of its transparent colour aside), nearly all of them.
bool PictureSeen(const std::string& image);
// The share of a picture's pixels (those of the key colour aside) that the window shows in
// their own colours where the picture lies at `at` of the main page; 0 when none of it is in
// view. The window's projection of a panorama sets some a pixel aside: most, not all, match.
double ShareOfPictureOnPage(const sample::Canvas& picture, plat::Point at);
// How well the words of a plate drawn in `ink` read in the window where the plate lies at `at`
// of the main page, `inset` pixels round its edge (its frame) and the pointer's square at the
// view's centre (where it rests on a panorama) left out: of the words' pixels,
// the share that show the ink within a pixel of their place, and of the ink shown there, the
// share the words account for within a pixel; the lesser of the two. 0 when none of it is in
// view.
double ShareOfWordsOnPage(const sample::Canvas& plate, plat::Point at, uint8_t ink, int32_t inset);
// The share at which the words read: other words in their place, even ones that begin alike
// ("Vines grown" where "Vines growing" stands), read far less.
inline constexpr double kWordsRead = 0.9;
// The same with the pointer's square at the view's centre left out: on a panorama the pointer
// rests there over what the player looks at.
std::vector<uint32_t> PictureAsShownBesideThePointer(const std::string& image);

// The words drawn as the game draws its own text, in its system font, into a black surface of
// that size: inside `place` as DrawText places them by `format`, or, with `format` 0, from
// the place's top left as TextOut writes them. Null when no surface could be made.
std::unique_ptr<plat::Surface> WordsInTheSystemFont(int32_t width, int32_t height,
                                                    const std::string& text, plat::Rect place,
                                                    uint32_t format);

// Most of a picture's drawn pixels (those of its key colour aside) show with their top left at
// (x, y) of the view as the window shows it, in the colours the palette in force gives them.
bool PictureShowsInView(const sample::Canvas& picture, int32_t x, int32_t y);
// The share of those pixels that show so (0 when none can be read): of pictures alike but in a
// detail, the one that shows matches best.
double ShareOfPictureInView(const sample::Canvas& picture, int32_t x, int32_t y);

// Of two reads of one place, the share of pixels that differ; 0 unless both read the same
// place and it is in the window.
double ShareChanged(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after);
// Of two reads of one place, the pixels that differ other than where a frame or its words went
// from a lit colour to the dim one or back: a control switched off or on in between. All of
// them when the reads differ in size.
size_t ChangedBesidesLighting(const std::vector<uint32_t>& before,
                              const std::vector<uint32_t>& after);
// The pixels of a read that show a lamp's red.
size_t RedPixels(const std::vector<uint32_t>& pixels);

// One motion of the hand: the window sends one move for it, and the engine's idle work runs.
void MoveOnce(plat::Point screen);
// While rain falls the engine looks at only every second move of the hand: from `from`, one
// motion to `to` that is such a move left out (a move at `from` first where the count asks).
void MoveLeftOut(plat::Point from, plat::Point to);
// At the first site, Ctrl held so that the pointer moves freely: the probe brought into view,
// and the bare sky above it, where the pointer is then; false when either is not so.
bool ThePointerOnTheSkyAboveTheProbe(plat::Point* probe, plat::Point* sky);
// The mouse moved away from the view's centre again and again, as a hand turns the view, each
// move let glide to rest.
void MoveTheMouse(int32_t dx, int32_t dy, int moves);
// The view turned by the mouse until it has gone round by `columns` of the panorama.
void TurnBy(int32_t columns);
// The view pitched by the mouse (up when `up`) until it goes no further.
void PitchToTheEnd(bool up);
// The view turned once round by the mouse at the pitch it shows, as a player looks round on
// arriving: those of the hotspots whose frame never lay whole in the window, top to bottom and
// side to side.
std::vector<std::string> NotSeenWholeTurningRound(const std::vector<std::string>& hotspots);

class GameSession;
// From the first site to the rainforest's basement, its pod's door clicked and Enter: in the
// pod.
void IntoThePodAtTheRainforest(GameSession& game);
// In the pod at the rainforest: the savannah chosen, its word typed, and Go; true once the
// trip's movie plays.
bool SetOffForTheSavannah();
// True once the pod's trip has ended and its console shows again.
bool WaitOutThePodsTrip();

// How well the main page's title reads where every page writes it, at its foot, drawn as the
// pages draw a title; 0 when none of it is in view.
double TitleReads(const std::string& title);

// How well the words read in a hotspot's frame of the main page as the window shows it, written
// as the pages write a control's words (a paragraph beginning each line), in whichever ink a
// frame takes, lit or switched off; 0 when the page has no such hotspot or its frame is not in
// view.
double WordsReadInFrame(const std::string& hotspot, const std::vector<std::string>& words);
