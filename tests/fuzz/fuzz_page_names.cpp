// The names the tools and the whole-game runs read out of a written page file: its table, each
// page's size, image ornaments and hotspots.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/pubwriter/page_names_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> file(data, data + size);
    std::vector<pubwriter::PageRecordNames> pages;
    std::string error;
    pubwriter::PageNamesOf(file, pages, &error);
    return 0;
}
