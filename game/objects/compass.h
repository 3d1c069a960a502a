// CCompass: its needle image follows the view direction in eight sectors.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CCompass : public CGameObj {
public:
    // Weight 1.
    CCompass(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    // Heading 1 to 8: the needle's holding-image group.
    uint32_t OnViewDirection(uint32_t heading) override;
    uint32_t Select() override;
    uint32_t Deselect() override;
    // Site pages only: the heading from the panorama's centre and compass origin.
    void OnEnterPage(const char* page) override;
};
