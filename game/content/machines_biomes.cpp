// The power machines and the features of the rainforest, the savannah, the ocean and undersea,
// the dead biome and Club Eden, each row in the order of the world's feature list.
#include <new>

#include "game/content/feature_rows.h"
#include "game/content/sensor_limits.h"
#include "game/features/air_mixer.h"
#include "game/features/bees.h"
#include "game/features/box.h"
#include "game/features/bubble_machine.h"
#include "game/features/cabinet.h"
#include "game/features/club_info.h"
#include "game/features/db6_cave.h"
#include "game/features/fan.h"
#include "game/features/fire.h"
#include "game/features/fountain.h"
#include "game/features/gate.h"
#include "game/features/hatch.h"
#include "game/features/heater.h"
#include "game/features/insects.h"
#include "game/features/mister.h"
#include "game/features/poi_lights.h"
#include "game/features/rain_machine.h"
#include "game/features/rock_lights.h"
#include "game/features/solar_generator.h"
#include "game/features/vid_link.h"
#include "game/features/water_sensors.h"
#include "game/features/wave_machine.h"
#include "game/features/windmill.h"
#include "game/simulation/sensor.h"
#include "game/world/spot_fx.h"

namespace {

// A whole game day: the first rain machine's window.
constexpr uint32_t kAllDay = 86400;

// Holds one insect's coordinates; its index in a position table is the index of the slot that
// PlaceInsects fills from it.
struct InsectPosition {
    int32_t x;
    int32_t y;
};

// Seven pairs, matching the 7 given to the CInsects row in R10. A list shorter than kInsectSlots
// would still compile and leave its last slots at 0, 0, while a longer one would be rejected, so
// keep one pair for each slot.
constexpr InsectPosition kGrubPositions[kInsectSlots] = {
    {568, 110}, {478, 21}, {76, 80}, {233, 228}, {174, 43}, {383, 11}, {256, 79}};
// The termites' pairs, used by the S9 row in the same way; the order matters because the first
// pair, 215, 184, goes to slot 0 and the last, 7, 196, to slot 6.
constexpr InsectPosition kTermitePositions[kInsectSlots] = {
    {215, 184}, {188, 57}, {384, 99}, {289, 163}, {484, 302}, {135, 31}, {7, 196}};

// Overwrites x and y in the insects' slots by index and touches no other slot field. The reference
// to an array of exactly kInsectSlots keeps the length in the type, so a table of another size
// cannot be passed. With kGrubPositions, slot 2 gets 76, 80.
void PlaceInsects(CInsects* insects, const InsectPosition (&positions)[kInsectSlots])
{
    // The argument comes straight from rows.Site, whose result can be null, so a row that was not
    // registered is left without positions.
    if (!insects) return;
    for (uint32_t k = 0; k < kInsectSlots; ++k) {
        insects->m_aSlots[k].x = positions[k].x;
        insects->m_aSlots[k].y = positions[k].y;
    }
}

// Builds the rainforest's rows: the heater for the whole biome first, then the sites from R1 to
// R10. The rows share 0x1000000 as their area value, apart from the log's insects and the hatch,
// which take none. Moving a row changes its place in the world's feature list.
void AddRainforestFeatures(FeatureRows& rows)
{
    // clang-format off
    rows.World(new (std::nothrow) CHeater("frfheater", 0x8, 0x1000000, 3000, &g_RainforestBiome, 26.0, 28.0, 30.0, 25.0, 27.0, 28.0, 2.0 / 3600, 1, 1));
    // The site is looked up once and kept, because the probe needs it twice: as the place to
    // register and, through CelOf, as a constructor argument.
    CSite* r1 = SiteNamed("R1");
    rows.Probe(r1, g_RainforestBiome, new (std::nothrow) CSensor("fr1probe", 0x0, 0x1000000, CelOf(r1), 2000, "r1.sen", &kRainforestLimits, 28800.0));
    if (auto* rain = rows.Site(r1, new (std::nothrow) CRainMachine("fr1rain", 0x8, 0x1000000, "RFCLEAN", "RFCOND", 101))) {
        // It rains all day here; switched on once the world around it is built.
        rain->m_dwTimeActivate = 0;
        // With 0 as the start, the window runs from 0 to 86400. The other two rainforest rain
        // machines, fr6rain and fr9rain, keep the times their constructor gives them.
        rain->m_dwTimeDeactivate = kAllDay;
    }
    // A mister names its probe by text, here fr1probe. In R1, R5 and R9 alike the probe's row
    // stands before the mister's, so the named probe is already in the list when the mister is
    // built.
    rows.Site(r1, new (std::nothrow) CMister("fr1mist", 0x8, 0x1000000, "fr1probe", "RFCLEAN", "RFCOND", 104));
    CSite* r2 = SiteNamed("R2");
    // The mixer is registered in R2 but names three sites, R1, R2 and R4, so renaming a site means
    // changing these strings as well as its SiteNamed call.
    rows.Site(r2, new (std::nothrow) CAirMixer("fr2mixer", 0x8, 0x1000000, 20, "R1", "R2", "R4"));
    rows.Probe(r2, g_RainforestBiome, new (std::nothrow) CSensor("fr2probe", 0x0, 0x1000000, CelOf(r2), 2004, "r2.sen", &kRainforestLimits, 28800.0));
    CSite* r3 = SiteNamed("R3");
    rows.Site(r3, new (std::nothrow) CFan("fr3fan", 0x0, 0x1000000, 6));
    // The last value differs between probes: 28800.0 in R1, R2 and R4, and 0.0 in the other
    // rainforest sites. Compared with kAllDay, 28800 is a third of 86400.
    rows.Probe(r3, g_RainforestBiome, new (std::nothrow) CSensor("fr3probe", 0x0, 0x1000000, CelOf(r3), 2006, "r3.sen", &kRainforestLimits, 0.0));
    CSite* r4 = SiteNamed("R4");
    rows.Probe(r4, g_RainforestBiome, new (std::nothrow) CSensor("fr4probe", 0x0, 0x1000000, CelOf(r4), 2008, "r4.sen", &kRainforestLimits, 28800.0));
    CSite* r5 = SiteNamed("R5");
    rows.Probe(r5, g_RainforestBiome, new (std::nothrow) CSensor("fr5probe", 0x0, 0x1000000, CelOf(r5), 2010, "r5.sen", &kRainforestLimits, 0.0));
    rows.Site(r5, new (std::nothrow) CAirMixer("fr5mixer", 0x8, 0x1000000, 21, "R3", "R5", "R6"));
    rows.Site(r5, new (std::nothrow) CMister("fr5mist", 0x8, 0x1000000, "fr5probe", "RFCLEAN", "RFCOND", 105));
    CSite* r6 = SiteNamed("R6");
    rows.Probe(r6, g_RainforestBiome, new (std::nothrow) CSensor("fr6probe", 0x0, 0x1000000, CelOf(r6), 2012, "r6.sen", &kRainforestLimits, 0.0));
    rows.Site(r6, new (std::nothrow) CRainMachine("fr6rain", 0x8, 0x1000000, "RFCLEAN", "RFCOND", 102));
    CSite* r7 = SiteNamed("R7");
    rows.Probe(r7, g_RainforestBiome, new (std::nothrow) CSensor("fr7probe", 0x0, 0x1000000, CelOf(r7), 2014, "r7.sen", &kRainforestLimits, 0.0));
    CSite* r8 = SiteNamed("R8");
    rows.Site(r8, new (std::nothrow) CFan("fr8fan", 0x0, 0x1000000, 7));
    rows.Probe(r8, g_RainforestBiome, new (std::nothrow) CSensor("fr8probe", 0x0, 0x1000000, CelOf(r8), 2016, "r8.sen", &kRainforestLimits, 0.0));
    CSite* r9 = SiteNamed("R9");
    rows.Probe(r9, g_RainforestBiome, new (std::nothrow) CSensor("fr9probe", 0x0, 0x1000000, CelOf(r9), 2018, "r9.sen", &kRainforestLimits, 0.0));
    rows.Site(r9, new (std::nothrow) CAirMixer("fr9mixer", 0x8, 0x1000000, 22, "R7", "R8", "R9"));
    rows.Site(r9, new (std::nothrow) CRainMachine("fr9rain", 0x8, 0x1000000, "RFCLEAN", "RFCOND", 103));
    rows.Site(r9, new (std::nothrow) CMister("fr9mist", 0x8, 0x1000000, "fr9probe", "RFCLEAN", "RFCOND", 106));
    CSite* r10 = SiteNamed("R10");
    rows.Site(r10, new (std::nothrow) CFan("fr10fan", 0x0, 0x1000000, 5));
    // The text "grub" matches the start of the names grub_1 to grub_10 in the object list. The
    // positions are set after registration, on the pointer that rows.Site hands back.
    PlaceInsects(rows.Site(r10, new (std::nothrow) CInsects("fr10Log", 0x0, "grub", 7, 10000, 1, 250)), kGrubPositions);
    // The hatch is registered in R10 and then also made the feature of tunnel site T1, so both
    // ends lead to one object and share its state.
    SetSiteFeature("T1", rows.Site(r10, new (std::nothrow) CHatch("fr10htch", 0x8, 50, "js_t1", 0)));
    // clang-format on
}

// Follows the rainforest's pattern with 0x2000000 as the area value, g_SavannahBiome and
// kSavannahLimits: the heater first, then S1 to S9, one probe in each site. The probes' numbers go
// on from the rainforest's last, 2018, in steps of two, from 2020 in S1 to 2036 in S9.
void AddSavannahFeatures(FeatureRows& rows)
{
    // clang-format off
    rows.World(new (std::nothrow) CHeater("fsheater", 0x8, 0x2000000, 3001, &g_SavannahBiome, 29.0, 30.0, 31.0, 10.0, 12.0, 14.0, 2.0 / 3600, 1, 1));
    CSite* s1 = SiteNamed("S1");
    rows.Site(s1, new (std::nothrow) CFan("fs1fan", 0x0, 0x2000000, 11));
    rows.Probe(s1, g_SavannahBiome, new (std::nothrow) CSensor("fs1probe", 0x0, 0x2000000, CelOf(s1), 2020, "s1.sen", &kSavannahLimits, 0.0));
    CSite* s2 = SiteNamed("S2");
    rows.Site(s2, new (std::nothrow) CRainMachine("fs2rain", 0x8, 0x2000000, "SCLEAN", "SCOND", 151));
    rows.Probe(s2, g_SavannahBiome, new (std::nothrow) CSensor("fs2probe", 0x0, 0x2000000, CelOf(s2), 2022, "s2.sen", &kSavannahLimits, 0.0));
    CSite* s3 = SiteNamed("S3");
    rows.Site(s3, new (std::nothrow) CAirMixer("fs3mixer", 0x0, 0x2000000, 23, "S3", "S4", "S5"));
    rows.Probe(s3, g_SavannahBiome, new (std::nothrow) CSensor("fs3probe", 0x0, 0x2000000, CelOf(s3), 2024, "s3.sen", &kSavannahLimits, 0.0));
    CSite* s4 = SiteNamed("S4");
    rows.Site(s4, new (std::nothrow) CFan("fs4fan", 0x0, 0x2000000, 12));
    rows.Probe(s4, g_SavannahBiome, new (std::nothrow) CSensor("fs4probe", 0x0, 0x2000000, CelOf(s4), 2026, "s4.sen", &kSavannahLimits, 0.0));
    CSite* s5 = SiteNamed("S5");
    rows.Site(s5, new (std::nothrow) CRainMachine("fs5rain", 0x8, 0x2000000, "SCLEAN", "SCOND", 152));
    rows.Probe(s5, g_SavannahBiome, new (std::nothrow) CSensor("fs5probe", 0x0, 0x2000000, CelOf(s5), 2028, "s5.sen", &kSavannahLimits, 0.0));
    // The bees are registered with the world, not with a site, and then named as S5's feature; the
    // other S5 rows are registered through rows.Site.
    SetSiteFeature("S5", rows.World(new (std::nothrow) CBees("fs5bees", 0x0)));
    CSite* s6 = SiteNamed("S6");
    rows.Probe(s6, g_SavannahBiome, new (std::nothrow) CSensor("fs6probe", 0x0, 0x2000000, CelOf(s6), 2030, "s6.sen", &kSavannahLimits, 0.0));
    // Here the second end is T7: the hatch sits in S6 and is looked up from the tunnel through the
    // same object.
    SetSiteFeature("T7", rows.Site(s6, new (std::nothrow) CHatch("fs6htch", 0x0, 60, "js_s6", 0)));
    CSite* s7 = SiteNamed("S7");
    rows.Site(s7, new (std::nothrow) CFan("fs7fan", 0x0, 0x2000000, 13));
    rows.Site(s7, new (std::nothrow) CAirMixer("fs7mixer", 0x0, 0x2000000, 24, "S1", "S6", "S7"));
    rows.Probe(s7, g_SavannahBiome, new (std::nothrow) CSensor("fs7probe", 0x0, 0x2000000, CelOf(s7), 2032, "s7.sen", &kSavannahLimits, 0.0));
    CSite* s8 = SiteNamed("S8");
    rows.Site(s8, new (std::nothrow) CRainMachine("fs8rain", 0x8, 0x2000000, "SCLEAN", "SCOND", 153));
    rows.Probe(s8, g_SavannahBiome, new (std::nothrow) CSensor("fs8probe", 0x0, 0x2000000, CelOf(s8), 2034, "s8.sen", &kSavannahLimits, 0.0));
    CSite* s9 = SiteNamed("S9");
    // The order of the three names is the order of the constructor's arguments, S8, S9, then S2,
    // and does not follow the site numbers.
    rows.Site(s9, new (std::nothrow) CAirMixer("fs9mixer", 0x0, 0x2000000, 25, "S8", "S9", "S2"));
    rows.Probe(s9, g_SavannahBiome, new (std::nothrow) CSensor("fs9probe", 0x0, 0x2000000, CelOf(s9), 2036, "s9.sen", &kSavannahLimits, 0.0));
    PlaceInsects(rows.Site(s9, new (std::nothrow) CInsects("fs9term", 0x0, "term", 7, 10000, 0, 66)), kTermitePositions);
    // clang-format on
}

// Builds the ocean's and undersea's rows with 0x4000000 as the area value. The heater and the
// three mixers belong to the world; the rain machine, hatch, sensors and wave machine belong to
// O1, O2 and W1. The bubble machine must be registered here before the ocean basement is built,
// since the siphon is later handed to it by name.
void AddOceanFeatures(FeatureRows& rows)
{
    // clang-format off
    rows.World(new (std::nothrow) CHeater("foheater", 0x8, 0x4000000, 3003, &g_OceanBiome, 23.0, 24.0, 25.0, 23.0, 24.0, 25.0, 2.0 / 3600, 1, 1));
    // A mixer always takes three site names, and null fills an unused place: this one names O1
    // alone, and the next two name no site at all.
    rows.World(new (std::nothrow) CAirMixer("fomixer1", 0x0, 0x4000000, 26, "O1", nullptr, nullptr));
    rows.World(new (std::nothrow) CAirMixer("fomixer2", 0x0, 0x4000000, 27, nullptr, nullptr, nullptr));
    rows.World(new (std::nothrow) CAirMixer("fomixer3", 0x0, 0x4000000, 28, nullptr, nullptr, nullptr));
    CSite* o1 = SiteNamed("O1");
    rows.Site(o1, new (std::nothrow) CRainMachine("fo1rain", 0x0, 0x4000000, "OCLEAN", "OCOND", 201));
    SetSiteFeature("T12", rows.Site(o1, new (std::nothrow) CHatch("fo1htch", 0x0, 55, "js_o2", 0)));
    CSite* o2 = SiteNamed("O2");
    rows.Probe(o2, g_OceanBiome, new (std::nothrow) CSensor("fo2probe", 0x0, 0x4000000, CelOf(o2), 2042, "o1.sen", &kOceanLimits, 0.0));
    CSite* w1 = SiteNamed("W1");
    // This sensor goes in through rows.Site, without the biome and limits that rows.Probe rows
    // carry, unlike fo2probe above it.
    rows.Site(w1, new (std::nothrow) COceanSensor("fuwprobe", 0x0, 0x4000000, "ocean.sen"));
    rows.Site(w1, new (std::nothrow) CWaveMachine("fbo1Wave", 0x0, 0x4000000));
    // Its siphon is built with the ocean basement.
    SetSiteFeature("W3", rows.World(new (std::nothrow) CBubbleMachine("fw3Bubl", 0x0, 0x4000000, nullptr)));
    // clang-format on
}

// Builds the dead biome's rows with 0x8000000 as the area value. One fan, the mixers and the rain
// machines go to the world; the probes, the other two fans, the hatch and the gate go to their
// sites. The cave exit carries 0x80000000 instead.
void AddDeadBiomeFeatures(FeatureRows& rows)
{
    // clang-format off
    rows.World(new (std::nothrow) CHeater("fdbheater", 0x8, 0x8000000, 3002, &g_DeadBiome, 28.0, 30.0, 35.0, 24.0, 26.0, 30.0, 2.0 / 3600, 1, 1));
    rows.World(new (std::nothrow) CFan("fdbfan3", 0x0, 0x8000000, 10));
    rows.World(new (std::nothrow) CAirMixer("fdbmixer1", 0x0, 0x8000000, 29, "DB4", "DB5", "DB6"));
    rows.World(new (std::nothrow) CAirMixer("fdbmixer2", 0x0, 0x8000000, 30, "DB1", "DB3", "DB9"));
    // This mixer reaches outside the dead biome's own DB sites: its first name is CE, its second
    // DB7, and the third place is empty.
    rows.World(new (std::nothrow) CAirMixer("fdbmixer3", 0x0, 0x8000000, 31, "CE", "DB7", nullptr));
    rows.World(new (std::nothrow) CRainMachine("fdbrain1", 0x8, 0x8000000, "DBCLEAN", "DBCOND", 251));
    rows.World(new (std::nothrow) CRainMachine("fdbrain2", 0x8, 0x8000000, "DBCLEAN", "DBCOND", 252));
    rows.World(new (std::nothrow) CRainMachine("fdbrain3", 0x8, 0x8000000, "DBCLEAN", "DBCOND", 253));
    CSite* db1 = SiteNamed("DB1");
    // Unlike the other hatches built with these rows and in the house's basement, this one has
    // 0x100 as its flags and 1 as its last argument.
    SetSiteFeature("T6", rows.Site(db1, new (std::nothrow) CHatch("fdb1htch", 0x100, 52, "js_t6", 1)));
    CSite* db3 = SiteNamed("DB3");
    rows.Probe(db3, g_DeadBiome, new (std::nothrow) CSensor("fdb3prob", 0x0, 0x8000000, CelOf(db3), 2038, "db3.sen", &kDeadBiomeLimits, 0.0));
    rows.Site(db3, new (std::nothrow) CFan("fdb3fan", 0x0, 0x8000000, 8));
    CSite* db6 = SiteNamed("DB6");
    rows.Probe(db6, g_DeadBiome, new (std::nothrow) CSensor("fdb6prob", 0x0, 0x8000000, CelOf(db6), 2040, "db6.sen", &kDeadBiomeLimits, 0.0));
    rows.Site(db6, new (std::nothrow) CFan("fdb6fan", 0x0, 0x8000000, 9));
    // One object serves two sites, so it is registered once with the world and its pointer is then
    // given to both DB6 and DB6CAVE. Building a second one would split the state between them.
    CDb6Cave* caveExit = rows.World(new (std::nothrow) CDb6Cave("fdb6exit", 0x0, 0x80000000));
    SetSiteFeature("DB6", caveExit);
    SetSiteFeature("DB6CAVE", caveExit);
    CSite* db9 = SiteNamed("DB9");
    rows.Site(db9, new (std::nothrow) CGate("fdb9gate", 0x4, "fdb9gate", "gateclosed", "js_ce3"));
    // clang-format on
}

// Builds Club Eden's rows, site by site from CE3 to CE15, mostly with 0x20000000 as the area
// value. The fountains and fires are switched on here, so they are running when the game begins.
void AddClubEdenFeatures(FeatureRows& rows)
{
    // clang-format off
    CSite* ce3 = SiteNamed("CE3");
    // Activated works on the fountain before rows.Site registers it, while the fires below are
    // registered first and activated through the returned pointer.
    rows.Site(ce3, Activated(new (std::nothrow) CFountain("fce3fount", 0x0, 0x20000000, 4002)));
    CSite* ce4 = SiteNamed("CE4");
    rows.Site(ce4, Activated(new (std::nothrow) CFountain("fce4fount", 0x0, 0x20000000, 4003)));
    rows.World(new (std::nothrow) CPoiLights("fce4poi", 0x0, 0x20000000));
    CSite* ce7 = SiteNamed("CE7");
    // Four fires share CE7, numbered 10100 to 10103; the first takes 10.0 and the rest 5.0. Each
    // is activated only if its row was registered, so one failure does not stop the others.
    if (auto* fire = rows.Site(ce7, new (std::nothrow) CFire("fce7fire1", 0x0, "ce7", 10100, 10.0))) fire->Activate();
    if (auto* fire = rows.Site(ce7, new (std::nothrow) CFire("fce7fire2", 0x0, "ce7", 10101, 5.0))) fire->Activate();
    if (auto* fire = rows.Site(ce7, new (std::nothrow) CFire("fce7fire3", 0x0, "ce7", 10102, 5.0))) fire->Activate();
    if (auto* fire = rows.Site(ce7, new (std::nothrow) CFire("fce7fire4", 0x0, "ce7", 10103, 5.0))) fire->Activate();
    rows.Site(ce7, NewBox("fce7box", 0x400, 0x80000000, nullptr, 70, 0, 0, "js_ce7a", nullptr, new (std::nothrow) CSpotAvi(R"(movies\clubeden\torch.avi)", 0, 0, 0, 0x3000100, 1, nullptr), nullptr, nullptr));
    CSite* ce9 = SiteNamed("CE9");
    rows.Site(ce9, new (std::nothrow) CClubEdenInfo("fce9for", 0x800, 0x20000000));
    // The pointer is kept so that messages can be added after registration. The phone's own
    // palette is also the palette of its first message, pelk1.
    CVidLink* clubPhone = rows.Site(ce9, new (std::nothrow) CVidLink("fce9vidpho", 0x800, 0x20000000, 4001, R"(palettes\movies\fce9vid\pelk1.pal)", 302, 64));
    // Each message is allocated inside the test, so none is created when there is no phone to take
    // it. The fifth argument rises by 19 from one message to the next: 179, 198, 217, 236.
    if (clubPhone) clubPhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\clubeden\fce9vid\pelk1.avi)", "pelk1", R"(palettes\movies\fce9vid\pelk1.pal)", 497, 179, 0, 1));
    if (clubPhone) clubPhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\clubeden\fce9vid\pelk2.avi)", "pelk2", R"(palettes\movies\fce9vid\pelk2.pal)", 497, 198, 0, 1));
    if (clubPhone) clubPhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\clubeden\fce9vid\haskow.avi)", "haskow", R"(palettes\movies\fce9vid\haskow.pal)", 497, 217, 0, 1));
    if (clubPhone) clubPhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\clubeden\fce9vid\corvath.avi)", "corvath", R"(palettes\movies\fce9vid\corvath.pal)", 497, 236, 0, 1));
    rows.Site(ce9, new (std::nothrow) CCabinet("fce9cab", 0x0, "uce9cab", GameKeys()));
    CSite* ce10 = SiteNamed("CE10");
    // The lights are registered in CE10 and the same object is then also attached to CE30.
    AlsoAtSite("CE30", rows.Site(ce10, new (std::nothrow) CRockLights("fce10ded", 0x0)));
    CSite* ce15 = SiteNamed("CE15");
    rows.Site(ce15, Activated(new (std::nothrow) CFountain("fce15fount", 0x0, 0x20000000, 4004)));
    // clang-format on
}

}  // namespace

// Registers the biomes' features in list order: the two generators, already activated, then the
// five areas. Call it before AddHouseAndBasementFeatures, which looks up fw3Bubl among these
// features to give it the siphon. A row that fails does not stop the later ones, and nothing is
// returned to the caller.
void AddBiomeFeatures(FeatureRows& rows)
{
    rows.World(Activated(new (std::nothrow) CWindmill("fwindmill", 0x0)));
    rows.World(Activated(new (std::nothrow) CSolarGenerator("fsolargen", 0x0)));
    AddRainforestFeatures(rows);
    AddSavannahFeatures(rows);
    AddOceanFeatures(rows);
    AddDeadBiomeFeatures(rows);
    AddClubEdenFeatures(rows);
}
