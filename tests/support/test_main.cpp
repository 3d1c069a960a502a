// Every test runs without a display or a sound card and with strict sanitizers, however it is
// started (ctest, by hand, under a debugger).

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/sdl/system_leaks.h"

extern "C" {

// Read by the sanitizer runtimes before main; a report ends the run with a failure.
const char* __asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1:abort_on_error=0";
}
const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
// Leaks inside system libraries that are not ours to mend.
const char* __lsan_default_suppressions()
{
    return plat::kSystemLibraryLeakSuppressions;
}

}  // extern "C"

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
