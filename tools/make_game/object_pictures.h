// The pictures of the game's objects: each drawn as what it is (a fuse, a fruit, a key, a tape,
// a paper ...) with its short name written on it, so that a player tells one from another on a
// view, in the hand and on the objects bar. One function draws every picture of an object, its
// variations too (a burnt fuse, cooked food), so that all of them share its look.
#pragma once

#include <cstdint>
#include <string>

#include "tools/make_sample/canvas.h"

namespace gamepub {

enum class ObjectKind {
    kThing,  // anything else
    kFuse,
    kFruit,  // fruit and other food
    kKey,
    kTape,
    // Told apart at a glance: water at an electrical fire kills.
    kWaterExtinguisher,
    kCO2Extinguisher,
    kPaper,
    kDose,    // a container: a dose, a canteen, a flask
    kBottle,  // a drink
    kWearable,
    kTool,
    kCylinder,
    kCard,    // a pass or a disk
    kApple,   // the metal apple
    kStatue,  // a small figure on its plinth
};

struct ObjectLook {
    ObjectKind kind = ObjectKind::kThing;
    // What the picture says: a word or two a player knows the object by.
    std::string shortName;
};

// A picture's side: in a drop-zone and on the bar, and in the hand.
inline constexpr int32_t kObjectPictureSide = 40;
inline constexpr int32_t kHeldPictureSide = 64;

// The object's picture `side` pixels square on the key colour, in a variation ("" none): a burnt
// object darkened, cooked or rotten food browned, any other variation marked with its name's
// first letter.
sample::Canvas DrawObject(const ObjectLook& look, const std::string& variation, int32_t side,
                          const std::string& fontFile);

// The object's held picture showing heading `heading` of `headings` (1 the first, straight
// up, the others round clockwise): a dial over the picture, its needle and the heading's
// letters, so that each holding-image group a compass is shown in reads as its own way.
sample::Canvas DrawHeading(const ObjectLook& look, uint32_t heading, uint32_t headings,
                           int32_t side, const std::string& fontFile);

// The size of a picture an object lends by name to be copied into another picture.
inline constexpr int32_t kNamedPictureWidth = 48;
inline constexpr int32_t kNamedPictureHeight = 14;
// A picture an object lends by name: a name ending in a number, "power3", is a step of a meter
// of as many steps as `last` (the highest number of its kind): that many cells lit; any other,
// its name written.
sample::Canvas DrawNamedPicture(const std::string& name, uint32_t last,
                                const std::string& fontFile);
// The number a named picture's name ends in; false when it ends in none.
bool StepOfName(const std::string& name, std::string* stem, uint32_t* step);

// The words of a display name a picture shows: its last word, whole, with the one before it
// when the last is only a number ("synth 1"); the words after a " - " when the name has one.
std::string ShortNameOf(const std::string& displayName);

}  // namespace gamepub
