#include "tools/make_game/game_publication.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/files/atomic_file.h"
#include "tools/make_game/game_buttons.h"
#include "tools/make_game/intro_page.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/media_files.h"
#include "tools/make_game/tinted_palettes.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/colour_lookup_writer.h"
#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/palette_writer.h"

namespace gamepub {

namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

bool EndsWith(const std::string& name, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

// A directory under `dir` named `part` without regard to case, in the spelling already on disk
// when there is one.
std::string ExistingSpelling(const fs::path& dir, const std::string& part)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), part.c_str()) == 0 && it->is_directory(ec)) return name;
    }
    return part;
}

// The host path of a Windows-form name under a directory. The library names one directory in
// several spellings ("sounds", "SOUNDS"), and the engine
// takes an exact name first: each directory keeps the spelling written first, so that every
// file of it lies in one tree.
fs::path HostPath(const fs::path& dir, const std::string& name)
{
    std::string rel = name;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    fs::path out = dir;
    size_t start = 0;
    for (size_t slash = 0; (slash = rel.find('/', start)) != std::string::npos; start = slash + 1) {
        if (slash > start) out /= ExistingSpelling(out, rel.substr(start, slash - start));
    }
    return out / rel.substr(start);
}

bool MakeParent(const fs::path& path, std::string* error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return ec ? Fail(error, "cannot create " + path.parent_path().string() + ": " + ec.message())
              : true;
}

// The sounds, movies and animations the library names, under the time directory.
bool WriteTimeFiles(const fs::path& time, const GameNames& names, const std::string& fontFile,
                    std::string* error)
{
    for (const std::string& file : names.timeFiles) {
        const fs::path path = HostPath(time, file);
        if (!MakeParent(path, error)) return false;
        bool ok = true;
        if (EndsWith(file, ".wav")) {
            ok = pubwriter::WriteWav(path.string(), Sound(file), error);
        } else if (EndsWith(file, ".avi")) {
            ok = pubwriter::WriteAvi(path.string(), Movie(file, fontFile), error);
        } else if (EndsWith(file, ".tan")) {
            const auto frames = names.animationFrames.find(file);
            ok = pubwriter::WriteTan(
                path.string(),
                Animation(file, frames == names.animationFrames.end() ? 0 : frames->second), error);
        }
        if (!ok) return false;
    }
    return true;
}

// The palettes, fonts and colour lookups the library names, under the data directory.
bool WriteDataFiles(const fs::path& data, const GameNames& names, const std::string& fontFile,
                    std::string* error)
{
    // A colour lookup takes long to build: one per tint serves every file of that tint.
    std::map<size_t, std::vector<uint8_t>> lookups;
    for (const std::string& file : names.dataFiles) {
        const fs::path path = HostPath(data, file);
        if (!MakeParent(path, error)) return false;
        const size_t tint = TintOf(file);
        bool ok = true;
        if (EndsWith(file, ".pal")) {
            ok = pubwriter::WriteRiffPaletteFile(path.string(), TintedPalette(tint), error);
        } else if (EndsWith(file, ".ttf")) {
            // The fonts the library adds for its own text: the publication's font under each name.
            std::error_code ec;
            fs::copy_file(fontFile, path, fs::copy_options::overwrite_existing, ec);
            if (ec) return Fail(error, "cannot copy " + fontFile + " to " + path.string());
        } else if (EndsWith(file, ".xft")) {
            auto found = lookups.find(tint);
            if (found == lookups.end())
                found =
                    lookups.emplace(tint, pubwriter::BuildColourLookup(TintedPalette(tint))).first;
            ok = plat::WriteFileAtomically(path.string(), found->second.data(),
                                           found->second.size(), error);
        }
        if (!ok) return false;
    }
    return true;
}

bool WriteMachinesFile(const fs::path& root, const GameNames& names, std::string* error)
{
    std::string machines;
    for (const MachinePage& m : names.machines)
        machines += m.featureClass + " " + m.site + " " + m.feature + "\n";
    return plat::WriteFileAtomically((root / kMachinesFile).string(), machines.data(),
                                     machines.size(), error);
}

}  // namespace

bool WriteGamePublication(const std::string& root, const std::string& fontFile,
                          const GameNames& names, std::string* error)
{
    // The sample's pieces first (palette, cursors, fonts, title screen, menu and status files);
    // the page, info and objects files are then the game's.
    if (!sample::WriteSamplePublication(root, fontFile, error)) return false;
    const fs::path data = fs::path(root) / sample::kDataDirName;
    const fs::path time = fs::path(root) / sample::kTimeDirName;

    // Words are fitted to their frames as this font draws them.
    MeasureWordsIn(fontFile);
    const std::vector<pubwriter::Page> pages = GamePages(names, fontFile);
    const std::vector<pubwriter::DropZone> zones = sample::SampleDropZones(pages);
    pubwriter::InfoFile info = sample::SampleInfoFile();
    // The game's own title over the sample's.
    if (!pubwriter::WriteBmp8((data / info.info.titleScreen).string(), GameTitleScreen(fontFile),
                              error))
        return false;
    info.pubData = pubwriter::BuildPublicationData(zones, sample::SampleTextStyles());
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds(GameButtons());
    for (uint32_t p = 0; p < pages.size(); ++p) {
        if (strcasecmp(pages[p].name.c_str(), kFirstPage) == 0) info.info.firstPage = p + 1;
    }
    return pubwriter::WritePageFile((data / "PAGES.DAT").string(), pages, error) &&
           pubwriter::WriteInfoFile((data / "KESTAINF.DAT").string(), info, error) &&
           pubwriter::WriteObjectsFile((data / "OBJECTS.DAT").string(),
                                       GameObjectsFile(names, zones, fontFile), error) &&
           WriteTimeFiles(time, names, fontFile, error) &&
           WriteMachinesFile(fs::path(root), names, error) &&
           WriteDataFiles(data, names, fontFile, error);
}

}  // namespace gamepub
