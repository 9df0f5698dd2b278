/*
 * Creates the two arrow buttons of a spin box, keeps their enabled state in step and computes the
 * value after a click.
 */
#include "SpinArrows.h"

#include <climits>

namespace DUI {

void CreateSpinArrows(MPanel& panel, BOOL bEnabled, MControl*& up, MControl*& down) {
    const struct {
        UINT id;
        const wchar_t* skin;
        // A reference to the caller's pointer, so the loop below fills up and down directly.
        MControl*& button;
    } arrows[] = {{kSpinUpId, L"img_spin_up.png", up}, {kSpinDownId, L"img_spin_down.png", down}};
    for (const auto& arrow : arrows) {
        arrow.button = panel.CreateControl(L"CImageButton", arrow.id, CRect(), nullptr, TRUE, bEnabled);
        if (auto* button = dynamic_cast<MControlFont*>(arrow.button))
            button->SetImage(arrow.skin, 4);
    }
}

int SpinStep(int value, int minValue, int maxValue, bool up) {
    // The limits are tested before the step, so nothing overflows: in a range of 0 to 10, up from
    // 10 gives 0 and down from 0 gives 10.
    if (up)
        return value >= maxValue || value == INT_MAX ? minValue : value + 1;
    return value <= minValue || value == INT_MIN ? maxValue : value - 1;
}

void EnableSpinArrows(MControl* up, MControl* down, BOOL bEnabled) {
    for (MControl* arrow : {up, down}) {
        // The negations reduce both flags to 0 or 1, so two different nonzero values count as
        // equal.
        if (arrow && !arrow->IsEnabled() != !bEnabled)
            arrow->SetEnabled(bEnabled);
    }
}

CSize SpinArrowSize(MControl* up) {
    auto* button = dynamic_cast<MControlFont*>(up);
    return button ? button->GetImageSize() : CSize(0, 0);
}

} // namespace DUI
