#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "Manager.h"

namespace {

// Where the run stands, for the crash report below.
volatile const char* g_phase = "starting";

// Reports a crash with the module and offset where it happened and the phase of the run (tests, the library's
// shut-down, the process's exit), before the process ends.
LONG CALLBACK ReportCrash(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (code != EXCEPTION_ACCESS_VIOLATION && code != EXCEPTION_ILLEGAL_INSTRUCTION &&
        code != EXCEPTION_STACK_OVERFLOW && code != EXCEPTION_PRIV_INSTRUCTION)
        return EXCEPTION_CONTINUE_SEARCH;
    void* address = info->ExceptionRecord->ExceptionAddress;
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             static_cast<LPCSTR>(address), &module))
        ::GetModuleFileNameA(module, name, MAX_PATH);
    // Written straight to the handle: at the process's exit the C library's streams may be closed already.
    char line[MAX_PATH + 160];
    const int length = std::snprintf(
        line, sizeof(line), "[ CRASH  ] exception %08lx at %s+0x%lx during %s\n", static_cast<unsigned long>(code),
        name, static_cast<unsigned long>(static_cast<BYTE*>(address) - reinterpret_cast<BYTE*>(module)),
        const_cast<const char*>(g_phase));
    DWORD written = 0;
    if (length > 0)
        ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    return EXCEPTION_CONTINUE_SEARCH;
}

void AtExit() {
    g_phase = "the process's exit (static destructors)";
}

} // namespace

// The process set-up every Vexil application does, around the test run.
int main(int argc, char** argv) {
    // A crash ends the test process at once instead of opening an error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::AddVectoredExceptionHandler(1, &ReportCrash);
    std::atexit(&AtExit);
    testing::InitGoogleTest(&argc, argv);

    DUI::Manager::SetInstance(GetModuleHandleW(nullptr));
    DUI::Manager::InitGdiplus();
    g_phase = "the tests";
    int result = RUN_ALL_TESTS();
    g_phase = "the library's shut-down";
    DUI::Manager::UnInitGdiplus();
    g_phase = "the return from main";
    return result;
}
