/*
 * Checks the conversion of elapsed ticks to music units, 30 for every 1000 ticks, and which clock
 * supplies those ticks: a playing recording's or the system's.
 */
#include "Sound/MusicTime.hpp"

#include "Sys/SysTicks.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

namespace MusicTimeTests {

namespace {

TEST(MusicTimeTest, ThirtyUnitsASecondInUnsigned32BitArithmetic)
{
    // Each unit count is (3 * now - 3 * base) / 100 with the products and difference taken modulo
    // 2^32; 99 ticks give 297 / 100 = 2.
    const struct
    {
        u32 now;
        u32 base;
        u32 units;
    } cases[] = {
        {100, 0, 3},
        {1099, 1000, 2},
        {6000, 5000, 30},
        // Across the tick's wrap.
        {500, 0xFFFFFE0Cu, 30},
        // The products wrap, their difference does not.
        {0x60000000u + 1000, 0x60000000u, 30},
        // Three times the span no longer fits in 32 bits.
        {0x60000000u, 0, 0x20000000u / 100},
        // Before the base.
        {0, 100, (0u - 300u) / 100},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MusicTime_Since(c.now, c.base), c.units) << c.now << " " << c.base;
    }
}

// Static storage lets the lambda below read it without a capture.
u64 sFixedClock = 0;

TEST(MusicTimeTest, TheClockIsTheRecordAndPlaybackTickOrTheSystemsWithoutOne)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    // The working directory is the temporary folder, so the bare name music.rec resolves both here
    // and in the command line below.
    Fixtures::RecordingWriter().Ticks(777).WriteTo("music.rec");
    sFixedClock = 123456;
    Sys_SetTicksSource([] { return sFixedClock; });

    EXPECT_EQ(MusicTime_ClockNow(nullptr), 123456u);
    {
        Fixtures::ScriptedPads player;
        player.ParseCommandLine(" -play=music.rec");
        ASSERT_TRUE(player.IsPlaying());
        EXPECT_EQ(MusicTime_ClockNow(&player), 777u) << "a recording replays its ticks";
    }
    Sys_SetTicksSource(nullptr);
}

} // namespace

} // namespace MusicTimeTests
