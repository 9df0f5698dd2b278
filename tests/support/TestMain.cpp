#include <windows.h>

#include <gtest/gtest.h>

#include "Manager.h"

// The process set-up every Vexil application does, around the test run.
int main(int argc, char** argv) {
    // A crash ends the test process at once instead of opening an error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);

    DUI::Manager::SetInstance(GetModuleHandleW(nullptr));
    DUI::Manager::InitGdiplus();
    int result = RUN_ALL_TESTS();
    DUI::Manager::UnInitGdiplus();
    return result;
}
