// The sample publication's sprite animations, drawn by code with the cyan key: a bird
// flapping (the home page's "Bird" button), a butterfly crossing its frame (the garden, every
// four seconds), a star spinning inside the note, and the sparkles of the key's pick-up and
// drop. They lie in the time directory under ANIMS.
#pragma once

#include <string>

#include "tools/pubwriter/tan_writer.h"

namespace sample {

// As the pages and the objects file name them in the time directory.
inline constexpr const char* kBirdFile = "ANIMS\\BIRD.TAN";
inline constexpr const char* kButterflyFile = "ANIMS\\FLY.TAN";
inline constexpr const char* kStarFile = "ANIMS\\STAR.TAN";
inline constexpr const char* kKeyPickUpFile = "ANIMS\\KEYUP.TAN";
inline constexpr const char* kKeyDropFile = "ANIMS\\KEYDOWN.TAN";

inline constexpr uint32_t kBirdFrames = 8;
inline constexpr uint32_t kButterflyWidth = 240;

pubwriter::Tan SampleBird();
pubwriter::Tan SampleButterfly();
pubwriter::Tan SampleStar();
// Rings of sparks growing (a pick-up) or shrinking (a drop).
pubwriter::Tan SampleSparkle(bool growing);

// Writes the five files under <timeDir>/ANIMS; false with a reason when one cannot be written.
bool WriteSampleAnimations(const std::string& timeDir, std::string* error);

}  // namespace sample
