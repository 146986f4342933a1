// The guard around every test, seen from outside: this binary runs its own probes in a child, in
// one process and in the order written here.
#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Input/Settings.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace EngineStateGuardTests {

namespace {

// An operation that is not built yet says so once in each test's round.
long NotImplementedWarnings()
{
    Fixtures::LogCapture log;
    SYS_EventsPump_AfterPump();
    SYS_EventsPump_AfterPump();
    const std::vector<std::string> lines = log.Lines();
    return std::count(lines.begin(), lines.end(), std::string("SYS_EventsPump_AfterPump [W] Not implemented"));
}

void ChangesPlainState()
{
    sGnFrame_5C1B84 = 12345;
    gMap_5C3030.nextLevel = 2;
    Settings::keep_aspect = !Settings::keep_aspect;
    EXPECT_EQ(NotImplementedWarnings(), 1);
}

void FindsPlainStateAsAtStartUp()
{
    EXPECT_EQ(sGnFrame_5C1B84, 0u);
    EXPECT_EQ(gMap_5C3030.nextLevel, Map{}.nextLevel);
    EXPECT_TRUE(Settings::keep_aspect);
    // A fresh round: the operation warns again.
    EXPECT_EQ(NotImplementedWarnings(), 1);
}

void LeavesAnObjectListBehind()
{
    // Kept reachable, so that a leak checker does not report the list the guard lets go of.
    static DynamicArrayT<BaseGameObject>* sLeft = nullptr;
    sLeft = Fixtures::NewList<BaseGameObject>(4);
    gBaseGameObject_list_BB47C4 = sLeft;
}

void FindsNoObjectList()
{
    EXPECT_EQ(gBaseGameObject_list_BB47C4, nullptr);
}

// The probes exist only in the child that runs them, in this order.
constexpr const char* kProbesVariable = "VANTIR_ENGINE_STATE_GUARD_PROBES";

class Probe : public ::testing::Test
{
public:
    explicit Probe(void (*body)())
        : mBody(body)
    {
    }
    void TestBody() override { mBody(); }

private:
    void (*mBody)();
};

bool RegisterProbes()
{
    if (!std::getenv(kProbesVariable))
    {
        return false;
    }
    const struct
    {
        const char* name;
        void (*body)();
    } probes[] = {
        {"A_ChangesPlainState", &ChangesPlainState},
        {"B_FindsPlainStateAsAtStartUp", &FindsPlainStateAsAtStartUp},
        {"C_LeavesAnObjectListBehind", &LeavesAnObjectListBehind},
        {"D_FindsNoObjectList", &FindsNoObjectList},
    };
    for (const auto& probe : probes)
    {
        auto* body = probe.body;
        ::testing::RegisterTest("EngineStateGuardProbe", probe.name, nullptr, nullptr, __FILE__, __LINE__,
                                [body]() -> ::testing::Test* { return new Probe(body); });
    }
    return true;
}

[[maybe_unused]] const bool sProbesRegistered = RegisterProbes();

TEST(EngineStateGuardTest, PlainStateComesBackAndATestLeavingWhatItOwnsFails)
{
    Fixtures::TempDir dir;
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=EngineStateGuardProbe.*";
    char* argv[] = {self.data(), filter.data(), nullptr};
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&] {
        ::setenv(kProbesVariable, "1", 1);
        // A sharded run's shard would otherwise pick the probes apart.
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
        ::execv(argv[0], argv);
        ::_exit(127);
    });
    ASSERT_TRUE(child.exited) << child.output;
    EXPECT_EQ(child.exitCode, 1) << child.output;

    const auto lines = child.Lines();
    for (const char* passed : {"A_ChangesPlainState", "B_FindsPlainStateAsAtStartUp", "D_FindsNoObjectList"})
    {
        EXPECT_GE(Fixtures::FindLine(lines, std::string("[       OK ] EngineStateGuardProbe.") + passed), 0)
            << passed << "\n"
            << child.output;
    }
    EXPECT_EQ(Fixtures::FirstMissingInOrder(
                  lines, {"[ RUN      ] EngineStateGuardProbe.C_LeavesAnObjectListBehind",
                          "The test left gBaseGameObject_list_BB47C4 changed",
                          "[  FAILED  ] EngineStateGuardProbe.C_LeavesAnObjectListBehind"}),
              "")
        << child.output;
}

} // namespace

} // namespace EngineStateGuardTests
