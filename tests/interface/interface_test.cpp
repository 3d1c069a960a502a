// The contract headers together in one translation unit, and the wire layout read back
// through raw bytes.
#include "interface/context_flags.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/event_table.h"
#include "interface/exports.h"
#include "interface/feature_parameters.h"
#include "interface/game_object_event.h"
#include "interface/media_event.h"
#include "interface/wire_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

// The pointer types are written separately from the declarations. If a parameter or return type
// changed on one side alone, a caller using the pointer type would pass its arguments wrongly;
// here the build stops instead.
static_assert(std::is_same_v<decltype(&GetEventFunctionTable), GetEventFunctionTableFn>);
static_assert(std::is_same_v<decltype(&SetMainWindowHwnd), SetMainWindowHwndFn>);
// These two constants have to move along when a code or result is added at the end of its list.
static_assert(kLastControlFunctionCode == kCfTakeGameObjectFromStatusBar);
static_assert(kLastControlFunctionResult == kCfResultNoPopup);
// Copying the block to and from raw bytes with memcpy, as the tests below do, is defined only for
// a trivially copyable type.
static_assert(std::is_trivially_copyable_v<ControlFunctionBlock>);
static_assert(std::is_standard_layout_v<ControlFunctionBlock>);

namespace {

// Goes through memcpy because a byte array gives no promise of alignment, and reading it through a
// cast pointer would break the aliasing rules.
uint32_t ReadU32(const uint8_t* bytes, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
}

void WriteU32(uint8_t* bytes, size_t offset, uint32_t v)
{
    std::memcpy(bytes + offset, &v, sizeof v);
}

// The same for pointers, which matters at offset 180: that is not a multiple of 8.
template <typename T>
T* ReadPointer(const uint8_t* bytes, size_t offset)
{
    T* p;
    std::memcpy(&p, bytes + offset, sizeof p);
    return p;
}

// The lambdas capture nothing, so they convert to this plain function pointer.
struct WordField {
    size_t offset;
    uint32_t (*read)(const ControlFunctionBlock&);
};

// Bytes are written at a fixed offset and read through the named field, so a field that moves is
// caught even if its neighbours move with it.
TEST(ControlFunctionBlock, WordsWrittenAtTheirOffsetsReadBackThroughTheFields)
{
    const WordField fields[] = {
        {0, [](const ControlFunctionBlock& b) { return static_cast<uint32_t>(b.window); }},
        {4, [](const ControlFunctionBlock& b) { return b.flag1; }},
        {8, [](const ControlFunctionBlock& b) { return b.flag2; }},
        {12, [](const ControlFunctionBlock& b) { return static_cast<uint32_t>(b.x); }},
        {16, [](const ControlFunctionBlock& b) { return static_cast<uint32_t>(b.y); }},
        {20, [](const ControlFunctionBlock& b) { return b.value; }},
        {24, [](const ControlFunctionBlock& b) { return b.handle; }},
        {28, [](const ControlFunctionBlock& b) { return b.index; }},
        {32, [](const ControlFunctionBlock& b) { return b.width; }},
        {120, [](const ControlFunctionBlock& b) { return b.objectInfo[0]; }},
        {164, [](const ControlFunctionBlock& b) { return b.objectInfo[11]; }},
        {176, [](const ControlFunctionBlock& b) { return b.flag3; }},
        {188, [](const ControlFunctionBlock& b) { return b.frequency; }},
        {192, [](const ControlFunctionBlock& b) { return static_cast<uint32_t>(b.pan); }},
        {196, [](const ControlFunctionBlock& b) { return static_cast<uint32_t>(b.volume); }},
        {200, [](const ControlFunctionBlock& b) { return b.colour; }},
    };
    for (const WordField& field : fields) {
        SCOPED_TRACE(field.offset);
        alignas(8) uint8_t bytes[sizeof(ControlFunctionBlock)] = {};
        // The marker contains the offset, which makes it different for each row: offset 120 gives
        // 0xA5000078. The other bytes are zero, so a field lying elsewhere cannot read the full
        // marker.
        const uint32_t marker = 0xA5000000u | static_cast<uint32_t>(field.offset);
        WriteU32(bytes, field.offset, marker);
        ControlFunctionBlock block;
        std::memcpy(&block, bytes, sizeof block);
        EXPECT_EQ(field.read(block), marker);
    }
}

// Negative numbers travel as two's complement: -3 becomes 0xFFFFFFFD. The fields signedValue and
// value share the four bytes at offset 20, so what is set through one is read through the other.
TEST(ControlFunctionBlock, SignedValuesKeepTheirBitsOnTheWire)
{
    ControlFunctionBlock block{};
    block.window = -3;
    block.signedValue = -10000;
    block.volume = -10000;
    uint8_t bytes[sizeof block];
    std::memcpy(bytes, &block, sizeof block);
    EXPECT_EQ(ReadU32(bytes, 0), 0xFFFFFFFDu);
    EXPECT_EQ(ReadU32(bytes, 20), static_cast<uint32_t>(-10000));
    EXPECT_EQ(block.value, static_cast<uint32_t>(-10000));
    EXPECT_EQ(ReadU32(bytes, 196), static_cast<uint32_t>(-10000));
}

// The first five names take 11 bytes each, from 36 up to 91; transition takes 15 up to 106 and
// property 14 up to 120. The first six texts fill their fields including the terminator, so an
// overlap would damage a neighbouring text.
TEST(ControlFunctionBlock, NameFieldsSitAtTheirOffsetsAndDoNotOverlap)
{
    ControlFunctionBlock block{};
    std::strcpy(block.page, "pagename10");
    std::strcpy(block.hotspot, "hotspot_10");
    std::strcpy(block.timedAction, "timed_ac10");
    std::strcpy(block.image, "image_nm10");
    std::strcpy(block.object, "object_n10");
    std::strcpy(block.transition, "pushwiperight1");
    std::strcpy(block.property, "usagecount_1");
    uint8_t bytes[sizeof block];
    std::memcpy(bytes, &block, sizeof block);
    auto text = [&](size_t offset) { return std::string(reinterpret_cast<char*>(bytes + offset)); };
    EXPECT_EQ(text(36), "pagename10");
    EXPECT_EQ(text(47), "hotspot_10");
    EXPECT_EQ(text(58), "timed_ac10");
    EXPECT_EQ(text(69), "image_nm10");
    EXPECT_EQ(text(80), "object_n10");
    EXPECT_EQ(text(91), "pushwiperight1");
    EXPECT_EQ(text(106), "usagecount_1");
    // "usagecount_1" and its terminator end at byte 118, so this last byte of the property field
    // is still zero.
    EXPECT_EQ(bytes[119], 0);
    EXPECT_EQ(ReadU32(bytes, 120), 0u);
}

// Needed for its address alone; it is not called.
void RecordMedia(uint32_t, uint32_t, uint32_t) {}

// The pointers lie at 168, 180 and 200 with no padding around the words between them. Setting
// flag3 and frequency to all ones shows that they do not reach into the pointers: 168 + 8 = 176,
// 176 + 4 = 180, 180 + 8 = 188.
TEST(ControlFunctionBlock, PointerFieldsAreWholeEightByteAddresses)
{
    static const char path[] = "sounds\\x.wav";
    uint32_t outWord = 0;
    ControlFunctionBlock block{};
    block.text = path;
    block.flag3 = 0xFFFFFFFFu;
    block.callback = &RecordMedia;
    block.frequency = 0xFFFFFFFFu;
    block.pointer = &outWord;
    uint8_t bytes[sizeof block];
    std::memcpy(bytes, &block, sizeof block);
    EXPECT_EQ(ReadPointer<const char>(bytes, 168), path);
    EXPECT_EQ(ReadU32(bytes, 176), 0xFFFFFFFFu);
    EXPECT_EQ(reinterpret_cast<MediaEventCallback>(ReadPointer<void>(bytes, 180)), &RecordMedia);
    EXPECT_EQ(ReadU32(bytes, 188), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPointer<uint32_t>(bytes, 200), &outWord);
}

// The colour shares offset 200 with the pointer and uses its lower four bytes. In little-endian
// order 0x00FFFF00 is stored as 00 FF FF 00, red first, and the upper four bytes stay zero.
TEST(ControlFunctionBlock, ColourValueTravelsInTheLowBytesOfTheLastPointer)
{
    ControlFunctionBlock block{};
    block.colour = 0x00FFFF00u;  // red 0, green 255, blue 255
    uint8_t bytes[sizeof block];
    std::memcpy(bytes, &block, sizeof block);
    EXPECT_EQ(bytes[200], 0x00);
    EXPECT_EQ(bytes[201], 0xFF);
    EXPECT_EQ(bytes[202], 0xFF);
    EXPECT_EQ(bytes[203], 0x00);
    EXPECT_EQ(ReadU32(bytes, 204), 0u);
}

uint32_t PageHotspot(const char*, int32_t, const char*)
{
    return 0;
}

// The table is nothing but pointers, so a slot can be filled by number as well as by name. The
// copy into raw also relies on kEventSlotCount matching the size of the struct.
TEST(EventFunctionTable, HasFortySixSlotsAddressableByNumber)
{
    EXPECT_EQ(sizeof(EventFunctionTable) / sizeof(void*), 46u);
    EventFunctionTable table{};
    void* raw[kEventSlotCount];
    std::memcpy(raw, &table, sizeof table);
    for (void* slot : raw) EXPECT_EQ(slot, nullptr);

    // A per-page handler written into entry 5 of the raw table is the hotspot handler.
    OnHotspotFn handler = &PageHotspot;
    std::memcpy(reinterpret_cast<uint8_t*>(&table) + 5 * sizeof(void*), &handler, sizeof handler);
    EXPECT_EQ(table.OnHotspot, &PageHotspot);
    // The checks on two other slots show that the write did not spill over.
    EXPECT_EQ(table.OnTimedAction, nullptr);
    EXPECT_EQ(table.OnPageItemStates, nullptr);
}

// An id decides whether its value travels as an integer, a double or both. The kinds do not follow
// simple ranges: 142 is a double and 143 an integer.
TEST(FeatureParameters, TheConsolesIntegerIdsUseTheIntegerSlot)
{
    for (uint32_t id : {1u,  2u,  3u,   5u,   6u,   7u,   10u,   17u,   19u,   20u,  50u,
                        90u, 95u, 134u, 143u, 144u, 150u, 1050u, 1060u, 1080u, 2000u}) {
        EXPECT_EQ(FeatureParameterValueKind(id), kFeatureParameterInteger) << id;
    }
    for (uint32_t id : {29u, 30u, 43u, 46u, 100u, 142u, 1010u, 1023u}) {
        EXPECT_EQ(FeatureParameterValueKind(id), kFeatureParameterDouble) << id;
    }
    for (uint32_t id : {2100u, 2101u, 2102u, 2103u}) {
        EXPECT_EQ(FeatureParameterValueKind(id), kFeatureParameterBoth) << id;
    }
}

// An id without a name yields null, not an empty string, so callers must check before printing.
// Having a kind does not imply having a name: 29 and 46 are doubles above and unnamed here.
TEST(FeatureParameters, NamesMatchTheirIdsAndUnnamedIdsHaveNone)
{
    EXPECT_STREQ(FeatureParameterName(FEATURE_ON), "FEATURE_ON");
    EXPECT_STREQ(FeatureParameterName(1080), "HASKOW_EMAIL_HAS_ARRIVED");
    EXPECT_STREQ(FeatureParameterName(2103), "SIM_DEAD_BIOME_HEALTH");
    EXPECT_STREQ(FeatureParameterName(19), "FEATURE_SOURCE");
    EXPECT_STREQ(FeatureParameterName(150), "FEATURE_TIDE_PHASE");
    for (uint32_t id : {0u, 4u, 29u, 45u, 46u, 151u, 2001u}) {
        EXPECT_EQ(FeatureParameterName(id), nullptr) << id;
    }
}

}  // namespace
