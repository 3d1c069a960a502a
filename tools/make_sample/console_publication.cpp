/*
 * Builds the console's pages in memory and writes them under a root directory together with a
 * palette, two cursors and a set of sounds. One Book passes through the Append functions in turn,
 * and its faults are copied out before Finish returns the pages. The publication writer creates
 * its directories first, builds the pages next and gives up on a layout fault before any file is
 * written. After that it stops at the first write that fails and leaves the files already written
 * in place.
 */
#include "tools/make_sample/console_publication.h"

#include <filesystem>
#include <system_error>

#include "tools/make_sample/console_pages.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/palette_writer.h"

namespace sample::console {

std::vector<pubwriter::Page> ConsolePages(const std::string& fontFile,
                                          std::vector<std::string>* faults)
{
    Book book(fontFile);
    AppendAccessPages(book);  // "initial" first: the console falls back on page 1
    AppendStatusPages(book);
    AppendTechPages(book);
    AppendSensorPages(book);
    AppendPanelPages(book);
    AppendListPages(book);
    if (faults != nullptr) *faults = book.Faults();
    return book.Finish();
}

bool WriteConsolePages(const std::string& hostPath, const std::vector<pubwriter::Page>& pages,
                       std::string* error)
{
    // The check comes first and short-circuits, so pages that fail it do not reach the file.
    return CheckConsolePages(pages, error) && pubwriter::WritePageFile(hostPath, pages, error);
}

bool WriteConsolePublication(const std::string& root, const std::string& fontFile,
                             std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(root) / kDataDirName;
    const fs::path sounds = fs::path(root) / kTimeDirName / "vn4sound";
    std::error_code ec;
    // create_directories also makes missing parents, so these two leaf paths bring `data` and
    // `sounds` into being as well.
    for (const fs::path& dir : {data / "CURSORS", sounds / "loops"}) {
        fs::create_directories(dir, ec);
        if (ec) {
            if (error) *error = "cannot create " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    std::vector<std::string> faults;
    const std::vector<pubwriter::Page> pages = ConsolePages(fontFile, &faults);
    if (!faults.empty()) {
        if (error) *error = "console layout: " + faults.front();
        return false;
    }
    if (!WriteConsolePages((data / kConsolePageFile).string(), pages, error) ||
        !pubwriter::WriteRiffPaletteFile((data / kConsolePaletteFile).string(), ConsolePalette(),
                                         error) ||
        !pubwriter::WriteBmp8((data / "CURSORS" / "VN4ARROW.BMP").string(), ConsoleCursor(false),
                              error) ||
        !pubwriter::WriteBmp8((data / "CURSORS" / "VN4HAND.BMP").string(), ConsoleCursor(true),
                              error) ||
        !pubwriter::WriteWav((sounds / "welcome.wav").string(), ConsoleWelcome(), error)) {
        return false;
    }
    // The sound makers take numbers from 1 while the name tables start at 0: n = 1 pairs with
    // kOneShotNames[0].
    for (uint32_t n = 1; n <= kOneShotNames.size(); ++n) {
        const fs::path path = sounds / (std::string(kOneShotNames[n - 1]) + ".wav");
        if (!pubwriter::WriteWav(path.string(), ConsoleOneShot(n), error)) return false;
    }
    for (uint32_t n = 1; n <= kLoopNames.size(); ++n) {
        const fs::path path = sounds / "loops" / (std::string(kLoopNames[n - 1]) + ".wav");
        if (!pubwriter::WriteWav(path.string(), ConsoleLoop(n), error)) return false;
    }
    return true;
}

}  // namespace sample::console
