// The hero's throwing frame: where the throwable leaves his hand, how fast, and the walls that
// turn it back.
#include "Hero/HeskJexSounds.hpp"

#include "Game/HeskGameRun.hpp"
#include "Hazards/HeskBaseThrowable.hpp"
#include "Hero/HeskJex.hpp"
#include "Map/HeskCollisions.hpp"
#include "TessaroLibHesk/Animation/HeskFrameCallbackWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>

namespace HeskJexThrowTests {

namespace {

using namespace HeskFrameCallbackTestSupport;
using Fixtures::HeskPathLine;
using Hesk::AnimationBase;
using Hesk::FrameCallbackOwner;

// Records what the throw callback does to it. The position is copied inside VThrow, so the tests
// see where the rock was at the moment of the throw, which needs the callback to place it first.
class Rock : public Hesk::BaseThrowable
{
public:
    void VThrow(FixedPoint xVelocity, FixedPoint yVelocity) override
    {
        mThrows.push_back({xVelocity, yVelocity});
        mPlaceAtThrow = {mPosX, mPosY};
    }
    std::vector<std::pair<FixedPoint, FixedPoint>> mThrows;
    std::pair<FixedPoint, FixedPoint> mPlaceAtThrow;
};

constexpr s32 kHeroX = 1000;
constexpr s32 kHeroY = 500;
constexpr s16 kHandX = 30;
constexpr s16 kHandY = -40;

FixedPoint Whole(s32 v)
{
    return FP_FromInteger(v);
}

// One unit is 0x10000 raw, so 0x8000 is a half: Half(-15) is -7.5. Expected offsets and speeds on
// the far plane are the near plane's times 0.5.
FixedPoint Half(s32 v)
{
    return FP_FromRaw(v * 0x8000);
}

// A wall across the hand's height (the unscaled one) at the x, of the line type.
HeskPathLine WallAt(s32 x, u8 type)
{
    // With the hero at y 500 the wall runs from 400 to 520, so it crosses both the unscaled hand
    // height, 460, and the half-scale one, 480.
    return HeskPathLine{static_cast<s16>(x), kHeroY - 100, static_cast<s16>(x), kHeroY + 20, type, -1, -1};
}

class HeskJexThrowTest : public HeskFrameCallbackWorld
{
protected:
    // Where the ray from the hero to the hand, at the hand's unscaled height, meets a wall of the
    // type; the hero's x when it meets none.
    static FixedPoint RayHitX(Hesk::Jex* hero, u8 type, FixedPoint handX)
    {
        Hesk::PathLine* line = nullptr;
        FixedPoint hitX = hero->mPosX;
        FixedPoint hitY{};
        const FixedPoint y = hero->mPosY + Whole(kHandY);
        // The mask holds the single bit of the wall's type: type 5 gives 1 << 5, or 0x20. Using
        // the game's own ray lets the test compare for exact equality, whatever the ray's
        // rounding.
        Hesk::sCollisions_DArray_504C6C->RayCast_40C410(hero->mPosX, y, hero->mPosX + handX, y, &line, &hitX,
                                                        &hitY, 1u << (type % 32));
        return hitX;
    }

    void TearDown() override
    {
        // The pointer is global and would otherwise still name this test's hero after the world is
        // torn down.
        Hesk::sActiveHero_507678 = nullptr;
        HeskFrameCallbackWorld::TearDown();
    }
};

// Hand offset and speed are multiplied by the scale and mirrored when facing left, and a wall that
// stops the hand also flips the horizontal speed. Row 3 throws at 10: facing left makes it -10,
// and the wall turns it to 10 again.
TEST_F(HeskJexThrowTest, TheThrowableLeavesTheHandAtTheRowsSpeedAndAWallNearerThanTheHandTurnsIt)
{
    struct Case
    {
        const char* name;
        FixedPoint scale;
        bool facingLeft;
        s8 index;
        std::optional<HeskPathLine> wall;
        // Expected, in world units.
        FixedPoint x;
        FixedPoint y;
        FixedPoint vx;
        FixedPoint vy;
        // Compared both ways at the end: a valid index must not log the message, while 6 and -1
        // must.
        bool error;
        bool turned = false;
    };
    const FixedPoint handHigh = Whole(kHeroY + kHandY);
    // 500 - 40 * 0.5 = 480, against 460 at full scale.
    const FixedPoint handHighFar = Whole(kHeroY) + Half(kHandY);
    const Case cases[] = {
        {"facing right", kFullScale, false, 1, {}, Whole(kHeroX + kHandX), handHigh, Whole(10), Whole(-10), false},
        {"facing left on the far plane", kHalfScale, true, 2, {}, Whole(kHeroX) - Half(kHandX), handHighFar, Half(-15),
         Half(-8), false},
        {"a wall nearer than the hand", kFullScale, false, 0, WallAt(kHeroX + 12, 1), Whole(kHeroX + 12), handHigh,
         Whole(-3), Whole(-14), false, true},
        {"a wall nearer than the hand, facing left", kFullScale, true, 3, WallAt(kHeroX - 20, 2), Whole(kHeroX - 20),
         handHigh, Whole(10), Whole(3), false, true},
        {"a wall beyond the hand", kFullScale, false, 4, WallAt(kHeroX + kHandX + 1, 1), Whole(kHeroX + kHandX),
         handHigh, Whole(10), Whole(-4), false},
        {"a near plane's wall on the far plane", kHalfScale, false, 5, WallAt(kHeroX + 5, 1),
         Whole(kHeroX) + Half(kHandX), handHighFar, Half(4), Half(-3), false},
        {"a far plane's wall on the far plane", kHalfScale, false, 5, WallAt(kHeroX + 5, 5), Whole(kHeroX + 5),
         handHighFar, Half(-4), Half(-3), false, true},
        // Only the unscaled hand height (460) meets this wall; the throwable leaves at 480.
        {"a far plane's wall at the hand's unscaled height", kHalfScale, false, 5,
         HeskPathLine{kHeroX + 5, kHeroY + kHandY - 5, kHeroX + 5, kHeroY + kHandY + 5, 5, -1, -1}, Whole(kHeroX + 5),
         handHighFar, Half(-4), Half(-3), false, true},
        {"a far plane's wall on the near plane", kFullScale, false, 5, WallAt(kHeroX + 5, 6), Whole(kHeroX + kHandX),
         handHigh, Whole(4), Whole(-3), false},
        {"an index past the rows", kFullScale, false, 6, {}, Whole(kHeroX + kHandX), handHigh, {}, {}, true},
        {"a negative index", kFullScale, false, -1, {}, Whole(kHeroX + kHandX), handHigh, {}, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadPathBlock(c.wall ? std::vector<HeskPathLine>{*c.wall} : std::vector<HeskPathLine>{}, {});
        auto* hero = Make<Hesk::Jex>(kHeroX, kHeroY, c.scale);
        Rock* rock = Make<Rock>(0, 0);
        Hesk::sActiveHero_507678 = hero;
        hero->mThrowDirection = c.index;
        hero->mThrowable = rock;
        if (c.facingLeft)
        {
            hero->mAnimation.mFlags |= AnimationBase::eBit5_FlipX;
        }

        Fixtures::LogCapture log;
        u32 word[1];
        EXPECT_EQ(RunCallback(FrameCallbackOwner::eJex_0, hero, kHandX, kHandY, word), word + 1);
        // Comparing the whole list also proves there was exactly one throw. An index outside the
        // rows still throws, with both speeds zero.
        EXPECT_EQ(rock->mThrows, (std::vector<std::pair<FixedPoint, FixedPoint>>{{c.vx, c.vy}}));
        // A wall's point is where the collision lines' ray meets it, a little short of the line.
        EXPECT_LE(std::abs(rock->mPlaceAtThrow.first.fpValue - c.x.fpValue), 0x2000)
            << rock->mPlaceAtThrow.first.fpValue;
        if (c.turned)
        {
            // The ray must be as long as the scaled hand: 30 * 0.5 = 15 on the far plane gives
            // 1000 to 1015, while facing left at full scale gives 1000 to 970.
            const FixedPoint hand = FP_Multiply(Whole(kHandX), c.scale);
            EXPECT_EQ(rock->mPlaceAtThrow.first, RayHitX(hero, c.wall->type, c.facingLeft ? -hand : hand));
        }
        else
        {
            EXPECT_EQ(rock->mPlaceAtThrow.first, c.x);
        }
        EXPECT_EQ(rock->mPlaceAtThrow.second, c.y);
        EXPECT_EQ(rock->mSpriteScale, c.scale);
        // The hero gives up the throwable as part of the throw, so he no longer points at a rock
        // that has left his hand.
        EXPECT_EQ(hero->mThrowable, nullptr);
        EXPECT_EQ(log.Contains("Throw index " + std::to_string(c.index) + " is outside 0 to 5: thrown without speed"),
                  c.error);
    }
}

// The callback must still step past its one word, and the rock lying at 1100 must neither move nor
// be thrown, though a wall stands at 1012.
TEST_F(HeskJexThrowTest, WithNothingInHandOnlyTheWallIsLookedFor)
{
    auto* hero = Make<Hesk::Jex>(kHeroX, kHeroY);
    Rock* lying = Make<Rock>(kHeroX + 100, kHeroY);
    Hesk::sActiveHero_507678 = hero;
    LoadPathBlock({WallAt(kHeroX + 12, 1)}, {});
    u32 word[1];
    EXPECT_EQ(RunCallback(FrameCallbackOwner::eJex_0, hero, kHandX, kHandY, word), word + 1);
    EXPECT_TRUE(lying->mThrows.empty());
    EXPECT_EQ(lying->mPosX, Whole(kHeroX + 100));
    EXPECT_EQ(hero->mThrowable, nullptr);
}

} // namespace

} // namespace HeskJexThrowTests
