// The paint manager's shared skin-image cache and its fonts: private TrueType files registered for GDI+,
// the library's embedded font registered as a GDI memory font, and installed families looked up by name.

#include "PaintManager.h"
#include "ScopedLock.h"
#include "SharedFonts.h"

#include "MRender.h"
#include "Manager.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace DUI {

namespace {

using Lock = ScopedLock;

// A new cache record for an image that loaded, or null (and the image deleted) when it did not.
ImgResInfo* MakeRecord(Gdiplus::Image* image, int nFrames, const wchar_t* file, UINT id) {
    if (!image)
        return nullptr;
    ImgResInfo* info = new ImgResInfo;
    info->pImage = image;
    info->nFrames = nFrames;
    info->nHeight = static_cast<int>(image->GetHeight());
    info->nFrameWidth = static_cast<int>(image->GetWidth() / static_cast<UINT>(nFrames));
    info->strFileName = file;
    info->uResID = id;
    return info;
}

// The bytes of a resource of the module, or null when it is missing or empty.
const void* FindResourceBytes(HMODULE module, UINT id, const wchar_t* type, DWORD& size) {
    size = 0;
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(module, found);
    if (!loaded)
        return nullptr;
    size = ::SizeofResource(module, found);
    const void* data = ::LockResource(loaded);
    return size ? data : nullptr;
}

} // namespace

ImgResInfo::ImgResInfo() : pImage(nullptr), nFrameWidth(0), nHeight(0), nFrames(0), uResID(0) {}

ImgResInfo::~ImgResInfo() {
    delete pImage;
}

// --- image cache
// ---------------------------------------------------------------------------------------------

ImgResInfo* PaintManager::AddImgResInfo(const wchar_t* file, int nFrames) {
    // The frame count divides the image width.
    if (!file || nFrames < 1)
        return nullptr;
    Lock lock(m_csImageCache);
    auto it = m_imageFiles.find(CString(file));
    if (it != m_imageFiles.end())
        return it->second;
    ImgResInfo* info = MakeRecord(MRender::LoadImageFromFile(GetSkinFolder() + file), nFrames, file, 0);
    if (info)
        m_imageFiles[CString(file)] = info;
    return info;
}

ImgResInfo* PaintManager::AddImgResInfo(UINT id, CString type, int nFrames, BOOL bFromApp) {
    if (nFrames < 1)
        return nullptr;
    std::map<UINT, ImgResInfo*>& cache = bFromApp ? m_imageAppRes : m_imageLibRes;
    HINSTANCE module = bFromApp ? Manager::m_hInstance : GetLibraryModule();
    Lock lock(m_csImageCache);
    auto it = cache.find(id);
    if (it != cache.end())
        return it->second;
    ImgResInfo* info = MakeRecord(MRender::LoadImageFromIDResource(id, type, module), nFrames, L"", id);
    if (info)
        cache[id] = info;
    return info;
}

void PaintManager::ClearImgResInfo() {
    Lock lock(m_csImageCache);
    for (auto& entry : m_imageFiles)
        delete entry.second;
    for (auto& entry : m_imageAppRes)
        delete entry.second;
    for (auto& entry : m_imageLibRes)
        delete entry.second;
    m_imageFiles.clear();
    m_imageAppRes.clear();
    m_imageLibRes.clear();
}

// --- fonts
// -----------------------------------------------------------------------------------------------------

namespace {

// Fonts registered once for the whole process. Every window's manager registers the font folder and the
// embedded font when it starts; registering the same font again for each window would make the system
// keep another copy of it each time, and a removed copy is not always given back (Wine keeps the bytes of
// every private collection and memory font until the process ends, about 200 KB a font), so a process
// that opens and closes many windows ran out of memory. So a font file (by path, size and time of the
// last write) or a resource gets one private collection, and the embedded font one memory-font
// registration; each manager takes families of its own from the shared collections. They stay until GDI+
// is shut down (ReleaseSharedFonts).
struct SharedFontSet {
    std::mutex lock;
    std::map<CString, Gdiplus::PrivateFontCollection*> collections;
    std::map<std::pair<const void*, DWORD>, HANDLE> memoryFonts;
    unsigned unnamed = 0; // keys for files whose identity could not be read
};

SharedFontSet& SharedFonts() {
    // Never destroyed: a manager destroyed during the process's exit may still look here.
    static SharedFontSet* fonts = new SharedFontSet;
    return *fonts;
}

// The shared collection under the key, or null.
Gdiplus::PrivateFontCollection* FindSharedCollection(const CString& key) {
    SharedFontSet& shared = SharedFonts();
    std::lock_guard<std::mutex> lock(shared.lock);
    auto it = shared.collections.find(key);
    return it == shared.collections.end() ? nullptr : it->second;
}

// Keeps a collection that was just filled under the key and returns the collection kept for it: this one,
// or the one another thread kept first (this one is then deleted).
Gdiplus::PrivateFontCollection* ShareCollection(const CString& key,
                                                Gdiplus::PrivateFontCollection* collection) {
    SharedFontSet& shared = SharedFonts();
    std::lock_guard<std::mutex> lock(shared.lock);
    Gdiplus::PrivateFontCollection*& slot = shared.collections[key];
    if (slot && slot != collection)
        delete collection;
    else
        slot = collection;
    return slot;
}

CString UnnamedKey(const wchar_t* file) {
    SharedFontSet& shared = SharedFonts();
    std::lock_guard<std::mutex> lock(shared.lock);
    CString key;
    key.Format(L"?%u|%s", ++shared.unnamed, file);
    return key;
}

} // namespace

void ReleaseSharedFonts() {
    SharedFontSet& shared = SharedFonts();
    std::lock_guard<std::mutex> lock(shared.lock);
    for (auto& entry : shared.collections)
        delete entry.second;
    shared.collections.clear();
    for (auto& entry : shared.memoryFonts)
        ::RemoveFontMemResourceEx(entry.second);
    shared.memoryFonts.clear();
}

void PaintManager::AddGDITempFont(UINT id, CString type) {
    DWORD size = 0;
    const void* data = FindResourceBytes(GetLibraryModule(), id, type, size);
    if (!data)
        return;
    // Registered once for the process (see SharedFontSet): later managers find it registered.
    SharedFontSet& shared = SharedFonts();
    std::lock_guard<std::mutex> lock(shared.lock);
    HANDLE& font = shared.memoryFonts[std::make_pair(data, size)];
    if (font)
        return;
    DWORD installed = 0;
    font = ::AddFontMemResourceEx(const_cast<void*>(data), size, nullptr, &installed);
    if (!font)
        shared.memoryFonts.erase(std::make_pair(data, size));
}

namespace {

// The first family of a private collection that holds exactly the fonts just added, or null. The family
// stays usable only while the collection lives.
Gdiplus::FontFamily* FirstFamily(Gdiplus::PrivateFontCollection& collection) {
    if (collection.GetFamilyCount() <= 0)
        return nullptr;
    Gdiplus::FontFamily* family = new Gdiplus::FontFamily;
    INT found = 0;
    if (collection.GetFamilies(1, family, &found) != Gdiplus::Ok || found < 1 ||
        family->GetLastStatus() != Gdiplus::Ok) {
        delete family;
        return nullptr;
    }
    return family;
}

// Stores a family of its own taken from the shared collection under the face name, and lists the
// collection with the manager's fonts until ClearTempFont; a family registered earlier under the same name
// is deleted.
Gdiplus::FontFamily* StoreFamily(std::map<CString, Gdiplus::FontFamily*>& families,
                                 std::vector<Gdiplus::PrivateFontCollection*>& collections,
                                 CRITICAL_SECTION& cs, const wchar_t* face,
                                 Gdiplus::PrivateFontCollection* collection) {
    Gdiplus::FontFamily* family = nullptr;
    {
        SharedFontSet& shared = SharedFonts();
        std::lock_guard<std::mutex> lock(shared.lock);
        family = FirstFamily(*collection);
    }
    if (!family)
        return nullptr;
    Lock lock(cs);
    collections.push_back(collection);
    Gdiplus::FontFamily*& slot = families[CString(face)];
    if (slot != family)
        delete slot;
    slot = family;
    return family;
}

// What a font file says before GDI+ reads it: a TrueType or OpenType font (or collection) by its first
// bytes, something else, or nothing yet because another process holds the file.
enum class FontFileCheck { Font, NotAFont, Busy };

struct FontFileInfo {
    FontFileCheck check;
    CString identity; // path, size and time of the last write: a file that changes is a new file
};

FontFileInfo ReadFontFile(const wchar_t* file) {
    FontFileInfo info = {FontFileCheck::NotAFont, CString()};
    HANDLE h = ::CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            info.check = FontFileCheck::Busy;
        return info;
    }
    unsigned char tag[4] = {};
    DWORD read = 0;
    const BOOL ok = ::ReadFile(h, tag, sizeof(tag), &read, nullptr);
    BY_HANDLE_FILE_INFORMATION about = {};
    if (::GetFileInformationByHandle(h, &about))
        info.identity.Format(L"%s|%lu.%lu|%lu.%lu", file, about.nFileSizeHigh, about.nFileSizeLow,
                             about.ftLastWriteTime.dwHighDateTime, about.ftLastWriteTime.dwLowDateTime);
    ::CloseHandle(h);
    if (!ok || read != sizeof(tag))
        return info;
    static const unsigned char kTags[][4] = {
        {0x00, 0x01, 0x00, 0x00}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}, {'t', 'y', 'p', '1'}};
    for (const auto& known : kTags) {
        if (std::memcmp(tag, known, sizeof(tag)) == 0)
            info.check = FontFileCheck::Font;
    }
    return info;
}

// Font files of this process that GDI+ refused although they looked like fonts: every manager's start-up
// registers the font folder, and a broken file must not be tried again by each of them.
std::mutex g_refusedFontsLock;
std::set<CString> g_refusedFonts;

bool WasRefused(const CString& identity) {
    std::lock_guard<std::mutex> lock(g_refusedFontsLock);
    return g_refusedFonts.count(identity) != 0;
}

void RememberRefused(const CString& identity) {
    std::lock_guard<std::mutex> lock(g_refusedFontsLock);
    g_refusedFonts.insert(identity);
}

} // namespace

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* face, const wchar_t* file) {
    if (!file)
        return nullptr;
    // A file that is no font, or one refused before, is refused at once.
    FontFileInfo info = ReadFontFile(file);
    if (info.check == FontFileCheck::NotAFont || (info.check == FontFileCheck::Font && WasRefused(info.identity)))
        return nullptr;
    if (!info.identity.IsEmpty()) {
        if (Gdiplus::PrivateFontCollection* shared = FindSharedCollection(info.identity))
            return StoreFamily(m_fontFamilies, m_fontCollections, m_csFonts, face, shared);
    }
    Gdiplus::PrivateFontCollection* collection = new Gdiplus::PrivateFontCollection;
    Gdiplus::Status status = collection->AddFontFile(file);
    // While another process holds the file (writing or registering it) the system may refuse it for a
    // moment: it is tried again briefly.
    for (int retry = 0; status != Gdiplus::Ok && retry < 5 && info.check != FontFileCheck::NotAFont; ++retry) {
        delete collection;
        ::Sleep(10);
        collection = new Gdiplus::PrivateFontCollection;
        status = collection->AddFontFile(file);
        if (status != Gdiplus::Ok)
            info = ReadFontFile(file);
    }
    if (status != Gdiplus::Ok) {
        if (info.check == FontFileCheck::Font && !info.identity.IsEmpty())
            RememberRefused(info.identity);
        delete collection;
        return nullptr;
    }
    if (collection->GetFamilyCount() <= 0) { // nothing to share
        delete collection;
        return nullptr;
    }
    // The file was read while it was held elsewhere: its identity is read now, or it gets a key of its own.
    if (info.identity.IsEmpty())
        info = ReadFontFile(file);
    const CString key = info.identity.IsEmpty() ? UnnamedKey(file) : info.identity;
    return StoreFamily(m_fontFamilies, m_fontCollections, m_csFonts, face, ShareCollection(key, collection));
}

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* face, UINT id) {
    DWORD size = 0;
    const void* data = FindResourceBytes(GetLibraryModule(), id, L"ttf", size);
    if (!data)
        return nullptr;
    CString key;
    key.Format(L"resource|%p|%lu", data, static_cast<unsigned long>(size));
    if (Gdiplus::PrivateFontCollection* shared = FindSharedCollection(key))
        return StoreFamily(m_fontFamilies, m_fontCollections, m_csFonts, face, shared);
    Gdiplus::PrivateFontCollection* collection = new Gdiplus::PrivateFontCollection;
    if (collection->AddMemoryFont(data, static_cast<INT>(size)) != Gdiplus::Ok ||
        collection->GetFamilyCount() <= 0) {
        delete collection;
        return nullptr;
    }
    return StoreFamily(m_fontFamilies, m_fontCollections, m_csFonts, face, ShareCollection(key, collection));
}

Gdiplus::FontFamily* PaintManager::FindTempFont(const wchar_t* face) {
    if (!face)
        return nullptr;
    Lock lock(m_csFonts);
    CString key(face);
    auto it = m_fontFamilies.find(key);
    if (it != m_fontFamilies.end())
        return it->second;
    Gdiplus::FontFamily* family = new Gdiplus::FontFamily(face);
    if (family->GetLastStatus() != Gdiplus::Ok || !family->IsAvailable()) {
        delete family;
        return nullptr;
    }
    m_fontFamilies[key] = family;
    return family;
}

void PaintManager::ClearTempFont() {
    Lock lock(m_csFonts);
    for (auto& entry : m_fontFamilies)
        delete entry.second;
    m_fontFamilies.clear();
    // The collections are shared by the process's managers and stay (see SharedFontSet).
    m_fontCollections.clear();
    for (HANDLE font : m_memFonts)
        ::RemoveFontMemResourceEx(font);
    m_memFonts.clear();
}

} // namespace DUI
