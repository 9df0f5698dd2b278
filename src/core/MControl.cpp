#include "MControl.h"

#include <cwchar>

#include "ListWalk.h"
#include "PaintManager.h"
#include "SlotSections.h"

namespace DUI {

// ---- MObject ----

MObject::~MObject() = default;

BOOL MObject::IsClass(const wchar_t* name) {
    const wchar_t* own = GetClassNameW();
    if (!own || !name)
        return FALSE;
    return wcscmp(own, name) == 0;
}

const wchar_t* MObject::GetClassNameW() const {
    return nullptr;
}

const wchar_t* MObject::GetObjectClass() {
    return nullptr;
}

const wchar_t* MObject::BaseObjectClassName() {
    return nullptr;
}

LONG MObject::OnBaseMessage(UINT, UINT, UINT, LONG) {
    return 0;
}

LONG MObject::OnControlUpdate(CRect, BOOL, MControl*) {
    return 0;
}

// ---- MControl: construction and tree ----

MControl::MControl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled, BOOL bResponse)
    : m_pParent(pParent), m_pManager(nullptr), m_uID(uID), m_rect(rc), m_bVisible(bVisible),
      m_bEnabled(bEnabled), m_bDragDrop(FALSE), m_bResponse(bResponse), m_bTabStop(FALSE), m_bDblClk(FALSE),
      m_bMouseDown(FALSE), m_bKeyDown(FALSE), m_bFocused(FALSE), m_uAccelKey(0), m_uAccelModifier(0),
      m_bUpdate(FALSE), m_bAnimate(FALSE), m_bRunTimer(FALSE), m_bTimerActive(FALSE), m_bImageECM(FALSE),
      m_pHotControl(nullptr), m_nMemWidth(0), m_nMemHeight(0), m_hMemBitmap(nullptr), m_hMemDC(nullptr),
      m_hOldMemBitmap(nullptr), m_nAnimateWidth(0), m_nAnimateHeight(0), m_hAnimateBitmap(nullptr),
      m_hAnimateDC(nullptr), m_hOldAnimateBitmap(nullptr), m_hCursor(nullptr), m_bTrackMouseOut(FALSE),
      m_bNotifyDblClk(FALSE), m_bNotifyKeyDown(FALSE), m_bMouseOut(TRUE) {
    InitializeCriticalSection(&m_csAreas);
    InitializeCriticalSection(&m_csControls);
}

namespace {
void ReleaseMemoryBitmap(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old) {
    if (dc) {
        if (old)
            SelectObject(dc, old);
        DeleteDC(dc);
    }
    if (bitmap) {
        ForgetSlotSection(bitmap);
        DeleteObject(bitmap);
    }
    dc = nullptr;
    bitmap = nullptr;
    old = nullptr;
}

// A slot compatible with the DC it is drawn into. Drawn into a 32-bit DIB section (the paint surface), it is
// one of the library's own bottom-up sections, which MRender::BitBlt copies row by row; the same pixel
// format as a bitmap made compatible with that DC.
HBITMAP CreateSlotBitmap(HDC hdc, int cx, int cy) {
    DIBSECTION section = {};
    HGDIOBJ current = ::GetCurrentObject(hdc, OBJ_BITMAP);
    if (current && ::GetObjectW(current, sizeof(section), &section) == static_cast<int>(sizeof(section)) &&
        section.dsBm.bmBitsPixel == 32 && section.dsBmih.biCompression == BI_RGB) {
        if (HBITMAP slot = CreateSlotSection(hdc, cx, cy, nullptr))
            return slot;
    }
    return ::CreateCompatibleBitmap(hdc, cx, cy);
}
} // namespace

MControl::~MControl() {
    // Safety net for a control deleted directly by its owner: the manager forgets it (and its subtree)
    // before anything of it goes, so no tick or routing call can reach it while it is taken apart.
    if (m_pManager && PaintManager::IsLiveManager(m_pManager))
        m_pManager->ForgetControl(this);
    RemoveAllControl();
    ReleaseMemoryBitmap(m_hMemDC, m_hMemBitmap, m_hOldMemBitmap);
    ReleaseMemoryBitmap(m_hAnimateDC, m_hAnimateBitmap, m_hOldAnimateBitmap);
    DeleteCriticalSection(&m_csAreas);
    DeleteCriticalSection(&m_csControls);
}

// The manager a removal goes through: the child's own, or else the nearest one above it (a child that was
// put into a list without one).
void MControl::DestroyChild(MControl* pChild) {
    if (!pChild)
        return;
    PaintManager* manager = pChild->m_pManager;
    for (MObject* up = pChild->m_pParent; !manager && up;) {
        MControl* parent = dynamic_cast<MControl*>(up);
        if (!parent || parent == pChild)
            break;
        manager = parent->m_pManager;
        up = parent->m_pParent;
    }
    if (manager && PaintManager::IsLiveManager(manager))
        manager->ForgetControl(pChild);
    delete pChild;
}

const wchar_t* MControl::GetClassNameW() const {
    return L"MControl";
}

void MControl::InitControl(PaintManager*) {}

BOOL MControl::PtInRect(CPoint pt) {
    if (!m_bVisible)
        return FALSE;
    return m_rect.PtInRect(pt);
}

// Painting runs on the window's thread and calls the children outside the child lock (a DrawControl may
// start or stop timers, or remove controls): the walk goes over a copy and skips removed children.
BOOL MControl::DrawSubControls(HDC& hdc, CRect rcPaint) {
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        if (child->m_bVisible)
            child->Draw(hdc, rcPaint);
        return false;
    });
    return TRUE;
}

BOOL MControl::IsDraw(CPoint) {
    return FALSE;
}

// Reached from the multimedia-timer thread too (a tick's repaint request marks the sender and the controls
// over it), while the window's thread may add or remove children: the walk holds the child lock. Child locks
// nest parent before child, after the manager's list locks (see PaintManager.h).
void MControl::SetUpdate(BOOL bUpdate, DWORD dwParam) {
    m_bUpdate = bUpdate;
    EnterCriticalSection(&m_csControls);
    for (MControl* child : m_controls) {
        CRect overlap;
        if (overlap.IntersectRect(&child->m_rect, &m_rect))
            child->SetUpdate(bUpdate, dwParam);
    }
    LeaveCriticalSection(&m_csControls);
}

void MControl::InitUI(CRect) {}

BOOL MControl::OnMousePointChange(CPoint&) {
    return FALSE;
}

BOOL MControl::OnCheckMouseResponse(UINT, CPoint) {
    return TRUE;
}

LONG MControl::OnWindowMessage(UINT, UINT, LONG) {
    return 0;
}

LONG MControl::OnMessage(UINT, UINT, UINT, LONG) {
    return 0;
}

void MControl::SetControlRect(CRect rc) {
    m_rect = rc;
}

void MControl::SetControlVisible(BOOL bVisible) {
    m_bVisible = bVisible;
}

void MControl::SetControlWndVisible(BOOL) {}

void MControl::SetControlEnabled(BOOL bEnabled) {
    m_bEnabled = bEnabled;
}

HBITMAP MControl::GetControlDropBitmap() {
    return nullptr;
}

BOOL MControl::OnControlTimer() {
    return FALSE;
}

BOOL MControl::OnControlMouseMove(UINT, CPoint) {
    return FALSE;
}

BOOL MControl::OnControlLButtonDown(UINT, CPoint) {
    return FALSE;
}

BOOL MControl::OnControlLButtonUp(UINT, CPoint) {
    return FALSE;
}

BOOL MControl::OnControlLButtonDblClk(UINT, CPoint) {
    return FALSE;
}

BOOL MControl::OnControlScroll(int, UINT, CPoint) {
    return FALSE;
}

BOOL MControl::OnControlRButtonDown(UINT, CPoint) {
    return FALSE;
}

BOOL MControl::OnControlRButtonUp(UINT, CPoint) {
    return FALSE;
}

BOOL MControl::OnControlRButtonDblClk(UINT, CPoint) {
    return FALSE;
}

void MControl::OnPositionChange() {}

void MControl::InvalidateRect(const RECT*, BOOL bErase) {
    if (!m_pManager)
        return;
    HWND hWnd = m_pManager->GetPaintWnd();
    if (!hWnd || !IsWindow(hWnd))
        return;
    if (m_pManager->IsLayeredWindow())
        ::InvalidateRect(hWnd, nullptr, TRUE);
    else
        ::InvalidateRect(hWnd, &m_rect, bErase);
}

// The manager goes to the whole subtree: a control that builds its parts before it has a manager (in its
// constructor, say) hands it on to them when it gets one. InitControl runs once for each control that gets
// this manager (the parent before its children); a control that already has it is not initialised again.
void MControl::SetManager(PaintManager* pManager) {
    if (m_pManager != pManager) {
        m_pManager = pManager;
        if (pManager)
            InitControl(pManager);
    }
    // The lists are copied under their locks and the children called outside them: InitControl may build
    // more children.
    std::vector<MControl*> children;
    EnterCriticalSection(&m_csAreas);
    children = m_areas;
    LeaveCriticalSection(&m_csAreas);
    EnterCriticalSection(&m_csControls);
    children.insert(children.end(), m_controls.begin(), m_controls.end());
    LeaveCriticalSection(&m_csControls);
    for (MControl* child : children) {
        if (child && child->m_pManager != pManager)
            child->SetManager(pManager);
    }
}

void MControl::SetRect(CRect rc) {
    CRect changed;
    changed.UnionRect(&m_rect, &rc);
    SetControlRect(rc);
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(changed, TRUE, this);
}

void MControl::SetRect(int x, int y, int cx, int cy) {
    SetRect(CRect(x, y, x + cx, y + cy));
}

void MControl::SetVisible(BOOL bVisible) {
    SetVisible(bVisible, TRUE);
}

void MControl::SetVisible(BOOL bVisible, BOOL bRedraw) {
    if (bVisible == m_bVisible)
        return;
    SetControlVisible(bVisible);
    if (bRedraw && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
}

void MControl::SetEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    SetControlEnabled(bEnabled);
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
}

BOOL MControl::IsParentVisible() {
    MObject* parent = m_pParent;
    if (!parent)
        return FALSE;
    const wchar_t* name = parent->GetClassNameW();
    if (!name || wcscmp(name, L"MDialog") == 0)
        return TRUE;
    // Any other parent is a control; an object that is not one is the face of a host window too.
    MControl* control = dynamic_cast<MControl*>(parent);
    if (!control)
        return TRUE;
    return control->m_bVisible && control->IsParentVisible();
}

MControl* MControl::GetControl(UINT id) {
    for (MControl* child : m_controls) {
        if (child->m_uID == id)
            return child;
        if (MControl* found = child->GetControl(id))
            return found;
    }
    for (MControl* area : m_areas) {
        if (area->m_uID == id)
            return area;
        if (MControl* found = area->GetControl(id))
            return found;
    }
    return nullptr;
}

std::vector<MControl*> MControl::GetControlsSnapshot() {
    EnterCriticalSection(&m_csControls);
    std::vector<MControl*> copy = m_controls;
    LeaveCriticalSection(&m_csControls);
    return copy;
}

MControl* MControl::AddControl(MControl* pChild) {
    if (!pChild)
        return nullptr;
    if (m_pManager)
        pChild->SetManager(m_pManager);
    EnterCriticalSection(&m_csControls);
    m_controls.push_back(pChild);
    LeaveCriticalSection(&m_csControls);
    return pChild;
}

LONG MControl::RemoveControl(MControl* pChild) {
    if (pChild && m_pManager && PaintManager::IsLiveManager(m_pManager) &&
        m_pManager->GetFocusControl() == pChild)
        m_pManager->SetFocusControl(nullptr); // the child loses the focus first
    if (m_pHotControl == pChild)
        m_pHotControl = nullptr;
    bool found = false;
    EnterCriticalSection(&m_csControls);
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it) {
        if (*it == pChild) {
            m_controls.erase(it);
            found = true;
            break;
        }
    }
    LeaveCriticalSection(&m_csControls);
    // Deleted outside the list lock: the clean-up takes the manager's timer lock, which comes first.
    if (found)
        DestroyChild(pChild);
    return 0;
}

void MControl::RemoveAllControl() {
    std::vector<MControl*> areas;
    std::vector<MControl*> controls;
    EnterCriticalSection(&m_csAreas);
    areas.swap(m_areas);
    LeaveCriticalSection(&m_csAreas);
    EnterCriticalSection(&m_csControls);
    controls.swap(m_controls);
    m_pHotControl = nullptr;
    LeaveCriticalSection(&m_csControls);
    for (MControl* area : areas)
        DestroyChild(area);
    for (MControl* child : controls)
        DestroyChild(child);
}

void MControl::Draw(HDC& hdc, CRect rcPaint) {
    if (!m_bVisible)
        return;
    CRect overlap;
    if (!overlap.IntersectRect(&m_rect, &rcPaint))
        return;
    ForEachListed(m_areas, m_csAreas, [&](MControl* area, size_t) {
        CRect areaOverlap;
        if (areaOverlap.IntersectRect(&area->m_rect, &m_rect))
            area->Draw(hdc, rcPaint);
        return false;
    });
    DrawControl(hdc, rcPaint);
    DrawSubControls(hdc, rcPaint);
}

void MControl::UpdateMemDC(HDC& hdc, int cx, int cy) {
    m_bUpdate = TRUE;
    if (cx == m_nMemWidth && cy == m_nMemHeight && m_hMemDC)
        return;
    m_nMemWidth = cx;
    m_nMemHeight = cy;
    ReleaseMemoryBitmap(m_hMemDC, m_hMemBitmap, m_hOldMemBitmap);
    if (cx <= 0 || cy <= 0)
        return;
    m_hMemDC = CreateCompatibleDC(hdc);
    m_hMemBitmap = CreateSlotBitmap(hdc, cx, cy);
    if (m_hMemDC && m_hMemBitmap)
        m_hOldMemBitmap = SelectObject(m_hMemDC, m_hMemBitmap);
    else
        ReleaseMemoryBitmap(m_hMemDC, m_hMemBitmap, m_hOldMemBitmap); // too large: draw nothing
}

void MControl::UpdateAnimateDC(HDC& hdc, int cx, int cy) {
    m_nAnimateWidth = cx;
    m_nAnimateHeight = cy;
    m_bAnimate = TRUE;
    ReleaseMemoryBitmap(m_hAnimateDC, m_hAnimateBitmap, m_hOldAnimateBitmap);
    if (cx <= 0 || cy <= 0)
        return;
    m_hAnimateDC = CreateCompatibleDC(hdc);
    m_hAnimateBitmap = CreateSlotBitmap(hdc, cx, cy);
    if (m_hAnimateDC && m_hAnimateBitmap)
        m_hOldAnimateBitmap = SelectObject(m_hAnimateDC, m_hAnimateBitmap);
    else
        ReleaseMemoryBitmap(m_hAnimateDC, m_hAnimateBitmap, m_hOldAnimateBitmap);
}

void MControl::UpdateControl(BOOL bRerender, BOOL bForce) {
    if ((m_bVisible || bForce) && m_pParent)
        m_pParent->OnControlUpdate(m_rect, bRerender, this);
}

void MControl::UpdateControl(CRect rc, BOOL bForce, BOOL bRerender) {
    if ((m_bVisible || bForce) && m_pParent)
        m_pParent->OnControlUpdate(rc, bRerender, this);
}

void MControl::UpdateAControl(BOOL bFlag, BOOL bForce) {
    if (!m_bVisible && !bForce)
        return;
    m_bAnimate = !bFlag;
    if (m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
}

LONG MControl::SendMessageW(UINT code, UINT wParam, LONG lParam) {
    if (!m_pParent)
        return 0;
    return m_pParent->OnBaseMessage(m_uID, code, wParam, lParam);
}

int MControl::PositionItem2Value(const POSITION_ITEM& item, int lo, int hi) {
    int d = static_cast<int>(item.fValue);
    int span = hi - lo;
    switch (item.nType) {
    case 0:
        return item.bFromEnd ? hi - d : lo + d;
    case 1:
        return lo + span / 2 + (item.bFromEnd ? -d : d);
    case 2: {
        int v = lo + static_cast<int>(static_cast<float>(span) * item.fValue / 100.0f);
        return v < hi ? v : hi;
    }
    default:
        return 0;
    }
}

} // namespace DUI
