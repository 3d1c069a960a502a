/*
 * Keeps the process-wide list of added font files and the shared FreeType library used to read
 * them. Adding a file resolves its path, reads the family and style of its faces and stores them
 * with a use count. Lookups by family search that list, and removal drops an entry when its count
 * reaches zero.
 */
#include "platform/gfx/font_files.h"

#include <filesystem>
#include <vector>

#include "platform/base/ascii.h"
#include "platform/gfx/dc_table.h"
#include "platform/gfx/font.h"

namespace plat {

namespace {

// Font collections list their fonts in a count from the file; more than this is no font file
// anyone meant to add.
constexpr long kMaxFacesPerFile = 256;

struct AddedFace {
    std::string family;
    bool bold = false;
    bool italic = false;
    // The position inside the file, not in the faces vector; the two differ once a face has been
    // skipped.
    long index = 0;
};

struct AddedFile {
    std::string path;  // canonical, so a file added by two spellings counts once
    int32_t count = 0;
    std::vector<AddedFace> faces;
};

std::vector<AddedFile>& AddedFiles()
{
    // Never destroyed: objects with static lifetime (the publication's data) remove their fonts
    // from their destructors at exit, whatever the order.
    static auto* files = new std::vector<AddedFile>;
    return *files;
}

std::string CanonicalPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    // A path that cannot be resolved is used as given, so adding and removing must then spell it
    // alike.
    return error ? path : canonical.string();
}

// The pointer goes into the vector, so it holds only until an entry is added or erased.
AddedFile* FindFile(const std::string& canonicalPath)
{
    for (AddedFile& file : AddedFiles())
        if (file.path == canonicalPath) return &file;
    return nullptr;
}

// The fonts of a file as FreeType sees them; empty when it is no font file.
std::vector<AddedFace> ReadFaces(FT_Library library, const std::string& path)
{
    std::vector<AddedFace> faces;
    FT_Face face = nullptr;
    // Index -1 opens no particular font; it only tells whether FreeType can read the file and how
    // many faces it has.
    if (FT_New_Face(library, path.c_str(), -1, &face) != 0) return faces;
    const long count = std::min<long>(face->num_faces, kMaxFacesPerFile);
    FT_Done_Face(face);
    for (long i = 0; i < count; ++i) {
        // A face that does not open or has no family name is left out, and the rest still count.
        if (FT_New_Face(library, path.c_str(), i, &face) != 0) continue;
        if (face->family_name != nullptr) {
            faces.push_back(AddedFace{face->family_name,
                                      (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                                      (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0, i});
        }
        FT_Done_Face(face);
    }
    return faces;
}

}  // namespace

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Get()
{
    // Made once, on the first call; a failed start is remembered too, so later calls also return
    // null.
    static const std::shared_ptr<FreeTypeLibrary> library = [] {
        std::shared_ptr<FreeTypeLibrary> made(new FreeTypeLibrary);
        if (FT_Init_FreeType(&made->library_) != 0) return std::shared_ptr<FreeTypeLibrary>();
        return made;
    }();
    return library;
}

FreeTypeLibrary::~FreeTypeLibrary()
{
    if (library_ != nullptr) FT_Done_FreeType(library_);
}

std::optional<FontFileRef> FindAddedFont(const std::string& family, bool bold, bool italic)
{
    std::optional<FontFileRef> best;
    // Scores run from 0 to 3, so the first family match always beats this. A wrong weight costs 2
    // and a wrong slant 1: for bold upright, a bold italic face (1) wins over a regular one (2).
    // On a tie the file added first stays.
    int bestScore = 4;
    for (const AddedFile& file : AddedFiles()) {
        for (const AddedFace& face : file.faces) {
            if (!EqualsNoCase(face.family, family)) continue;
            const int score = (face.bold != bold ? 2 : 0) + (face.italic != italic ? 1 : 0);
            if (score < bestScore) {
                bestScore = score;
                best = FontFileRef{file.path, face.index};
            }
        }
    }
    return best;
}

int32_t AddFontResource(const std::string& path)
{
    auto lock = LockGdi();
    if (path.empty()) return 0;
    const std::string canonical = CanonicalPath(path);
    if (AddedFile* file = FindFile(canonical)) {
        // Already added: the faces read the first time are reused and the file is not opened
        // again.
        ++file->count;
        return static_cast<int32_t>(file->faces.size());
    }
    auto library = FreeTypeLibrary::Get();
    if (library == nullptr) return 0;
    std::vector<AddedFace> faces = ReadFaces(library->Handle(), canonical);
    if (faces.empty()) return 0;
    // Taken before the move below hands the vector over.
    const auto count = static_cast<int32_t>(faces.size());
    AddedFiles().push_back(AddedFile{canonical, 1, std::move(faces)});
    return count;
}

bool RemoveFontResource(const std::string& path)
{
    auto lock = LockGdi();
    AddedFile* file = FindFile(CanonicalPath(path));
    if (file == nullptr) return false;
    // A file added twice survives the first removal with a count of 1. After the erase `file` must
    // not be used.
    if (--file->count == 0)
        std::erase_if(AddedFiles(), [&](const AddedFile& f) { return &f == file; });
    return true;
}

}  // namespace plat
