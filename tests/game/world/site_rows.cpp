/*
 * Builds a small world of cels, five sites and three paths, and lets a test tell which palette
 * file was read. The palette tables are the base: PaletteFiles walks them for the distinct file
 * names, and a file's place in that list is its mark. BuildSiteRows writes the files with those
 * marks, maps the drive, starts the engine effects, clears the sound handles and then makes cels,
 * sites and paths in that order, since later objects take pointers to earlier ones. MarkOf walks
 * the same list, so writer and reader agree on the numbers.
 */
#include "tests/game/world/site_rows.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "platform/files/paths.h"
#include "tests/support/world_rows.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

// The default handle 0xFFFFFFFF means not loaded. In the first record of a set the same field
// carries the number of sounds instead.
AmbientSound Record(const char* file, uint32_t handle = 0xFFFFFFFF)
{
    AmbientSound s{};
    std::snprintf(s.szFile, sizeof s.szFile, "%s", file);
    s.hWav = handle;
    return s;
}

// Six palettes and six lookups by the names of the six parts: night, dawn, day, dusk, cloud,
// goggles.
PaletteSet Block(const char* palFormat, const char* lookupFormat)
{
    // The order fixes the slots: part i names palette i and lookup i + 6. "day" is part 2, so its
    // palette is slot 2 and its lookup slot 8.
    static const char* const kParts[] = {"night", "dawn", "day", "dusk", "cloud", "gogs"};
    PaletteSet set{};
    for (int i = 0; i < 6; ++i) {
        // The arguments are used as printf formats, so both must hold exactly one %s.
        // "palettes\\rforest\\rf_%s.pal" gives rf_night.pal in slot 0 and rf_gogs.pal in slot 5.
        std::snprintf(set.szNames[i], 100, palFormat, kParts[i]);
        std::snprintf(set.szNames[i + 6], 100, lookupFormat, kParts[i]);
    }
    return set;
}

// One name for all six, with the goggles' own where given.
PaletteSet Uniform(const char* pal, const char* palGogs, const char* lookup, const char* lookupGogs)
{
    PaletteSet set{};
    for (int i = 0; i < 6; ++i) {
        // Slot 5 is the goggles; a null goggles name falls back to the common one.
        std::snprintf(set.szNames[i], 100, "%s", i == 5 && palGogs ? palGogs : pal);
        std::snprintf(set.szNames[i + 6], 100, "%s", i == 5 && lookupGogs ? lookupGogs : lookup);
    }
    return set;
}

PaletteSet Angel()
{
    PaletteSet set =
        Uniform("palettes\\angel\\eangel1.pal", nullptr, "lookups\\angel\\eangel1.xft", nullptr);
    // Overwrites the day palette after Uniform has filled the slot. The day lookup in slot 8 stays
    // the common one.
    std::snprintf(set.szNames[2], 100, "palettes\\angel\\green.pal");
    return set;
}

// Every palette file the rows and the journeys name, in mark order from 1.
std::vector<std::string> PaletteFiles()
{
    // With the tables as they stand the marks run: eangel1 1, green 2, the six rforest files 3 to
    // 8, b_day 9, b_gogs 10, emergncy 11, black 12, rftrans 13. A new name in an earlier table
    // shifts the later marks. The tables are filled during static initialization, so this must not
    // run before that.
    std::vector<std::string> files;
    for (const PaletteSet* pair : {g_pal1, g_pal4, g_pal23})
        for (int block = 0; block < 2; ++block)
            for (int i = 0; i < 6; ++i) {
                std::string name = pair[block].szNames[i];
                // A repeated name keeps its first place, so a file shared by several slots or
                // blocks has one mark.
                bool known = false;
                for (const std::string& f : files) known = known || f == name;
                if (!known) files.push_back(name);
            }
    // These two are in none of the tables, so they are added by hand, after the rest.
    files.push_back("palettes\\misc\\black.pal");
    files.push_back("palettes\\trans\\rftrans.pal");
    return files;
}

}  // namespace

AmbientSound g_amb1 = Record("sounds\\rforest\\day\\muzak.wav");
AmbientSound g_amb2 = Record("sounds\\rforest\\night\\rfnight.wav");
AmbientSound g_amb3 = Record("sounds\\rforest\\dead\\rfdying.wav");
AmbientSound g_amb10 = Record("sounds\\ocean\\ocnwav.wav");
AmbientSound g_amb11 = Record("sounds\\ocean\\ocndead.wav");
AmbientSound g_amb21 = Record("sounds\\basement\\servamb.wav");
AmbientSound g_amb24 = Record("sounds\\angel\\muzak.wav");

// Entry 0 of a set is no sound: its hWav holds the number of sounds after it, so the array is one
// longer than the count, here 8 for 7. Change both together, or a loop up to the count leaves the
// array.
AmbientSoundSet g_set1[8] = {Record("count", 7),
                             Record("sounds\\rforest\\day\\rfdrxot1.wav"),
                             Record("sounds\\rforest\\day\\rfdrxot2.wav"),
                             Record("sounds\\rforest\\day\\rfdrxot3.wav"),
                             Record("sounds\\rforest\\day\\rfdrxot4.wav"),
                             Record("sounds\\rforest\\day\\rfdrxot5.wav"),
                             Record("sounds\\rforest\\day\\rfwtcran.wav"),
                             Record("sounds\\rforest\\day\\rfwtmonk.wav")};
// Two of these files are also in g_set1, but as separate records with handles of their own.
AmbientSoundSet g_set2[4] = {Record("count", 3), Record("sounds\\rforest\\day\\rfwtcran.wav"),
                             Record("sounds\\rforest\\day\\rfwtmonk.wav"),
                             Record("sounds\\rforest\\day\\rfwtmozy.wav")};
AmbientSoundSet g_set3[8] = {Record("count", 7),
                             Record("sounds\\rforest\\dusk\\rfdrgurg.wav"),
                             Record("sounds\\rforest\\dusk\\rfdrkook.wav"),
                             Record("sounds\\rforest\\dusk\\rfdrnord.wav"),
                             Record("sounds\\rforest\\dusk\\rfdrsfox.wav"),
                             Record("sounds\\rforest\\dusk\\rfwtindr.wav"),
                             Record("sounds\\rforest\\dusk\\rfwtpar2.wav"),
                             Record("sounds\\rforest\\dusk\\rfwtpar3.wav")};
AmbientSoundSet g_set4[8] = {Record("count", 7),
                             Record("sounds\\rforest\\night\\rfntcics.wav"),
                             Record("sounds\\rforest\\night\\rfntfrg1.wav"),
                             Record("sounds\\rforest\\night\\rfntfrg2.wav"),
                             Record("sounds\\rforest\\night\\rfntjp81.wav"),
                             Record("sounds\\rforest\\night\\rfntjp82.wav"),
                             Record("sounds\\rforest\\night\\rfntnjar.wav"),
                             Record("sounds\\rforest\\night\\rfntnord.wav")};
AmbientSoundSet g_set5[7] = {Record("count", 6),
                             Record("sounds\\rforest\\dawn\\rfwtjng1.wav"),
                             Record("sounds\\rforest\\dawn\\rfwtjng2.wav"),
                             Record("sounds\\rforest\\dawn\\rfwtjng3.wav"),
                             Record("sounds\\rforest\\dawn\\rfwtjng4.wav"),
                             Record("sounds\\rforest\\dawn\\rfwtjng5.wav"),
                             Record("sounds\\rforest\\dawn\\rfwtpar1.wav")};
AmbientSoundSet g_set14[4] = {Record("count", 3), Record("sounds\\ocean\\gull.wav"),
                              Record("sounds\\ocean\\gull2.wav"),
                              Record("sounds\\ocean\\gull3.wav")};
AmbientSoundSet g_set29[6] = {Record("count", 5),
                              Record("sounds\\basement\\sbmetal1.wav"),
                              Record("sounds\\basement\\sbmetal2.wav"),
                              Record("sounds\\basement\\sbmetal3.wav"),
                              Record("sounds\\basement\\sbmetal4.wav"),
                              Record("sounds\\basement\\sbmetal5.wav")};
AmbientSoundSet g_set31[3] = {Record("count", 2), Record("sounds\\angel\\inci01.wav"),
                              Record("sounds\\angel\\inci02.wav")};

// The two blocks differ in the day palette alone: mark 2 in the first, mark 1 in the second.
const PaletteSet g_pal1[2] = {Angel(), Uniform("palettes\\angel\\eangel1.pal", nullptr,
                                               "lookups\\angel\\eangel1.xft", nullptr)};
// Both blocks are alike, so a mark cannot show which of the two was used.
const PaletteSet g_pal4[2] = {Block("palettes\\rforest\\rf_%s.pal", "lookups\\rforest\\rf_%s.xft"),
                              Block("palettes\\rforest\\rf_%s.pal", "lookups\\rforest\\rf_%s.xft")};
// The blocks share the goggles' files; the other five slots give mark 9 in the first block and 11
// in the second.
const PaletteSet g_pal23[2] = {
    Uniform("palettes\\basement\\b_day.pal", "palettes\\basement\\b_gogs.pal",
            "lookups\\basement\\b_day.xft", "lookups\\basement\\b_gogs.xft"),
    Uniform("palettes\\basement\\emergncy.pal", "palettes\\basement\\b_gogs.pal",
            "lookups\\basement\\emergncy.xft", "lookups\\basement\\b_gogs.xft")};

plat::Palette RowPalette(uint8_t mark)
{
    plat::Palette p{};
    // The fill comes first, as it would otherwise wipe the mark in entry 100.
    p.fill({20, 160, 30, 0});
    p[100] = {mark, 10, 10, 0};
    return p;
}

uint8_t MarkOf(const std::string& file)
{
    const std::vector<std::string> files = PaletteFiles();
    // The match is exact, with backslashes and case as in the tables. Marks start at 1 to keep 0
    // for an unknown name: rf_night.pal is found at index 2 and gives 3.
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i] == file) return static_cast<uint8_t>(i + 1);
    return 0;
}

SiteRows BuildSiteRows(FakeEngineWindow& engine, const vivtest::TempDir& dir)
{
    const std::vector<std::string> files = PaletteFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        std::string host = "DATA/" + files[i];
        // The tables use backslashes, the host path slashes: "palettes\\misc\\black.pal" becomes
        // "DATA/palettes/misc/black.pal".
        for (char& c : host)
            if (c == '\\') c = '/';
        const std::vector<uint8_t> bytes =
            pubwriter::BuildRiffPaletteFile(RowPalette(static_cast<uint8_t>(i + 1)));
        // Built from a byte range, the string keeps the zero bytes of the binary file.
        dir.write(host, std::string(bytes.begin(), bytes.end()));
    }
    // The files, the drive and the data directory are in place before Init runs.
    plat::MapDrive('T', dir.path());
    engine.dataDirectory = "T:\\DATA";
    g_EngineFX.Init();

    // The records are globals that outlive a test, so a handle left by an earlier one would make a
    // sound look loaded.
    for (AmbientSound* sound : {&g_amb1, &g_amb2, &g_amb3, &g_amb10, &g_amb11, &g_amb21, &g_amb24})
        sound->hWav = 0xFFFFFFFF;
    // Starts at 1 because entry 0 holds the count. Clearing that too would turn it into 0xFFFFFFFF
    // and send the next build's loop far past the array.
    for (AmbientSoundSet* set : {g_set1, g_set2, g_set3, g_set4, g_set5, g_set14, g_set29, g_set31})
        for (uint32_t i = 1; i <= set[0].hWav; ++i) set[i].hWav = 0xFFFFFFFF;

    SiteRows rows{};
    rows.celR4 = new CBiomeCel("R4", &g_RainforestBiome, nullptr, 0);
    g_World.AddBiomeCel(rows.celR4);
    rows.celBasements = new CBiomeCel("BASEMENTS", &g_BasementsBiome, nullptr, 0);
    g_World.AddBiomeCel(rows.celBasements);
    // This call has to come before the lookup of "O1", whose cel is not made here.
    AddOceanO1();
    CBiomeCel* celO1 = g_World.FindBiomeCel("O1");

    // R4 and R10 share the cel, the palettes and the three ambient records by address, so a handle
    // stored in one of those records is seen by both sites. They differ in the first set, g_set2
    // against g_set1.
    rows.r4 = new CSite("R4", 283, 0x82100, &g_RainforestBiome, rows.celR4, 3945, 1619, g_pal4,
                        &g_amb1, &g_amb2, &g_amb3, g_set2, g_set3, g_set4, g_set5);
    rows.r10 = new CSite("R10", 283, 0x80100, &g_RainforestBiome, rows.celR4, 3985, 1639, g_pal4,
                         &g_amb1, &g_amb2, &g_amb3, g_set1, g_set3, g_set4, g_set5);
    rows.angel = new CBoxSite("EAngel1", g_pal1, &g_amb24, nullptr, g_set31);
    // The island's own palette files play no part here.
    rows.o1 = new CSite("O1", 287, 0x2080000, &g_OceanBiome, celO1, 0, 0, nullptr, &g_amb10,
                        nullptr, &g_amb11, g_set14, g_set14, g_set14, g_set14);
    rows.br = new CSite("BR", 292, 0x8000, &g_BasementsBiome, rows.celBasements, 0, 0, g_pal23,
                        &g_amb21, nullptr, nullptr, g_set29, g_set29, g_set29, g_set29);
    // The cast gives the braced list one element type; with a CBoxSite* among the CSite* the loop
    // would not compile.
    for (CSite* site : {rows.r4, rows.r10, static_cast<CSite*>(rows.angel), rows.o1, rows.br})
        g_World.AddSite(site);

    rows.r4r2 = new CPath(rows.r4, "R2", 2186, "L_R4R2", 0x400010, 0x80201000, 350.0);
    // The way between R4 and R10 is two paths, one for each direction, and each is added to the
    // site it starts from.
    rows.r4r10 = new CPath(rows.r4, "R10", 904, "L_R4R10", 0x400200, 0x100000, 14.0);
    rows.r10r4 = new CPath(rows.r10, "R4", 2438, "L_R10R4", 0x400200, 0x100000, 14.0);
    rows.r4->AddPath(rows.r4r2);
    rows.r4->AddPath(rows.r4r10);
    rows.r10->AddPath(rows.r10r4);
    return rows;
}

void LendSelfToWorld()
{
    LendPlayerMembers();
}
