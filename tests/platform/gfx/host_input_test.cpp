/*
 * Checks the cursor's show count, its clipped position and the key state bits. All of this is
 * global state, so the fixture resets it around each test and installs a backend that only records
 * the calls it gets. Tests feed in changes through setters and Note calls, then read back the
 * state or the record.
 */
#include "platform/gfx/host_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

struct RecordingBackend : CursorBackend {
    std::vector<bool> shown;
    std::vector<Point> warps;
    int confines = 0;
    void ShowSystemCursor(bool visible) override { shown.push_back(visible); }
    void WarpCursor(Point p) override { warps.push_back(p); }
    void ConfineCursor(const Rect*) override { ++confines; }
};

class HostInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetHostInput();
        SetCursorBackend(&backend_);
    }
    void TearDown() override
    {
        // backend_ dies with the fixture, so the global pointer to it is cleared first.
        SetCursorBackend(nullptr);
        ResetHostInput();
    }
    RecordingBackend backend_;
};

TEST_F(HostInputTest, ShowCursorCounts)
{
    // The count starts at 0 and the cursor is visible from 0 upwards, so -1 and -2 both mean
    // hidden.
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_FALSE(IsSystemCursorVisible());
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_TRUE(IsSystemCursorVisible());
    EXPECT_EQ(ShowCursor(true), 1);
    // The real cursor changes only when visibility does.
    EXPECT_EQ(backend_.shown, (std::vector<bool>{false, true}));
}

TEST_F(HostInputTest, CursorStaysInsideClip)
{
    SetCursorPos(700, -5);
    // Right and bottom edges are exclusive: 700 is held to 639, and -5 to 0.
    EXPECT_EQ(GetCursorPos(), (Point{639, 0}));
    const Rect clip{100, 50, 200, 150};
    ClipCursor(&clip);
    EXPECT_EQ(GetClipCursor(), clip);
    EXPECT_EQ(GetCursorPos(), (Point{199, 50}));  // pulled inside at once
    NoteCursorMoved(10, 400);
    EXPECT_EQ(GetCursorPos(), (Point{100, 149}));
    ClipCursor(nullptr);
    EXPECT_EQ(GetClipCursor(), (Rect{0, 0, 640, 480}));
    SetCursorPos(320, 240);
    EXPECT_EQ(backend_.warps.back(), (Point{320, 240}));
    // One call to set the clip and one to lift it; moving the cursor adds none.
    EXPECT_EQ(backend_.confines, 2);

    const Rect empty{300, 300, 300, 400};  // nothing left inside: released
    ClipCursor(&empty);
    EXPECT_EQ(GetClipCursor(), (Rect{0, 0, 640, 480}));
}

TEST_F(HostInputTest, AsyncKeyStateBits)
{
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    NoteKeyState('A', true);
    // The top bit means down now, the lowest that the key went down since the last query, which
    // clears it.
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState('A')), 0x8001);
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState('A')), 0x8000);  // pressed bit once
    NoteKeyState('A', false);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    NoteKeyState('B', true);
    NoteKeyState('B', false);
    EXPECT_EQ(GetAsyncKeyState('B'), 1);  // went down and up since asked
    EXPECT_EQ(GetAsyncKeyState(0x1234), 0);
}

}  // namespace
}  // namespace plat
