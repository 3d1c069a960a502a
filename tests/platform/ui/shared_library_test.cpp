/*
 * Loads a small plugin through SharedLibrary, calls its function and follows the library through a
 * move and an unload. Relative paths and a missing file must fail with a text that names the
 * cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/ui/shared_library.h"

namespace {

using plat::SharedLibrary;

TEST(SharedLibrary, RefusesRelativePaths)
{
    for (const std::string path : {"", "libm.so.6", "./libtest_ui_plugin.so", "bin/x.so"}) {
        SharedLibrary lib;
        EXPECT_FALSE(lib.Load(path)) << path;
        EXPECT_FALSE(lib.IsLoaded());
        EXPECT_NE(lib.Error().find("relative"), std::string::npos) << lib.Error();
    }
}

TEST(SharedLibrary, LoadsFindsAndUnloads)
{
    SharedLibrary lib;
    ASSERT_TRUE(lib.Load(VIV_TEST_PLUGIN_PATH)) << lib.Error();
    auto answer = lib.FindFunction<int (*)(int)>("TestPluginAnswer");
    ASSERT_NE(answer, nullptr) << lib.Error();
    // The plugin doubles its argument and adds one: 20 * 2 + 1 = 41.
    EXPECT_EQ(answer(20), 41);

    EXPECT_EQ(lib.Find("NoSuchExport"), nullptr);
    EXPECT_FALSE(lib.Error().empty());

    SharedLibrary moved = std::move(lib);
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_TRUE(moved.IsLoaded());
    // answer points into the library's code, so it must not be called from here on. Find on the
    // unloaded object returns null.
    moved.Unload();
    EXPECT_FALSE(moved.IsLoaded());
    EXPECT_EQ(moved.Find("TestPluginAnswer"), nullptr);
}

TEST(SharedLibrary, ReportsTheLoadersTextForAMissingFile)
{
    SharedLibrary lib;
    EXPECT_FALSE(lib.Load("/nonexistent/dir/libnothing.so"));
    EXPECT_NE(lib.Error().find("libnothing.so"), std::string::npos) << lib.Error();
}

}  // namespace
