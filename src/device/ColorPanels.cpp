/*
 * Builds two panels from child controls and keeps their colours in step. CColorPalette joins eight
 * presets, a colour field, a swatch, three channel spins and a hex edit; CColorSelect is a column
 * of seven presets. InitControl creates the children once, with empty rectangles, and Layout then
 * places them relative to the panel. Child notifications arrive in OnMessage, which takes the
 * colour from the child that changed, copies it to the others and reports it to the parent.
 * Creation may leave a child pointer null, so the methods check for that before using one.
 */
#include "MColorPanels.h"

#include <algorithm>

#include "DeviceDrawing.h"
#include "MColorFields.h"
#include "MEdit.h"
#include "MPicture.h"
#include "MRadioButton.h"
#include "MSpinButton.h"

namespace DUI {

namespace {

// Presets, labels and spins are created as the first id plus an index, and OnMessage tests the ids
// as ranges, so each group must stay consecutive and in order: 654, 655 and 656 are red, green and
// blue.
enum : UINT {
    kIdPalette = 620,
    kIdSelSwatch = 622,
    kIdFirstPreset = 631,
    kIdLastPreset = 638,
    kIdFirstLabel = 650,
    kIdSpinR = 654,
    kIdSpinG = 655,
    kIdSpinB = 656,
    kIdHexEdit = 657,
};

// These are COLORREF values with red in the lowest byte, so 0x0000FF is red. Do not add black:
// OnMessage takes colour 0 to mean that no preset is checked.
const COLORREF kPaletteColors[8] = {0x001B55, 0x23A2F9, 0x31FEFE, 0x29FF4C, 0xFEFF50, 0xFC1517, 0x7F007C, 0xFC00F7};
const COLORREF kSelectColors[7] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
const wchar_t* const kLabels[4] = {L"R", L"G", L"B", L"#"};

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Two characters as hexadecimal: hex digits only, read up to the first other character; a pair that starts
// with another character gives 0 (no signs, spaces or "0x").
int HexPair(wchar_t first, wchar_t second) {
    const int high = HexDigit(first);
    if (high < 0)
        return 0;
    const int low = HexDigit(second);
    // "7F" gives 7 * 16 + 15 = 127, while "7G" stops after the first digit and gives 7.
    return low < 0 ? high : high * 16 + low;
}

// The text has red first, the reverse of the number's byte order: 0x00E1FF becomes "FFE100".
CString HexText(COLORREF color) {
    CString text;
    text.Format(L"%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// The result is null both for a null control and for one of another type, so callers test a single
// pointer for either case.
template <class T> T* Made(MControl* control) {
    return dynamic_cast<T*>(control);
}

// A child moved to rc (relative to the panel's corner); SetRect asks for the repaint of old and new place.
void Place(MControl* child, const CRect& panel, int left, int top, int right, int bottom) {
    if (child)
        child->SetRect(CRect(panel.left + left, panel.top + top, panel.left + right, panel.top + bottom));
}

void SetEnabledIfMade(MControl* child, BOOL enabled) {
    if (child)
        child->SetEnabled(enabled);
}

// The panels paint nothing of their own: the retained bitmap keeps what lies under them.
void KeepBackground(MControl& panel, HDC& hdc) {
    if (!panel.GetUpdate())
        PrepareSlots(panel, hdc, 1);
}

} // namespace

// ---- CColorPalette ----

CColorPalette::CColorPalette(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MPanel(pParent, uID, rc, bVisible), m_presets(), m_palette(nullptr), m_selSwatch(nullptr), m_labels(),
      m_spinR(nullptr), m_spinG(nullptr), m_spinB(nullptr), m_hexEdit(nullptr) {}

CColorPalette::~CColorPalette() = default;

void CColorPalette::InitControl(PaintManager* pManager) {
    // Read before the base call so that the flag still shows the state on entry. The base runs on
    // every call, but the children are made on the first one.
    const bool first = !m_bInitialized;
    MPanel::InitControl(pManager);
    if (!first || m_palette)
        return;
    const CRect none(0, 0, 0, 0);
    for (int k = 0; k < 8; ++k) {
        m_presets[k] = Made<CColorButton>(CreateControl(L"CColorButton", kIdFirstPreset + k, none, nullptr, TRUE, TRUE));
        if (m_presets[k]) {
            m_presets[k]->SetGroupName(L"clr_palette_group");
            m_presets[k]->SetColor(kPaletteColors[k]);
        }
    }
    m_palette = Made<MPalette>(CreateControl(L"MPalette", kIdPalette, none, nullptr, TRUE));
    if (m_palette)
        m_palette->SetThumbImage(L"img_palette_thumb.png");
    m_selSwatch = Made<CColorButton>(CreateControl(L"CColorButton", kIdSelSwatch, none, nullptr, TRUE, TRUE));
    if (m_selSwatch) {
        m_selSwatch->SetGroupName(L"clr_sel_group");
        m_selSwatch->SetColor(0x00E1FF);
        m_selSwatch->SetCheck(TRUE);
    }
    for (int k = 0; k < 4; ++k) {
        m_labels[k] = Made<MText>(CreateArea(L"MText", kIdFirstLabel + k, none, kLabels[k], TRUE));
        if (m_labels[k]) {
            m_labels[k]->SetTextColor(Gdiplus::Color(0xFE050505));
            m_labels[k]->SetAlignment(2);
        }
    }
    MSpinButton** spins[3] = {&m_spinR, &m_spinG, &m_spinB};
    for (int k = 0; k < 3; ++k) {
        *spins[k] = Made<MSpinButton>(CreateControl(L"MSpinButton", kIdSpinR + k, none, nullptr, TRUE, TRUE));
        if (*spins[k]) {
            (*spins[k])->SetCurValue(255);
            (*spins[k])->SetRange(0, 255);
        }
    }
    m_hexEdit = Made<MEdit>(CreateControl(L"MEdit", kIdHexEdit, none, nullptr, TRUE, TRUE));
    if (m_hexEdit) {
        m_hexEdit->SetFontWidth(12);
        m_hexEdit->SetEditBKColor(0xDADADA);
        m_hexEdit->SetLimitText(6);
        // The edit starts with the field's own colour, so the field has to be created before it.
        m_hexEdit->SetTitle(HexText(m_palette ? m_palette->GetSelectColor() : 0));
    }
    Layout();
}

void CColorPalette::Layout() {
    // Before initialisation there are no children to place; SetControlRect then just stores the
    // rectangle, and InitControl calls this method at its end.
    if (!m_bInitialized)
        return;
    const CRect rc = m_rect;
    for (int k = 0; k < 8; ++k)
        Place(m_presets[k], rc, 25 * k, 5, 25 * k + 20, 25);
    if (m_palette) {
        const int top = 27;
        const int bottom = rc.Height() - 4;
        // The height comes before the rectangle because MPalette uses it when it lays itself out.
        // A panel 180 high has its bottom at 176 and so a field height of 176 - 27 - 2 = 147.
        m_palette->SetPalletHeight(bottom - top - 2);
        Place(m_palette, rc, 0, top, 233, bottom);
    }
    Place(m_selSwatch, rc, 235, 5, 320, 57);
    // Rows are 28 apart. The fourth label, "#", lands at 62 + 84 = 146, level with the hex edit,
    // and the first three stand beside the spins.
    for (int k = 0; k < 4; ++k)
        Place(m_labels[k], rc, 235, 62 + 28 * k, 255, 86 + 28 * k);
    MSpinButton* spins[3] = {m_spinR, m_spinG, m_spinB};
    for (int k = 0; k < 3; ++k)
        Place(spins[k], rc, 260, 62 + 28 * k, 320, 86 + 28 * k);
    Place(m_hexEdit, rc, 260, 146, 320, 170);
    UpdateControl(TRUE, FALSE);
}

void CColorPalette::DrawControl(HDC& hdc, CRect) {
    KeepBackground(*this, hdc);
}

void CColorPalette::SetControlRect(CRect rc) {
    m_rect = rc;
    Layout();
}

void CColorPalette::SetControlEnabled(BOOL bEnabled) {
    m_bEnabled = bEnabled;
    SetEnabledIfMade(m_palette, bEnabled);
    SetEnabledIfMade(m_spinR, bEnabled);
    SetEnabledIfMade(m_spinG, bEnabled);
    SetEnabledIfMade(m_spinB, bEnabled);
    SetEnabledIfMade(m_hexEdit, bEnabled);
    SetEnabledIfMade(m_selSwatch, bEnabled);
    for (CColorButton* preset : m_presets)
        SetEnabledIfMade(preset, bEnabled);
}

BOOL CColorPalette::OnControlMouseMove(UINT, CPoint) {
    return m_bEnabled;
}

BOOL CColorPalette::OnControlLButtonDown(UINT, CPoint) {
    return m_bEnabled;
}

BOOL CColorPalette::OnControlLButtonUp(UINT, CPoint) {
    return m_bEnabled;
}

BOOL CColorPalette::OnControlScroll(int, UINT, CPoint) {
    return TRUE;
}

void CColorPalette::SetTextColor(Gdiplus::Color color) {
    for (MText* label : m_labels) {
        if (label)
            label->SetTextColor(color);
    }
    MControlFont* others[4] = {m_spinR, m_spinG, m_spinB, m_hexEdit};
    for (MControlFont* other : others) {
        if (other)
            other->SetTextColor(color);
    }
}

BOOL CColorPalette::SetImage(const wchar_t* file, int nFrames) {
    MControlFont* targets[4] = {m_spinR, m_spinG, m_spinB, m_hexEdit};
    for (MControlFont* target : targets) {
        if (target)
            target->SetImage(file, nFrames);
    }
    return TRUE;
}

// The field holds the panel's colour, so the result carries its rounding to whole steps of hue,
// saturation and lightness. Without a field it is 0, the same as black.
COLORREF CColorPalette::GetSelectColor() {
    return m_palette ? m_palette->GetSelectColor() : 0;
}

// Passes the colour to the field alone and sends no notification from here.
void CColorPalette::SetSelectColor(COLORREF color) {
    if (m_palette)
        m_palette->SetSelectColor(color);
}

int CColorPalette::SetThumbImage(CString file) {
    return m_palette ? m_palette->SetThumbImage(file) : 0;
}

// Repaints the panel first and then its visible children, passing the same flag to each of them.
void CColorPalette::UpdateControlEx(BOOL bRerender) {
    UpdateControl(bRerender, FALSE);
    std::vector<MControl*> children;
    for (CColorButton* preset : m_presets)
        children.push_back(preset);
    children.push_back(m_palette);
    children.push_back(m_selSwatch);
    for (MText* label : m_labels)
        children.push_back(label);
    children.push_back(m_spinR);
    children.push_back(m_spinG);
    children.push_back(m_spinB);
    children.push_back(m_hexEdit);
    for (MControl* child : children) {
        if (child && child->IsVisible())
            child->UpdateControl(bRerender, FALSE);
    }
}

// The swatch takes the colour only while it is checked, but the parent is told in either case,
// with the colour in lParam.
void CColorPalette::SetSelItemColor(COLORREF color) {
    if (m_selSwatch && m_selSwatch->GetCheck() && m_selSwatch->GetColor() != color)
        m_selSwatch->SetColor(color);
    SendMessageW(MNC_COLORCHANGED, 0, static_cast<LONG>(color));
}

// A spin that already shows its channel is left alone, so a change in one channel touches one
// spin.
void CColorPalette::SetSpins(COLORREF color) {
    const int channels[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    MSpinButton* spins[3] = {m_spinR, m_spinG, m_spinB};
    for (int k = 0; k < 3; ++k) {
        if (spins[k] && spins[k]->GetCurValue() != channels[k])
            spins[k]->SetCurValue(channels[k]);
    }
}

void CColorPalette::SetHexText(COLORREF color) {
    if (m_hexEdit)
        m_hexEdit->SetTitle(HexText(color));
}

// Builds the COLORREF by weight: 255, 225 and 0 give 255 + 225 * 256 = 57855, which is 0x00E1FF.
// The clamp matters because a value of 256 would carry into the next channel. A spin that was not
// made counts as 0.
COLORREF CColorPalette::SpinColor() const {
    auto channel = [](const MSpinButton* spin) { return spin ? std::min(std::max(spin->GetCurValue(), 0), 255) : 0; };
    return static_cast<COLORREF>(channel(m_spinR) + channel(m_spinG) * 256 + channel(m_spinB) * 65536);
}

// The branches share one pattern: take the colour from the sender, pass it to the other children,
// then report it through SetSelItemColor. The sender is not written back, and apart from the two
// early returns the message continues to the base class.
LONG CColorPalette::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if (id == kIdPalette && code == MNC_COLORCHANGED && m_palette) {
        // The message's wParam is not used, because MPalette sends 0 there while its bar is
        // dragged.
        const COLORREF color = m_palette->GetSelectColor();
        SetSpins(color);
        SetHexText(color);
        SetSelItemColor(color);
        return 1; // the field's own report goes no further
    }
    if (id == kIdPalette && code == MNC_CLICKED && m_palette) {
        // The end of a drag: the others follow the field when it moved without telling them.
        const COLORREF color = static_cast<COLORREF>(wParam) & 0xFFFFFF;
        // After a bar drag the spins already match and nothing is repeated. A drag in the field
        // sends no message on the way, so here the colours differ and the children catch up.
        if (color != SpinColor()) {
            SetSpins(color);
            SetHexText(color);
            SetSelItemColor(color);
        }
    } else if (id >= kIdSpinR && id <= kIdSpinB && code == MNC_SPINCHANGED) {
        // The edit and the swatch get the exact value of the spins, not the field's rounded one,
        // so what the user entered is not altered.
        const COLORREF color = SpinColor();
        if (m_palette)
            m_palette->SetSelectColor(color);
        SetHexText(color);
        SetSelItemColor(color);
    } else if (id >= kIdFirstPreset && id <= kIdLastPreset && code == MNC_PRESSED) {
        COLORREF color = 0;
        // The message does not have to say which preset was pressed: the first checked one
        // supplies the colour.
        for (CColorButton* preset : m_presets) {
            if (preset && preset->GetCheck()) {
                color = preset->GetColor();
                break;
            }
        }
        if (color != 0) {
            SetSpins(color);
            if (m_palette)
                m_palette->SetSelectColor(color);
            SetHexText(color);
            SetSelItemColor(color);
        }
    } else if (id == kIdSelSwatch && code == MNC_PRESSED && m_selSwatch) {
        // Pressing the swatch brings its stored colour back into the field, the spins and the
        // edit.
        const COLORREF color = m_selSwatch->GetColor();
        SetSpins(color);
        if (m_palette)
            m_palette->SetSelectColor(color);
        SetHexText(color);
        SetSelItemColor(color);
    } else if (id == kIdHexEdit && code == MNC_TEXTCHANGED && m_hexEdit) {
        const CString text = m_hexEdit->GetEditText();
        if (text.GetLength() != 6)
            return 0; // not a colour yet: nothing changes and nothing is passed on
        const wchar_t* p = text;
        // "FFE100" splits into FF, E1 and 00 and gives RGB(255, 225, 0); a pair without a leading
        // hex digit counts as 0. The edit is not rewritten, so the text stays as typed.
        const COLORREF color = RGB(HexPair(p[0], p[1]), HexPair(p[2], p[3]), HexPair(p[4], p[5]));
        SetSpins(color);
        if (m_palette)
            m_palette->SetSelectColor(color);
        SetSelItemColor(color);
    }
    return MPanel::OnMessage(id, code, wParam, lParam);
}

// ---- CColorSelect ----

CColorSelect::CColorSelect(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MPanel(pParent, uID, rc, bVisible), m_presets() {}

CColorSelect::~CColorSelect() = default;

void CColorSelect::InitControl(PaintManager* pManager) {
    // As in CColorPalette, the flag is taken before the base call, and the check of the first
    // preset guards against making the set twice.
    const bool first = !m_bInitialized;
    MPanel::InitControl(pManager);
    if (!first || m_presets[0])
        return;
    for (int k = 0; k < 7; ++k) {
        m_presets[k] = Made<CColorButton>(
            CreateControl(L"CColorButton", kIdFirstPreset + k, CRect(0, 0, 0, 0), nullptr, TRUE, TRUE));
        if (m_presets[k]) {
            m_presets[k]->SetGroupName(L"clr_palette_group");
            m_presets[k]->SetColor(kSelectColors[k]);
        }
    }
    Layout();
}

void CColorSelect::Layout() {
    if (!m_bInitialized)
        return;
    // The presets form a column, 20 pixels square and 25 apart, so the last one spans 155 to 175
    // below the panel's top.
    for (int k = 0; k < 7; ++k)
        Place(m_presets[k], m_rect, 0, 5 + 25 * k, 20, 25 + 25 * k);
    UpdateControl(TRUE, FALSE);
}

void CColorSelect::DrawControl(HDC& hdc, CRect) {
    KeepBackground(*this, hdc);
}

void CColorSelect::SetControlRect(CRect rc) {
    m_rect = rc;
    Layout();
}

void CColorSelect::SetControlEnabled(BOOL bEnabled) {
    m_bEnabled = bEnabled;
    for (CColorButton* preset : m_presets)
        SetEnabledIfMade(preset, bEnabled);
}

BOOL CColorSelect::OnControlMouseMove(UINT, CPoint) {
    return m_bEnabled;
}

BOOL CColorSelect::OnControlLButtonDown(UINT, CPoint) {
    return m_bEnabled;
}

BOOL CColorSelect::OnControlLButtonUp(UINT, CPoint) {
    return m_bEnabled;
}

BOOL CColorSelect::OnControlScroll(int, UINT, CPoint) {
    return TRUE;
}

// Returns the first checked preset, or -1 if none is checked. Callers must test for -1 before they
// index m_presets.
int CColorSelect::CheckedIndex() const {
    for (int k = 0; k < 7; ++k) {
        if (m_presets[k] && m_presets[k]->GetCheck())
            return k;
    }
    return -1;
}

// An index of -1 clears the choice; other values outside 0 to 6 are ignored and leave it as it
// was.
void CColorSelect::SetColorIndex(int index) {
    if (index >= 0 && index < 7) {
        if (m_presets[index])
            m_presets[index]->SetCheck(TRUE);
    } else if (index == -1) {
        for (CColorButton* preset : m_presets) {
            if (preset)
                preset->SetControlCheck(FALSE);
        }
    }
}

COLORREF CColorSelect::GetSelectColor() {
    const int index = CheckedIndex();
    return index >= 0 ? m_presets[index]->GetColor() : 0;
}

// The first preset with exactly this colour is checked. A colour that is not among the seven
// clears the choice, and GetSelectColor then returns 0.
void CColorSelect::SetSelectColor(COLORREF color) {
    for (int k = 0; k < 7; ++k) {
        if (m_presets[k] && m_presets[k]->GetColor() == color) {
            SetColorIndex(k);
            return;
        }
    }
    SetColorIndex(-1);
}

LONG CColorSelect::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    // The range is shared with CColorPalette and reaches one id further than the seven presets
    // made here. The parent gets the index in wParam and the colour in lParam, and nothing is
    // reported while no preset is checked.
    if (id >= kIdFirstPreset && id <= kIdLastPreset && code == MNC_PRESSED) {
        const int index = CheckedIndex();
        const COLORREF color = index >= 0 ? m_presets[index]->GetColor() : 0;
        if (color != 0)
            SendMessageW(MNC_COLORCHANGED, static_cast<UINT>(index), static_cast<LONG>(color));
    }
    return MPanel::OnMessage(id, code, wParam, lParam);
}

} // namespace DUI
