// The page file: its table, each page's block and records, and the page drawn headless in the
// main window and in a popup, with its images, buttons and text, and as a console page (main
// and panel) with its items.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/console/console_page.h"
#include "engine/pages/page_table.h"
#include "engine/pages/surface_page_owner.h"
#include "engine/pages/tc_page.h"
#include "platform/gfx/surface.h"
#include "tests/fuzz/fuzz_support.h"

// Takes the input as a page file and drives up to three of its pages along two routes that share
// the table's open file and the page's location. The first shows a TCPage for window -1 and then
// 0, each with a fresh owner; the second loads a TCConsolePage in each console mode and gives it
// mouse events, a group change and image draws. A failed lookup, display or load skips only that
// step, and no result is compared with an expected one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    vivfuzz::WriteInput("PAGES.DAT", data, size);
    TCPageTable table;
    if (!table.Open("PAGES.DAT")) return 0;
    for (uint32_t n = 1; n <= table.Count() && n <= 3; ++n) {
        uint32_t offset = 0, length = 0;
        if (!table.GetLocation(n, &offset, &length)) continue;
        for (int32_t window : {-1, 0}) {
            SurfacePageOwner owner(4096);
            // Only window 0 is given a 320 by 200 surface here; for -1 the owner keeps what its
            // constructor set.
            if (window != -1) owner.surface = plat::Surface::Create(320, 200);
            TCPage page;
            page.SetOwner(&owner, window);
            plat::Surface* surface = owner.surface.get();
            plat::Point start{0, 0};
            if (!page.Display(table.File(), offset, length, surface, n, start)) continue;
            page.Redraw(surface);
            plat::Point p{100, 100};
            page.ScreenToPage(p);
            page.Unload();
        }
        // Both modes use this one context, so the panel page starts from whatever the main page
        // left in it.
        ConsolePageContext context;
        for (uint32_t mode : {kConsoleMainPage, kConsolePanelPage}) {
            std::unique_ptr<plat::Surface> surface = plat::Surface::Create(640, 480);
            TCConsolePage console;
            console.SetContext(&context);
            console.SetMode(mode);
            if (!console.Load(table.File(), offset, length, surface.get(), n)) continue;
            console.PaintOrnaments();
            ConsoleActionRecord record;
            uint32_t over = 0;
            console.OnMouseMove(1, 100, 100, &record, &over);
            console.OnLButtonDown(1, 100, 100, &record);
            console.OnLButtonUp(0, 100, 100, &record);
            uint32_t mask = 0, changed = 0;
            console.GetGroupMask(&mask);
            // The complement flips every bit of the mask just read, so the draws below run with
            // the opposite groups.
            console.SetGroupMask(~mask, &changed);
            for (const OrnamentRecord& o : console.Ornaments()) {
                console.DisplayImage(o.szName, nullptr, surface.get(), 100);
            }
            console.PaintOrnaments();
            console.IsOverImage(100, 100);
        }
    }
    return 0;
}
