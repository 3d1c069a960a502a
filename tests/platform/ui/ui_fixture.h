#pragma once
// Common set-up of the window and queue tests: a clean queue, the manual clock, and windows
// that record the messages they receive.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace vivtest {

struct Received {
    plat::WindowHandle window;
    uint32_t message;
    uintptr_t wParam;
    bool operator==(const Received&) const = default;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ResetWindowsAndQueue();
        plat::UseManualClock(1000);
    }
    void TearDown() override
    {
        plat::ResetWindowsAndQueue();
        plat::UseRealClock();
    }

    // A visible window that records every message except WM_CREATE and leaves the rest to
    // the default handling.
    plat::WindowHandle MakeRecorder(const std::string& title = "w")
    {
        plat::WindowDesc desc;
        desc.title = title;
        desc.rect = {0, 0, 640, 480};
        plat::WindowHandle w = plat::CreateWindow(
            desc, [this](plat::WindowHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
                if (m != plat::WM_CREATE) log.push_back({h, m, wp});
                return plat::DefaultWindowProc(h, m, wp, lp);
            });
        return w;
    }

    std::vector<uint32_t> Messages() const
    {
        std::vector<uint32_t> out;
        for (const Received& r : log) out.push_back(r.message);
        return out;
    }

    std::vector<Received> log;
};

}  // namespace vivtest
