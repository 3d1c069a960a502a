#include "tools/make_game/publication_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/base/reader.h"
#include "platform/files/paths.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

namespace {

namespace fs = std::filesystem;

// The objects file's index: a count, two words, then per object its offset, a word and its
// 12-byte name.
constexpr size_t kObjectsIndexAt = 12;
constexpr size_t kObjectsIndexEntry = 20;
constexpr size_t kObjectsIndexName = 8;
constexpr size_t kObjectNameField = 12;
// A page header's flags: a popup, and one that stays open as the view changes page.
constexpr uint32_t kPersistentPopup = 0x02 | 0x08;
// A record: its variation count at 8, its variation list's offset from the record at 20; each
// entry of the list is 288 bytes, its name in the last 12.
constexpr uint64_t kRecordVariationCount = 8;
constexpr uint64_t kRecordVariationList = 20;
constexpr uint64_t kVariationEntry = 288;
constexpr uint64_t kVariationName = 276;

// An object's variation list as its record gives it: where its first entry's name lies, and
// how many entries the bytes really hold.
struct VariationList {
    uint64_t firstName = 0;
    uint64_t count = 0;
};

VariationList VariationListAt(const std::vector<uint8_t>& bytes, uint64_t record)
{
    plat::ByteReader in(bytes.data(), bytes.size());
    uint32_t count = 0, list = 0;
    if (!in.Seek(record + kRecordVariationCount) || !in.ReadU32(count) ||
        !in.Seek(record + kRecordVariationList) || !in.ReadU32(list))
        return {};
    const uint64_t first = record + list + kVariationName;
    if (first + kObjectNameField > bytes.size()) return {};
    const uint64_t held = (bytes.size() - kObjectNameField - first) / kVariationEntry + 1;
    return {first, std::min<uint64_t>(count, held)};
}

struct VariationAsk {
    VariationList list;
    std::string name;
};

// Whether each asked name is among its list's entries. Entries lie a fixed step apart, so lists
// whose starts are whole steps apart share the entries they both span: those are read together,
// each entry once, however many objects point into them and however long they are.
std::vector<bool> VariationsHeld(const std::vector<uint8_t>& bytes,
                                 const std::vector<VariationAsk>& asks)
{
    std::vector<bool> held(asks.size(), false);
    // The asks by the offset of their lists' starts within a step.
    std::map<uint64_t, std::vector<size_t>> lanes;
    for (size_t a = 0; a < asks.size(); ++a) {
        if (asks[a].list.count > 0) lanes[asks[a].list.firstName % kVariationEntry].push_back(a);
    }
    for (const auto& [lane, laneAsks] : lanes) {
        // The entries the lane's lists span, by their step from the lane's start; the entries
        // that bear a name asked for, by that name.
        std::vector<std::pair<uint64_t, uint64_t>> spans;
        std::map<std::string, std::vector<uint64_t>, NoCaseLess> found;
        for (size_t a : laneAsks) {
            const uint64_t first = asks[a].list.firstName / kVariationEntry;
            spans.emplace_back(first, first + asks[a].list.count);
            found[asks[a].name];
        }
        std::sort(spans.begin(), spans.end());
        uint64_t next = 0;
        for (const auto& [from, to] : spans) {
            for (uint64_t step = std::max(from, next); step < to; ++step) {
                const char* at =
                    reinterpret_cast<const char*>(bytes.data() + lane + step * kVariationEntry);
                const auto asked = found.find(std::string(at, strnlen(at, kObjectNameField)));
                if (asked != found.end()) asked->second.push_back(step);
            }
            next = std::max(next, to);
        }
        for (size_t a : laneAsks) {
            const std::vector<uint64_t>& steps = found[asks[a].name];
            const uint64_t first = asks[a].list.firstName / kVariationEntry;
            const auto at = std::lower_bound(steps.begin(), steps.end(), first);
            held[a] = at != steps.end() && *at < first + asks[a].list.count;
        }
    }
    return held;
}

// A Windows-form name found under a directory, each component without regard to case as the
// platform finds it.
bool HasFile(const fs::path& dir, const std::string& name)
{
    std::string host;
    return plat::ResolvePathUnder(dir.string(), name, host) && fs::is_regular_file(host);
}

using PagesByName = std::map<std::string, const pubwriter::PageRecordNames*, NoCaseLess>;

constexpr char kRefusedPages[] = "file PAGES.DAT refused: ";

// The publication's pages by name, as the engine finds them: the first page of a name. False,
// with the line that says why listed, when the page file cannot be read.
bool ReadPages(const std::string& root, std::vector<pubwriter::PageRecordNames>& read,
               PagesByName& pages, std::vector<std::string>& misses)
{
    std::string line;
    if (!ReadCheckedPages(root, read, line)) {
        misses.push_back(line);
        return false;
    }
    for (const pubwriter::PageRecordNames& page : read) pages.emplace(page.name, &page);
    return true;
}

void CheckPages(const std::string& root, const GameNames& names, std::vector<std::string>& misses)
{
    std::vector<pubwriter::PageRecordNames> read;
    PagesByName pages;
    if (!ReadPages(root, read, pages, misses)) return;
    for (const auto& [name, wanted] : names.pages) {
        const auto found = pages.find(name);
        if (found == pages.end()) {
            misses.push_back("page " + name);
            continue;
        }
        // The library draws into a popup that stays open whatever the view shows.
        if (wanted.popup && (found->second->flags & kPersistentPopup) != kPersistentPopup)
            misses.push_back("popup " + name + " is no persistent popup");
        const NameSet hotspots(found->second->hotspots.begin(), found->second->hotspots.end());
        const NameSet images(found->second->images.begin(), found->second->images.end());
        for (const std::string& hotspot : wanted.hotspots) {
            if (!hotspots.count(hotspot))
                misses.push_back("hotspot " + hotspot + " on page " + name);
        }
        for (const std::string& image : wanted.images) {
            if (!images.count(image)) misses.push_back("image " + image + " on page " + name);
        }
    }
}

void CheckObjects(const fs::path& data, const GameNames& names, std::vector<std::string>& misses)
{
    std::vector<uint8_t> bytes;
    pubwriter::ReadFileBytes((data / "OBJECTS.DAT").string(), bytes);
    if (bytes.size() < kObjectsIndexAt) {
        misses.push_back("file OBJECTS.DAT");
        return;
    }
    const uint32_t count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
    std::map<std::string, uint64_t, NoCaseLess> present;
    for (uint64_t n = 0; n < count; ++n) {
        const uint64_t entry = kObjectsIndexAt + n * kObjectsIndexEntry;
        const uint64_t at = entry + kObjectsIndexName;
        if (at + kObjectNameField > bytes.size()) break;
        const char* name = reinterpret_cast<const char*>(bytes.data() + at);
        const uint64_t record = bytes[entry] | bytes[entry + 1] << 8 | bytes[entry + 2] << 16 |
                                uint64_t{bytes[entry + 3]} << 24;
        present.emplace(std::string(name, strnlen(name, kObjectNameField)), record);
    }
    // The lines in the objects' order, those of a variation said only when its list lacks it.
    constexpr size_t kAlways = static_cast<size_t>(-1);
    std::vector<std::pair<std::string, size_t>> lines;
    std::vector<VariationAsk> asks;
    for (const auto& [name, object] : names.objects) {
        const auto found = present.find(name);
        if (found == present.end()) {
            lines.emplace_back("object " + name, kAlways);
            continue;
        }
        if (object.variations.empty()) continue;
        const VariationList list = VariationListAt(bytes, found->second);
        for (const std::string& variation : object.variations) {
            lines.emplace_back("variation " + variation + " of object " + name, asks.size());
            asks.push_back({list, variation});
        }
    }
    const std::vector<bool> held = VariationsHeld(bytes, asks);
    for (auto& [line, ask] : lines) {
        if (ask == kAlways || !held[ask]) misses.push_back(std::move(line));
    }
}

}  // namespace

bool ReadCheckedPages(const std::string& root, std::vector<pubwriter::PageRecordNames>& pages,
                      std::string& line)
{
    const fs::path file = fs::path(root) / sample::kDataDirName / "PAGES.DAT";
    std::string why;
    if (pubwriter::ReadPageNames(file.string(), pages, &why)) return true;
    std::error_code ec;
    line = fs::is_regular_file(file, ec) ? kRefusedPages + why + "; no page checked"
                                         : "file PAGES.DAT";
    return false;
}

std::string MissingLine(const std::string& line)
{
    return line.rfind(kRefusedPages, 0) == 0 ? line : "missing " + line;
}

std::vector<std::string> CheckPublication(const std::string& root, const GameNames& names)
{
    std::vector<std::string> misses;
    const fs::path data = fs::path(root) / sample::kDataDirName;
    const fs::path time = fs::path(root) / sample::kTimeDirName;
    CheckPages(root, names, misses);
    CheckObjects(data, names, misses);
    for (const std::string& file : names.timeFiles) {
        if (!HasFile(time, file)) misses.push_back("file " + file);
    }
    for (const std::string& file : names.dataFiles) {
        if (!HasFile(data, file)) misses.push_back("file " + file);
    }
    // The game's names bound what is missing; a bound on the lines all the same.
    ReportLines report;
    report.AddAll(std::move(misses));
    return report.Take();
}

std::vector<std::string> CheckViewLayouts(const std::string& root, const GameNames& names)
{
    std::vector<pubwriter::PageRecordNames> read;
    PagesByName pages;
    std::vector<std::string> unread;
    if (!ReadPages(root, read, pages, unread)) return unread;
    ReportLines problems;
    // Each block's hotspots are measured once, on the first view that shows them: views that
    // share one would send every path where another view's go.
    std::map<const void*, std::string> measured;
    for (const auto& view : names.pages) {
        const std::string& name = view.first;
        const PageNames& wanted = view.second;
        const auto found = pages.find(name);
        if (!wanted.panorama || found == pages.end()) continue;
        const pubwriter::PageRecordNames& page = *found->second;
        const auto first = measured.emplace(page.hotspots.Block(), name);
        if (!first.second && !page.hotspots.empty()) {
            problems.AddMade([&] {
                return "view " + name + " holds the hotspots of view " + first.first->second;
            });
            continue;
        }
        std::vector<PlacedHotspot> placed;
        for (size_t h = 0; h < page.hotspots.size() && h < page.hotspotRects.size(); ++h) {
            const pubwriter::HotspotRect& r = page.hotspotRects[h];
            // The file's numbers, whatever they are: a rectangle off the view is named, and only
            // one on it is measured.
            if (r.left < 0 || r.top < 0 || r.right < r.left || r.bottom < r.top ||
                r.right >= kPanoramaWidth || r.bottom >= kPanoramaHeight) {
                problems.AddMade([&] {
                    return "hotspot " + page.hotspots[h] + " on view " + name +
                           " lies off the view";
                });
                continue;
            }
            placed.push_back({page.hotspots[h], BoxOf(r)});
        }
        ReportViewLayoutProblems(name, wanted, placed, problems);
    }
    return problems.Take();
}

}  // namespace gamepub
