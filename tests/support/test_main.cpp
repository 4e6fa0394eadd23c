#include "tests/support/test_environment.h"

#include <commctrl.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest's own handling would hide an unhandled fault from the debugger.
    GTEST_FLAG_SET(catch_exceptions, false);
    setvbuf(stdout, nullptr, _IONBF, 0);
    OleInitialize(nullptr);
    InitCommonControls();
    mivra::WatchForFaults();
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
