#include "engine/control/menu_restart_handlers.h"

#include <cstring>

#include "engine/control/control_dispatch.h"
#include "engine/session/menu_mode.h"
#include "engine/session/new_game.h"
#include "platform/base/ascii.h"

namespace {

// The restriction flags were checked by the dispatcher's gates already.
ControlFunctionResult RestartGame(intptr_t /*lParam*/)
{
    return ResetForNewGame() != 0 ? kCfResultSuccess : kCfResultFailed;
}

// The start page of a page name: 0 for a name that is none of them.
uint32_t MenuStartPageOf(const char* name)
{
    if (name == nullptr || name[0] == '\0') return kMenuStartTop;
    // The longest name is 8 characters; a longer text matches none without being read on.
    const std::string_view text(name, strnlen(name, 9));
    if (plat::EqualsNoCase(text, "top")) return kMenuStartTop;
    if (plat::EqualsNoCase(text, "savegame")) return kMenuStartSave;
    if (plat::EqualsNoCase(text, "loadgame")) return kMenuStartLoad;
    return 0;
}

ControlFunctionResult EnterMenuMode(intptr_t lParam)
{
    ControlFunctionBlock* block = BlockOf(lParam);
    const uint32_t start = MenuStartPageOf(block->text);
    if (start == 0) return kCfResultInvalidArgument;
    const auto* colour = static_cast<const uint8_t*>(block->pointer);
    return StartMenuMode(start, colour, block->flag1) ? kCfResultSuccess : kCfResultFailed;
}

}  // namespace

void InstallMenuRestartControlFunctions()
{
    SetControlFunctionHandler(kCfRestartGame, RestartGame);
    SetControlFunctionHandler(kCfEnterMenuMode, EnterMenuMode);
}
