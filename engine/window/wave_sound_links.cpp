// What the wave sound player asks of the main window: whether its page wraps around, with the
// page width, the view's straight-ahead offset and the scroll x.
#include "engine/media/wave_sounds.h"
#include "engine/window/main_wnd.h"

namespace {

bool MainWrapPage(uint32_t* width, uint32_t* centreOffset, int32_t* scrollX)
{
    if (g_pMainWnd == nullptr) return false;
    const TCPage& page = g_pMainWnd->GetPage();
    uint32_t height = 0;
    if (!page.IsPanoramic() || !page.GetSize(width, &height)) return false;
    // On a 360-degree panorama the view is warped: straight ahead lies where the projection
    // puts it, not at the middle of the screen.
    *centreOffset = g_pMainWnd->IsPanoramaPage()
                        ? static_cast<uint32_t>(g_pMainWnd->GetPanoramaProjection().horizontal)
                        : kFlatPageCentreOffset;
    int32_t scrollY = 0;
    g_pMainWnd->GetScrollPosition(scrollX, &scrollY);
    return true;
}

}  // namespace

void InstallWaveSoundLinks()
{
    g_WaveSoundLinks.mainWrapPage = MainWrapPage;
}
