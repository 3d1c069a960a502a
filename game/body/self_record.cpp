// The body's record of a saved game (600 bytes, "SELF" first) and its dump to the engine log.
// One list of the record's fields serves writing, checking and reading.
#include <cmath>
#include <cstring>

#include "game/body/self.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// Four characters without a terminator, so sizeof gives exactly the 4 bytes that are written,
// compared and skipped.
constexpr char kMarker[4] = {'S', 'E', 'L', 'F'};
// Names are the first 11 bytes of a 12-byte name field.
constexpr size_t kNameBytes = 11;
// The fields end here; zeros fill the rest of the record.
constexpr size_t kFieldsEnd = 568;

// Writes the fields.
class FieldWriter {
public:
    // The writer's methods take non-const references only because Fields passes the same arguments
    // to the reader, which stores through them.
    void F64(double& v) { w.WriteF64(v); }
    void U32(uint32_t& v) { w.WriteU32(v); }
    void I32(int32_t& v) { w.WriteI32(v); }
    void U16(uint16_t& v) { w.WriteU16(v); }
    void U8(uint8_t& v) { w.WriteU8(v); }
    void Bool(uint32_t& v) { w.WriteU32(v); }
    // Only the text: what an earlier, longer text left behind its end is not saved.
    void Text(char (&field)[12])
    {
        char text[12] = {};
        // strnlen stops at eleven, so a field with no terminator among its first eleven bytes is
        // still copied within bounds, and the rest of the buffer stays zero.
        std::memcpy(text, field, strnlen(field, kNameBytes));
        w.WriteBytes(text, kNameBytes);
    }
    template <typename T, typename Find>
    void Ref(T*& p, Find)
    {
        // No object is written as eleven zero bytes, which the reader sees as an empty name and
        // turns back into a null pointer. The finder argument goes unused here; it keeps the call
        // the same for both directions.
        char none[12] = {};
        w.WriteBytes(p ? p->m_szName : none, kNameBytes);
    }

    plat::ByteWriter w;
};

// Reads the fields; with commit 0 it only checks them and stores nothing.
class FieldReader {
public:
    // The reader is held by reference, so the caller can ask it after the pass whether all reads
    // succeeded.
    FieldReader(plat::ByteReader& reader, bool commit) : r(reader), commit(commit) {}

    void F64(double& v)
    {
        double x = 0;
        r.ReadF64(x);
        // A NaN compares false with every number, so a test such as m_dHealth <= 0 would not fire
        // on it. One such value condemns the whole record.
        if (std::isnan(x)) bad = true;
        if (commit) v = x;
    }
    void U32(uint32_t& v) { Store(v); }
    void I32(int32_t& v) { Store(v); }
    void U16(uint16_t& v) { Store(v); }
    void U8(uint8_t& v) { Store(v); }
    void Bool(uint32_t& v)
    {
        uint32_t x = 0;
        r.ReadU32(x);
        // Any nonzero word becomes 1, so a stored 7 loads as 1 and the flags keep to 0 and 1.
        if (commit) v = x ? 1 : 0;
    }
    void Text(char (&field)[12])
    {
        // Eleven bytes come from the record; the twelfth leaves room for the terminator.
        char text[12];
        r.ReadFixedString(kNameBytes, text, sizeof text);
        if (commit) std::memcpy(field, text, sizeof text);
    }
    // A name the world does not know gives none (its finder notes that).
    template <typename T, typename Find>
    void Ref(T*& p, Find find)
    {
        char name[12];
        r.ReadFixedString(kNameBytes, name, sizeof name);
        // The lookup runs only in the storing pass, so an unknown name does not make the record
        // bad. The world must already hold its objects when this pass runs, since the names are
        // resolved against it at once.
        if (commit) p = name[0] ? (g_World.*find)(name) : nullptr;
    }

    plat::ByteReader& r;
    bool commit;
    bool bad = false;

private:
    template <typename T>
    void Store(T& v)
    {
        // The size of T picks the read, and signed values go through the unsigned read of the same
        // width with their bits unchanged: a heartbeat volume of -10000 travels as 0xFFFFD8F0 and
        // comes back as -10000.
        T x{};
        if constexpr (sizeof(T) == 1)
            r.ReadU8(reinterpret_cast<uint8_t&>(x));
        else if constexpr (sizeof(T) == 2)
            r.ReadU16(reinterpret_cast<uint16_t&>(x));
        else
            r.ReadU32(reinterpret_cast<uint32_t&>(x));
        if (commit) v = x;
    }
};

// The record's fields after the marker, in their order.
template <typename Io>
void Fields(Io& io, CSelf& s)
{
    // The order and widths of these calls are the file format. Fields are packed without padding:
    // after the 4-byte marker these 17 doubles take offsets 4 to 139. Moving, adding or resizing
    // an entry shifts all that follow it and makes older records read wrongly.
    for (double* v : {&s.m_dHydration, &s.m_dHydrationSeen, &s.m_dNutrition, &s.m_dNutritionSeen,
                      &s.m_dProtein, &s.m_dTemperature, &s.m_dTemperatureSeen, &s.m_dIdealTemp,
                      &s.m_dMaxTemp, &s.m_dHealth, &s.m_dHealthSeen, &s.m_dEnergy, &s.m_dEnergySeen,
                      &s.m_dStimulant, &s.m_dSedative, &s.m_dSalt, &s.m_dWeightCarried})
        io.F64(*v);
    for (uint16_t* v : {&s.m_wHydrationState, &s.m_wNutritionState, &s.m_wTempState,
                        &s.m_wHealthState, &s.m_wEnergyState, &s.m_wBreathing})
        io.U16(*v);
    // Each reference takes eleven bytes and is stored by name, since a pointer means nothing in
    // another run. The first starts at offset 152, after the six 16-bit words.
    io.Ref(s.m_pSite, &CWorld::FindSite);
    io.Ref(s.m_pPlant, &CWorld::FindPlant);
    io.Ref(s.m_pFeature, &CWorld::FindFeature);
    io.Ref(s.m_pObjHolding, &CWorld::FindGameObject);
    io.Ref(s.m_pAirMask, &CWorld::FindGameObject);
    io.Ref(s.m_pGoggles, &CWorld::FindGameObject);
    io.Text(s.m_szLocation);
    io.Ref(s.m_pLastSite, &CWorld::FindSite);
    io.U32(s.m_ulCompassHeading);
    io.Text(s.m_szLastPath);
    io.F64(s.m_dLastPathLength);
    io.U32(s.m_dwLastWalkTime);
    io.F64(s.m_dLastWalkEnergy);
    io.U32(s.m_dwTimeLastJourney);  // the spare word
    io.Bool(s.m_bAbleToSleep);
    io.U32(s.m_dwLastFellAsleep);
    io.U32(s.m_dwLastWokeUp);
    io.U16(s.m_wWakeReason);
    io.U32(s.m_dwDreamSubjects);
    io.U32(s.m_dwFlags);
    io.U32(s.m_dwNextDream);
    io.U32(s.m_dwLastAte);
    io.U32(s.m_dwLastBarfed);
    io.Ref(s.m_pLastFruitPlant, &CWorld::FindPlant);
    io.U32(s.m_dwLastDrank);
    io.U16(s.m_wLastDrinkKind);
    io.Bool(s.m_bWearingPoncho);
    io.Bool(s.m_bHasSleepingBag);
    for (uint32_t* v : {&s.m_dwSymptoms, &s.m_dwSymptomsCured, &s.m_dwSpiderVenom,
                        &s.m_dwHogweedBurn, &s.m_dwFumes, &s.m_dwMalaria})
        io.U32(*v);
    io.F64(s.m_dMalariaHealthLoss);
    io.U32(s.m_dwChloroquine);
    io.U32(s.m_dwCinchona);
    io.Bool(s.m_bImmuneToMalaria);
    io.F64(s.m_dSynthHealthLoss);
    for (uint32_t* v : {&s.m_dwIndigestion, &s.m_dwDistaste, &s.m_dwHeartRace, &s.m_dwWorms})
        io.U32(*v);
    io.F64(s.m_dWormsHealthLoss);
    io.U32(s.m_dwDioscorin);
    io.F64(s.m_dDioscorinHealthLoss);
    io.U32(s.m_dwSynthAttack);
    io.F64(s.m_dSynthAttackHealthLoss);
    io.U32(s.m_dwPrussic);
    io.F64(s.m_dPrussicHealthLoss);
    io.U32(s.m_dwChampagne);
    io.U8(s.m_byDosesChampagne);
    io.U32(s.m_dwMescal);
    io.U8(s.m_byDosesMescal);
    io.U32(s.m_dwWhiteAngelTrip);
    io.U32(s.m_dwCoffee);
    io.F64(s.m_dEnergyGainCoffee);
    io.U8(s.m_byDosesCoffee);
    io.U32(s.m_dwGuarana);
    io.F64(s.m_dEnergyGainGuarana);
    io.U8(s.m_byDosesGuarana);
    io.U32(s.m_dwCoca);
    io.F64(s.m_dEnergyGainCoca);
    io.U8(s.m_byDosesCoca);
    io.U32(s.m_dwAdrenaline);
    io.F64(s.m_dEnergyGainAdrenaline);
    io.U32(s.m_dwSleepingPill);
    io.U16(s.m_wSleepingPillsPopped);
    io.U32(s.m_dwTimeLastUpdate);
    for (uint32_t* v :
         {&s.m_bDrunkVisuals, &s.m_bTripAurals, &s.m_bTripVisuals, &s.m_bMalariaVisuals})
        io.Bool(*v);
    io.I32(s.m_lHeartBeatVol);
    for (uint32_t* v : {&s.m_bDrunkenCursor, &s.m_bWhiteAngelTripOn, &s.m_bPeyoteTripOn})
        io.Bool(*v);
    // This last text starts at offset 557 and ends at 568, which is where kFieldsEnd comes from.
    io.Text(s.m_szReturnPage);
}

}  // namespace

uint32_t CSelf::SaveRecord(uint8_t (&record)[kSelfRecordSize]) const
{
    FieldWriter io;
    io.w.WriteBytes(kMarker, sizeof kMarker);
    // The list is shared with reading, which stores; writing reads only.
    Fields(io, const_cast<CSelf&>(*this));
    // Catches a field list changed without kFieldsEnd; the caller's buffer is then left untouched.
    if (io.w.Position() != kFieldsEnd) return 0;
    // 600 - 568 gives 32 zero bytes, which bring the buffer to the full size that the copy below
    // reads.
    io.w.WriteZeros(kSelfRecordSize - kFieldsEnd);
    std::memcpy(record, io.w.Bytes().data(), kSelfRecordSize);
    return 1;
}

uint32_t CSelf::Save(FILE* file)
{
    uint8_t record[kSelfRecordSize];
    // The record is built in memory first, so when that fails the file is not touched. Both
    // failures log the same line.
    if (!SaveRecord(record) ||
        !WriteRecord(file, std::vector<uint8_t>(record, record + kSelfRecordSize))) {
        LogLine("CSelf::Save() fwrite failed");
        return 0;
    }
    return 1;
}

uint32_t CSelf::LoadRecord(const uint8_t* bytes, size_t size)
{
    // A longer buffer is accepted; nothing past the fields' end is read, so the zero fill is not
    // checked.
    if (!bytes || size < kSelfRecordSize) {
        LogLine("CSelf::Load() fread failed");
        return 0;
    }
    if (std::memcmp(bytes, kMarker, sizeof kMarker) != 0) {
        LogLine("CSelf::Load() didn't find object start marker");
        return 0;
    }
    // Checked whole before anything is stored.
    plat::ByteReader check(bytes + sizeof kMarker, kFieldsEnd - sizeof kMarker);
    FieldReader checker(check, false);
    // With commit false this pass runs through the same list on the live body without changing it,
    // so a refused record leaves the current game's values in place.
    Fields(checker, *this);
    // The two tests differ: bad means a NaN was read, while Ok reports on the reads themselves.
    if (checker.bad || !check.Ok()) {
        LogLine("CSelf::Load() bad value in the record");
        return 0;
    }
    // The first reader has used up its bytes, so the storing pass needs a new one from the same
    // start.
    plat::ByteReader read(bytes + sizeof kMarker, kFieldsEnd - sizeof kMarker);
    FieldReader reader(read, true);
    Fields(reader, *this);

    // The cel and the page are not in the record. They are derived from the site and the location,
    // so this must come after the storing pass.
    m_pCel = m_pSite ? m_pSite->m_pCel : nullptr;
    m_pPage = g_World.FindPage(m_szLocation);
    LogLine("CSelf::Load() m_pPage->m_szName: %s", m_pPage ? m_pPage->m_szName : "none");
    return 1;
}

void CSelf::StartLoadedGame()
{
    // The handles are overwritten, not released as in StopSounds, because their sounds are already
    // gone. Neither Load nor LoadRecord calls this method, so whoever keeps the loaded game has
    // to.
    m_hHeartSound = m_hCharacterSound = m_hJourneySound = m_hBreathingSound = kSelfNoHandle;
    m_nMessageID = m_nSecondID = m_nQueuedID = 0;
    // These belong to the game played before. A pending death would otherwise carry over to the
    // loaded body, and a kept cause would stop LoseHealth from recording new ones.
    m_bDeathPending = m_bDeathCauseKept = m_bEndTripRequest = m_bSleepRequest = m_bSleepNow = 0;
    // The last sleep's gain is not in the record: the game played before would lend its own.
    m_bEnergyGainKnown = 0;
    m_bStatusPanelSeen = 0;
    EndSleepLocks();
}

uint32_t CSelf::Load(FILE* file)
{
    uint8_t record[kSelfRecordSize];
    // The whole record is read into a local buffer before LoadRecord sees it, so a short read
    // changes nothing in the body.
    if (!ReadRecord(file, record, sizeof record)) {
        LogLine("CSelf::Load() fread failed");
        return 0;
    }
    return LoadRecord(record, sizeof record);
}

// The # operator turns the argument into text, so each log line is labelled with the member's own
// name and renaming a member renames its label.
#define DUMP_F64(m) LogLine(#m " \t\t%f", m)
// The cast lets members of different widths share one format, as variadic arguments must match it.
// An unsigned value above 0x7FFFFFFF prints as negative.
#define DUMP_INT(m) LogLine(#m " \t\t%d", static_cast<int>(m))
#define DUMP_LONG(m) LogLine(#m " \t\t%ld", static_cast<long>(m))
#define DUMP_BOOL(m) LogLine(#m " \t\t%s", (m) ? "TRUE" : "FALSE")
// A null reference logs NULL instead of being followed. The argument is expanded more than once,
// so it should have no side effects.
#define DUMP_NAME(p) LogLine(#p "->m_szName \t\t%s", (p) ? (p)->m_szName : "NULL")

// This list is kept by hand, apart from Fields, so a field added to the record does not appear
// here by itself. m_dwSymptoms, for one, is saved but not logged.
void CSelf::Dump()
{
    DUMP_F64(m_dHydration);
    DUMP_F64(m_dNutrition);
    DUMP_F64(m_dProtein);
    DUMP_F64(m_dTemperature);
    DUMP_F64(m_dIdealTemp);
    DUMP_F64(m_dMaxTemp);
    DUMP_F64(m_dHealth);
    DUMP_F64(m_dEnergy);
    DUMP_F64(m_dWeightCarried);
    DUMP_INT(m_wHydrationState);
    DUMP_INT(m_wNutritionState);
    DUMP_INT(m_wTempState);
    DUMP_INT(m_wHealthState);
    DUMP_INT(m_wEnergyState);
    DUMP_INT(m_wBreathing);
    DUMP_NAME(m_pPlant);
    DUMP_NAME(m_pFeature);
    DUMP_NAME(m_pObjHolding);
    DUMP_NAME(m_pAirMask);
    DUMP_NAME(m_pGoggles);
    LogLine("m_szLocation \t\t%s", m_szLocation);
    LogLine("m_pSite->m_szName, \t\t%s", m_pSite ? m_pSite->m_szName : "NULL");
    LogLine("m_pPage->m_szName, \t\t%s", m_pPage ? m_pPage->m_szName : "<none>");
    DUMP_INT(m_ulCompassHeading);
    DUMP_BOOL(m_bAbleToSleep);
    DUMP_LONG(m_dwLastFellAsleep);
    DUMP_LONG(m_dwLastWokeUp);
    DUMP_LONG(m_dwLastAte);
    DUMP_LONG(m_dwLastBarfed);
    DUMP_LONG(m_dwLastDrank);
    DUMP_BOOL(m_bWearingPoncho);
    DUMP_BOOL(m_bHasSleepingBag);
    DUMP_LONG(m_dwFumes);
    DUMP_LONG(m_dwMalaria);
    DUMP_F64(m_dMalariaHealthLoss);
    DUMP_LONG(m_dwChloroquine);
    DUMP_LONG(m_dwCinchona);
    DUMP_BOOL(m_bImmuneToMalaria);
    DUMP_F64(m_dSynthHealthLoss);
    DUMP_LONG(m_dwWorms);
    DUMP_F64(m_dWormsHealthLoss);
    DUMP_LONG(m_dwDioscorin);
    DUMP_F64(m_dDioscorinHealthLoss);
    DUMP_LONG(m_dwSynthAttack);
    DUMP_F64(m_dSynthAttackHealthLoss);
    DUMP_LONG(m_dwPrussic);
    DUMP_F64(m_dPrussicHealthLoss);
    DUMP_LONG(m_dwChampagne);
    DUMP_LONG(m_dwMescal);
    DUMP_LONG(m_dwWhiteAngelTrip);
    DUMP_LONG(m_dwCoffee);
    DUMP_F64(m_dEnergyGainCoffee);
    DUMP_INT(m_byDosesCoffee);
    DUMP_LONG(m_dwGuarana);
    DUMP_F64(m_dEnergyGainGuarana);
    DUMP_INT(m_byDosesGuarana);
    DUMP_LONG(m_dwCoca);
    DUMP_F64(m_dEnergyGainCoca);
    DUMP_INT(m_byDosesCoca);
    DUMP_LONG(m_dwAdrenaline);
    DUMP_F64(m_dEnergyGainAdrenaline);
    DUMP_LONG(m_dwSleepingPill);
    DUMP_LONG(m_wSleepingPillsPopped);
    DUMP_LONG(m_dwTimeLastUpdate);
    DUMP_BOOL(m_bDrunkVisuals);
    DUMP_BOOL(m_bTripAurals);
    DUMP_BOOL(m_bTripVisuals);
    DUMP_BOOL(m_bMalariaVisuals);
    // The cast to long keeps the sign, so a silent heartbeat logs as -10000.
    DUMP_LONG(m_lHeartBeatVol);
    DUMP_BOOL(m_bDrunkenCursor);
}
