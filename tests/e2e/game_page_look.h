// A machine's page as a player sees it, compared before a save and after its load: which
// controls take a click and what the view shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which of the main page's hotspots take a click, and the view's pixels, the pointer aside.
struct PageLook {
    std::string page;
    std::vector<std::string> lit;
    std::vector<uint32_t> pixels;
};
PageLook LookAtThePage();

// The game saved on the machine's page and loaded back there: the page shows what it showed.
// `settled` is how much of the view may differ besides what moves by itself (a reading's last
// digit).
void ExpectTheSameAfterALoad(const char* when, double settled = 0.001);

// A click on a hotspot of the main page and the page's settling after it; false when the page
// has no such hotspot.
bool ClickOn(const std::string& hotspot);
