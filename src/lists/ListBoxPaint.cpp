// The item lists' view geometry, retained painting, skin images and drag image.
#include <algorithm>
#include <memory>

#include "MListBox.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "ScopedLock.h"
#include "controls/RetainedSlots.h"
#include "controls/SkinImages.h"

namespace DUI {

// The view of the rows: which rows are painted, where the first of them starts and how tall the retained
// bitmap is. Only the rows in view are touched, whatever the number of rows.
void ListBoxBase::ComputeView(int& width, int& height) {
    // DrawRows calls this with the row lock held, as the row count is read here.
    const bool barShown = m_pScrollVertical->IsVisible() != FALSE;
    width = m_rect.Width() - (barShown ? m_nScrollWidth : 0);
    height = m_rect.Height();
    const LONGLONG count = static_cast<LONGLONG>(m_items.size());
    const LONGLONG content = count * m_itemHeight;
    const int range = m_pScrollVertical->GetScrollMaxRange();
    const int pos = m_pScrollVertical->GetScrollCurrentPos();
    // The bar position is mapped in proportion to the hidden part of the content: 360 of content,
    // a view of 300, range 360 and position 180 give 60 * 180 / 360 = 30. A range below 1 would
    // divide by zero, and the 64-bit content keeps the product from overflowing.
    LONGLONG offset = range < 1 ? 0 : (content - height) * pos / range;
    // A position left beyond the content (rows deleted, a position past the range) would leave rows out.
    offset = std::min(std::max<LONGLONG>(offset, 0), std::max<LONGLONG>(content - height, 0));
    m_nScrollOffset = offset;
    // A pitch of at least 1 keeps the divisions below valid for an item height of 0.
    const int pitch = std::max(1, m_itemHeight);
    // An offset of 50 with a pitch of 36 makes row 1 the first, with 14 pixels of it above the
    // view; a view of 300 then ends in row 350 / 36 = 9.
    m_firstVisible = static_cast<int>(std::max<LONGLONG>(0, offset / pitch));
    LONGLONG last = (height + offset) / pitch;
    last = std::min(last, count - 1);
    // An empty list also gets 0 here, so first and last are both 0 and the loops in DrawRows must
    // test the row count as well.
    m_lastVisible = static_cast<int>(std::max<LONGLONG>(last, 0));
    m_rowOffset =
        static_cast<int>(std::max<LONGLONG>(0, offset - static_cast<LONGLONG>(m_firstVisible) * pitch));
}

void ListBoxBase::DrawRows(HDC& hdc) {
    int width = 0;
    int height = 0;
    {
        ScopedLock lock(m_lock);
        ComputeView(width, height);
        const int rowHeight = PaintedRowHeight();
        for (int i = m_firstVisible; i <= m_lastVisible && i < static_cast<int>(m_items.size()); ++i) {
            const int k = i - m_firstVisible;
            // The rectangles are renewed at every painting, even when the retained bitmap is
            // reused, because hot tracking, the editor and the drag image read them.
            m_items[i]->rowRect = {0, k * m_itemHeight, width, k * m_itemHeight + rowHeight};
        }
    }
    if (width <= 0 || height <= 0)
        return;
    // While m_bUpdate is set the retained bitmap is still good and is only copied to the target
    // below.
    if (!m_bUpdate) {
        // One size for every scroll position: the rows a view can show, at least the view's height.
        const int pitch = std::max(1, m_itemHeight);
        // A view of 300 with a pitch of 36 gives 36 * (8 + 2) = 360. The row offset is at most 35,
        // so the copy at the end, which reads up to 335, stays inside the bitmap.
        const int bitmapHeight = std::max(height, pitch * (height / pitch + 2));
        UpdateMemDC(hdc, width, bitmapHeight);
        if (!m_hMemDC)
            return;
        // The bitmap is taller than the view, so the fill covers the strips above and below that
        // the background copy does not reach.
        MRender::FillSolidRect(m_hMemDC, 0, 0, width, bitmapHeight, RGB(255, 255, 255));
        // No background of its own: what lies behind the list shows between and around the rows.
        MRender::BitBlt(m_hMemDC, 0, m_rowOffset, width, height, hdc, m_rect.left, m_rect.top);

        Gdiplus::Graphics g(m_hMemDC);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        std::unique_ptr<Gdiplus::Font> font;
        // Held for the whole loop, so no row can be deleted by another thread while it is painted.
        ScopedLock lock(m_lock);
        if (!m_items.empty()) {
            // Without a font family the font stays null, and drawText then skips the text while
            // frames, fills and icons are still drawn.
            if (Gdiplus::FontFamily* family = GetFontFamily(m_strFontName))
                font.reset(new Gdiplus::Font(family, static_cast<Gdiplus::REAL>(m_nFontWidth), m_nFontStyle,
                                             Gdiplus::UnitPixel));
        }
        for (int i = m_firstVisible; i <= m_lastVisible && i < static_cast<int>(m_items.size()); ++i)
            PaintRow(g, *m_items[i], i, m_items[i]->rowRect.top, width, font.get());
    }
    // Reading from m_rowOffset cuts off the scrolled-out part of the first row. The background was
    // copied to the same offset, so it comes back to where it was taken from.
    if (m_hMemDC)
        MRender::BitBlt(hdc, m_rect.left, m_rect.top, width, height, m_hMemDC, 0, m_rowOffset);
}

void ListBoxBase::PaintRow(Gdiplus::Graphics& g, ListItem& item, int index, int top, int width,
                           Gdiplus::Font* font) {
    const bool lit = index == m_selectIndex || index == m_hoverIndex;
    const bool editing = m_bShowEdit && index == m_editIndex;
    auto drawFrame = [&](int frame, int height) {
        // A frame the image does not have is skipped, so with a single frame lit rows get no
        // frame.
        if (frame < m_nImageCount)
            DrawStripFrameStretched(g, m_pImage, m_nFrameWidth, m_nFrameHeight, frame,
                                    CRect(0, top, width, top + height));
    };
    auto drawText = [&](Gdiplus::Brush* brush, int x, int w, int h) {
        if (!font || !brush || item.text.IsEmpty())
            return;
        const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(top),
                                    static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(h));
        g.DrawString(item.text, item.text.GetLength(), font, layout, m_format, brush);
    };

    switch (m_kind) {
    case kDListBox:
        // One pixel less than the row height leaves a line of the background between the rows.
        drawFrame(lit ? 1 : 0, m_itemHeight - 1);
        drawText(m_pTextBrush, 0, width, m_itemHeight);
        break;
    case kMacroList: {
        const int rowHeight = PaintedRowHeight();
        drawFrame(lit || editing ? 1 : 0, rowHeight - 1);
        // The text of the edited row is left out, as the editor shows it on top.
        if (!editing)
            drawText(m_pTextBrush, 15, width - 50, rowHeight);
        break;
    }
    case kMListBox: {
        const bool hasIcon = m_imageList && item.imageIndex != -1;
        if (editing) {
            // The edited row gets frame 1 of the row image instead of a fill, and no text.
            CRect src;
            if (m_pImage && MRender::GetFrameRect(m_pImage, m_nImageCount, 1, src))
                MRender::DrawImageFrame(g, m_pImage, CRect(item.rowRect), src.left, src.top, src.Width(),
                                        src.Height(), 6);
        } else {
            // Hover comes before selection, so a row that is both gets the hover colour.
            const Gdiplus::Color* fill = index == m_hoverIndex    ? &m_hoverFillColor
                                         : index == m_selectIndex ? &m_selectFillColor
                                                                  : nullptr;
            if (fill) {
                Gdiplus::SolidBrush brush(*fill);
                g.FillRectangle(&brush, 0, top, width, m_itemHeight);
            }
            // With an image list the icon column is kept even for a row without an icon, so the
            // texts line up: a column of 30 starts them at 35 instead of 5.
            const int left = m_imageList ? m_iconColumnWidth + 5 : 5;
            drawText(lit ? m_highlightBrush : m_pTextBrush, left, width - left, m_itemHeight);
        }
        if (hasIcon) {
            const CSize icon = m_imageList->GetIconSize();
            // The icon is centred in its column: a column of 30 and an icon of 16 give 5 + 7 = 12.
            const int x = 5 + (m_iconColumnWidth - icon.cx) / 2;
            const int y = top + (m_itemHeight - icon.cy) / 2;
            m_imageList->DrawItemIcon(g, CRect(x, y, x + icon.cx, y + icon.cy), item.imageIndex);
        }
        break;
    }
    }
}

// ---- skin images ----

BOOL ListBoxBase::LoadRowImage(const wchar_t* file, int nFrames) {
    // A frame count below 1 is refused before anything changes, so the present image stays.
    if (nFrames < 1)
        return FALSE;
    Gdiplus::Image* image = LoadSkinImage(file);
    // An image too narrow to give each frame a whole pixel counts as a failed load.
    if (image && ImageFrameWidth(image, nFrames) <= 0)
        ReplaceOwnedImage(image, nullptr);
    // Cleared before the old image is replaced, so m_pImage does not point to a deleted one.
    if (m_pImage == m_pOwnedRowImage)
        m_pImage = nullptr;
    ReplaceOwnedImage(m_pOwnedRowImage, image);
    // The previous row image is already gone at this point, so a failed load leaves the list
    // without one.
    if (!image) {
        m_nFrameWidth = 0;
        m_nFrameHeight = 0;
        return FALSE;
    }
    m_pImage = image;
    m_nImageCount = nFrames;
    m_nFrameWidth = ImageFrameWidth(image, nFrames);
    m_nFrameHeight = static_cast<int>(image->GetHeight());
    m_strImagePath = file;
    Repaint();
    return TRUE;
}

BOOL ListBoxBase::LoadEditImage(const wchar_t* file, int) {
    ReplaceOwnedImage(m_editImage, LoadSkinImage(file));
    // The icon is a quarter of the image's width: 64 pixels give 16. LayoutRows places the icon
    // with these sizes.
    m_editIconWidth = m_editImage ? static_cast<int>(m_editImage->GetWidth()) / 4 : 0;
    m_editIconHeight = m_editImage ? static_cast<int>(m_editImage->GetHeight()) : 0;
    Repaint();
    return m_editImage != nullptr;
}

// ---- drag image ----

HBITMAP ListBoxBase::RowsDropBitmap() {
    if (!m_bEnabled || !m_pManager)
        return nullptr;
    CRect rc;
    CString text;
    {
        ScopedLock lock(m_lock);
        if (!ValidIndex(m_hoverIndex))
            return nullptr;
        // Starting a drag also selects the hot row.
        m_selectIndex = m_hoverIndex;
        rc = CRect(m_items[m_hoverIndex]->rowRect);
        text = m_items[m_hoverIndex]->text;
    }
    int textWidth = 0;
    if (Gdiplus::FontFamily* family = GetFontFamily(m_strFontName)) {
        // The text is measured two pixels larger than PaintRow draws it, which leaves some slack
        // in the width.
        Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(m_nFontWidth + 2), m_nFontStyle,
                           Gdiplus::UnitPixel);
        textWidth = MRender::GetTextBounds(font, *m_format, text).Width;
    }
    // A text 100 wide with an icon column of 30 gives 100 + 30 + 10 = 140, and long texts are cut
    // at 300. Without a font family the text counts as 0.
    rc.right = rc.left + std::min(textWidth + m_iconColumnWidth + 10, 300);
    // The row as it is on screen: rows are measured from the first painted row, which starts above the
    // control's top edge by the row offset.
    rc.OffsetRect(0, -m_rowOffset);
    return m_pManager->GetDropBitmap(this, rc, 0);
}

} // namespace DUI
