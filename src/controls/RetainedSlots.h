#pragma once

// N-slot retained drawing. A stateful control renders all its state frames once, side by side, into its
// memory bitmap (slot i at x = i * width), each slot starting as a copy of the pixels under the control;
// a change of state then only copies another slot out. The pattern of a DrawControl:
//
//   if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) { ...draw into GetMemDC(), slot i at SlotRect(*this, i)...
//   } ShowSlot(*this, hdc, slot);
#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"

namespace DUI {

// The two copies of the pattern on plain DCs: the pixels under rc on target into `count` slots of rc's size
// side by side from x = 0 in mem, and slot i of mem back to rc on target. Nothing for a null mem.
void CopyUnderIntoSlots(HDC target, HDC mem, const CRect& rc, int count);
void CopySlotOut(HDC target, HDC mem, const CRect& rc, int slot);

// Makes the control's memory bitmap `count` slots of its size (marking it current) and copies the pixels
// of target under the control into each slot. False when there is nothing to draw into: an empty control,
// or one too large for a bitmap (the control then shows nothing). A slotWidth above 0 makes the slots that
// wide (the left part of the control) instead of the control's width, here and in the functions below.
bool PrepareSlots(MControl& control, HDC& target, int count, int slotWidth = 0);
// Slot i of the memory bitmap, in its coordinates.
CRect SlotRect(const MControl& control, int slot, int slotWidth = 0);
// Copies slot i of the memory bitmap to the control's rectangle on target; nothing without a bitmap.
void ShowSlot(MControl& control, HDC& target, int slot, int slotWidth = 0);

// Frame `index` of a strip of equal frames (frameWidth x frameHeight each, side by side) drawn unscaled with
// its top-left corner at (x, y). Nothing for a null image or an empty frame.
void DrawStripFrame(Gdiplus::Graphics& g, Gdiplus::Image* strip, int frameWidth, int frameHeight, int index,
                    int x, int y);
// The same frame stretched over dst.
void DrawStripFrameStretched(Gdiplus::Graphics& g, Gdiplus::Image* strip, int frameWidth, int frameHeight,
                             int index, const CRect& dst);
// Frame i of the strip in each of the first `count` slots: a nine-grid with the margin over the slot, or
// unscaled at the slot's top-left corner when margin is below 0.
void DrawStripSlots(Gdiplus::Graphics& g, const MControl& control, Gdiplus::Image* strip, int frameWidth,
                    int frameHeight, int count, int margin, int slotWidth = 0);
// The same for slots of the given size side by side from x = 0.
void DrawStripSlots(Gdiplus::Graphics& g, CSize slot, Gdiplus::Image* strip, int frameWidth, int frameHeight,
                    int count, int margin);

} // namespace DUI
