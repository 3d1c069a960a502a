/*
 * Looks up fixed engine texts by number, walking a short table from the top. LoadEngineString
 * builds on FindEngineString and copies a text whole or not at all, so a caller gets no cut-off
 * message.
 */
#include "engine/base/string_table.h"

#include <cstring>

namespace {

struct StringEntry {
    uint32_t id;
    const char* text;
};

constexpr StringEntry kStrings[] = {
    {5000, "Vivarn"},
    {5006,
     "Failed to allocate memory.  Please free up more memory by shutting down one or more other "
     "running applications, or by increasing the size of the system's virtual memory."},
    {5014,
     "Failed to create a timer resource.  Please shut down one or more applications to free up "
     "resources, and then re-try."},
    {5019,
     "Failed to connect to the DirectDraw subsystem.  Please re-run the Setup program to properly "
     "install DirectX."},
    {5021,
     "Failed to connect to the DirectSound subsystem.  If your system has a sound card, please "
     "re-run the Setup program to properly install DirectX."},
    {5027, "Detected that data read from the CD-ROM is bad.  Is the disc clean ?"},
};

}  // namespace

const char* FindEngineString(uint32_t id)
{
    for (const StringEntry& e : kStrings) {
        if (e.id == id) return e.text;
    }
    return nullptr;
}

size_t LoadEngineString(uint32_t id, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0) return 0;
    // Terminated first, so a missing or oversized text leaves an empty string and not the buffer's
    // old content.
    out[0] = '\0';
    const char* text = FindEngineString(id);
    if (text == nullptr) return 0;
    size_t len = std::strlen(text);
    // The terminator needs room too: "Vivarn" has 6 characters, so an outSize of 7 works and 6
    // gives 0.
    if (len >= outSize) return 0;
    std::memcpy(out, text, len + 1);
    return len;
}
