/*
 * Gives the objects tests a clean engine and puts their data through the engine's own readers:
 * recipes are built into bytes, written as data files and loaded from there. The window, the
 * status bar and the object model are globals, so SetUp and TearDown reset them around each test.
 * Drop-zones have to be set before objects are loaded, as the loader checks places against them.
 * The remaining helpers make small images, recipes and hotspots with values that are easy to
 * check.
 */
#include "tests/engine/objects/objects_fixture.h"

#include <cstdio>

#include "engine/base/engine_settings.h"
#include "engine/pages/publication_data.h"
#include "tools/pubwriter/info_writer.h"

void ObjectsFixture::SetUp()
{
    MainWndFixture::SetUp();
    g_GameObjects.Unload();
    g_bGameObjectsOff = 0;
    g_bKeepWornObjects = 0;
    InstallGameObjectsHooks();
}

// Hooks go first and the main window's fixture last, so the bar and the model are cleared while
// the base they were set up on still stands.
void ObjectsFixture::TearDown()
{
    RemoveGameObjectsHooks();
    g_ObjectsStatusBar.Destroy();
    // Together with the flag below this drops any pending redraw, which would otherwise carry over
    // into the next test.
    g_dwStatusBarRedrawDeadline = 0xFFFFFFFFu;
    g_bStatusBarRedrawArmed = 0;
    g_GameObjects.Unload();
    g_PublicationData.Free();
    g_ObjectsWindowHooks = TCObjectsWindowHooks{};
    g_bGameObjectsOff = 0;
    g_bKeepWornObjects = 0;
    g_bEnumGameObjects = 0;
    MainWndFixture::TearDown();
}

void ObjectsFixture::SetDropZones(const std::vector<pubwriter::DropZone>& zones)
{
    // Frees the data of an earlier call, so a test can set its drop-zones again.
    g_PublicationData.Free();
    pubwriter::InfoFile info;
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds({});
    info.pubData = pubwriter::BuildPublicationData(zones, {});
    const std::vector<uint8_t> bytes = pubwriter::BuildInfoFile(info);
    WriteDataFile("KESTAINF.DAT", std::string(bytes.begin(), bytes.end()));
    std::FILE* file = std::fopen(HostPath("D", "VIVDATA/KESTAINF.DAT").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // The section's offset is stored at bytes 40 to 43, lowest first. The top byte is widened to
    // unsigned before its shift, since 128 or more shifted by 24 does not fit an int.
    const uint32_t section =
        bytes[40] | bytes[41] << 8 | bytes[42] << 16 | uint32_t(bytes[43]) << 24;
    EXPECT_TRUE(g_PublicationData.Initialise(file, section, "D:\\VIVDATA\\KESTAINF.DAT"));
    std::fclose(file);
}

bool ObjectsFixture::CreateStatusBar()
{
    return g_ObjectsStatusBar.Create(640, 56, 1, kStatusBarWindowId);
}

// `imageField` is the offset of a record field that holds an image number. Returns false without
// touching the bar when there is no such image.
bool ObjectsFixture::PutOnBar(uint32_t object, uint32_t imageField)
{
    const uint32_t number = g_GameObjects.RecordU32(object, imageField);
    const ObjectImageRef* image = g_GameObjects.GetObjectImage(object, number);
    return image != nullptr &&
           g_ObjectsStatusBar.InsertObject(-1, g_GameObjects.ImagePixels(object, number, false),
                                           image->width, image->height, object,
                                           g_GameObjects.RecordU32(object, objrec::kGroup), true);
}

void ObjectsFixture::SetDropZoneCount(uint32_t count)
{
    std::vector<pubwriter::DropZone> zones;
    for (uint32_t i = 0; i < count; ++i)
        zones.push_back(pubwriter::DropZone{1, i, "PAGE", "DROP" + std::to_string(i), 1});
    SetDropZones(zones);
}

void ObjectsFixture::WriteObjects(const pubwriter::ObjectsFile& file)
{
    WriteObjectBytes(pubwriter::BuildObjectsFile(file));
}

void ObjectsFixture::WriteObjectBytes(const std::vector<uint8_t>& bytes)
{
    WriteDataFile("OBJECTS.DAT", std::string(bytes.begin(), bytes.end()));
}

bool ObjectsFixture::LoadObjects(const pubwriter::ObjectsFile& file)
{
    WriteObjects(file);
    return g_GameObjects.Load();
}

pubwriter::ObjectImage ObjectsFixture::Solid(uint32_t width, uint32_t height, uint8_t index,
                                             pubwriter::ObjectPixelPlace place)
{
    pubwriter::ObjectImage image;
    image.width = width;
    image.height = height;
    // One byte per pixel with no row padding; the width is widened first so that the product is
    // not cut to 32 bits.
    image.pixels.assign(size_t{width} * height, index);
    image.place = place;
    return image;
}

// Row y, from the top, is filled with `base` + y, so a single pixel tells which row it came from.
pubwriter::ObjectImage ObjectsFixture::Rows(uint32_t width, uint32_t height, uint8_t base)
{
    pubwriter::ObjectImage image = Solid(width, height, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.pixels[size_t{y} * width + x] = static_cast<uint8_t>(base + y);
    return image;
}

pubwriter::GameObjectRecipe ObjectsFixture::Simple(const std::string& name, uint32_t dropZone,
                                                   const pubwriter::ObjectImage& image)
{
    pubwriter::GameObjectRecipe object;
    object.name = name;
    object.images.push_back(image);
    // Images are numbered from 1; 0 means no picture.
    object.pictures.normal[0].image = 1;
    object.startDropZone = dropZone;
    return object;
}

uint32_t ObjectsFixture::Rgb(uint8_t index)
{
    const plat::PaletteEntry e = TestPalette()[index];
    return uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
}

pubwriter::Hotspot ObjectsFixture::DropHotspot(int32_t left, int32_t top, int32_t right,
                                               int32_t bottom, const std::string& pattern)
{
    pubwriter::Hotspot h;
    h.left = left;
    h.top = top;
    h.right = right;
    h.bottom = bottom;
    h.action.verb = 13;
    // Cuts a coordinate to 16 bits before packing: -3 becomes 0xFFFD, and its sign bits do not
    // spill into the other half.
    auto half = [](int32_t v) { return static_cast<uint32_t>(static_cast<uint16_t>(v)); };
    h.action.p[2] = half(left) | half(top) << 16;
    h.action.p[3] = half(right) | half(bottom) << 16;
    // Packs up to 15 characters, four to a word, lowest byte first: "KEY" gives 0x0059454B. Longer
    // patterns are cut.
    for (size_t i = 0; i < pattern.size() && i < 15; ++i)
        h.action.p[4 + i / 4] |= uint32_t(uint8_t(pattern[i])) << (8 * (i % 4));
    h.name = "DROP";
    return h;
}

// Undoes DropHotspot's packing; going through int16_t turns 0xFFFD back into -3.
plat::Rect ObjectsFixture::HitRect(const PageAction& action)
{
    auto lo = [](uint32_t v) { return int32_t(int16_t(v & 0xFFFF)); };
    auto hi = [](uint32_t v) { return int32_t(int16_t(v >> 16)); };
    return plat::Rect{lo(action.p[2]), hi(action.p[2]), lo(action.p[3]), hi(action.p[3])};
}

void ObjectsFixture::ShowObjectsPage(const pubwriter::Page& page)
{
    // A failed assertion here ends only this helper, not the test that called it.
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_TRUE(ShowPage(page));
}
