#include "tools/make_game/media_files.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/base/ascii.h"
#include "tools/make_game/ending_pages.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

// A stable number from a name, so each file sounds and looks its own.
uint32_t NameHash(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        h *= 16777619u;
    }
    return h;
}

constexpr uint32_t kToneRate = 11025;

// A short tone whose pitch follows the name; a whole number of cycles, so it loops seamlessly.
pubwriter::Wav Tone(const std::string& name, double seconds)
{
    pubwriter::Wav wav;
    wav.format.samplesPerSec = kToneRate;
    const uint32_t samples = static_cast<uint32_t>(seconds * kToneRate);
    const uint32_t cycles = static_cast<uint32_t>(220.0 * seconds) + NameHash(name) % 400;
    wav.data.resize(samples);
    for (uint32_t s = 0; s < samples; ++s) {
        const double v = std::sin(2.0 * M_PI * cycles * s / samples);
        wav.data[s] = static_cast<uint8_t>(128 + 40 * v);
    }
    return wav;
}

// Every sound is a short tone but those whose end the game waits for: the dead biome's cave
// alarm (a player who has set the cave's charges walks out while it sounds, and its end blows
// the cave open, or kills whoever is still inside) and the thermos's bubbling (the food cooks
// while it lasts, long enough for a player to see the lid shut on it).
struct LongSound {
    const char* file;
    double seconds;
};
constexpr LongSound kLongSounds[] = {
    {R"(sounds\features\bioalrm2.wav)", 20.0},
    {R"(sounds\house\therbub1.wav)", 6.0},
};
constexpr double kToneSeconds = 0.5;

double SoundSeconds(const std::string& file)
{
    for (const LongSound& sound : kLongSounds)
        if (strcasecmp(file.c_str(), sound.file) == 0) return sound.seconds;
    return kToneSeconds;
}

}  // namespace

pubwriter::Wav Sound(const std::string& file)
{
    return Tone(file, SoundSeconds(file));
}

namespace {

constexpr char kBlastMovie[] = R"(movies\deadbiom\explode.avi)";
// The final movie plays alone, over the ending page it starts from, long enough to be watched
// (EndMovieFrames).
constexpr char kEndMovie[] = R"(movies\end\end.avi)";
constexpr uint32_t kMovieRate = 4;
using Frames = std::vector<std::vector<uint8_t>>;

// The creature's attack movies: "attack..." in a folder of the movies' "synth".
bool IsAttackMovie(const std::string& name)
{
    const std::string lower = plat::AsciiLower(name);
    const size_t slash = lower.find_last_of('\\');
    const std::string base = slash == std::string::npos ? lower : lower.substr(slash + 1);
    return lower.find("\\synth\\") != std::string::npos && base.compare(0, 6, "attack") == 0;
}

// The cave's blast is a burst of fire that grows over the frames, seen against the cave's
// dark; any other movie is its words (MovieWords) over a bar that moves along.
Frames NamedFrames(const std::string& name, const std::string& fontFile, int32_t kW, int32_t kH)
{
    constexpr int32_t kFrames = 4;
    const bool blast = strcasecmp(name.c_str(), kBlastMovie) == 0;
    Canvas base(kW, kH, blast ? sample::kRed : sample::kInk);
    PutText(base, fontFile, 16, 8, 8, MovieWords(name), sample::kWhite);
    Frames frames;
    for (int32_t step = 0; step < kFrames; ++step) {
        Canvas c = base;
        if (blast) {
            c.Disc(kW / 2, kH / 2, kH / 4 + step * kH / 8, sample::kOrange);
            c.Disc(kW / 2, kH / 2, kH / 8 + step * kH / 10, sample::kYellow);
        } else {
            c.Fill(Box{step * kW / 4, kH - 20, (step + 1) * kW / 4, kH - 8}, sample::kYellow);
        }
        frames.push_back(c.Pixels());
    }
    return frames;
}

// The creature's attack fills the whole view, played over it keyed clear: the creature rushes
// at the player out of the middle of the view until its body covers all of it, red eyes and
// jaws open, the words saying what befalls the player; then the view goes red with its strike.
// Four seconds, seen by a player without sound.
Frames AttackFrames(const std::string& fontFile)
{
    constexpr int32_t kRushes = 12, kStrikes = 4;
    constexpr int32_t kCx = kViewWidth / 2, kCy = kViewHeight / 2;
    Frames frames;
    for (int32_t f = 0; f < kRushes; ++f) {
        Canvas c(kViewWidth, kViewHeight, sample::kKeyCyan);
        const int32_t r = 60 + f * 40;
        c.Disc(kCx, kCy, r, sample::kPurple);
        for (int32_t side : {-1, 1}) c.Disc(kCx + side * r / 3, kCy - r / 4, r / 8, sample::kRed);
        const Box jaws{kCx - r / 2, kCy + r / 5, kCx + r / 2, kCy + 2 * r / 5};
        c.Fill(jaws, sample::kBlack);
        const int32_t tooth = std::max(4, (jaws.right - jaws.left) / 12);
        for (int32_t x = jaws.left; x + tooth <= jaws.right; x += 2 * tooth)
            c.Fill(Box{x, jaws.top, x + tooth, jaws.top + 2 * tooth}, sample::kWhite);
        if (f >= 2) PutText(c, fontFile, 36, 96, 24, "The creature attacks!", sample::kWhite);
        frames.push_back(c.Pixels());
    }
    Canvas strike(kViewWidth, kViewHeight, sample::kRed);
    PutText(strike, fontFile, 36, 96, 24, "The creature attacks!", sample::kWhite);
    frames.insert(frames.end(), kStrikes, strike.Pixels());
    return frames;
}

// Frames of a box's size set in the middle of frames as large as the view, on black: the
// page the movie starts from is not seen round it, as the intro's movies play on black.
Frames CentredOnBlack(const Frames& box, int32_t width, int32_t height)
{
    constexpr int32_t kW = kViewWidth, kH = kViewHeight;
    const int32_t left = (kW - width) / 2, top = (kH - height) / 2;
    Frames frames;
    for (const std::vector<uint8_t>& frame : box) {
        std::vector<uint8_t> whole(static_cast<size_t>(kW) * kH, sample::kBlack);
        for (int32_t y = 0; y < height; ++y)
            std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        whole.begin() + static_cast<std::ptrdiff_t>(top + y) * kW + left);
        frames.push_back(std::move(whole));
    }
    return frames;
}

}  // namespace

namespace {

// The shortened words of the movies' names, whole.
struct Shortened {
    const char* stem;
    const char* words;
};
constexpr Shortened kShortened[] = {{"font", "fountain"}, {"ghst", "ghost"}, {"sprks", "sparks"}};

// A movie named after the place it plays at, a site's code before its words ("ce3font",
// "r1_mist"): the code's length, its '_' included; 0 for any other.
size_t PlaceCodeLength(const std::string& stem)
{
    size_t i = 0;
    while (i < stem.size() && std::isalpha(static_cast<unsigned char>(stem[i]))) ++i;
    const size_t letters = i;
    while (i < stem.size() && std::isdigit(static_cast<unsigned char>(stem[i]))) ++i;
    if (letters == 0 || letters > 3 || i == letters) return 0;
    if (i < stem.size() && stem[i] == '_') ++i;
    return i < stem.size() && std::isalpha(static_cast<unsigned char>(stem[i])) ? i : 0;
}

}  // namespace

std::string MovieWords(const std::string& file)
{
    const size_t slash = file.find_last_of("\\/");
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    stem = plat::AsciiLower(stem.substr(0, stem.rfind('.')));
    stem.erase(0, PlaceCodeLength(stem));
    std::string words;
    size_t start = 0;
    while (start <= stem.size()) {
        const size_t end = std::min(stem.find('_', start), stem.size());
        std::string word = stem.substr(start, end - start);
        for (const Shortened& s : kShortened)
            if (word == s.stem) word = s.words;
        // A place's code after the words ("sprks_br") reads as the README writes it: "BR".
        if (start > 0 && word.size() <= 2) word = plat::AsciiUpper(word);
        for (size_t i = 0; i < word.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(word[i]);
            // A number after a word stands apart from it ("Fan 2").
            if ((!words.empty() && i == 0) ||
                (std::isdigit(c) && i > 0 && std::isalpha(static_cast<unsigned char>(word[i - 1]))))
                words += ' ';
            words += static_cast<char>(words.empty() ? std::toupper(c) : c);
        }
        start = end + 1;
    }
    return words;
}

pubwriter::AviMovie Movie(const std::string& name, const std::string& fontFile)
{
    // The video player shows its tapes on a screen near the right end of its panorama
    // (x 2330 of 2560): those movies are drawn narrow enough to fit there. The creature's
    // attack and the final movie cover the whole view.
    const bool attack = IsAttackMovie(name);
    const ViewBox frame = MovieBox(MovieFrame{name, 0, 0});
    const bool whole = attack || strcasecmp(name.c_str(), kEndMovie) == 0;
    pubwriter::AviMovie movie;
    movie.video.width = whole ? kViewWidth : frame.right;
    movie.video.height = whole ? kViewHeight : frame.bottom;
    if (attack) {
        movie.video.frames = AttackFrames(fontFile);
    } else if (whole) {
        movie.video.frames =
            CentredOnBlack(EndMovieFrames(fontFile, frame.right, frame.bottom, kMovieRate),
                           frame.right, frame.bottom);
    } else {
        movie.video.frames = NamedFrames(name, fontFile, frame.right, frame.bottom);
    }
    movie.video.rate = kMovieRate;
    movie.video.coding = pubwriter::AviVideoCoding::Rle8;
    movie.video.palette = sample::SamplePalette();
    // The sound runs as long as the pictures, a chunk a frame.
    const size_t frames = movie.video.frames.size();
    pubwriter::AviAudio audio;
    const pubwriter::Wav tone = Tone(name, static_cast<double>(frames) / kMovieRate);
    audio.format = tone.format;
    const size_t chunk = tone.data.size() / frames;
    for (size_t f = 0; f < frames; ++f) {
        audio.chunks.emplace_back(tone.data.begin() + f * chunk,
                                  tone.data.begin() + (f + 1) * chunk);
    }
    movie.audio = audio;
    return movie;
}

// A fire's flames: tongues of the sunset's reds and oranges over the width, each frame's
// heights shifted by one tongue, so no two frames alike and the fire seen to burn.
namespace {

// The animations that show a prey animal, which the blowpipe shoots.
bool IsPreyAnimation(const std::string& file)
{
    return plat::AsciiLower(file).find("anims\\prey\\") != std::string::npos;
}

pubwriter::Tan Flames()
{
    constexpr int32_t kTongues = 6;
    constexpr int32_t kFrames = 6;
    const ViewBox frame = AnimationBox("fire", 0, 0);
    pubwriter::Tan tan;
    tan.width = static_cast<uint32_t>(frame.right);
    tan.height = static_cast<uint32_t>(frame.bottom);
    tan.transparent = true;
    tan.palette = sample::SamplePalette();
    const int32_t tongue = frame.right / kTongues;
    for (int32_t f = 0; f < kFrames; ++f) {
        Canvas c(frame.right, frame.bottom, sample::kKeyCyan);
        for (int32_t t = 0; t < kTongues; ++t) {
            const int32_t height = frame.bottom * (3 + (t + f) % kFrames) / (kFrames + 2);
            const Box flame{t * tongue, frame.bottom - height, (t + 1) * tongue, frame.bottom};
            c.Fill(flame, static_cast<uint8_t>(sample::kSunsetRamp + 40 + 4 * ((t + f) % 6)));
        }
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

}  // namespace

pubwriter::Tan Animation(const std::string& name, uint32_t frames)
{
    if (IsFireAnimation(name)) return Flames();
    constexpr uint32_t kSide = kAnimationSide;
    constexpr uint32_t kSteps = 4;
    frames = std::max(kSteps, frames);
    pubwriter::Tan tan;
    tan.width = tan.height = kSide;
    tan.transparent = true;
    tan.palette = sample::SamplePalette();
    const uint8_t colour = static_cast<uint8_t>(sample::kSunsetRamp + NameHash(name) % 64);
    // A prey animal is no pulsing disc, as a machine's lamp or a fan is, which a player would
    // shoot at: a body whose wings beat wider, every frame over the first.
    const bool animal = IsPreyAnimation(name);
    for (uint32_t f = 0; f < frames; ++f) {
        Canvas c(kSide, kSide, sample::kKeyCyan);
        const int32_t step = static_cast<int32_t>(f % kSteps);
        if (animal) {
            constexpr int32_t kMiddle = static_cast<int32_t>(kSide / 2);
            const int32_t span = 10 + step * 2;
            c.Fill({kMiddle - span, kMiddle - 2 - step, kMiddle + span, kMiddle}, colour);
            c.Disc(kMiddle, kMiddle + 2, 4, colour);
        } else {
            c.Disc(kSide / 2, kSide / 2, 4 + step * 3, colour);
        }
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

}  // namespace gamepub
