// Control functions from the Control Program: the gates every request passes (menu mode, the
// suspended main page, the restriction flags of the running event, the code range) and the
// table of handlers by code. TCControlProgram::DispatchControlFunction runs both.
#pragma once

#include <cstdint>

#include "interface/context_flags.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"

// lParam: the block's address, or for the codes that take no block the plain value.
using ControlFunctionHandler = ControlFunctionResult (*)(intptr_t lParam);

// Installs the handler of a code 1..111 (null: none) and returns the one it replaces; codes
// without a handler answer kCfResultUnknownCode. The families of control functions register
// theirs here.
ControlFunctionHandler SetControlFunctionHandler(uint32_t code, ControlFunctionHandler handler);
ControlFunctionHandler GetControlFunctionHandler(uint32_t code);

// The gates alone, with the modes as given: kCfResultSuccess when the code may go on to its
// handler, else the refusal.
ControlFunctionResult GateControlFunction(int32_t code, EventContextFlags flags, bool menuMode,
                                          bool pageSuspended);

// The block behind a block code's lParam.
inline ControlFunctionBlock* BlockOf(intptr_t lParam)
{
    return reinterpret_cast<ControlFunctionBlock*>(lParam);
}
