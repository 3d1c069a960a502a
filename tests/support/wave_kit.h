// Common ground of the wave sound tests: the silent device installed as the engine's sound
// output, wave files written where the engine looks for them, and a record of every media
// notification the sounds send.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "tools/pubwriter/wav_writer.h"

struct MediaNote {
    uint32_t cookie;
    uint32_t event;
    friend bool operator==(const MediaNote&, const MediaNote&) = default;
};

class WaveSoundKit {
public:
    static constexpr uint32_t kRate = 22050;

    // The silent device becomes the sound output; the record starts empty.
    WaveSoundKit();
    // Every sound is freed and the engine has no sound output again.
    ~WaveSoundKit();
    WaveSoundKit(const WaveSoundKit&) = delete;
    WaveSoundKit& operator=(const WaveSoundKit&) = delete;

    // 16-bit mono at kRate: `frames` samples of `level`.
    static pubwriter::Wav Tone(uint32_t frames, int16_t level = 8000);
    // Writes the bytes at a Windows-form path of a mapped drive (directories made) and
    // returns the path.
    static std::string Write(const std::string& windowsPath, const std::vector<uint8_t>& bytes);
    static std::string Write(const std::string& windowsPath, const pubwriter::Wav& wav)
    {
        return Write(windowsPath, pubwriter::BuildWav(wav));
    }

    // Mixes `frames` frames and returns the largest left-channel level among them.
    int32_t Listen(uint32_t frames);

    // The notification function to give sounds: records (cookie, event), then runs `reaction`.
    static void Notify(uint32_t cookie, uint32_t event, uint32_t extra);
    static std::vector<MediaNote> notes;
    static std::function<void(uint32_t cookie, uint32_t event)> reaction;
    // The recorded notes, emptying the record.
    static std::vector<MediaNote> Take();

    plat::SilentAudioDevice device{kRate};
};
