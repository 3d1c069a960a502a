/*
 * Checks the lock that lets one holder per title exist in a directory, and the request by which a
 * refused second instance asks the holder to come to the front. Several lock objects in one
 * process stand in for several instances. The holder sees a request either by asking for it or
 * through a callback run from the message loop.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/tick.h"
#include "platform/ui/instance_lock.h"
#include "platform/ui/queue.h"
#include "tests/support/temp_dir.h"

namespace {

using plat::InstanceLock;
using Result = plat::InstanceLock::Result;

TEST(InstanceLock, IsExclusivePerTitleAndPassesOnTheRaiseRequest)
{
    vivtest::TempDir dir;
    ::chmod(dir.path().c_str(), 0700);
    // The directory was made private first, because Acquire refuses one that others can reach.
    InstanceLock first, second, other;
    ASSERT_EQ(first.Acquire("Vivarn", dir.path()), Result::Acquired) << first.Error();
    EXPECT_EQ(second.Acquire("Vivarn", dir.path()), Result::HeldByOther);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(other.Acquire("Vivarn/other title", dir.path()), Result::Acquired);

    EXPECT_FALSE(first.TakeRaiseRequest());
    ASSERT_TRUE(second.RequestRaise());
    // A request belongs to its title, so the holder of the other title does not see it, and
    // looking does not use it up.
    EXPECT_FALSE(other.TakeRaiseRequest());
    EXPECT_TRUE(first.TakeRaiseRequest());
    EXPECT_FALSE(first.TakeRaiseRequest());  // once per request

    first.Release();
    EXPECT_EQ(second.Acquire("Vivarn", dir.path()), Result::Acquired);
}

TEST(InstanceLock, RaiseRequestReachesTheHolderThroughTheLoop)
{
    vivtest::TempDir dir;
    ::chmod(dir.path().c_str(), 0700);
    plat::ResetWindowsAndQueue();
    plat::UseManualClock(0);
    // Declared outside the block because the callback refers to it for as long as the lock is
    // watched.
    int raised = 0;
    {
        InstanceLock first;
        ASSERT_EQ(first.Acquire("Vivarn", dir.path()), Result::Acquired);
        first.WatchForRaise([&] { ++raised; });
        InstanceLock second;
        ASSERT_EQ(second.Acquire("Vivarn", dir.path()), Result::HeldByOther);
        ASSERT_TRUE(second.RequestRaise());
        // The first pump polls at once, at tick 0. The next one runs at the same tick, so the
        // second request stays pending until the clock reaches 250.
        plat::PumpOnce();
        EXPECT_EQ(raised, 1);
        ASSERT_TRUE(second.RequestRaise());
        plat::PumpOnce();  // polled only every 250 ms
        EXPECT_EQ(raised, 1);
        plat::AdvanceManualTick(250);
        plat::PumpOnce();
        EXPECT_EQ(raised, 2);
    }
    plat::PumpOnce();  // the watch ended with the lock
    plat::UseRealClock();
    plat::ResetWindowsAndQueue();
}

TEST(InstanceLock, RefusesADirectoryOthersCanReachOrALink)
{
    vivtest::TempDir dir;
    dir.mkdir("open");
    ::chmod(dir.file("open").c_str(), 0755);
    ASSERT_EQ(::symlink(dir.path().c_str(), dir.file("link").c_str()), 0);
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire("Vivarn", dir.file("open")), Result::Failed);
    EXPECT_FALSE(lock.Error().empty());
    EXPECT_EQ(lock.Acquire("Vivarn", dir.file("link")), Result::Failed);

    // A missing directory is created private.
    EXPECT_EQ(lock.Acquire("Vivarn", dir.file("fresh")), Result::Acquired) << lock.Error();
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("fresh").c_str(), &st), 0);
    // st_mode also holds the file type, so only the permission bits are compared.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
