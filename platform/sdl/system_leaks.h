#pragma once
// Leak reports the sanitizer build may make about memory that system libraries (fonts, SDL,
// the session bus, X and the GL drivers SDL brings in) keep until exit: not ours to mend. They
// are matched by the library the memory comes from, which also matches when the unwinder
// cannot walk back into our own frames; a leak of our own code still reports.
namespace plat {

inline constexpr const char* kSystemLibraryLeakSuppressions =
    "leak:libfontconfig\n"
    "leak:libSDL2\n"
    "leak:libdbus\n"
    "leak:libX11\n"
    "leak:libxcb\n"
    "leak:libGL\n"
    "leak:libGLX\n"
    "leak:libGLdispatch\n"
    "leak:libEGL\n"
    "leak:_dri.so\n"
    "leak:libLLVM\n"
    "leak:libdrm\n";

}  // namespace plat
