// The world section of a saved game: the world's header record, then one fixed-size slot per
// member of each list, the lists padded to their slot counts. Records are matched to the
// members the world set-up built, by their position in each list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/core/log_text.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr size_t kHeaderRecordSize = 256;
// The sum of what Save writes: one double (8), one word (4), ten doubles (80), the power flags
// (4), seven doubles (56) and nine words (36) make 188. A new header field must be added here too,
// or the padding no longer ends the record at 256.
constexpr size_t kHeaderUsedSize = 188;
// A site record before its paths' words.
constexpr size_t kSiteHeadSize = 26;

// One list's part of the section: its slots, the size of each, and the line logged when the
// list has more members than slots (none where the caller words it).
struct ListFormat {
    // Both numbers are part of the file layout. The section carries no counts or tags, so changing
    // either one moves everything that follows.
    size_t slots;
    size_t slotSize;
    const char* countLine;
};

// Writes one slot per member (members beyond the slots have no room and are left out), then
// zero slots up to the count. A record longer than its slot is cut at the slot's end.
void AppendZeros(std::vector<uint8_t>& out, size_t count)
{
    // A count of 0 leaves the buffer as it is, which is the case for a record that fills its slot.
    out.resize(out.size() + count, 0);
}

// The writer every record is built in first: one kept for all, since a writer made afresh per
// record spends more on growing its memory than on the record.
plat::ByteWriter& RecordWriter()
{
    // The same object is handed out on every call and emptied first. A record must therefore be
    // copied out before the next call, and a member's Save must not ask for this writer itself.
    static plat::ByteWriter record;
    record.Clear();
    return record;
}

// Adds exactly slots times slotSize bytes whatever happens, so later lists keep their offsets: the
// local effects take 100 * 16 = 1600 bytes with no member or with 150. A failing member, a long
// record or too many members turn the result false but do not stop the loop. The save function
// reports failure, and the overflow function words the log line for a long record.
template <typename T, typename SaveFn, typename OverflowFn>
bool SaveList(std::vector<uint8_t>& out, const std::vector<T*>& list, const ListFormat& format,
              SaveFn save, OverflowFn overflow)
{
    bool ok = true;
    if (list.size() > format.slots) {
        if (format.countLine) LogLine("%s", format.countLine);
        ok = false;
    }
    const size_t members = std::min(list.size(), format.slots);
    for (size_t i = 0; i < members; ++i) {
        plat::ByteWriter& record = RecordWriter();
        // What a failing member has written so far is still copied into its slot, so the members
        // after it stay in place.
        if (!save(*list[i], record)) ok = false;
        const size_t written = static_cast<size_t>(record.Position());
        if (written > format.slotSize) {
            overflow(*list[i], static_cast<int>(written));
            ok = false;
        }
        // In a 32-byte slot, a 10-byte record is followed by 22 zeros, and a 40-byte record keeps
        // its first 32 bytes and gets none.
        const size_t kept = std::min(written, format.slotSize);
        out.insert(out.end(), record.Bytes().begin(), record.Bytes().begin() + kept);
        AppendZeros(out, format.slotSize - kept);
    }
    // The subtraction cannot wrap, since members was limited to the slot count above.
    AppendZeros(out, (format.slots - members) * format.slotSize);
    return ok;
}

// Reads one slot per member and skips the rest; every member is offered its slot even after
// another refused its own.
template <typename T, typename LoadFn>
bool LoadList(plat::ByteReader& in, const std::vector<T*>& list, const ListFormat& format,
              LoadFn load)
{
    bool ok = true;
    // Members beyond the slots are not offered anything and keep the state they have; this alone
    // does not make the result false.
    const size_t members = std::min(list.size(), format.slots);
    for (size_t i = 0; i < members; ++i) {
        plat::ByteReader slot;
        // The member reads from a reader of its own slot, so one that reads less than its slot
        // does not shift the next member. When the input is too short for a slot, load is not
        // called for that member.
        if (!in.ReadSubReader(format.slotSize, slot) || !load(*list[i], slot)) ok = false;
    }
    // Unused slots are passed over so the next list starts at its own offset. A failure here means
    // that the section ends early.
    if (!in.Skip(uint64_t{format.slots - members} * format.slotSize)) ok = false;
    return ok;
}

// For these tables the slot counts limit how many members the world set-up can build and still
// save completely: a 65th cel, for example, is left out and makes Save return 0.
constexpr ListFormat kBiomeCelSlots = {64, 256, "*** m_biomeCels.GetCount() > BIOME_CEL_SLOTS ***"};
constexpr ListFormat kSiteSlots = {127, kSiteRecordSize, "*** m_sites.GetCount() > SITE_SLOTS ***"};
constexpr ListFormat kWaterTankSlots = {127, 128,
                                        "*** m_waterTanks.GetCount() > WATERTANK_SLOTS ***"};
constexpr ListFormat kAirFlowSlots = {127, 32, "*** m_airflows.GetCount() > AIRFLOW_SLOTS ***"};
constexpr ListFormat kWaterFlowSlots = {127, 32,
                                        "*** m_waterflows.GetCount() > WATERFLOW_SLOTS ***"};
// No line is given because Save logs this one itself, with the member count in it.
constexpr ListFormat kLocalFXSlots = {100, 16, nullptr};
constexpr ListFormat kSpotFXSlots = {300, kSpotFXRecordSize, "*** m_FX.GetCount() > FX_SLOTS ***"};
constexpr ListFormat kPlantSlots = {128, 128, "*** m_plants.GetCount() > PLANT_SLOTS ***"};
constexpr ListFormat kFeatureSlots = {256, kFeatureRecordSize,
                                      "*** m_features.GetCount() > FEATURE_SLOTS ***"};
constexpr ListFormat kGameObjectSlots = {512, kGameObjectRecordSize,
                                         "*** m_objects.GetCount() > GAMEOBJ_SLOTS ***"};

}  // namespace

// Appends the header and then the lists in a fixed order that Load must repeat, since position is
// all that identifies a value. The section may already hold bytes from the caller, so the start is
// remembered for the size check at the end.
uint32_t CWorld::Save(std::vector<uint8_t>& section)
{
    const size_t start = section.size();
    plat::ByteWriter out;
    out.WriteF64(m_dBlueSky);
    out.WriteU32(m_dwTimeLastEnvUpdate);
    // The order of these ten values and of the seven after the power flags is the order of the
    // fields table in Load; a change to one must be made in both.
    for (double value : {m_dDayMaxExtTemp, m_dDayMaxExtTempTarget, m_dDayMaxExtTempMin,
                         m_dDayMaxExtTempMax, m_dNightMinExtTemp, m_dNightMinExtTempTarget,
                         m_dNightMinExtTempMin, m_dNightMinExtTempMax, m_dExtTemp, m_dPower}) {
        out.WriteF64(value);
    }
    out.WriteU32(m_dwPowerFlags);
    for (double value : {m_dPowerSupply, m_dPowerDemand, m_dSunlight, m_dWindSpeed,
                         m_dWindSpeedTarget, m_dWindSpeedMin, m_dWindSpeedMax}) {
        out.WriteF64(value);
    }
    // The air flows' time fills both the second and the fifth word. Dropping one would shift the
    // words after it and break the 188-byte sum.
    for (uint32_t value :
         {m_dwLastDataWrite, m_dwTimeLastAirFlowsUpdate, m_dwTimeLastCelsUpdate,
          m_dwTimeLastPlantsUpdate, m_dwTimeLastAirFlowsUpdate, m_dwTimeLastWaterFlowsUpdate,
          m_dwAccessBits, m_dwRainforestPaths, m_dwSavannahPaths}) {
        out.WriteU32(value);
    }
    // Adds 256 - 188 = 68 zero bytes, so the first cel slot starts 256 bytes after the header's
    // start.
    out.WriteZeros(kHeaderRecordSize - kHeaderUsedSize);
    section.insert(section.end(), out.Bytes().begin(), out.Bytes().end());

    bool ok = true;
    // The &= operator evaluates its right side even when ok is already false, so every list is
    // written. With && a failure would skip the later lists and leave the section short.
    ok &= SaveList(
        section, m_biomeCels, kBiomeCelSlots,
        [](CBiomeCel& cel, plat::ByteWriter& w) { return cel.Save(w) != 0; },
        [](CBiomeCel& cel, int bytes) {
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > BIOME_CEL_SAVE_BUFFER_SIZE for cel %s, %d "
                "bytes",
                cel.m_szName, bytes);
        });
    ok &= SaveList(
        section, m_sites, kSiteSlots,
        [](CSite& site, plat::ByteWriter& w) {
            // A site saves into a plain buffer rather than a writer, so it gets a zeroed one of
            // full slot size that is then written whole. The record therefore always equals the
            // slot size, and the overflow function below has nothing to report.
            uint8_t slot[kSiteRecordSize] = {};
            // A site with more paths than its slot holds refuses, and its slot stays zero.
            const bool saved = site.Save(slot, sizeof slot) != 0;
            if (!saved) {
                // The size is worked out rather than measured, because the refused site wrote no
                // record: with 10 paths it would be 26 + 4 * 10 = 66 bytes.
                LogLine(
                    "VivaGame.dll: (pWrite - pBuf) > SITE_SAVE_BUFFER_SIZE for site %s, %d "
                    "bytes",
                    site.m_szName, static_cast<int>(kSiteHeadSize + 4 * site.m_paths.size()));
            }
            w.WriteBytes(slot, sizeof slot);
            return saved;
        },
        [](CSite&, int) {});
    ok &= SaveList(
        section, m_waterTanks, kWaterTankSlots,
        [](CWaterTank& tank, plat::ByteWriter& w) { return tank.Save(w) != 0; },
        [](CWaterTank& tank, int bytes) {
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > WATERTANK_SAVE_BUFFER_SIZE for tank %s, %d "
                "bytes",
                tank.m_szName, bytes);
        });
    ok &= SaveList(
        section, m_airflows, kAirFlowSlots,
        [](CAirFlow& flow, plat::ByteWriter& w) { return flow.Save(w) != 0; },
        [](CAirFlow& flow, int bytes) {
            // Either end of a flow may be null, and empty text then stands for its name.
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > AIRFLOW_SAVE_BUFFER_SIZE for airflow "
                "%s->%s, %d bytes",
                flow.m_pFrom ? flow.m_pFrom->m_szName : "", flow.m_pTo ? flow.m_pTo->m_szName : "",
                bytes);
        });
    ok &= SaveList(
        section, m_waterflows, kWaterFlowSlots,
        [](CWaterFlow& flow, plat::ByteWriter& w) { return flow.Save(w) != 0; },
        [](CWaterFlow& flow, int bytes) {
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > WATERFLOW_SAVE_BUFFER_SIZE for waterflow "
                "%s->%s, %d bytes",
                flow.m_pFrom ? flow.m_pFrom->m_szName : "", flow.m_pTo ? flow.m_pTo->m_szName : "",
                bytes);
        });
    // This just adds the log line; SaveList finds the same excess itself and turns the result
    // false.
    if (m_localFX.size() > kLocalFXSlots.slots) {
        LogLine("*** m_localFX.GetCount() (%d) > LOCALFX_SLOTS ***",
                static_cast<int>(m_localFX.size()));
    }
    ok &= SaveList(
        section, m_localFX, kLocalFXSlots,
        [](CLocalFX& fx, plat::ByteWriter& w) { return fx.Save(w) != 0; },
        [](CLocalFX& fx, int bytes) {
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > LOCALFX_SAVE_BUFFER_SIZE for localFX owned "
                "by  %d, %d bytes",
                static_cast<int>(fx.m_wId), bytes);
        });
    ok &= SaveList(
        section, m_FX, kSpotFXSlots,
        [](CSpotFX& fx, plat::ByteWriter& w) { return fx.Save(w) != 0; },
        [](CSpotFX& fx, int bytes) {
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > FX_SAVE_BUFFER_SIZE for spot FX owned by "
                "%d, %d bytes",
                static_cast<int>(fx.m_wOwnerId), bytes);
        });
    ok &= SaveList(
        section, m_plants, kPlantSlots,
        [](CPlant& plant, plat::ByteWriter& w) { return plant.Save(w) != 0; },
        [](CPlant& plant, int bytes) {
            LogLine("VivaGame.dll: (pWrite - pBuf) > PLANT_SAVE_BUFFER_SIZE for plant %s, %d bytes",
                    plant.m_szName, bytes);
        });
    // Sensors are saved here as features. Their separate index is not written, because set-up
    // rebuilds it.
    ok &= SaveList(
        section, m_features, kFeatureSlots,
        [](CFeature& feature, plat::ByteWriter& w) { return feature.Save(w) != 0; },
        [](CFeature& feature, int bytes) {
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > FEATURE_SAVE_BUFFER_SIZE for feature %s, %d "
                "bytes",
                feature.m_szName, bytes);
        });
    // Fuses, fruit and thorns have their records in this list, as all of them are registered game
    // objects. Pages have no part in the section.
    ok &= SaveList(
        section, m_objects, kGameObjectSlots,
        [](CGameObj& object, plat::ByteWriter& w) { return object.Save(w) != 0; },
        [](CGameObj& object, int bytes) {
            LogLine(
                "VivaGame.dll: (pWrite - pBuf) > GAMEOBJ_SAVE_BUFFER_SIZE for object %s, %d "
                "bytes",
                object.m_szName, bytes);
        });
    // The length is measured from start, not from the beginning of the caller's buffer. It catches
    // a slot count or record size changed without kWorldSectionSize, even when every member saved
    // well.
    return ok && section.size() - start == kWorldSectionSize ? 1 : 0;
}

// The header is taken whole or not at all, but the lists are loaded straight into the members. A
// result of 0 can therefore leave a world that is partly the old and partly the loaded one, and
// the caller must not take it as unchanged.
uint32_t CWorld::Load(plat::ByteReader& in)
{
    plat::ByteReader header;
    if (!in.ReadSubReader(kHeaderRecordSize, header)) return 0;
    // Everything is read into locals first, so a header that cannot be read leaves the world's
    // fields alone.
    double blueSky = 0.0, doubles[17] = {};
    uint32_t envUpdate = 0, powerFlags = 0, words[9] = {};
    header.ReadF64(blueSky);
    header.ReadU32(envUpdate);
    // The 17 doubles lie on both sides of the power flags: 0 to 9 come before them and 10 to 16
    // after.
    for (size_t i = 0; i < 10; ++i) header.ReadF64(doubles[i]);
    header.ReadU32(powerFlags);
    for (size_t i = 10; i < 17; ++i) header.ReadF64(doubles[i]);
    for (uint32_t& word : words) header.ReadU32(word);
    // One test after the last read covers all the reads above, whose own results are not looked
    // at.
    if (!header.Ok()) return 0;
    m_dBlueSky = blueSky;
    m_dwTimeLastEnvUpdate = envUpdate;
    // Index i receives the i-th double of the record. The break at the power flags falls between
    // m_dPower at 9 and m_dPowerSupply at 10.
    double* const fields[17] = {&m_dDayMaxExtTemp,
                                &m_dDayMaxExtTempTarget,
                                &m_dDayMaxExtTempMin,
                                &m_dDayMaxExtTempMax,
                                &m_dNightMinExtTemp,
                                &m_dNightMinExtTempTarget,
                                &m_dNightMinExtTempMin,
                                &m_dNightMinExtTempMax,
                                &m_dExtTemp,
                                &m_dPower,
                                &m_dPowerSupply,
                                &m_dPowerDemand,
                                &m_dSunlight,
                                &m_dWindSpeed,
                                &m_dWindSpeedTarget,
                                &m_dWindSpeedMin,
                                &m_dWindSpeedMax};
    for (size_t i = 0; i < 17; ++i) *fields[i] = doubles[i];
    m_dwPowerFlags = powerFlags;
    // The air flows' time is written twice; the second stands.
    uint32_t* const wordFields[9] = {
        &m_dwLastDataWrite,        &m_dwTimeLastAirFlowsUpdate, &m_dwTimeLastCelsUpdate,
        &m_dwTimeLastPlantsUpdate, &m_dwTimeLastAirFlowsUpdate, &m_dwTimeLastWaterFlowsUpdate,
        &m_dwAccessBits,           &m_dwRainforestPaths,        &m_dwSavannahPaths};
    // Index 4 is written after index 1 and both point at the same field, so this loop must run
    // upwards for the later word to win.
    for (size_t i = 0; i < 9; ++i) *wordFields[i] = words[i];

    bool ok = true;
    // The lists come in the order Save wrote them. As there, &= keeps going after a failure, so
    // one refused record does not keep the remaining members from being loaded.
    ok &= LoadList(in, m_biomeCels, kBiomeCelSlots,
                   [](CBiomeCel& cel, plat::ByteReader& r) { return cel.Load(r) != 0; });
    // A site loads from plain memory, so it is given the start of its slot and the bytes left in
    // it, which is the whole slot.
    ok &= LoadList(in, m_sites, kSiteSlots, [](CSite& site, plat::ByteReader& r) {
        return site.Load(r.Data() + r.Position(), static_cast<size_t>(r.Remaining())) != 0;
    });
    ok &= LoadList(in, m_waterTanks, kWaterTankSlots,
                   [](CWaterTank& tank, plat::ByteReader& r) { return tank.Load(r) != 0; });
    ok &= LoadList(in, m_airflows, kAirFlowSlots,
                   [](CAirFlow& flow, plat::ByteReader& r) { return flow.Load(r) != 0; });
    ok &= LoadList(in, m_waterflows, kWaterFlowSlots,
                   [](CWaterFlow& flow, plat::ByteReader& r) { return flow.Load(r) != 0; });
    ok &= LoadList(in, m_localFX, kLocalFXSlots,
                   [](CLocalFX& fx, plat::ByteReader& r) { return fx.Load(r) != 0; });
    ok &= LoadList(in, m_FX, kSpotFXSlots,
                   [](CSpotFX& fx, plat::ByteReader& r) { return fx.Load(r) != 0; });
    ok &= LoadList(in, m_plants, kPlantSlots,
                   [](CPlant& plant, plat::ByteReader& r) { return plant.Load(r) != 0; });
    ok &= LoadList(in, m_features, kFeatureSlots,
                   [](CFeature& feature, plat::ByteReader& r) { return feature.Load(r) != 0; });
    // The n-th record goes to the n-th object, so set-up must have registered the objects in the
    // same order as when the game was saved.
    ok &= LoadList(in, m_objects, kGameObjectSlots,
                   [](CGameObj& object, plat::ByteReader& r) { return object.Load(r) != 0; });
    return ok ? 1 : 0;
}
