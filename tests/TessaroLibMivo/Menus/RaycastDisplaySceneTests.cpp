// The raycast display in the sample's start camera: with it on, the rays cast through the path's
// collision lines are drawn over the frame's picture, a hit in yellow up to where it hit with a
// white cross there, a miss in green along its whole length; with it off none of them is.
#include "Map/Collisions.hpp"
#include "Menus/DebugConsoleCommands.hpp"
#include "Menus/DebugDraw.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace RaycastDisplaySceneTests {

namespace {

constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
// The rays' colours as 5-bit parts; lines are dithered, so a part drawn at 255 shows as 28 to 31
// and one drawn at 0 as 0 to 3.
struct Rgb
{
    bool r;
    bool g;
    bool b;
};
constexpr Rgb kYellow = {true, true, false};
constexpr Rgb kGreen = {false, true, false};
constexpr Rgb kWhite = {true, true, true};

bool Shows(u16 pixel, Rgb colour)
{
    const auto part = [](s32 value, bool full) { return full ? value >= 28 : value <= 3; };
    return part(pixel & 31, colour.r) && part(pixel >> 5 & 31, colour.g) && part(pixel >> 10 & 31, colour.b);
}

// The start camera's cell begins at (750, 1300); the ledge right of the hero's start runs 140
// below that. World x is narrowed by 0.575 on the screen. The rays keep right of the hero, who
// stands near x 865, and clear of the head-up display.
constexpr s32 kCameraX = 750;
constexpr s32 kCameraY = 1300;
constexpr s32 kHitX = 1000; // on the screen 434
constexpr s32 kHitFromY = 1410;
constexpr s32 kMissY = 1400;
constexpr s32 kMissFromX = 950;
constexpr s32 kMissToX = 1050; // on the screen 347 to 521

s32 ScreenX(s32 worldX)
{
    return static_cast<s32>((worldX - kCameraX) / 0.575);
}

class RaycastDisplaySceneTest : public Fixtures::SampleSceneTest
{
protected:
    RaycastDisplaySceneTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    // A hit straight down onto the ledge, and a miss across the air above it.
    static void CastRays()
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        ASSERT_EQ(RaycastCurrentPath(FP_FromInteger(kHitX), FP_FromInteger(kHitFromY), FP_FromInteger(kHitX),
                                     FP_FromInteger(kCameraY + kScreenHeight), &line, &hitX, &hitY, 1),
                  1);
        // Rays work in 256ths of their own length.
        ASSERT_NEAR(FP_GetDouble(hitY), Fixtures::SampleLedgeY(), 1.0);
        ASSERT_EQ(RaycastCurrentPath(FP_FromInteger(kMissFromX), FP_FromInteger(kMissY), FP_FromInteger(kMissToX),
                                     FP_FromInteger(kMissY), &line, &hitX, &hitY, 1),
                  0);
    }

    // How many pixels of the colour the display has in the rectangle [x1, x2] x [y1, y2].
    static s32 Count(const std::vector<u16>& display, Rgb colour, s32 x1, s32 y1, s32 x2, s32 y2)
    {
        s32 n = 0;
        for (s32 y = y1; y <= y2; ++y)
        {
            for (s32 x = x1; x <= x2; ++x)
            {
                n += Shows(display[static_cast<std::size_t>(y * kScreenWidth + x)], colour) ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(RaycastDisplaySceneTest, TheRaysCastInAFrameAreDrawnOverItsPicture)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([this] { return Hero() && Hero()->mCurrentMotion == 0; }, 150)) << "he never stood";
    const s32 ledgeY = Fixtures::SampleLedgeY() - kCameraY;
    const s32 hitX = ScreenX(kHitX);
    const s32 hitFromY = kHitFromY - kCameraY;
    const s32 missY = kMissY - kCameraY;

    struct Case
    {
        u8 display;
        s32 yellowAlongTheHit;
        s32 whiteAtTheHit;
        s32 greenAlongTheMiss;
    };
    // The hit runs 30 lines down to the ledge; the cross, five pixels each way, is drawn first, and
    // the hit over its middle and upper arm; the miss runs 100 world units across.
    const Case cases[] = {{0, 0, 0, 0}, {1, ledgeY - hitFromY, 6, ScreenX(kMissToX) - ScreenX(kMissFromX)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.display));
        sDebugConsole_RaycastDisplay = c.display;
        CastRays();
        EXPECT_EQ(DebugDraw_QueuedLineCount(), c.display ? 2u : 0u);
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        EXPECT_EQ(DebugDraw_QueuedLineCount(), 0u) << "the frame's pass empties the queue";
        const std::vector<u16> shown = Fixtures::ConsoleColours(0, 0, kScreenWidth, kScreenHeight);
        const s32 yellow = Count(shown, kYellow, hitX - 1, hitFromY, hitX + 1, ledgeY);
        EXPECT_GE(yellow, c.yellowAlongTheHit);
        EXPECT_LE(yellow, c.yellowAlongTheHit + 1);
        EXPECT_EQ(Count(shown, kYellow, hitX - 1, ledgeY + 3, hitX + 1, kScreenHeight - 1), 0) << "not past the hit";
        EXPECT_GE(Count(shown, kWhite, hitX - 2, ledgeY - 2, hitX + 2, ledgeY + 2), c.whiteAtTheHit);
        EXPECT_GE(Count(shown, kGreen, ScreenX(kMissFromX), missY, ScreenX(kMissToX), missY), c.greenAlongTheMiss);
    }
    sDebugConsole_RaycastDisplay = 0;
}

} // namespace

} // namespace RaycastDisplaySceneTests
