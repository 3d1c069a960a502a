// The sounds, movies and animations the library names, drawn by code: each its own to the ear
// and the eye, so that a player and the tests tell one from another.
#pragma once

#include <string>

#include "tools/pubwriter/avi_writer.h"
#include "tools/pubwriter/tan_writer.h"
#include "tools/pubwriter/wav_writer.h"

namespace gamepub {

// The sound file `file`: a short tone whose pitch follows its name, or, for the few sounds
// whose end the game waits for, one as long as the game needs.
pubwriter::Wav Sound(const std::string& file);

// What a movie shows a player of what it is, its file's stem in words: "Fan 2" for
// "movies\tunnels\fan2.avi", never the path (which a frame's edge would cut).
std::string MovieWords(const std::string& file);

// The movie `name` at the size the library plays it: its words over a bar that moves along;
// the cave's blast a burst of fire; the creature's attack the creature rushing at the player
// over the whole view.
pubwriter::AviMovie Movie(const std::string& name, const std::string& fontFile);

// The animation `name`: a fire's flames, or a disc that grows and grows again, over at least
// `frames` frames.
pubwriter::Tan Animation(const std::string& name, uint32_t frames = 0);

}  // namespace gamepub
