// The settings file: what parses is written back and reads again as the same keys and values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/settings/settings_file.h"

// Parses the input as settings text, formats the result and parses that again, aborting unless
// both passes agree. Input the parser refuses at first ends the run quietly, but refusing the
// formatter's own text is a failure. Keys and values are matched by position, so their order must
// survive too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<plat::SettingsStore::Key> keys;
    std::vector<std::string> tail;
    int badLine = 0;
    if (!plat::ParseSettings(text, keys, tail, badLine)) return 0;
    const std::string written = plat::FormatSettings(keys, tail);
    std::vector<plat::SettingsStore::Key> again;
    std::vector<std::string> againTail;
    if (!plat::ParseSettings(written, again, againTail, badLine)) std::abort();
    // Equal counts are checked first because the loops index both lists together.
    if (again.size() != keys.size()) std::abort();
    for (size_t k = 0; k < keys.size(); ++k) {
        if (again[k].path != keys[k].path || again[k].values.size() != keys[k].values.size())
            std::abort();
        for (size_t v = 0; v < keys[k].values.size(); ++v) {
            const auto& a = again[k].values[v];
            const auto& b = keys[k].values[v];
            if (a.name != b.name || a.value.type != b.value.type || a.value.data != b.value.data)
                std::abort();
        }
    }
    // Comparing the texts also covers the tail, which the loops leave out.
    if (plat::FormatSettings(again, againTail) != written) std::abort();
    return 0;
}
