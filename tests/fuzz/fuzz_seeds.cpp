// Writes each fuzz target's seed corpus with the publication writer: fuzz_seeds <directory>
// makes <directory>/<target>/ with a few small, valid files of the target's kind.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/world/timeline.h"
#include "platform/base/writer.h"
#include "tests/fuzz/block_world.h"
#include "tests/fuzz/saved_game_world.h"
#include "tests/fuzz/sim_world.h"
#include "tools/pubwriter/avi_writer.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/info_writer.h"
#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/palette_writer.h"
#include "tools/pubwriter/publication_writer.h"
#include "tools/pubwriter/tan_writer.h"
#include "tools/pubwriter/wav_writer.h"

namespace {

// Builds small publication structures in memory, turns them into file bytes with the writers or by
// hand, and stores each under a directory named for its target. Every write goes through Seed,
// which joins its path onto this string, so main sets it before the first seed. Several structures
// are changed step by step and written after each change, so a later seed carries the edits made
// for the earlier ones, and moving a block of edits alters the files after it.
std::string g_dir;

// Makes the target's directory if it is not there yet and replaces a file of the same name. Binary
// mode keeps the bytes from being changed as line ends, and an empty vector gives an empty file.
void Seed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(g_dir + "/" + target);
    std::ofstream(g_dir + "/" + target + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Copies the characters alone, with no closing zero, so the file is exactly as long as the text.
void SeedText(const std::string& target, const std::string& name, const std::string& text)
{
    Seed(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Entry i is the grey of level i, so a pixel's value is also its brightness: index 128 gives 128,
// 128, 128.
plat::Palette Grey()
{
    plat::Palette p{};
    for (size_t i = 0; i < p.size(); ++i) p[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    return p;
}

// Fills the pixels with a pattern that repeats only after 251 of them: pixel 35 is 245 and pixel
// 36 wraps from 252 to 1. A 13 by 9 picture has 117 pixels, so no two are alike. Widening w first
// keeps the product from overflowing 32 bits.
std::vector<uint8_t> Picture(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> pixels(size_t{w} * h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 % 251);
    return pixels;
}

pubwriter::Page RichPage()
{
    pubwriter::Page page;
    page.name = "hall";
    page.width = 64;
    page.height = 40;
    page.fileNames = {"sounds\\door.wav", "movie.avi"};
    // The two loops give the four pairings of compressed and dynaLoad, at image indices 0 to 3,
    // which the ornaments below refer to.
    for (bool compressed : {false, true}) {
        for (bool dyna : {false, true}) {
            pubwriter::PageImage image;
            image.width = 13;
            image.height = 9;
            image.pixels = Picture(13, 9);
            image.compressed = compressed;
            image.dynaLoad = dyna;
            page.images.push_back(image);
        }
    }
    for (uint32_t i = 0; i < 4; ++i) {
        pubwriter::Ornament o;
        o.name = "orn" + std::to_string(i);
        o.image = i;
        // The first ornament starts at x = -5, partly off the left edge of the page; the others
        // start at 5, 15 and 25.
        o.x = int32_t(i * 10) - 5;
        o.y = int32_t(i * 7);
        o.flags = i == 3 ? 0x2u : 0u;
        o.transparentColour = 0x00FFFF;
        page.ornaments.push_back(o);
    }
    pubwriter::Hotspot h;
    h.name = "door";
    h.right = 20;
    h.bottom = 20;
    h.action.verb = 1;
    h.action.p = {2};
    page.hotspots.push_back(h);
    pubwriter::TimedAction t;
    t.name = "tick";
    t.delay = 4;
    page.timedActions.push_back(t);
    page.textItems.push_back({0, "Hello", 3, 12});
    page.textItems.push_back({1, "World", -4, 39});
    pubwriter::CrossFade fade;
    fade.name = "fade";
    fade.steps = {1, 2};
    fade.frames = {3};
    page.crossFades.push_back(fade);
    return page;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <directory>\n");
        return 2;
    }
    g_dir = argv[1];

    pubwriter::Page popup = RichPage();
    popup.name = "note";
    popup.flags = 0x2;  // a popup page
    pubwriter::Page bare;
    bare.name = "bare";
    // The page target goes no further than page 3, so a fourth page in this file would not be
    // reached there.
    Seed("page", "pages.dat", pubwriter::BuildPageFile({RichPage(), popup, bare}));
    Seed("page", "one.dat", pubwriter::BuildPageFile({bare}));
    Seed("page_names", "pages.dat", pubwriter::BuildPageFile({RichPage(), popup, bare}));
    SeedText("site_ways", "sites",
             "site R4\npath L_R4R1 R1 R1\npath L_R4LIFT BRLIFT BRLIFT_i\nsite R1\n");

    pubwriter::InfoFile info;
    info.info.title = "Seed";
    info.info.firstPage = 1;
    info.pubData = pubwriter::BuildPublicationData(
        {{1, 0, "hall", "door", 1}},
        {{-14, 10, 20, 30, "DejaVu Sans"}, {12, 1, 2, 3, "DejaVu Serif"}});
    pubwriter::ButtonsBackgrounds buttons;
    buttons.buttons.push_back({0xFFFFFFFF, 2, 8, 8, {0, 0, 0}});
    buttons.backgroundCount = 1;
    buttons.imageData.assign(64, 5);
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds(buttons);
    Seed("info", "kestainf.dat", pubwriter::BuildInfoFile(info));
    // Both blocks are still built here, from empty input, rather than left out of the file.
    pubwriter::InfoFile plain;
    plain.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds({});
    plain.pubData = pubwriter::BuildPublicationData({}, {});
    Seed("info", "plain.dat", pubwriter::BuildInfoFile(plain));

    pubwriter::SavedGame game = vivfuzz::SavedGameSeed();
    Seed("savedgame", "start.sav", pubwriter::BuildSavedGame(game));
    // From here the same game is edited and written again, so the worn, fancy and console seeds
    // keep this object's new state and the zoom fields. Each change of state comes with both drop
    // names cleared.
    game.objects[0].state = 2;
    game.objects[0].dropPage = game.objects[0].dropHotspot = "";
    game.zoomRecorded = 1;
    game.zoomPanorama = game.zoomTarget = "hall";
    game.zoomWords = {100, 20, 72, 3, 12, 0x40000000, 0, 320, 1, 1};
    Seed("savedgame", "carried.sav", pubwriter::BuildSavedGame(game));
    game.objects[1].state = 5;
    game.objects[1].dropPage = game.objects[1].dropHotspot = "";
    game.icons = {"coat"};
    Seed("savedgame", "worn.sav", pubwriter::BuildSavedGame(game));
    game.objects[1].variation = "fancy";
    game.objects[2].state = 3;
    game.objects[2].dropPage = game.objects[2].dropHotspot = "";
    game.icons = {"plum", "coat"};
    Seed("savedgame", "fancy.sav", pubwriter::BuildSavedGame(game));
    // The savedgame target looks for a console block only when this flag is 1, so the flag and the
    // bytes are set together.
    game.consoleOpen = 1;
    game.consoleBytes = vivfuzz::ConsoleBlockSeed();
    Seed("savedgame", "console.sav", pubwriter::BuildSavedGame(game));

    pubwriter::Bmp8 bmp;
    // A bitmap row is padded to four bytes, so a width of 7 leaves one pad byte on each row.
    bmp.width = 7;
    bmp.height = 5;
    bmp.pixels = Picture(7, 5);
    bmp.palette = Grey();
    Seed("dib", "bottom_up.bmp", pubwriter::BuildBmp8(bmp));
    bmp.topDown = true;
    // The picture's values run up to 34 * 7 = 238, so most of its pixels name a colour past these
    // sixteen.
    bmp.coloursUsed = 16;
    Seed("dib", "top_down.bmp", pubwriter::BuildBmp8(bmp));
    // Cleared because the core header holds an unsigned height and so cannot mark a picture as
    // top-down.
    bmp.topDown = false;
    bmp.coreHeader = true;
    Seed("dib", "core.bmp", pubwriter::BuildBmp8(bmp));

    Seed("palette", "pub.pal", pubwriter::BuildRiffPaletteFile(Grey()));

    pubwriter::AviMovie movie;
    movie.video.width = 9;
    movie.video.height = 6;
    movie.video.palette = Grey();
    // The empty middle frame stands for one that brings no new picture, between two full ones.
    movie.video.frames = {Picture(9, 6), {}, Picture(9, 6)};
    Seed("avi", "raw.avi", pubwriter::BuildAvi(movie));
    movie.video.coding = pubwriter::AviVideoCoding::Rle8;
    pubwriter::AviAudio audio;
    audio.chunks = {std::vector<uint8_t>(100, 128), std::vector<uint8_t>(50, 120)};
    audio.initialFrames = 1;
    movie.audio = audio;
    movie.recLists = true;
    movie.paletteChangesBefore = {1};
    Seed("avi", "rle_sound.avi", pubwriter::BuildAvi(movie));

    pubwriter::Wav wav;
    wav.data.assign(64, 128);
    Seed("wav", "mono8.wav", pubwriter::BuildWav(wav));
    wav.format.channels = 2;
    wav.format.bitsPerSample = 16;
    // 18 bytes are the 16 of the plain PCM format and the two-byte size of an extension.
    wav.formatSize = 18;
    // Stereo at 16 bits takes 4 bytes a sample frame, so 99 bytes are 24 frames and 3 bytes over.
    wav.data.assign(99, 7);  // an odd data chunk with its pad byte
    Seed("wav", "stereo16.wav", pubwriter::BuildWav(wav));

    SeedText("settings", "settings",
             "# Vivarn settings\n\n[Software\\Quorvane\\Vivarn\\1.0]\n\"CD\" = string \"D\"\n"
             "\"ObjectScrollTimeOut\" = dword 500\n\"Odd\" = string-unterminated \"a%22b\"\n"
             "[Platform\\Drives]\n\"D\" = string \"/tmp/pub\"\n# end\n");

    // The body's record at its start values: "SELF", the vitals, "R4" at 218.
    std::vector<uint8_t> self(600, 0);
    std::memcpy(self.data(), "SELF", 4);
    const double vitals[] = {40, 40, 75, 75, 100, 50, 50, 50, 73, 90, 90, 63, 63};
    // The 13 doubles fill bytes 4 to 107 in the byte order of the machine that runs this. They are
    // copied as bytes because offset 4 is not aligned for a double.
    std::memcpy(self.data() + 4, vitals, sizeof vitals);
    std::memcpy(self.data() + 218, "R4", 2);
    Seed("self", "start.rec", self);

    pubwriter::Tan tan;
    tan.width = 5;
    tan.height = 3;
    tan.frames = {Picture(5, 3), Picture(5, 3), Picture(5, 3)};
    Seed("tan", "opaque.tan", pubwriter::BuildTan(tan));
    // The target takes its play settings from bytes 15 to 19, which the engine does not read:
    // forward then back, looped, the last frame left, tidied at the stop, 3 columns shown.
    std::vector<uint8_t> played = pubwriter::BuildTan(tan);
    played[15] = 3;
    played[17] = 0x07;
    played[18] = 4;
    Seed("tan", "played.tan", played);
    tan.transparent = true;
    // The three frames stay and 198 copies are added behind them.
    tan.frames.resize(201, Picture(5, 3));  // entries past the loader's fixed table
    Seed("tan", "keyed.tan", pubwriter::BuildTan(tan));

    // The savedgame target writes this same list as its OBJECTS.DAT. The edits below go by index
    // and need at least three objects in it.
    pubwriter::ObjectsFile objects = vivfuzz::SavedGameObjects();
    Seed("objects", "objects.dat", pubwriter::BuildObjectsFile(objects));
    objects.objects[0].transitions = {{1, 0, 0, 1, 50, "ANIMS\\UP.TAN", "", ""}};
    objects.objects[0].handLocked = true;
    objects.objects[2].randomStart = true;
    objects.objects[2].startDropZone = 0xFFFFFFFF;
    objects.wholeFileInMemory = true;
    Seed("objects", "whole.dat", pubwriter::BuildObjectsFile(objects));

    // Each file is named by its text's hash modulo 100000. The hash depends on the standard
    // library, so names can differ between builds, and two texts with the same number would share
    // one file.
    for (const char* p :
         {"D:\\VIVDATA\\PAGES.DAT", "c:/games/x/../y/./z.bmp", "sounds\\a\\..\\b.wav",
          "D:\\..\\..\\etc\\passwd", "\\\\server\\share", "C:relative"})
        SeedText("paths", std::string("p") + std::to_string(std::hash<std::string>{}(p) % 100000),
                 p);
    // A sensor probe's record: the feature head, the alarm word, 21 doubles.
    std::vector<uint8_t> record(212, 0);
    record[0] = record[4] = 1;
    // Setting the top byte of a little-endian double to 0x40 and leaving the rest zero makes it
    // 2.0. The offsets run from 44 to 204, which is 21 values ending exactly at byte 212.
    for (size_t offset = 44; offset + 8 <= record.size(); offset += 8) record[offset + 7] = 0x40;
    Seed("feature_record", "sensor", record);
    // The first 40 bytes are the feature head alone, cut just before the alarm word.
    Seed("feature_record", "feature", std::vector<uint8_t>(record.begin(), record.begin() + 40));
    // A game object's record: the variant, exists, carrying, weight 2.0, the time, then a
    // fruit's state, time and kind (a weird plant reads them as its death time and state).
    std::vector<uint8_t> object(64, 0);
    object[0] = 'f';
    object[11] = 1;
    // This is the top byte of the weight, a little-endian double in bytes 19 to 26.
    object[26] = 0x40;
    object[27] = 0x80;
    object[31] = 3;
    object[35] = 2;
    Seed("object_record", "fruit", object);
    // 31 bytes stop just before the fruit's state at byte 31, leaving the part shared by all
    // objects.
    Seed("object_record", "object", std::vector<uint8_t>(object.begin(), object.begin() + 31));

    // The game library's palettes are RIFF palettes of 1048 bytes.
    Seed("game_palette", "grey.pal", pubwriter::BuildRiffPaletteFile(Grey()));
    // A site's record: flags, day and night levels, the lights word, the state, then the display
    // flags of its six paths (one closed with a two-part block, one a vine path, one flooding).
    plat::ByteWriter site;
    // The fields up to the state take 4 + 8 + 8 + 4 + 2 = 26 bytes and the six flag words 24 more,
    // 50 in all. The path target builds R4 with six paths to match.
    site.WriteU32(0x80000000);
    site.WriteF64(1.5);
    site.WriteF64(-2.0);
    site.WriteU32(0);
    site.WriteU16(2);
    for (uint32_t flags : {0x80000000u | 0x40000000u, 0x80020000u, 0x1000u | 0x400000u, 0x40u,
                           0x80u | 0x100000u, 0x4u | 0x1u}) {
        site.WriteU32(flags);
    }
    Seed("path", "r4.rec", site.Bytes());
    // The simulation's world as built, and after a day.
    vivfuzz::BuildSimWorld();
    Seed("world_records", "built.rec", vivfuzz::SaveSimRecords());
    // Moves the live world on by 86400 seconds, so the record of the world as built has to be
    // saved before this.
    g_Timeline.SkipTime(24 * 3600, 0);
    Seed("world_records", "day.rec", vivfuzz::SaveSimRecords());
    // The game's block of the small world, as built and after a day.
    vivfuzz::BuildBlockWorld();
    Seed("game_block", "built.blk", vivfuzz::WriteGameBlock());
    g_Timeline.SkipTime(24 * 3600, 0);
    Seed("game_block", "day.blk", vivfuzz::WriteGameBlock());
    // A slot's label: two bytes for the call and the file's shape, one for a refused load, then
    // the file's own bytes (fuzz_slot_label.cpp says how they are read). Slot 1 on the load page.
    const auto label = [](uint8_t engine, uint8_t shape, uint8_t refusal,
                          std::initializer_list<uint8_t> rest) {
        // The slot goes in the top five bits and the engine's answer in the low two: answer 2
        // gives 10, which the target splits back into slot 1, load page, answer 2.
        std::vector<uint8_t> bytes{static_cast<uint8_t>(1u << 3 | engine), shape, refusal};
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    // With shape 0 the first byte places the block at 12 + 52 = 64, and the 17 characters after it
    // become the description.
    const std::initializer_list<uint8_t> day1 = {52,  'S', 'a', 'v', 'e', 'd', ' ', 'G', 'a',
                                                 'm', 'e', ':', ' ', 'D', 'a', 'y', ' ', '1'};
    Seed("slot_label", "current.sav", label(0, 0x00, 0, day1));
    Seed("slot_label", "objects.sav", label(1, 0x00, 0, day1));
    Seed("slot_label", "unchecked.sav", label(2, 0x00, 0, day1));
    // Bits 2 and 3 of the shape choose the version, here one below the current one. In the next
    // two seeds bits 4 and 5 choose the length: 0x10 is one byte short of the whole block, 0x20
    // ends after its head.
    Seed("slot_label", "version.sav", label(0, 0x04, 0, day1));
    Seed("slot_label", "cut.sav", label(0, 0x10, 0, day1));
    Seed("slot_label", "head.sav", label(0, 0x20, 0, day1));
    // Shape 3 makes the file from the remaining bytes alone, and there are none, so the file is
    // empty.
    Seed("slot_label", "field.sav", label(0, 0x03, 0, {}));
    // Bit 0 of the refusal asks for a refused load, and 3 >> 1 = 1 picks the second answer in the
    // target's list, the failed read.
    Seed("slot_label", "refused.sav", label(0, 0x00, 0x03, day1));
    // The top bit of the shape means that no file is written for the slot.
    Seed("slot_label", "missing.sav", label(0, 0x80, 0, {}));
    return 0;
}
