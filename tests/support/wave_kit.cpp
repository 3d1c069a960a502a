/*
 * Puts a silent device and an empty link table into the engine's globals for one test and takes
 * them out again afterwards. The notes and the reaction are static, so all kits share them and
 * each new kit starts by clearing them.
 */
#include "tests/support/wave_kit.h"

#include <cstdlib>
#include <filesystem>

#include "engine/media/wave_sounds.h"
#include "platform/files/atomic_file.h"
#include "platform/files/paths.h"

std::vector<MediaNote> WaveSoundKit::notes;
std::function<void(uint32_t cookie, uint32_t event)> WaveSoundKit::reaction;

WaveSoundKit::WaveSoundKit()
{
    notes.clear();
    reaction = nullptr;
    g_WaveSoundLinks = TCWaveSoundLinks{};
    g_pSoundDevice = &device;
}

WaveSoundKit::~WaveSoundKit()
{
    // Cleared first, so a notification sent while the sounds are destroyed runs no test code.
    reaction = nullptr;
    DestroyAllWaveSounds();
    DestroyFinishedWaveSounds();  // frees what a notification kept alive
    g_pSoundDevice = nullptr;
    g_WaveSoundLinks = TCWaveSoundLinks{};
}

pubwriter::Wav WaveSoundKit::Tone(uint32_t frames, int16_t level)
{
    pubwriter::Wav wav;
    wav.format.channels = 1;
    wav.format.bitsPerSample = 16;
    wav.format.samplesPerSec = kRate;
    // The unsigned copy is split low byte first: 8000 is 0x1F40 and gives 0x40, then 0x1F.
    const auto u = static_cast<uint16_t>(level);
    for (uint32_t i = 0; i < frames; ++i) {
        wav.data.push_back(static_cast<uint8_t>(u & 0xFF));
        wav.data.push_back(static_cast<uint8_t>(u >> 8));
    }
    return wav;
}

std::string WaveSoundKit::Write(const std::string& windowsPath, const std::vector<uint8_t>& bytes)
{
    std::string host;
    if (!plat::ResolvePath(windowsPath, host)) return "";
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    if (!plat::WriteFileAtomically(host, bytes.data(), bytes.size())) return "";
    return windowsPath;
}

int32_t WaveSoundKit::Listen(uint32_t frames)
{
    device.TakeOutput();
    device.Advance(frames);
    int32_t peak = 0;
    const std::vector<int16_t>& out = device.Output();
    // Steps of two pick the left sample of each stereo pair; widening before abs lets -32768
    // through.
    for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::abs(int32_t{out[i]}));
    return peak;
}

void WaveSoundKit::Notify(uint32_t cookie, uint32_t event, uint32_t)
{
    // Recorded before the reaction runs, so a reaction that calls Take finds its own event.
    notes.push_back({cookie, event});
    if (reaction) reaction(cookie, event);
}

std::vector<MediaNote> WaveSoundKit::Take()
{
    std::vector<MediaNote> taken;
    taken.swap(notes);
    return taken;
}
