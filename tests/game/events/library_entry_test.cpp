// The library's entry points: the table it fills, in the built libvivagame.so and in process,
// and the two names it exports.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/events/event_handlers.h"
#include "game/events/library_entry.h"
#include "interface/exports.h"
#include "platform/ui/shared_library.h"

namespace {

using SlotArray = void* [kEventSlotCount];

// Names of the functions and objects a shared library exports (defined, global or weak,
// default visibility), read from its dynamic symbol table.
std::set<std::string> ExportedNames(const std::string& path)
{
    // A file that cannot be opened leaves the byte vector empty, so the header read below fails
    // and the result is an empty set, which the export test then reports as a mismatch.
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // Bounds check for each read from the file image: null when the range does not fit. The size
    // is compared with what is left after the offset, because offset + size could wrap for large
    // header values. With 16 bytes, offset 10 and size 8 give 8 > 6, so null.
    auto at = [&](uint64_t offset, uint64_t size) -> const char* {
        if (offset > bytes.size() || size > bytes.size() - offset) return nullptr;
        return bytes.data() + offset;
    };
    std::set<std::string> names;
    Elf64_Ehdr header;
    const char* h = at(0, sizeof header);
    if (!h) return names;
    // Headers are copied out rather than read through a cast pointer, since an offset taken from
    // the file need not be aligned for the structure.
    std::memcpy(&header, h, sizeof header);
    for (uint32_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        const char* s = at(header.e_shoff + uint64_t{i} * header.e_shentsize, sizeof section);
        if (!s) return names;
        std::memcpy(&section, s, sizeof section);
        if (section.sh_type != SHT_DYNSYM) continue;
        Elf64_Shdr strings;
        // For a dynamic symbol section, sh_link is the index of the section holding its names.
        const char* st =
            at(header.e_shoff + uint64_t{section.sh_link} * header.e_shentsize, sizeof strings);
        if (!st) return names;
        std::memcpy(&strings, st, sizeof strings);
        // Counting whole entries only: a partial entry at the section's end is not read.
        for (uint64_t off = 0; off + sizeof(Elf64_Sym) <= section.sh_size;
             off += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            const char* p = at(section.sh_offset + off, sizeof sym);
            if (!p) return names;
            std::memcpy(&sym, p, sizeof sym);
            int binding = ELF64_ST_BIND(sym.st_info);
            // Undefined symbols are the library's imports, and local or hidden ones cannot be
            // linked against by name. The last condition also keeps the subtraction sh_size -
            // st_name below from wrapping.
            if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK) ||
                ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT ||
                sym.st_name >= strings.sh_size) {
                continue;
            }
            const char* name = at(strings.sh_offset + sym.st_name, 1);
            if (name) names.insert(std::string(name, strnlen(name, strings.sh_size - sym.st_name)));
        }
    }
    return names;
}

size_t FilledSlots(const EventFunctionTable& table)
{
    // The table is viewed as a plain array of pointers, so that slots of different function types
    // can be counted in one loop. This needs the table to be made of kEventSlotCount pointers and
    // nothing else.
    SlotArray slots;
    std::memcpy(slots, &table, sizeof slots);
    size_t n = 0;
    for (void* slot : slots) n += slot != nullptr;
    return n;
}

}  // namespace

TEST(LibraryEntry, BuiltLibraryExportsExactlyTheTwoEntryPoints)
{
    // Comparing whole sets makes an extra exported symbol fail the test just as a missing one
    // does.
    EXPECT_EQ(ExportedNames(VIVAGAME_PATH),
              (std::set<std::string>{kGetEventFunctionTableExport, kSetMainWindowHwndExport}));
}

TEST(LibraryEntry, BuiltLibraryFillsFortyFourSlotsAndLeavesTheOthers)
{
    plat::SharedLibrary library;
    ASSERT_TRUE(library.Load(VIVAGAME_PATH)) << library.Error();
    auto getTable = library.FindFunction<GetEventFunctionTableFn>(kGetEventFunctionTableExport);
    ASSERT_NE(getTable, nullptr);

    // Starting from all null slots, each one counted as filled must have been written by the
    // library.
    EventFunctionTable table{};
    EXPECT_EQ(getTable(&table), &table);
    EXPECT_EQ(FilledSlots(table), 44u);
    EXPECT_EQ(table.Unused41, nullptr);
    EXPECT_EQ(table.OnPageItemStates, nullptr);

    // Whatever the caller had in 41 and 45 stays (markers, never called).
    auto sentinel41 = reinterpret_cast<UnusedSlotFn>(uintptr_t{0x4141});
    auto sentinel45 = reinterpret_cast<OnPageItemStatesFn>(uintptr_t{0x4545});
    // A zeroed table cannot tell a slot left alone from one overwritten with null; the markers
    // can, and being different they also show a mix-up of the two slots.
    EventFunctionTable marked{};
    marked.Unused41 = sentinel41;
    marked.OnPageItemStates = sentinel45;
    getTable(&marked);
    EXPECT_EQ(marked.Unused41, sentinel41);
    EXPECT_EQ(marked.OnPageItemStates, sentinel45);
}

TEST(LibraryEntry, EventFunctionsThatNeedNoWorld)
{
    EventFunctionTable table{};
    FillEventFunctionTable(&table);
    EXPECT_EQ(table.OnTimedAction("t", -1, "p"), 1u);
    // Before a game runs a click off the intro page is the engine's: its action runs.
    EXPECT_EQ(table.OnHotspot("h", -1, "p"), 1u);
    EXPECT_EQ(table.OnInit(), 0u);
    EXPECT_EQ(table.OnSaveGame("Q:\\saved game 1.sav"), 0u);  // a drive that is not there
    // Filled with 'x' so that the terminator found in each result must come from the call. The
    // longer name is cut to 11 characters, which leaves the twelfth byte for it.
    char object[12];
    std::memset(object, 'x', sizeof object);
    EXPECT_EQ(table.OnGetNameOfFruitObjectFromPageImageName("mango01", object), 1u);
    EXPECT_STREQ(object, "mango01");
    EXPECT_EQ(table.OnGetNameOfFruitObjectFromPageImageName("averyverylongname", object), 1u);
    EXPECT_STREQ(object, "averyverylo");  // bounded by the 12-byte name field
}
