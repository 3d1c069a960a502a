// vivarn: the engine's process entry. The SDL2 host shows the screen; SDL's own drivers are
// honoured (SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy run it without a display).
#include <memory>
#include <string>

#include "engine/app/engine_app.h"
#include "engine/base/engine_globals.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/system_leaks.h"

// Read by the leak checker of a sanitizer build before main (unused otherwise).
extern "C" const char* __lsan_default_suppressions()
{
    return plat::kSystemLibraryLeakSuppressions;
}

int main()
{
    std::unique_ptr<plat::SdlHost> host;
    TCEngineApp app;
    app.SetHostOpener([&host](std::string* why) {
        plat::SdlHostOptions options;
        options.title = g_szAppTitle[0] != '\0' ? g_szAppTitle : "Vivarn";
        std::string reason;
        host = plat::SdlHost::Create(options, &reason);
        if (host == nullptr && why != nullptr) {
            *why = "no display could be opened (" + reason +
                   "); run it on a desktop, or set SDL_VIDEODRIVER=offscreen to run without one";
        }
        return host != nullptr;
    });
    return app.Run();
}
