#include "game/features/own_controls.h"

#include "game/world/page_controls.h"

bool IsOwnUseTarget(const CFeature& feature, const char* target)
{
    PageControl control;
    return FindDeclaredControl(feature, target, &control) &&
           control.kind == ControlKind::kUseTarget;
}
