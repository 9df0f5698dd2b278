#pragma once

// Fields that a control shares between the window's thread and the multimedia-timer thread (held flags,
// states, tick counts) are aligned 32-bit values read and written through these: no control lock is taken
// on either side, and neither thread ever sees a torn or stale-cached value.
#include <windows.h>

namespace DUI {

template <class T> inline T LoadShared(const T& field) {
    static_assert(sizeof(T) == sizeof(LONG), "shared fields are 32-bit");
    return static_cast<T>(::InterlockedCompareExchange(
        const_cast<volatile LONG*>(reinterpret_cast<const volatile LONG*>(&field)), 0, 0));
}

template <class T> inline void StoreShared(T& field, T value) {
    static_assert(sizeof(T) == sizeof(LONG), "shared fields are 32-bit");
    ::InterlockedExchange(reinterpret_cast<volatile LONG*>(&field), static_cast<LONG>(value));
}

// Stores value and returns what the field held before.
template <class T> inline T ExchangeShared(T& field, T value) {
    static_assert(sizeof(T) == sizeof(LONG), "shared fields are 32-bit");
    return static_cast<T>(
        ::InterlockedExchange(reinterpret_cast<volatile LONG*>(&field), static_cast<LONG>(value)));
}

} // namespace DUI
