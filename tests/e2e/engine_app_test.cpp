// The engine end to end, in this process: TCEngineApp on the sample publication with the real
// game library, the headless host and input posted as the host would post it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/control_program.h"
#include "engine/core/display_manager.h"
#include "engine/core/engine_app.h"
#include "engine/core/engine_ui.h"
#include "engine/core/main_wnd.h"
#include "engine/core/page_jump.h"
#include "platform/base/tick.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/instance_lock.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/info_writer.h"

namespace {

const std::vector<uint8_t>& Backdrop(uint32_t page) {
  static const std::vector<pubwriter::Page> pages = sample::SamplePages();
  return pages.at(page - 1).images.back().pixels;  // the backdrop is the page's last image
}

const pubwriter::Hotspot& HotspotOf(uint32_t page, const char* name) {
  static const std::vector<pubwriter::Page> pages = sample::SamplePages();
  for (const auto& h : pages.at(page - 1).hotspots) {
    if (h.name == name) return h;
  }
  throw std::runtime_error(name);
}

class EngineAppTest : public SampleRunTest {
 protected:
  void SetUp() override {
    SampleRunTest::SetUp();
    app.SetLockDirectory(LockDirectory());
  }
  void TearDown() override {
    app.ExitInstance();
    SampleRunTest::TearDown();
  }

  void Pump() { plat::RunUntilIdle(); }

  // What the host does for a click: the cursor moves there, then the button goes down and up.
  void ClickOn(uint32_t page, const char* hotspot) {
    const pubwriter::Hotspot& h = HotspotOf(page, hotspot);
    const int32_t x = (h.left + h.right) / 2;
    const int32_t y = (h.top + h.bottom) / 2;
    plat::NoteCursorMoved(x, y);
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0, plat::MakePointParam(x, y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MakePointParam(x, y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, plat::MakePointParam(x, y));
    Pump();
  }

  void Key(uint32_t virtualKey) {
    plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, virtualKey, plat::MakeKeyData(1, 0, false, false, false));
    plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, virtualKey, plat::MakeKeyData(1, 0, false, true, true));
    Pump();
  }

  double BookShows(uint32_t page) { return ShareOfPictureOnScreen(Backdrop(page), sample::kBookWidth, 0, 0); }

  TCEngineApp app;
};

TEST_F(EngineAppTest, RunsTheSamplePublicationFromStartToShutDown) {
  ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
  Pump();
  EXPECT_TRUE(g_ControlProgram.IsLoaded());
  EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
  EXPECT_GT(BookShows(sample::kHomePage), 0.9);
  EXPECT_TRUE(boxes.shown.empty());

  // The moon rises 3 seconds after the page is shown: a hidden image appears.
  plat::AdvanceManualTick(3500);
  Pump();
  plat::SurfaceLock lock;
  ASSERT_EQ(GetDisplay()->Primary().Lock(&lock), plat::kGfxOk);
  const uint8_t moonCentre = lock.pixels[static_cast<size_t>(90 + 24) * static_cast<size_t>(lock.pitch) + 80 + 24];
  GetDisplay()->Primary().Unlock();
  EXPECT_EQ(moonCentre, 1) << "the moon ornament (white centre) is shown";

  ClickOn(sample::kHomePage, "togarden");
  EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
  EXPECT_GT(BookShows(sample::kGardenPage), 0.9);

  ClickOn(sample::kGardenPage, "toocean");
  EXPECT_EQ(g_dwCurrentPage, sample::kOceanPage);
  EXPECT_GT(BookShows(sample::kOceanPage), 0.9);

  // Back through the history: ocean -> garden -> home.
  ClickOn(sample::kOceanPage, "back");
  EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
  ClickOn(sample::kGardenPage, "back");
  EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
  EXPECT_GT(BookShows(sample::kHomePage), 0.85);

  // The popup opens below the visible area.
  ClickOn(sample::kHomePage, "opennote");
  const std::vector<uint8_t>& note = Backdrop(sample::kNotePage);
  EXPECT_GT(ShareOfPictureOnScreen(note, sample::kBookWidth, 0, sample::kBookHeight), 0.85);

  Key(plat::VK_F7);
  EXPECT_TRUE(std::filesystem::exists(temp.file("C/scrn0000.bmp")));

  // Closing the window: the window's destruction, then the exit in order.
  const plat::WindowHandle main = g_hMainWindow;
  plat::PostMessage(main, plat::WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(plat::IsWindow(main));
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(GetDisplay(), nullptr);
  EXPECT_FALSE(g_ControlProgram.IsLoaded());

  const std::string log = ReadLog();
  const size_t language = log.find("engine language: ENGLISH");
  const size_t data = log.find("Data directory = D:\\VIVDATA");
  const size_t time = log.find("Time directory = D:\\VIVTIME");
  const size_t build = log.find("Publication 'Vivarn' is in Release build mode");
  ASSERT_NE(language, std::string::npos) << log;
  ASSERT_NE(data, std::string::npos) << log;
  ASSERT_NE(time, std::string::npos) << log;
  ASSERT_NE(build, std::string::npos) << log;
  EXPECT_LT(language, data);
  EXPECT_LT(data, time);
  EXPECT_LT(time, build);
}

}  // namespace
