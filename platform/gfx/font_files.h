#pragma once
// Inside the platform only: the FreeType library and the font files added to the process.
// Callers hold the GDI lock (dc_table.h).

#include <memory>
#include <optional>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace plat {

// The one FreeType library; every opened face holds a reference so it outlives them all.
class FreeTypeLibrary {
public:
    // Null when FreeType cannot start.
    static std::shared_ptr<FreeTypeLibrary> Get();
    ~FreeTypeLibrary();
    FT_Library Handle() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// One font inside a font file.
struct FontFileRef {
    std::string path;
    long index = 0;
};

// The added font of that family (without regard to case) whose boldness and slant are
// nearest the request; none when no added file carries the family.
std::optional<FontFileRef> FindAddedFont(const std::string& family, bool bold, bool italic);

}  // namespace plat
