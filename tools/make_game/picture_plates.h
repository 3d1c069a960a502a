// What a machine's named pictures say to a player. A picture is drawn as a plate of words; the
// words are what it tells a player ("Siphon stopped"), not the name the library shows it by.
// A gauge, which the library shows so many columns of, is a bar over a face of its own that
// keeps its words and scale whole however little of the bar shows. Pictures the library paints
// one state of at a time over the others (the siphon's stopped, siphoning in and letting out)
// share one place, so that the state last painted is the one a player reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/page_layout.h"
#include "tools/make_sample/canvas.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The words a named picture's plate shows: its own name when it tells a player nothing more;
// none for a picture that tells nothing (a plant's health letters when neither is told).
std::string PlateWords(const std::string& image);
// The same on a page: the words the game declares for the picture; else a lift car's lamp of
// the stop it stands at ("js_2") reads as the car's button to that stop names it ("Car at S1").
std::string PlateWords(const PageNames& page, const std::string& image);
// A plant's page that shows its health and its site's by two letters ("HU") holds every pair
// of them: the build saw the one its plant and site were in then, and the game shows the others
// as they change.
void AddPlantHealthPictures(GameNames& names);

// Where a picture the game declares over a control of `page` lies, by what it shows: how the
// control's way stands in the foot of the control's frame, under its words, which stay readable;
// how the thing the control works stands drawn as that control, with the picture's words; any
// other over the control's place.
void PlacePictureAt(PageNames& page, const std::string& image, PictureOf of);
// The pictures a machine paints over its page's ground only while they apply (the siphon's
// warnings): the ground covers their places, so that painting it again takes away those that no
// longer apply. None on another page.
std::vector<std::string> PicturesUnderTheGround(const PageNames& page);
// The ground its plate's words are written on.
uint8_t PlateFill(const std::string& image);

// A gauge: its words, its bar's full width in columns (the most the library shows of it), and
// the columns between two ticks of its scale.
struct Gauge {
    const char* image;
    const char* words;
    int32_t columns;
    double tickColumns;
};
// The gauge of that picture's name; null for a picture that is no gauge.
const Gauge* GaugeOf(const std::string& image);
// The gauge laid into `cell` of the page: a face, always shown, with its words and the empty
// track and ticks; over the track the bar, named as the picture and hidden until shown.
void AddGauge(pubwriter::Page& page, const std::string& image, const Gauge& gauge,
              const ViewBox& cell, const std::string& fontFile);

// The words of each reading the library writes on the page, under its place, dark on the page's
// ground.
void DrawReadoutLabels(sample::Canvas& c, const std::vector<TextArea>& readouts,
                       const std::string& fontFile);

// The pictures of one state among others that a page holds share one place, the last of
// `layout`'s picture places (which they then leave to the page's other pictures).
void PlaceStatePictures(const PageNames& page, PageLayout& layout);

}  // namespace gamepub
