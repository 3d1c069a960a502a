#include "game/features/own_controls.h"

std::optional<PageControl> OwnControl(const CFeature& feature, const char* hotspot)
{
    PageControls controls;
    feature.DeclareControls(controls);
    const PageControl* control = FindControl(controls, nullptr, hotspot);
    if (!control) return std::nullopt;
    return *control;
}

bool IsOwnUseTarget(const CFeature& feature, const char* target)
{
    const std::optional<PageControl> control = OwnControl(feature, target);
    return control && control->kind == ControlKind::kUseTarget;
}
