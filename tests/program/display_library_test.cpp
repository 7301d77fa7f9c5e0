// A display whose library cannot be opened: the window, asked for, says so
// and ends with a usage status; chosen only because a display seemed to be
// there, it gives way to what would have been chosen without one. (The
// terminal's own case runs in a real terminal: terminal_test.cpp.)
#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

TEST(DisplayLibrary, AWindowWithoutItsLibrarySaysWhyOrGivesWay) {
    if (!KELVANE_WINDOW) GTEST_SKIP() << "this build has no window";
    struct Case {
        const char* what;
        const char* library;  // what stands in the library's place
        const char* says;
    };
    for (const Case& c : {Case{"no library", "not a library", "kelvane: cannot open the window: SDL2 is not installed ("},
                          Case{"an empty one", "", "kelvane: cannot open the window: SDL2 is not installed ("}}) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        dir.writeDefaultConfig();
        dir.copyIn(example("dipole_3d.out"), "dipole.out");
        dir.write("libSDL2-2.0.so.0", c.library);
        dir.setEnvironment("LD_LIBRARY_PATH", dir.path().string());
        dir.setEnvironment("DISPLAY", ":99");
        ProgramRun run = dir.run({"--display=window", "--keys=q", "dipole.out"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
        // Left to choose, the run goes on without the window.
        run = dir.run({"--keys=", "--snapshot=menu.txt", "dipole.out"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(dir.read("menu.txt").find("2D Display pattern"), std::string::npos);
    }
}

}  // namespace
}  // namespace kelvane::testing
