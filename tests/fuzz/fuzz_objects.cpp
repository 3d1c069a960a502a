// OBJECTS.DAT: the check and the model built from it, the pixels of every inline image and of
// every image read from the file on demand, the transitions, and a game played with the
// objects in a world of drop-zones (placed, drawn, held, worn, on the bar, varied and back).
#include <cstddef>
#include <cstdint>

#include "engine/objects/game_objects.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/objects_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool world = vivfuzz::SetUpObjectsWorld();
    if (!world) return 0;
    vivfuzz::WriteInput("OBJECTS.DAT", data, size);
    g_GameObjects.Unload();
    if (!g_GameObjects.Load()) return 0;
    volatile uint32_t sum = 0;
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        for (uint32_t number = 1;; ++number) {
            const ObjectImageRef* image = g_GameObjects.GetObjectImage(n, number);
            if (image == nullptr) break;
            // The check vouches for an image in the pixel area only where a record names it
            // there; every image, inline or read from the file, is read whole here.
            const bool loaded = g_GameObjects.LoadObjectImage(n, number);
            if (!loaded && !image->IsInline()) continue;
            const uint8_t* pixels = g_GameObjects.ImagePixels(n, number, loaded);
            if (pixels != nullptr && image->Size() != 0)
                sum = sum + pixels[0] + pixels[image->Size() - 1];
        }
        ObjectTransitionAnimation transition;
        for (uint32_t kind = kTransitionPickUp; kind <= kTransitionUseOnHotspot; ++kind)
            g_GameObjects.FindTransitionAnimation(n, kind, &transition);
        g_GameObjects.FreeOnDemandPixels(-1);
    }
    vivfuzz::PlayWithObjects();
    // A saved game's record-only change, as the saved-game load makes it.
    char name[kObjectNameSize];
    for (uint32_t n = 0; n < g_GameObjects.Count() && n < vivfuzz::kPlayedObjects; ++n)
        if (g_GameObjects.GetName(n, name))
            g_GameObjects.ChangeVariation(name, "fancy", 0, true, false);
    vivfuzz::EndPlay();
    return 0;
}
