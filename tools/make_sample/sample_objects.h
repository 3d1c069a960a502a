// The sample publication's game objects: OBJECTS.DAT drawn by code (a key, a wearable lamp, a
// shell with two variations and a home picture, a fruit), the drop-zone hotspots and
// ornaments they need on the garden and ocean pages, and the drop-zone table.
#pragma once

#include <string>
#include <vector>

#include "tools/make_sample/canvas.h"

#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/publication_writer.h"

namespace sample {

// An ALLOWOBJECTDROP hotspot over the box, taking the objects whose names match the pattern
// (empty: every object).
pubwriter::Hotspot DropSpot(const char* name, Box box, const std::string& pattern = "");

// Appends the drop-zone hotspots, the fruit ornament and the home picture to the page.
void AddGardenObjectPlaces(pubwriter::Page& page);
void AddOceanObjectPlaces(pubwriter::Page& page);

// Every ALLOWOBJECTDROP hotspot of the pages, in page and hotspot order.
std::vector<pubwriter::DropZone> SampleDropZones(const std::vector<pubwriter::Page>& pages);

pubwriter::ObjectsFile SampleObjectsFile();

}  // namespace sample
