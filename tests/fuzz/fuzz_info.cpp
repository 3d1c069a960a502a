// The info file KESTAINF.DAT with its publication information, its publication data (drop-zones
// and text styles, whose fonts are made) and its buttons and backgrounds.
#include <cstddef>
#include <cstdint>

#include "engine/base/info_file.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/publication_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    vivfuzz::WriteInput("KESTAINF.DAT", data, size);
    ReadInfoFile(ReadPublicationSections);
    g_PublicationData.Free();
    g_ButtonsBackgrounds.Free();
    return 0;
}
