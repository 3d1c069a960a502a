// Finding a name as a page writes it: the words drawn alone, cropped to their ink, and the places
// of a picture where they stand drawn exactly so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_sample/canvas.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub_test {

// The name as a site's plate writes it: white on the dark plate, 24 high, cropped to its ink.
sample::Canvas WrittenName(const std::string& name);

// The columns where the written name begins in the picture, its top within the rows given.
std::vector<int32_t> NameColumns(const pubwriter::PageImage& picture, const sample::Canvas& name,
                                 int32_t firstRow, int32_t lastRow);

}  // namespace gamepub_test
