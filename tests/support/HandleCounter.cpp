/*
 * Takes snapshots of the process's GDI objects and the calling thread's windows, and puts the
 * difference between two of them into words. A check takes one snapshot with CountHandles, runs
 * its work, takes another with CountHandlesSettled and passes both to DescribeChange. Both must
 * come from the same thread, since windows are picked by the current thread's id. The window
 * callbacks share no globals: the HandleCounts being filled travels through their LPARAM.
 */
#include "HandleCounter.h"
#include "TestSupport.h"

#include <sstream>

namespace VexilTest {

namespace {

constexpr UINT kGdiTableSize = 0x10000;

const char* GdiTypeName(DWORD type) {
    switch (type) {
    case OBJ_PEN:
        return "pen";
    case OBJ_BRUSH:
        return "brush";
    case OBJ_DC:
        return "DC";
    case OBJ_METADC:
        return "metafile DC";
    case OBJ_PAL:
        return "palette";
    case OBJ_FONT:
        return "font";
    case OBJ_BITMAP:
        return "bitmap";
    case OBJ_REGION:
        return "region";
    case OBJ_METAFILE:
        return "metafile";
    case OBJ_MEMDC:
        return "memory DC";
    case OBJ_EXTPEN:
        return "extended pen";
    case OBJ_ENHMETADC:
        return "enhanced metafile DC";
    case OBJ_ENHMETAFILE:
        return "enhanced metafile";
    case OBJ_COLORSPACE:
        return "colour space";
    default:
        return "other";
    }
}

// Needs counts with a zero GDI total, because a total still at 0 after the scan is what selects
// the fallback. GetObjectType answers 0 for an index that names no object.
void CountGdi(HandleCounts& counts) {
    for (UINT index = 0; index < kGdiTableSize; ++index) {
        const DWORD type = ::GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(index)));
        if (type) {
            ++counts.gdiObjects;
            ++counts.gdiByType[type];
        }
    }
    if (counts.gdiObjects == 0) { // the table is not readable this way: a system whose count works
        counts.gdiByType.clear();
        // With no types recorded, DescribeChange can give only the total, such as "GDI +2" without
        // parentheses.
        counts.gdiObjects = static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    }
}

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[128] = {};
    ::GetClassNameW(hWnd, name, 128);
    return name;
}

// Windows the system makes for itself on the thread, which come and go with its own timing: OLE's
// apartment window (OleInitialize, and again whenever COM wants it) and the input method's windows. They
// are neither the library's nor the test's, so they are not counted.
bool IsSystemWindow(const std::wstring& className) {
    static const wchar_t* const kSystemClasses[] = {L"OleMainThreadWndClass", L"IME", L"MSCTFIME UI",
                                                    L"CicMarshalWndClass", L"OleDdeWndClass"};
    for (const wchar_t* name : kSystemClasses) {
        if (className == name)
            return true;
    }
    return false;
}

// The total and the per-class count rise together, so the class counts add up to the total.
void AddWindow(HandleCounts& counts, HWND hWnd) {
    if (IsSystemWindow(ClassOf(hWnd)))
        return;
    ++counts.windows;
    ++counts.windowsByClass[ClassOf(hWnd)];
}

BOOL CALLBACK OnDescendant(HWND hWnd, LPARAM param) {
    AddWindow(*reinterpret_cast<HandleCounts*>(param), hWnd);
    return TRUE;
}

// EnumChildWindows already goes down through all levels, so OnDescendant must not enumerate again
// or deeper windows would count twice. A top-level window left out by its class still has its
// descendants counted.
BOOL CALLBACK OnTopLevel(HWND hWnd, LPARAM param) {
    AddWindow(*reinterpret_cast<HandleCounts*>(param), hWnd);
    ::EnumChildWindows(hWnd, &OnDescendant, param); // every descendant, not only direct children
    return TRUE;
}

void CountWindows(HandleCounts& counts) {
    const DWORD thread = ::GetCurrentThreadId();
    ::EnumThreadWindows(thread, &OnTopLevel, reinterpret_cast<LPARAM>(&counts));
    // Message-only windows are not enumerated with the others.
    for (HWND hWnd = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); hWnd;
         hWnd = ::FindWindowExW(HWND_MESSAGE, hWnd, nullptr, nullptr)) {
        // The search under HWND_MESSAGE also finds windows of other threads, which must not enter
        // the counts.
        if (::GetWindowThreadProcessId(hWnd, nullptr) == thread)
            OnTopLevel(hWnd, reinterpret_cast<LPARAM>(&counts));
    }
}

// Subtracts before from after for each key, a key missing from one map counting as 0. Before {font
// 1, bitmap 3} and after {bitmap 4} give "font -1, bitmap +1", in the map's key order. Unchanged
// keys are dropped, so equal maps give an empty string.
template <typename Key, typename Describe>
std::string DescribeParts(const std::map<Key, int>& before, const std::map<Key, int>& after,
                          Describe describe) {
    std::map<Key, int> delta;
    for (const auto& entry : after)
        delta[entry.first] += entry.second;
    for (const auto& entry : before)
        delta[entry.first] -= entry.second;
    std::ostringstream text;
    const char* separator = "";
    for (const auto& entry : delta) {
        if (entry.second == 0)
            continue;
        // A negative number brings its own minus sign, so only a rise needs one added.
        text << separator << describe(entry.first) << (entry.second > 0 ? " +" : " ") << entry.second;
        separator = ", ";
    }
    return text.str();
}

// Characters outside ASCII become '?', which keeps the report plain text.
std::string Narrow(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text)
        result += c < 0x80 ? static_cast<char>(c) : '?';
    return result;
}

} // namespace

HandleCounts CountHandles() {
    HandleCounts counts;
    CountGdi(counts);
    CountWindows(counts);
    return counts;
}

std::string DescribeChange(const HandleCounts& before, const HandleCounts& after) {
    std::ostringstream text;
    const char* separator = "";
    const int gdi = after.gdiObjects - before.gdiObjects;
    const std::string gdiParts = DescribeParts(before.gdiByType, after.gdiByType,
                                               [](DWORD type) { return std::string(GdiTypeName(type)); });
    // The total alone is not enough: one pen freed and one brush made leave it unchanged, yet are
    // reported as "GDI 0 (pen -1, brush +1)".
    if (gdi != 0 || !gdiParts.empty()) {
        text << "GDI " << (gdi > 0 ? "+" : "") << gdi;
        if (!gdiParts.empty())
            text << " (" << gdiParts << ")";
        separator = "; ";
    }
    const int windows = after.windows - before.windows;
    const std::string windowParts = DescribeParts(before.windowsByClass, after.windowsByClass,
                                                  [](const std::wstring& name) { return Narrow(name); });
    if (windows != 0 || !windowParts.empty()) {
        text << separator << "windows " << (windows > 0 ? "+" : "") << windows;
        if (!windowParts.empty())
            text << " (" << windowParts << ")";
    }
    return text.str();
}

// Returns at once when the first count already matches; otherwise it pumps for 50 ms and recounts,
// up to 20 times. Only the two totals are compared, so a swap of one type for another does not
// prolong the wait. Totals below the earlier ones do.
HandleCounts CountHandlesSettled(const HandleCounts& before) {
    HandleCounts after = CountHandles();
    for (int settle = 0; settle < 20 && (after.gdiObjects != before.gdiObjects || after.windows != before.windows);
         ++settle) {
        PumpMessages(50);
        after = CountHandles();
    }
    return after;
}

} // namespace VexilTest
