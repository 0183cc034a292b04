#include "platform/ProcessList.h"

#include "support/NamedProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qarn {

namespace {

TEST(ProcessList, FindsProcessesByPartOfTheirNameInAnyCase) {
    QTemporaryDir dir;
    EXPECT_FALSE(IsProcessRunning("zzplantstation"));
    {
        NamedProcess p(dir.path(), "zzPlantStationV3");
        EXPECT_TRUE(IsProcessRunning("ZZPLANTSTATION"));
        EXPECT_TRUE(IsProcessRunning("stationv3"));
    }
    EXPECT_FALSE(IsProcessRunning("zzplantstation"));
    EXPECT_FALSE(IsProcessRunning(""));
}

// The kernel cuts command names at 15 characters; the full name still counts.
TEST(ProcessList, NamesLongerThanTheKernelKeepsAreMatchedWhole) {
    QTemporaryDir dir;
    NamedProcess p(dir.path(), "zzaveryveryverylongprocessname");
    EXPECT_TRUE(IsProcessRunning("longprocessname"));
}

// The caller is taken to be one of the matching processes: "another instance"
// needs two matches.
TEST(ProcessList, AnotherInstanceNeedsASecondMatchBesidesTheCaller) {
    QTemporaryDir dir;
    auto first = std::make_unique<NamedProcess>(dir.path(), "zzstation");
    EXPECT_FALSE(IsAnotherInstanceRunning("zzstation"));
    // Another program whose name merely contains the name counts too.
    NamedProcess second(dir.path(), "zzstation-helper");
    EXPECT_TRUE(IsAnotherInstanceRunning("ZZStation"));
    first.reset();
    EXPECT_FALSE(IsAnotherInstanceRunning("zzstation"));
}

} // namespace

} // namespace qarn
