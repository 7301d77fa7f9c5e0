// The file column of several files' sweeps: the name is one CSV cell, never
// a formula, a second column or a second line.
#include "sweepchart/compared_sweeps.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(ComparedSweepsTest, FileColumnCells) {
    const std::string csv = "frequency_mhz,r_ohm\n14.200,-3.5\n";
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"yagi.out", "yagi.out"},
        {"=HYPERLINK(\"x\").out", "\"'=HYPERLINK(\"\"x\"\").out\""},
        {"+1.out", "'+1.out"},
        {"@a,b.out", "\"'@a,b.out\""},
        {"a\nb.out", "a\\nb.out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withFileColumn(csv, c.name),
                  std::string("file,frequency_mhz,r_ohm\n") + c.cell + ",14.200,-3.5\n");
    }
}

}  // namespace
}  // namespace kelvane
