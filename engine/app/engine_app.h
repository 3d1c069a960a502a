// The engine application, TCEngineApp: brings the whole engine up in its fixed order, runs the
// message loop with the idle tick between messages, and takes everything down again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/media/wave_sounds.h"
#include "platform/audio/audio_device.h"
#include "platform/gfx/font.h"
#include "platform/ui/instance_lock.h"

class TCMainWnd;

// Opens the sound output; 0 or a sound error code (its reason in *why).
using SoundOpener =
    std::function<int32_t(std::unique_ptr<plat::AudioDevice>& out, std::string* why)>;
// Opens the host that shows the screen; false with the reason in *why.
using HostOpener = std::function<bool(std::string* why)>;

class TCEngineApp {
public:
    TCEngineApp();
    ~TCEngineApp();
    TCEngineApp(const TCEngineApp&) = delete;
    TCEngineApp& operator=(const TCEngineApp&) = delete;

    // What the process provides: the host (opened once this instance is the only one; none
    // given: whatever presenter is installed serves), the sound output (none given: SDL's
    // default device) and the directory of the single-instance lock (empty: the per-user one).
    void SetHostOpener(HostOpener opener) { m_OpenHost = std::move(opener); }
    void SetSoundOpener(SoundOpener opener) { m_OpenSound = std::move(opener); }
    // The silent output taken when the sound output cannot be opened (none given: SDL's).
    void SetSilentSoundOpener(SoundOpener opener) { m_OpenSilentSound = std::move(opener); }
    void SetLockDirectory(std::string directory) { m_strLockDirectory = std::move(directory); }

    // True when the engine is up; false when the program must end (ExitInstance follows).
    bool InitInstance();
    // The message loop's idle work between messages.
    bool OnIdle(int32_t count);
    // Releases everything that exists, in order; returns 0.
    int ExitInstance();

    // The whole run: start-up, the message loop until the main window is gone, shut-down.
    // The process's exit status: 0, or 1 when start-up failed (with one line on stderr).
    int Run();

    bool IsSecondInstance() const { return m_bSecondInstance != 0; }
    // Why start-up ended; empty when it did not fail.
    const std::string& FailureReason() const { return m_strFailure; }
    TCMainWnd* MainWindow() const { return m_pMainWnd.get(); }

private:
    bool Fail(std::string why);
    // Start-up failures once the main window exists: WM_CLOSE, handled at once, then FALSE.
    bool CloseAndFail(std::string why);
    bool TakeSingleInstance();
    void ResetEngineState();
    void OpenSound();
    void AddRunTimeFontFile();
    void CreateRunTimeTextFont();

    HostOpener m_OpenHost;
    SoundOpener m_OpenSound;
    SoundOpener m_OpenSilentSound;
    std::string m_strLockDirectory;
    plat::InstanceLock m_InstanceLock;
    uint32_t m_bSecondInstance = 0;
    uint32_t m_bHeldEvents = 0;  // the Control Program's events, held off until its start
    uint32_t m_bCursorHidden = 0;
    std::string m_strFailure;
    std::unique_ptr<TCMainWnd> m_pMainWnd;
    std::unique_ptr<plat::AudioDevice> m_pSound;
    std::string m_strFontFileHost;  // the font file added at step 20, for its removal
};
