/*
 * Declares both ends of OLE drag and drop: a target that receives data, and the source, data
 * object and format enumerator that offer it. To start a drag, OLE's DoDragDrop takes a data
 * object and a drop source; it polls the source for continuation and cursor while the window under
 * the mouse receives the target calls. A target sees DragEnter, then DragOver repeatedly, then
 * either DragLeave or Drop. OLE must be initialised with OleInitialize on the threads involved.
 * The classes are COM objects with their own reference counts, so they are not copyable.
 */
#pragma once

#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <vector>

#include "VexilExport.h"

namespace DUI {

// OLE drop target; a base of every PaintManager. Reference counted; never deletes itself while
// embedded (see PaintManager).
class VEXIL_API CIDropTarget : public IDropTarget {
public:
    explicit CIDropTarget(HWND hTarget = NULL);
    CIDropTarget(const CIDropTarget&) = delete;
    CIDropTarget& operator=(const CIDropTarget&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // By the OLE contract pt is in screen coordinates, and pdwEffect brings in the effects the
    // source allows and takes back the one chosen.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt,
                                        DWORD* pdwEffect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    // OLE does not call this before Drop, so state kept for one drag has to be ended on both
    // paths.
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt,
                                   DWORD* pdwEffect) override;
    virtual ~CIDropTarget();
    virtual bool OnDrop(FORMATETC* pFmt, STGMEDIUM& medium, DWORD* pdwEffect) = 0;

    void AddSuportedFormat(FORMATETC& fmt);
    // Stores the handle only; the window still has to be registered with OLE by RegisterDragDrop.
    void SetTargetWnd(HWND hWnd) { m_hTarget = hWnd; }
    bool QueryDrop(DWORD grfKeyState, LPDWORD pdwEffect);

protected:
    // When set, the last Release does not delete the object (it is a base of a larger object).
    void SetEmbedded(bool bEmbedded) { m_bEmbedded = bEmbedded; }

    LONG m_nRef;
    bool m_bCanDrop;
    IDropTargetHelper* m_pTargetHelper;
    // Held by value: adding a format can move the elements, which makes a pointer to one of them
    // stale.
    std::vector<FORMATETC> m_acceptedFormats;
    FORMATETC* m_pMatchedFormat;
    HWND m_hTarget;
    bool m_bEmbedded;
};

class VEXIL_API CIDropSource : public IDropSource {
public:
    CIDropSource();
    CIDropSource(const CIDropSource&) = delete;
    CIDropSource& operator=(const CIDropSource&) = delete;
    virtual ~CIDropSource() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // In the OLE contract S_OK continues the drag, DRAGDROP_S_DROP drops and DRAGDROP_S_CANCEL
    // abandons it.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override;

    bool IsDropped() const { return m_bDropped; }

protected:
    LONG m_nRef;
    bool m_bDropped;
};

class VEXIL_API CIDataObject : public IDataObject {
public:
    explicit CIDataObject(CIDropSource* pSource);
    CIDataObject(const CIDataObject&) = delete;
    CIDataObject& operator=(const CIDataObject&) = delete;
    virtual ~CIDataObject();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // By contract the caller owns the returned medium and frees it with ReleaseStgMedium; in
    // GetDataHere the caller supplies the storage.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pFmt, STGMEDIUM* pMedium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pFmt, STGMEDIUM* pMedium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pFmt) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pIn, FORMATETC* pOut) override;
    // With fRelease TRUE a successful call passes ownership of the medium to this object; with
    // FALSE the caller still frees it.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pFmt, STGMEDIUM* pMedium, BOOL fRelease) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pFmt, DWORD advf, IAdviseSink* pSink,
                                      DWORD* pdwConn) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConn) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppEnum) override;

    // A plain structure copy would share the handle, and releasing both media would then free it
    // twice.
    void CopyMedium(STGMEDIUM* pDest, STGMEDIUM* pSrc, FORMATETC* pFmt);

protected:
    CIDropSource* m_pSource;
    LONG m_nRef;
    // Holds pointers, as does m_media: removing an element does not free what it points to.
    std::vector<FORMATETC*> m_formats;
    std::vector<STGMEDIUM*> m_media;
};

class VEXIL_API CEnumFormatEtc : public IEnumFORMATETC {
public:
    explicit CEnumFormatEtc(const std::vector<FORMATETC>& formats);
    // Accepts the element type of CIDataObject's list, while the enumerator's own list holds
    // values.
    explicit CEnumFormatEtc(const std::vector<FORMATETC*>& formats);
    CEnumFormatEtc(const CEnumFormatEtc&) = delete;
    CEnumFormatEtc& operator=(const CEnumFormatEtc&) = delete;
    virtual ~CEnumFormatEtc() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // By contract returns S_FALSE when fewer than celt remain: with three formats and two already
    // read, Next(2) yields one.
    HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** ppEnum) override;

protected:
    LONG m_nRef;
    std::vector<FORMATETC> m_formats;
    int m_nCurrent;
};

// Wrapper of the shell's drag-image service; works without it (every call then fails harmlessly).
class VEXIL_API CDragSourceHelper {
public:
    CDragSourceHelper();
    CDragSourceHelper(const CDragSourceHelper&) = delete;
    CDragSourceHelper& operator=(const CDragSourceHelper&) = delete;
    virtual ~CDragSourceHelper();

    // The shell stores the image in pData through SetData, so this comes before DoDragDrop and
    // needs a data object that accepts the shell's private formats.
    HRESULT InitializeFromBitmap(HBITMAP hbm, POINT& pt, RECT& rc, IDataObject* pData, COLORREF crKey);
    HRESULT InitializeFromWindow(HWND hWnd, POINT& pt, IDataObject* pData);

protected:
    IDragSourceHelper* m_pImageSource;
};

} // namespace DUI
