// The OLE drag-and-drop objects: drop target, drop source, data object, format enumerator and the
// wrapper of the shell's drag-image service. All of them are used on the window's thread; their counts
// are interlocked all the same.

#include "MDragDrop.h"

#include <new>

namespace DUI {

namespace {

// Shared by the COM classes below, each of which answers for IUnknown and one interface of its
// own. Callers name the interface as the template argument, so self is already converted to that
// interface pointer before it is stored in a void pointer, where no further adjustment can happen.
template <class Interface>
HRESULT AnswerQueryInterface(Interface* self, REFIID riid, REFIID own, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, own)) {
        *ppv = self;
        // The pointer handed out carries its own reference, which the caller gives back with
        // Release.
        self->AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

} // namespace

// ---- CIDropTarget ----

CIDropTarget::CIDropTarget(HWND hTarget)
    : m_nRef(0), m_bCanDrop(false), m_pTargetHelper(nullptr), m_pMatchedFormat(nullptr), m_hTarget(hTarget),
      m_bEmbedded(false) {
    // COM must be initialized on this thread for the helper to be created. Failure is not fatal:
    // the pointer stays null, each use tests it, and drops work without the shell's drag image.
    if (FAILED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper,
                                reinterpret_cast<void**>(&m_pTargetHelper))))
        m_pTargetHelper = nullptr;
}

CIDropTarget::~CIDropTarget() {
    if (m_pTargetHelper) {
        m_pTargetHelper->Release();
        m_pTargetHelper = nullptr;
    }
    // Only forgotten, not freed: it points at an element of m_acceptedFormats.
    m_pMatchedFormat = nullptr;
}

HRESULT STDMETHODCALLTYPE CIDropTarget::QueryInterface(REFIID riid, void** ppv) {
    return AnswerQueryInterface<IDropTarget>(this, riid, IID_IDropTarget, ppv);
}

ULONG STDMETHODCALLTYPE CIDropTarget::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_nRef));
}

// An embedded target is part of another object, so reaching zero must not delete it. The count is
// held in a local because m_nRef no longer exists after the delete.
ULONG STDMETHODCALLTYPE CIDropTarget::Release() {
    LONG count = InterlockedDecrement(&m_nRef);
    if (count == 0 && !m_bEmbedded)
        delete this;
    return static_cast<ULONG>(count);
}

void CIDropTarget::AddSuportedFormat(FORMATETC& fmt) {
    // m_pMatchedFormat points into the list: keep it valid across a reallocation.
    ptrdiff_t matched = m_pMatchedFormat ? m_pMatchedFormat - m_acceptedFormats.data() : -1;
    // The order of adding is the order of preference, since DragEnter stops at the first format
    // the data offers. Growing the vector may move its elements, which is why the match was turned
    // into an index before this call.
    m_acceptedFormats.push_back(fmt);
    if (matched >= 0)
        m_pMatchedFormat = m_acceptedFormats.data() + matched;
}

// On entry *pdwEffect holds the effects the source allows; on return it holds the one chosen, or
// none. With copy and move allowed, no key gives copy and Shift gives move. Ctrl with Shift asks
// for a link, which is not allowed there, so the result is none and false.
bool CIDropTarget::QueryDrop(DWORD grfKeyState, LPDWORD pdwEffect) {
    if (!pdwEffect)
        return false;
    DWORD allowed = *pdwEffect;
    // Set by DragEnter when one of the accepted formats is on offer. Without a match, no key
    // combination can bring about a drop.
    if (!m_bCanDrop) {
        *pdwEffect = DROPEFFECT_NONE;
        return false;
    }
    DWORD wanted = DROPEFFECT_NONE;
    if (grfKeyState & MK_CONTROL)
        wanted = (grfKeyState & MK_SHIFT) ? DROPEFFECT_LINK : DROPEFFECT_COPY;
    else if (grfKeyState & MK_SHIFT)
        wanted = DROPEFFECT_MOVE;

    DWORD effect = DROPEFFECT_NONE;
    // With no modifier key the order of preference is copy, then move, then link.
    if (wanted == DROPEFFECT_NONE) {
        if (allowed & DROPEFFECT_COPY)
            effect = DROPEFFECT_COPY;
        else if (allowed & DROPEFFECT_MOVE)
            effect = DROPEFFECT_MOVE;
        else
            effect = allowed & DROPEFFECT_LINK;
    } else if (allowed & wanted) {
        // An effect asked for by key is either granted or refused; there is no falling back to
        // another one the user did not choose.
        effect = wanted;
    }
    *pdwEffect = effect;
    return effect != DROPEFFECT_NONE;
}

// Looks for the first accepted format and remembers it for the rest of the drag. The answer is
// S_OK even when nothing fits, because the refusal is told through the effect that QueryDrop
// writes.
HRESULT STDMETHODCALLTYPE CIDropTarget::DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt,
                                                  DWORD* pdwEffect) {
    if (!pData || !pdwEffect)
        return E_INVALIDARG;
    if (m_pTargetHelper) {
        POINT point = {pt.x, pt.y};
        // The helper runs before QueryDrop, while *pdwEffect still holds what the source allows.
        m_pTargetHelper->DragEnter(m_hTarget, pData, &point, *pdwEffect); // E_NOTIMPL under Wine: harmless
    }
    // A match left from an earlier drag must not survive into this one.
    m_pMatchedFormat = nullptr;
    m_bCanDrop = false;
    for (FORMATETC& format : m_acceptedFormats) {
        // The comparison is with S_OK exactly, since S_FALSE is also a success code but does not
        // mean that the format is available.
        m_bCanDrop = pData->QueryGetData(&format) == S_OK;
        if (m_bCanDrop) {
            // The loop variable is a reference, so this is the address of the element in the
            // vector and stays usable until Drop or DragLeave. The address of a copy would dangle
            // after the loop.
            m_pMatchedFormat = &format;
            break;
        }
    }
    QueryDrop(grfKeyState, pdwEffect);
    return S_OK;
}

// Called again and again while the pointer moves, so it relies on the match made in DragEnter and
// only works out the effect anew, as the modifier keys may have changed.
HRESULT STDMETHODCALLTYPE CIDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
    if (!pdwEffect)
        return E_INVALIDARG;
    if (m_pTargetHelper) {
        POINT point = {pt.x, pt.y};
        m_pTargetHelper->DragOver(&point, *pdwEffect);
    }
    QueryDrop(grfKeyState, pdwEffect);
    return S_OK;
}

// Drop and DragLeave each end a drag, and both clear the match, so the target goes back to
// refusing.
HRESULT STDMETHODCALLTYPE CIDropTarget::DragLeave() {
    if (m_pTargetHelper)
        m_pTargetHelper->DragLeave();
    m_bCanDrop = false;
    m_pMatchedFormat = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CIDropTarget::Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt,
                                             DWORD* pdwEffect) {
    if (!pData || !pdwEffect)
        return E_INVALIDARG;
    if (m_pTargetHelper) {
        POINT point = {pt.x, pt.y};
        m_pTargetHelper->Drop(pData, &point, *pdwEffect);
    }
    // The effect is decided once more from the keys held at the moment of release, which can still
    // turn the drop down.
    if (QueryDrop(grfKeyState, pdwEffect) && m_bCanDrop && m_pMatchedFormat) {
        STGMEDIUM medium = {};
        if (pData->GetData(m_pMatchedFormat, &medium) == S_OK) {
            // OnDrop answers false when the content now belongs to the receiver.
            if (OnDrop(m_pMatchedFormat, medium, pdwEffect))
                ReleaseStgMedium(&medium);
        }
    }
    // The source is told of no effect, whatever OnDrop wrote. A source that deletes its data after
    // a reported move therefore keeps it.
    m_bCanDrop = false;
    *pdwEffect = DROPEFFECT_NONE;
    m_pMatchedFormat = nullptr;
    return S_OK;
}

// ---- CIDropSource ----

CIDropSource::CIDropSource() : m_nRef(0), m_bDropped(false) {}

HRESULT STDMETHODCALLTYPE CIDropSource::QueryInterface(REFIID riid, void** ppv) {
    return AnswerQueryInterface<IDropSource>(this, riid, IID_IDropSource, ppv);
}

ULONG STDMETHODCALLTYPE CIDropSource::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_nRef));
}

ULONG STDMETHODCALLTYPE CIDropSource::Release() {
    LONG count = InterlockedDecrement(&m_nRef);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// Asked repeatedly during the drag. Escape wins over the buttons. While either button is down the
// drag goes on, so letting go of the left one with the right still held does not drop.
HRESULT STDMETHODCALLTYPE CIDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) {
    if (fEscapePressed)
        return DRAGDROP_S_CANCEL;
    if (!(grfKeyState & (MK_LBUTTON | MK_RBUTTON))) {
        m_bDropped = true;
        return DRAGDROP_S_DROP;
    }
    return S_OK;
}

// Leaves the cursor for each effect to OLE's standard set.
HRESULT STDMETHODCALLTYPE CIDropSource::GiveFeedback(DWORD) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- CIDataObject ----

CIDataObject::CIDataObject(CIDropSource* pSource) : m_pSource(pSource), m_nRef(0) {}

CIDataObject::~CIDataObject() {
    for (STGMEDIUM* medium : m_media) {
        // ReleaseStgMedium frees what the medium holds, not the structure itself, which SetData
        // allocated with new; hence the separate delete.
        ReleaseStgMedium(medium);
        delete medium;
    }
    for (FORMATETC* format : m_formats)
        delete format;
}

HRESULT STDMETHODCALLTYPE CIDataObject::QueryInterface(REFIID riid, void** ppv) {
    return AnswerQueryInterface<IDataObject>(this, riid, IID_IDataObject, ppv);
}

ULONG STDMETHODCALLTYPE CIDataObject::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_nRef));
}

ULONG STDMETHODCALLTYPE CIDataObject::Release() {
    LONG count = InterlockedDecrement(&m_nRef);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// m_formats and m_media run in parallel: entry i of one describes entry i of the other. The first
// entry that shares a medium type with the request and has the same aspect and clipboard format is
// handed out as a copy, so the caller can release its medium without touching the stored one.
HRESULT STDMETHODCALLTYPE CIDataObject::GetData(FORMATETC* pFmt, STGMEDIUM* pMedium) {
    if (!pFmt || !pMedium)
        return E_INVALIDARG;
    // Keeps the caller from finding a stray handle in the medium when no format matches.
    pMedium->hGlobal = nullptr;
    for (size_t i = 0; i < m_formats.size(); ++i) {
        const FORMATETC* stored = m_formats[i];
        if ((stored->tymed & pFmt->tymed) && stored->dwAspect == pFmt->dwAspect &&
            stored->cfFormat == pFmt->cfFormat) {
            // The stored format goes along because the clipboard format decides how a handle is
            // duplicated.
            CopyMedium(pMedium, m_media[i], m_formats[i]);
            return S_OK;
        }
    }
    return DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE CIDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) {
    return E_NOTIMPL;
}

// Answers whether a format is on offer without making a copy. On a mismatch the last stored entry
// decides the error: the same medium type with another clipboard format gives DV_E_CLIPFORMAT,
// another medium type gives DV_E_TYMED.
HRESULT STDMETHODCALLTYPE CIDataObject::QueryGetData(FORMATETC* pFmt) {
    if (!pFmt)
        return E_INVALIDARG;
    if (!(pFmt->dwAspect & DVASPECT_CONTENT))
        return DV_E_DVASPECT;
    if (m_formats.empty())
        return DV_E_TYMED;
    HRESULT answer = DV_E_TYMED;
    for (const FORMATETC* stored : m_formats) {
        // tymed is a set of bits, so a caller that takes several medium types matches if just one
        // of them is stored.
        if (stored->tymed & pFmt->tymed) {
            if (stored->cfFormat == pFmt->cfFormat)
                return S_OK;
            answer = DV_E_CLIPFORMAT;
        } else {
            answer = DV_E_TYMED;
        }
    }
    return answer;
}

HRESULT STDMETHODCALLTYPE CIDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) {
    if (!pOut)
        return E_INVALIDARG;
    return DATA_S_SAMEFORMATETC;
}

// Adds one format and its content to the two parallel lists. With fRelease the content passes to
// this object and the caller must not release it; otherwise the caller keeps its medium and a copy
// is stored.
HRESULT STDMETHODCALLTYPE CIDataObject::SetData(FORMATETC* pFmt, STGMEDIUM* pMedium, BOOL fRelease) {
    if (!pFmt || !pMedium)
        return E_INVALIDARG;
    FORMATETC* format = new (std::nothrow) FORMATETC(*pFmt);
    STGMEDIUM* medium = new (std::nothrow) STGMEDIUM();
    // Both allocations are checked together, before anything is taken over, so on failure the
    // caller still owns its medium. Deleting the null one of the two does nothing.
    if (!format || !medium) {
        delete format;
        delete medium;
        return E_OUTOFMEMORY;
    }
    // Copying the structure moves its handle or pointer as it is; the destructor later releases
    // it.
    if (fRelease)
        *medium = *pMedium;
    else
        CopyMedium(medium, pMedium, pFmt);
    m_formats.push_back(format);
    m_media.push_back(medium);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CIDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) {
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    // The enumerator takes its own copy of the formats, so a later SetData does not disturb a walk
    // in progress.
    CEnumFormatEtc* enumerator = new (std::nothrow) CEnumFormatEtc(m_formats);
    if (!enumerator)
        return E_OUTOFMEMORY;
    // The count starts at 0; this first reference is the one the caller receives.
    enumerator->AddRef();
    *ppEnum = enumerator;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CIDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE CIDataObject::DUnadvise(DWORD) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CIDataObject::EnumDAdvise(IEnumSTATDATA**) {
    return OLE_E_ADVISENOTSUPPORTED;
}

// Fills pDest so that it can be released independently of pSrc. Handles and file names are
// duplicated, while streams and storages are shared under an extra reference.
void CIDataObject::CopyMedium(STGMEDIUM* pDest, STGMEDIUM* pSrc, FORMATETC* pFmt) {
    if (!pDest || !pSrc)
        return;
    CLIPFORMAT format = pFmt ? pFmt->cfFormat : 0;
    switch (pSrc->tymed) {
    case TYMED_HGLOBAL:
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
        // The medium is a union, so hGlobal reads the handle for each of these four kinds.
        // OleDuplicateData needs the clipboard format because bitmaps, palettes and metafiles are
        // not plain memory blocks.
        pDest->hGlobal = static_cast<HGLOBAL>(OleDuplicateData(pSrc->hGlobal, format, 0));
        break;
    case TYMED_FILE: {
        // A file name is a string, not a memory handle: copy it with the allocator the receiver frees with.
        pDest->lpszFileName = nullptr;
        if (pSrc->lpszFileName) {
            // Room for the terminator is included: a name of 4 characters takes (4 + 1) x 2 = 10
            // bytes.
            size_t bytes = (wcslen(pSrc->lpszFileName) + 1) * sizeof(wchar_t);
            auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
            if (copy) {
                memcpy(copy, pSrc->lpszFileName, bytes);
                pDest->lpszFileName = copy;
            }
        }
        break;
    }
    case TYMED_ISTREAM:
        pDest->pstm = pSrc->pstm;
        // Both media now refer to one stream and share its seek position; the reference balances
        // the Release that each medium's cleanup makes.
        if (pDest->pstm)
            pDest->pstm->AddRef();
        break;
    case TYMED_ISTORAGE:
        pDest->pstg = pSrc->pstg;
        if (pDest->pstg)
            pDest->pstg->AddRef();
        break;
    default:
        pDest->hGlobal = nullptr;
        break;
    }
    pDest->tymed = pSrc->tymed;
    pDest->pUnkForRelease = pSrc->pUnkForRelease;
    // ReleaseStgMedium calls Release on this object once for each medium, so the copy needs a
    // reference of its own.
    if (pDest->pUnkForRelease)
        pDest->pUnkForRelease->AddRef();
}

// ---- CEnumFormatEtc ----

CEnumFormatEtc::CEnumFormatEtc(const std::vector<FORMATETC>& formats)
    : m_nRef(0), m_formats(formats), m_nCurrent(0) {}

// Copies the structures out of the pointers, so the enumerator can outlive the data object whose
// formats it lists.
CEnumFormatEtc::CEnumFormatEtc(const std::vector<FORMATETC*>& formats) : m_nRef(0), m_nCurrent(0) {
    m_formats.reserve(formats.size());
    for (const FORMATETC* format : formats)
        m_formats.push_back(*format);
}

HRESULT STDMETHODCALLTYPE CEnumFormatEtc::QueryInterface(REFIID riid, void** ppv) {
    return AnswerQueryInterface<IEnumFORMATETC>(this, riid, IID_IEnumFORMATETC, ppv);
}

ULONG STDMETHODCALLTYPE CEnumFormatEtc::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_nRef));
}

ULONG STDMETHODCALLTYPE CEnumFormatEtc::Release() {
    LONG count = InterlockedDecrement(&m_nRef);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// Hands out formats from the current position on. With 3 formats and the position at 2, asking for
// 2 copies one, reports 1 as fetched and answers S_FALSE.
HRESULT STDMETHODCALLTYPE CEnumFormatEtc::Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) {
    if (pceltFetched)
        *pceltFetched = 0;
    const size_t count = m_formats.size();
    // A caller that leaves out the fetched count may ask for just one item, since it could not
    // learn how many of several had arrived.
    if (celt == 0 || !rgelt || m_nCurrent < 0 || static_cast<size_t>(m_nCurrent) >= count ||
        (!pceltFetched && celt != 1))
        return S_FALSE;
    ULONG copied = 0;
    while (copied < celt && static_cast<size_t>(m_nCurrent) < count) {
        rgelt[copied] = m_formats[m_nCurrent];
        ++copied;
        ++m_nCurrent;
    }
    if (pceltFetched)
        *pceltFetched = copied;
    return copied == celt ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumFormatEtc::Skip(ULONG celt) {
    // The sum is made in 64 bits, so a huge celt cannot wrap round to a small, valid position.
    unsigned long long target = static_cast<unsigned long long>(m_nCurrent) + celt;
    if (target >= m_formats.size())
        return S_FALSE;
    m_nCurrent = static_cast<int>(target);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumFormatEtc::Reset() {
    m_nCurrent = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumFormatEtc::Clone(IEnumFORMATETC** ppEnum) {
    if (!ppEnum)
        return E_POINTER;
    CEnumFormatEtc* clone = new (std::nothrow) CEnumFormatEtc(m_formats);
    if (!clone) {
        *ppEnum = nullptr;
        return E_OUTOFMEMORY;
    }
    // A clone goes on from the same place, not from the start. Both then move independently, each
    // over its own copy of the list.
    clone->m_nCurrent = m_nCurrent;
    clone->AddRef();
    *ppEnum = clone;
    return S_OK;
}

// ---- CDragSourceHelper ----

CDragSourceHelper::CDragSourceHelper() : m_pImageSource(nullptr) {
    // As in the drop target, a missing shell service leaves a null pointer. Here both initializing
    // calls then answer E_FAIL, and the caller can drag without an image.
    if (FAILED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDragSourceHelper,
                                reinterpret_cast<void**>(&m_pImageSource))))
        m_pImageSource = nullptr;
}

CDragSourceHelper::~CDragSourceHelper() {
    if (m_pImageSource) {
        m_pImageSource->Release();
        m_pImageSource = nullptr;
    }
}

// Gives the shell a ready bitmap as the drag image. pt and rc must be in the same coordinates,
// because their difference places the cursor on the image: pt (130, 90) with a corner at (100, 80)
// gives the offset (30, 10).
HRESULT CDragSourceHelper::InitializeFromBitmap(HBITMAP hbm, POINT& pt, RECT& rc, IDataObject* pData,
                                                COLORREF crKey) {
    if (!m_pImageSource)
        return E_FAIL;
    BITMAP info = {};
    // GetObjectW also serves as the check of the handle, as it returns 0 on failure; on success it
    // supplies the size.
    if (!hbm || !GetObjectW(hbm, sizeof(info), &info))
        return E_INVALIDARG;
    SHDRAGIMAGE image = {};
    image.sizeDragImage.cx = info.bmWidth;
    image.sizeDragImage.cy = info.bmHeight;
    image.ptOffset.x = pt.x - rc.left;
    image.ptOffset.y = pt.y - rc.top;
    image.hbmpDragImage = hbm;
    image.crColorKey = crKey;
    return m_pImageSource->InitializeFromBitmap(&image, pData);
}

HRESULT CDragSourceHelper::InitializeFromWindow(HWND hWnd, POINT& pt, IDataObject* pData) {
    if (!m_pImageSource)
        return E_FAIL;
    return m_pImageSource->InitializeFromWindow(hWnd, &pt, pData);
}

} // namespace DUI
