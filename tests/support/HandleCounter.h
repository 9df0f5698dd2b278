#pragma once

// Counts the GDI objects of the process and the windows of the calling thread, for leak checks.
//
// GetGuiResources is a stub that answers 0 under Wine, so the GDI objects are counted from the handle
// table itself: Wine keeps GDI objects in a table of 65,536 entries whose index is the low word of the
// handle (the high word holds the object type and a generation), and GetObjectType accepts a handle whose
// high word is 0 for whatever object occupies that entry. One call per index counts every live object
// (stock objects included) in about a millisecond. On Windows, where GetGuiResources works, its answer is
// used instead.
//
// Windows are counted by enumeration: the thread's top-level windows (owned pop-ups such as tooltips and
// shadow windows are top-level windows too), all their descendants, and the thread's message-only windows.
// Windows the system makes on the thread for itself (OLE's OleMainThreadWndClass, the input method's) are
// left out: only the library's and the test's own windows count.

#include <windows.h>

#include <map>
#include <string>

namespace VexilTest {

struct HandleCounts {
    int gdiObjects = 0;
    std::map<DWORD, int> gdiByType; // GetObjectType value -> count (empty when counted by GetGuiResources)
    int windows = 0;
    std::map<std::wstring, int> windowsByClass;
};

HandleCounts CountHandles();
// The counts once they are back at `before`, or after about a second of pumping messages (windows and
// objects released by posted messages and timers go meanwhile).
HandleCounts CountHandlesSettled(const HandleCounts& before);

// "GDI +2 (bitmap +1, memory DC +1); windows +1 (tooltips_class32 +1)", or "" when nothing grew or shrank.
std::string DescribeChange(const HandleCounts& before, const HandleCounts& after);

} // namespace VexilTest
