/*
 * Remembers the module handle passed at process attach, so GetLibraryModule can return it; null
 * before then.
 */
#include <windows.h>

#include "Manager.h"

namespace {
HMODULE g_libraryModule = nullptr;
}

HMODULE DUI::GetLibraryModule() {
    return g_libraryModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hModule, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_libraryModule = hModule;
    return TRUE;
}
