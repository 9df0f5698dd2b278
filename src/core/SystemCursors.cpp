/*
 * Keeps one cached handle for each listed system cursor, filled at its first request and reused by
 * later calls, and sets the displayed cursor only when it differs.
 */
#include "core/SystemCursors.h"

#include <atomic>

namespace DUI {

HCURSOR SystemCursor(LPCWSTR id) {
    static const LPCWSTR kIds[] = {IDC_ARROW,  IDC_HAND,   IDC_IBEAM, IDC_WAIT, IDC_CROSS,
                                   IDC_SIZEWE, IDC_SIZENS, IDC_HELP,  IDC_NO};
    static std::atomic<HCURSOR> s_loaded[sizeof(kIds) / sizeof(kIds[0])];
    for (size_t i = 0; i < sizeof(kIds) / sizeof(kIds[0]); ++i) {
        // Compared as pointers: the IDC_ values are small integers cast to a string type, not
        // text.
        if (kIds[i] != id)
            continue;
        HCURSOR cursor = s_loaded[i].load(std::memory_order_relaxed);
        if (!cursor) {
            // Two threads may both load it: the system hands out the same shared handle.
            cursor = ::LoadCursorW(nullptr, id);
            s_loaded[i].store(cursor, std::memory_order_relaxed);
        }
        return cursor;
    }
    return ::LoadCursorW(nullptr, id);
}

void ShowCursorShape(HCURSOR cursor) {
    if (::GetCursor() != cursor)
        ::SetCursor(cursor);
}

} // namespace DUI
