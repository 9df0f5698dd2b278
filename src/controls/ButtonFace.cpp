/*
 * Renders a push button's four states into retained slots and runs the mouse and enable steps that
 * choose among them. RenderButtonFace draws skin and title for every slot at once, so the steps
 * change only the caller's state and ask for a repaint. PushStates makes the transitions;
 * PushButtonSteps adds the hit test, the repaint and the notifications to the parent.
 */
#include "controls/ButtonFace.h"

#include "MRender.h"
#include "controls/PushStates.h"
#include "controls/RetainedSlots.h"
#include "controls/TitlePainter.h"

namespace DUI {

BOOL RenderButtonFace(MControl& control, HDC& hdc, const ButtonFace& face) {
    if (!PrepareSlots(control, hdc, 4))
        return FALSE;
    HDC mem = control.GetMemDC();
    {
        // This Graphics must be gone before GDI writes the title to the same DC, hence the inner
        // block.
        Gdiplus::Graphics g(mem);
        DrawStripSlots(g, control, face.skin, face.frameWidth, face.frameHeight, 4, face.margin);
        if (!face.title.IsEmpty() && !face.gdiFont) {
            TitlePainter title(g, face.family, face.fontSize, face.fontStyle, face.hint);
            for (int i = 0; i < 4; ++i) {
                const CRect slot = SlotRect(control, i);
                CRect box = slot;
                // textRect is relative to the slot: a left of 10 becomes 110 in a slot that starts
                // at 100.
                if (!face.textRect.IsRectEmpty()) {
                    box = face.textRect;
                    box.OffsetRect(slot.left, 0);
                }
                const int shift = i == kPushPressed ? 1 : 0;
                title.Draw(face.title, box, face.inks[i], shift, shift);
            }
        }
    }
    if (!face.title.IsEmpty() && face.gdiFont) {
        for (int i = 0; i < 4; ++i) {
            CRect box = SlotRect(control, i);
            MRender::DrawTextW(mem, box, face.title, face.gdiInks[i], face.gdiFont, face.gdiFormat);
        }
    }
    return TRUE;
}

BOOL PushButtonSteps::Move(MControl& control, int& state, CPoint pt) {
    if (!PushStates::Move(state, control.IsEnabled(), control.GetRect().PtInRect(pt) != FALSE))
        return FALSE;
    control.UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL PushButtonSteps::Press(MControl& control, int& state, CPoint pt) {
    bool changed = false;
    if (!PushStates::Press(state, control.IsEnabled(), control.GetRect().PtInRect(pt) != FALSE, changed))
        return FALSE;
    control.SendMessageW(MNC_PRESSED, 0, 0);
    // MNC_PRESSED has gone out by now, even when the state was already pressed and FALSE is
    // returned.
    if (!changed)
        return FALSE;
    control.UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL PushButtonSteps::Release(MControl& control, int& state, CPoint pt, bool clickFirst, bool* clicked) {
    bool click = false;
    const bool changed =
        PushStates::Release(state, control.IsEnabled(), control.GetRect().PtInRect(pt) != FALSE, click);
    // Written before the early return, so the caller gets a valid answer even when the result is
    // FALSE.
    if (clicked)
        *clicked = click;
    if (!changed)
        return FALSE;
    if (click && clickFirst)
        control.SendMessageW(MNC_CLICKED, 0, 0);
    control.UpdateControl(FALSE, FALSE);
    if (click && !clickFirst)
        control.SendMessageW(MNC_CLICKED, 0, 0);
    return TRUE;
}

void PushButtonSteps::Enable(MControl& control, int& state, BOOL enabled) {
    // The repaint follows even when the state stays the same.
    PushStates::Set(state, PushStates::ForEnabled(enabled));
    control.UpdateControl(FALSE, FALSE);
}

} // namespace DUI
