// The library's block of a saved game: texts, description, version and milestones, then the
// world section and the clock, body, chase and engine-effects records. The block is built in
// memory and written at once; a block read back is checked whole and applied under a snapshot
// of the live state, so that a refused block leaves the game as it was.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/string_table.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr char kOpeningText[] = "ZUM IS A YOYO";
constexpr char kClosingText[] = "THE END";
constexpr size_t kOpeningSize = sizeof kOpeningText - 1;
constexpr size_t kClosingSize = sizeof kClosingText - 1;
constexpr uint32_t kDebugCategorySaves = 14;

// Where the milestones begin in the block.
constexpr uint64_t kMilestoneOffset = kSavedGameVersionOffset + 4;

const char* GameString(uint32_t id)
{
    const char* text = FindGameString(id);
    return text ? text : "";
}

// The score's whole percent, toward zero; a value no int holds reads as its nearest end.
int WholePercent(double score)
{
    if (std::isnan(score)) return 0;
    if (score >= 2147483647.0) return 2147483647;
    if (score <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(score);
}

void Append(std::vector<uint8_t>& block, const void* bytes, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    block.insert(block.end(), p, p + size);
}

// Blocks are built and read in buffers kept from one save or load to the next: a block is
// large, and memory taken afresh and given back each time costs more than the block itself.
enum Scratch : size_t { kScratchSave, kScratchSnapshot, kScratchRead, kScratchCount };

std::vector<uint8_t>& ScratchBlock(Scratch which)
{
    static std::vector<uint8_t> buffers[kScratchCount];
    return buffers[which];
}

// The same, emptied for a block to be written into.
std::vector<uint8_t>& EmptyScratchBlock(Scratch which)
{
    std::vector<uint8_t>& buffer = ScratchBlock(which);
    buffer.clear();
    buffer.reserve(kSavedGameBlockSize);
    return buffer;
}

void TraceText(const uint8_t* bytes, size_t size)
{
    char text[16] = {};
    std::memcpy(text, bytes, size < sizeof text ? size : sizeof text - 1);
    DebugTrace(text, kDebugCategorySaves);
}

}  // namespace

void FormatSavedGameDescription(char (&out)[kSavedGameDescriptionSize])
{
    char clock[16] = {};
    g_Timeline.FormatTimeText(clock, sizeof clock);
    const CSite* site = g_Self.m_pSite;
    const char* siteName = site && site->m_nNameId ? GameString(site->m_nNameId) : "";
    // snprintf cuts it to 99 characters and its terminator.
    std::snprintf(out, sizeof out, "%s%d, %s, %s, %d%% %s", GameString(303),
                  static_cast<int>(g_Timeline.m_dwDay), clock, siteName,
                  WholePercent(g_GameProgress.m_dScore), GameString(311));
}

void CGameProgress::BringWorldUpToDate()
{
    StepWholeWorld(1);
    ComputeScore();
}

uint32_t CGameProgress::WriteBlock(std::vector<uint8_t>& block)
{
    bool ok = true;
    plat::ByteWriter head;
    head.WriteBytes(kOpeningText, kOpeningSize);
    char description[kSavedGameDescriptionSize] = {};
    FormatSavedGameDescription(description);
    head.WriteBytes(description, sizeof description);
    head.WriteU32(kSavedGameVersion);
    head.WriteU32(m_dwMilestones);
    Append(block, head.Bytes().data(), head.Bytes().size());
    ok &= g_World.Save(block) != 0;
    uint8_t clock[kTimelineRecordSize];
    g_Timeline.SaveRecord(clock);
    Append(block, clock, sizeof clock);
    uint8_t body[kSelfRecordSize] = {};
    ok &= g_Self.SaveRecord(body) != 0;
    Append(block, body, sizeof body);
    // The creature has no record.
    plat::ByteWriter chase;
    ok &= g_SubTechHandler.Save(chase) != 0;
    Append(block, chase.Bytes().data(), chase.Bytes().size());
    uint8_t effects[kEngineFXRecordSize];
    g_EngineFX.SaveRecord(effects);
    Append(block, effects, sizeof effects);
    Append(block, kClosingText, kClosingSize);
    return ok ? 1 : 0;
}

uint32_t CGameProgress::Save(FILE* file)
{
    if (!file) return 0;
    BringWorldUpToDate();
    std::vector<uint8_t>& block = EmptyScratchBlock(kScratchSave);
    if (!WriteBlock(block)) return 0;
    if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) {
        LogLine("CGameProgress::Save() fwrite failed");
        return 0;
    }
    return 1;
}

uint32_t CGameProgress::ReadBlock(FILE* file, std::vector<uint8_t>& block)
{
    // Whatever the buffer held is read over (a kept one is not cleared first), and only the
    // bytes read are looked at.
    block.resize(kSavedGameBlockSize);
    const size_t got = file ? std::fread(block.data(), 1, block.size(), file) : 0;
    if (got < kOpeningSize || std::memcmp(block.data(), kOpeningText, kOpeningSize) != 0) {
        block.clear();
        return 0;
    }
    TraceText(block.data(), kOpeningSize);
    plat::ByteReader r(block.data(), got);
    uint32_t version = 0;
    if (r.Seek(kSavedGameVersionOffset) && r.ReadU32(version) && version != kSavedGameVersion) {
        LogLine(
            "VivaGame.dll - tried to load an out of date saved game: current version v%d, "
            "file  version v%d",
            static_cast<int>(kSavedGameVersion), static_cast<int>(version));
        block.clear();
        return 0;
    }
    if (got != kSavedGameBlockSize) {
        LogLine("CGameProgress::Load() fread failed");
        block.clear();
        return 0;
    }
    const uint8_t* closing = block.data() + kSavedGameBlockSize - kClosingSize;
    TraceText(closing, kClosingSize);
    if (std::memcmp(closing, kClosingText, kClosingSize) != 0) {
        block.clear();
        return 0;
    }
    return 1;
}

uint32_t CGameProgress::ApplyParts(const std::vector<uint8_t>& block)
{
    if (block.size() != kSavedGameBlockSize) return 0;
    plat::ByteReader r(block.data(), block.size());
    uint32_t milestones = 0;
    if (!r.Seek(kMilestoneOffset) || !r.ReadU32(milestones)) return 0;
    m_dwMilestones = milestones;
    bool ok = true;
    plat::ByteReader world;
    ok &= r.ReadSubReader(kWorldSectionSize, world) && g_World.Load(world) != 0;
    std::span<const uint8_t> part;
    ok &= r.ReadSpan(kTimelineRecordSize, part) &&
          g_Timeline.LoadRecord(part.data(), part.size()) != 0;
    ok &= r.ReadSpan(kSelfRecordSize, part) && g_Self.LoadRecord(part.data(), part.size()) != 0;
    // The creature has no record.
    ok &= g_SubTechHandler.Load(r) != 0;
    ok &= r.ReadSpan(kEngineFXRecordSize, part) &&
          g_EngineFX.LoadRecord(part.data(), part.size()) != 0;
    return ok ? 1 : 0;
}

uint32_t CGameProgress::ApplyBlock(const std::vector<uint8_t>& block, bool keep)
{
    // The live state as the same writer sees it; a state it cannot write whole could not be
    // put back, so such a game takes no block.
    std::vector<uint8_t>& snapshot = EmptyScratchBlock(kScratchSnapshot);
    if (!WriteBlock(snapshot)) return 0;
    // The body's record names a place, not the page on screen: before a game the intro shows
    // while the record names the first site.
    CPage* const shown = g_Self.m_pPage;
    const uint32_t applied = ApplyParts(block);
    // The state it was written from takes its own record back; one that did not would leave
    // the game part old and part new.
    if (!applied || !keep) {
        if (!ApplyParts(snapshot))
            LogLine("CGameProgress::Load() the game as it was could not be put back");
        g_Self.m_pPage = shown;
    }
    return applied;
}

uint32_t CGameProgress::Load(FILE* file)
{
    std::vector<uint8_t>& block = ScratchBlock(kScratchRead);
    return ReadBlock(file, block) && ApplyBlock(block, true) ? 1 : 0;
}
