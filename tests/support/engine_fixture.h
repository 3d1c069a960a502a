// Common ground of the engine core's tests: drives C and D mapped into a scratch directory,
// a settings file of the test's own, scripted message boxes and disc prompt, and the engine's
// globals back at their start values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/dialogs.h"
#include "tests/support/temp_dir.h"

class EngineFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the log path (Windows form) and starts with no log file.
    void UseLog(const char* windowsPath);
    // The log file's content; empty when there is none.
    std::string ReadLog() const;
    void ClearLog() const;
    void UseDataDirectory(const char* dir);
    // Files on drive C or D of the scratch directory, by host-relative path.
    void WriteHostFile(const char* drive, const std::string& relative,
                       const std::string& bytes) const;
    bool HostFileExists(const char* drive, const std::string& relative) const;
    std::string HostPath(const char* drive, const std::string& relative) const;

    vivtest::TempDir temp;
    plat::ScriptedMessageBoxes boxes;
    plat::ScriptedDiscPrompt prompt;
};
