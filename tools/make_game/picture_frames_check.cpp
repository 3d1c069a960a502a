/*
 * Compares where each control's animation would be drawn with the hotspot rectangle stored in the
 * publication's page file. CheckPictureFrames reads the pages, indexes them by name, then for each
 * control takes the picture's size from PictureBox and tests it with Inside. Whatever cannot be
 * looked up is passed over without a line, except an unreadable page file, which ends the check.
 */
#include "tools/make_game/picture_frames_check.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/media/tan_file.h"
#include "platform/files/paths.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

namespace {

namespace fs = std::filesystem;

// The box an animation's frames take at its place, from the head of its file under the time
// directory; false when there is no such file or it is no animation.
bool PictureBox(const fs::path& time, const PageControl& control, ViewBox& box)
{
    std::string host;
    if (!plat::ResolvePathUnder(time.string(), control.over, host)) return false;
    std::ifstream in(host, std::ios::binary);
    std::vector<uint8_t> head(kTanTableOffset);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Cuts the buffer to the bytes really read, so a short file is judged by its own length and
    // not by the zeros the buffer began with.
    head.resize(static_cast<size_t>(in.gcount()));
    TanHeader tan;
    if (!ReadTanHeader(head, &tan) || tan.width == 0 || tan.height == 0) return false;
    // A negative height counts by its size: at overY 100, a height of -40 gives a bottom of 140.
    // Widening before the negation keeps the lowest 32-bit value from overflowing.
    const int64_t height = tan.height < 0 ? -int64_t{tan.height} : int64_t{tan.height};
    box = ViewBox{control.overX, control.overY,
                  static_cast<int32_t>(control.overX + int64_t{tan.width}),
                  static_cast<int32_t>(control.overY + height)};
    return true;
}

// Shared edges count as inside: a right edge of 200 fits an outer right of 200, while 201 does
// not.
bool Inside(const ViewBox& inner, const ViewBox& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

std::vector<std::string> CheckPictureFrames(const std::string& root, const GameNames& names)
{
    std::vector<pubwriter::PageRecordNames> read;
    std::string unread;
    if (!ReadCheckedPages(root, read, unread)) return {unread};
    // The map points into `read`, which must stay unchanged while it is used; emplace keeps the
    // first page of a repeated name.
    std::map<std::string, const pubwriter::PageRecordNames*, NoCaseLess> pages;
    for (const pubwriter::PageRecordNames& page : read) pages.emplace(page.name, &page);
    const fs::path time = fs::path(root) / sample::kTimeDirName;
    ReportLines lines;
    for (const auto& [name, wanted] : names.pages) {
        const auto found = pages.find(name);
        if (found == pages.end()) continue;
        const pubwriter::PageRecordNames& page = *found->second;
        // The engine finds a hotspot by its name, the first of that name.
        std::map<std::string, ViewBox, NoCaseLess> frames;
        // Stops at the shorter list, so a hotspot without a rectangle gets no frame and its
        // control is skipped below.
        for (size_t h = 0; h < page.hotspots.size() && h < page.hotspotRects.size(); ++h)
            frames.emplace(page.hotspots[h], BoxOf(page.hotspotRects[h]));
        for (const auto& [hotspot, control] : wanted.controls) {
            if (control.over.empty()) continue;
            const auto frame = frames.find(hotspot);
            ViewBox picture;
            if (frame == frames.end() || !PictureBox(time, control, picture)) continue;
            if (!Inside(picture, frame->second))
                lines.AddMade([&over = control.over, &pageName = name, &spot = hotspot] {
                    return "picture " + over + " on page " + pageName +
                           " lies outside the frame of hotspot " + spot;
                });
        }
    }
    return lines.Take();
}

}  // namespace gamepub
