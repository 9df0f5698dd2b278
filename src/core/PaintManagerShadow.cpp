#include "PaintManager.h"

#include "Manager.h"

// The paint manager's face of its window's drop shadow.
namespace DUI {

void PaintManager::CreateShadow(int bShow, bool bForce) {
    MShadow::Initialize(Manager::m_hInstance, bForce);
    m_shadow.ShowShadow(bShow);
    m_shadow.Create(this);
}

BOOL PaintManager::SetSize(int nSize) {
    return m_shadow.SetSize(nSize);
}

BOOL PaintManager::SetSharpness(UINT nSharpness) {
    return m_shadow.SetSharpness(nSharpness);
}

BOOL PaintManager::SetDarkness(UINT nDarkness) {
    return m_shadow.SetDarkness(nDarkness);
}

BOOL PaintManager::SetPosition(int x, int y) {
    return m_shadow.SetPosition(x, y);
}

BOOL PaintManager::SetShadowColor(DWORD clr) {
    return m_shadow.SetColor(clr);
}

// The image is set whatever the margins; margins with a negative value are ignored.
void PaintManager::SetShadowImage(const wchar_t* path, CRect rcCorner) {
    m_shadow.SetImage(path);
    m_shadow.SetShadowCorner(rcCorner);
}

void PaintManager::SetShadowImage(UINT uResID, CRect rcCorner) {
    m_shadow.SetImage(uResID);
    m_shadow.SetShadowCorner(rcCorner);
}

void PaintManager::SetShadowShow(int bShow) {
    m_shadow.ShowShadow(bShow);
}

void PaintManager::DisableShadow(int bDisable) {
    m_shadow.DisableShadow(bDisable);
}

} // namespace DUI
