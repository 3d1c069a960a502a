// A saved game's file as the load page labels its slot: the library reads the offset of its
// block, the description and the version straight from the file, and asks the engine about
// its objects. Whatever the file holds, the label is a whole text inside its buffer.
//
// The input is decoded so that each run can reach any of the label's cases (current, out of
// date by its version or by the engine's word, cut short, not checked, a refused load, no file,
// no slot) rather than waiting for mutations of a whole saved game to line up an offset, a
// version and a length: two bytes say how the file is shaped and what the engine answers, the
// rest fills it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/events/event_handlers.h"
#include "game/story/game_progress.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/event_table.h"
#include "platform/base/writer.h"
#include "platform/files/paths.h"
#include "tools/engine_recorder/recording_engine_window.h"

namespace {

namespace fs = std::filesystem;

// Where the engine's part of a saved game keeps the offset of the library's block.
constexpr size_t kBlockOffsetField = 8;
// The offset field and its block head end here at the least.
constexpr uint64_t kHeadEnd = kSavedGameVersionOffset + 4;

const fs::path& Directory()
{
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("fuzz_slot_label_" + std::to_string(getpid()));
        fs::create_directories(d);
        plat::MapDrive('S', d.string());
        return d;
    }();
    return dir;
}

// The input's bytes, taken front first; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t{U8()} << (8 * i);
        return v;
    }
    // What is left, at most `most` bytes.
    std::vector<uint8_t> Rest(size_t most)
    {
        const size_t n = std::min(most, size_ - at_);
        std::vector<uint8_t> out(data_ + at_, data_ + at_ + n);
        at_ += n;
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The engine's answers: about the file's objects, and to a load.
struct Engine {
    uint32_t objects = 0;  // 0 current, 1 out of date, 2 no answer
    uint32_t loadResult = kCfResultSuccess;
};
Engine g_engine;

// The file a slot names, shaped by the input: where its block lies, which version it says,
// how much of it is there.
std::vector<uint8_t> SlotFile(uint8_t shape, Bytes& in)
{
    uint32_t block = 0;
    switch (shape & 3u) {
        case 0:  // just behind the engine's part
            block = 12 + in.U8();
            break;
        case 1:  // anywhere
            block = in.U32();
            break;
        case 2:  // near the end of what an offset can say
            block = 0xFFFFFFFFu - in.U8();
            break;
        default:  // the file ends inside the offset field
            return in.Rest(kBlockOffsetField + 3);
    }
    uint32_t version = kSavedGameVersion;
    switch ((shape >> 2) & 3u) {
        case 1:
            version = kSavedGameVersion - 1;
            break;
        case 2:
            version = in.U32();
            break;
        default:
            break;
    }
    const std::vector<uint8_t> description = in.Rest(kSavedGameDescriptionSize + 8);
    uint64_t length = 0;
    switch ((shape >> 4) & 3u) {
        case 0:  // the whole block
            length = uint64_t{block} + kSavedGameBlockSize;
            break;
        case 1:  // one byte short of it
            length = uint64_t{block} + kSavedGameBlockSize - 1;
            break;
        case 2:  // its head and no more, or a byte less
            length = uint64_t{block} + kHeadEnd - (shape >> 6 & 1u);
            break;
        default:  // a few bytes past the offset field
            length = kBlockOffsetField + 4 + in.U8();
            break;
    }
    // Blocks far out are told of by their offset alone: the file stays small.
    constexpr uint64_t kLongest = 2 * kSavedGameBlockSize + 600;
    if (length > kLongest) length = kBlockOffsetField + 4;
    std::vector<uint8_t> file(length, 0);
    plat::ByteWriter field;
    field.WriteU32(block);
    for (size_t i = 0; i < 4 && kBlockOffsetField + i < file.size(); ++i)
        file[kBlockOffsetField + i] = field.Bytes()[i];
    const uint64_t descriptionAt = uint64_t{block} + kSavedGameDescriptionOffset;
    for (size_t i = 0; i < description.size() && i < kSavedGameDescriptionSize; ++i) {
        if (descriptionAt + i < file.size()) file[descriptionAt + i] = description[i];
    }
    plat::ByteWriter v;
    v.WriteU32(version);
    const uint64_t versionAt = uint64_t{block} + kSavedGameVersionOffset;
    for (size_t i = 0; i < 4; ++i) {
        if (versionAt + i < file.size()) file[versionAt + i] = v.Bytes()[i];
    }
    return file;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RecordingEngineWindow* engine = [] {
        auto* e = new RecordingEngineWindow();
        e->startDirectory = "S:\\";
        e->respond = [](uint32_t code, ControlFunctionBlock* b) {
            if (code == kCfIsSavedGameOutOfDate) b->flag1 = g_engine.objects == 1 ? 1 : 0;
        };
        e->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
            if (code == kCfIsSavedGameOutOfDate && g_engine.objects == 2) return kCfResultFailed;
            if (code == kCfLoadGame) return g_engine.loadResult;
            return kCfResultSuccess;
        };
        return e;
    }();
    Bytes in(data, size);
    const uint8_t call = in.U8();
    const uint8_t shape = in.U8();
    // Slots 0 and 21 to 31 are no slots.
    const uint32_t slot = call >> 3;
    const uint32_t savePage = call >> 2 & 1u;
    g_engine.objects = call & 3u;
    if (g_engine.objects == 3) g_engine.objects = 0;
    constexpr uint32_t kLoadAnswers[] = {kCfResultLoadOpenFailed, kCfResultLoadReadFailed,
                                         kCfResultLoadFailed, kCfResultLoadInvalidFile,
                                         kCfResultFailed};
    const uint8_t refusal = in.U8();

    const fs::path file = Directory() / ("saved game " + std::to_string(slot) + ".sav");
    const bool present = (shape & 0x80u) == 0;
    if (present) WriteFile(file, SlotFile(shape, in));
    // The menu opened afresh: no slot refused yet. Then perhaps a load the engine refuses.
    OnMenuCommand(kMenuResume, 0);
    if (refusal & 1u) {
        g_engine.loadResult = kLoadAnswers[(refusal >> 1) % std::size(kLoadAnswers)];
        OnMenuCommand(kMenuLoad, slot);
        g_engine.loadResult = kCfResultSuccess;
    }
    engine->calls.clear();

    uint32_t used = 0;
    const char* text = nullptr;
    OnGetSavedGameInfo(slot, &used, &text, savePage);
    if (present) fs::remove(file);
    if (text == nullptr) std::abort();
    // The menu draws the label as a string: it ends inside the library's text buffer.
    if (strnlen(text, 256) >= 256) std::abort();
    const bool isSlot = slot >= 1 && slot <= 20;
    if (used != (isSlot && present ? 1u : 0u)) std::abort();
    if (!used && std::strcmp(text, "-- empty --") != 0) std::abort();
    if (used && g_engine.objects == 1) {
        // The engine's word that the objects are out of date is always said, whatever else.
        const std::string outOfDate = "Out of date file: Saved Game " + std::to_string(slot);
        if (std::strstr(text, outOfDate.c_str()) == nullptr) std::abort();
    }
    return 0;
}
