// The armed guard's firing frame, seen through what it asks for: the shot, the muzzle flash, the
// shell, the sound, the events and the doves.
#include "Creatures/Grox/HeskGroxShooting.hpp"

#include "Core/HeskEvents.hpp"
#include "Creatures/Grox/HeskGrox.hpp"
#include "Logging/Logging.hpp"
#include "TessaroLibHesk/Animation/HeskFrameCallbackWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

namespace HeskGroxShootingTests {

namespace {

using namespace HeskFrameCallbackTestSupport;
using Hesk::AnimationBase;
using Hesk::BulletType;
using Hesk::FrameCallbackOwner;
using Hesk::Grox;

constexpr s32 kGuardX = 1000;
constexpr s32 kGuardY = 500;
constexpr s16 kMuzzleX = 20;
constexpr s16 kMuzzleY = -30;

FixedPoint Whole(s32 v)
{
    return FP_FromInteger(v);
}

class HeskGroxShootingTest : public HeskFrameCallbackWorld
{
};

TEST_F(HeskGroxShootingTest, AShotGoesOutOnTheSideTheGuardFacesWithFlashShellSoundEventsAndDoves)
{
    // The two directions are coded the opposite way round: facing right is 0 for the flash but 1
    // for the shell.
    struct Case
    {
        const char* name;
        bool facingLeft;
        bool possessed;
        FixedPoint scale;
        BulletType kind;
        s32 distance;
        s8 flashDirection;
        s16 shellDirection;
        s16 volume;
    };
    const Case cases[] = {
        {"facing right, near", false, false, kFullScale, BulletType::eGuardShot_1, 640, 0, 1, 0},
        {"facing left, far and possessed", true, true, kHalfScale, BulletType::ePossessedGuardShot_0, -640, 1, 0, 85},
        // Only exactly half size is quieter.
        {"facing right, just above half size", false, false, FP_FromRaw(0x8001), BulletType::eGuardShot_1, 640, 0, 1,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ForgetAll();
        // The doves are seen only through a warning about an unimplemented call. Forgetting
        // earlier warnings lets every row find the line in its own log.
        Logging::ForgetNotImplementedWarningsForTests();
        Fixtures::LogCapture log;
        Grox* guard = Make<Grox>(kGuardX, kGuardY, c.scale);
        if (c.facingLeft)
        {
            guard->mAnimation.mFlags |= AnimationBase::eBit5_FlipX;
        }
        if (c.possessed)
        {
            guard->mLivingFlags |= Hesk::BaseZaduzGameObject::kPossessed;
        }

        u32 word[1];
        // One word of frame data is consumed by the shot, as the returned pointer shows.
        EXPECT_EQ(RunCallback(FrameCallbackOwner::eGrox_1, guard, kMuzzleX, kMuzzleY, word), word + 1);

        // At full size the offset is 20 and the muzzle is at y 470. At half size they are 10 and
        // 485.
        const FixedPoint ox = FP_Multiply(Whole(kMuzzleX), c.scale);
        const FixedPoint muzzleY = Whole(kGuardY) + FP_Multiply(Whole(kMuzzleY), c.scale);
        // The shot starts at the guard's own x, 1000, and only its height comes from the muzzle.
        // The sign of the distance carries the direction, and 640 is not reduced at half size.
        EXPECT_EQ(sBullets, (std::vector<BulletCall>{
                                {guard, c.kind, Whole(kGuardX), muzzleY, Whole(c.distance), 0, c.scale, 0}}));
        // Unlike the shot and the shell, the flash is moved sideways to the muzzle: 1020 facing
        // right at full size, 990 facing left at half size.
        const FixedPoint flashX = c.facingLeft ? Whole(kGuardX) - ox : Whole(kGuardX) + ox;
        EXPECT_EQ(sFlashes, (std::vector<FlashCall>{{flashX, muzzleY, c.flashDirection, c.scale}}));
        EXPECT_EQ(sShells, (std::vector<ShellCall>{{Whole(kGuardX), muzzleY, c.shellDirection, c.scale}}));
        EXPECT_EQ(Played(), (std::vector<HeskSoundTestSupport::PlayedDefinition>{SoundEffect(6, c.volume)}));
        EXPECT_TRUE(log.Contains("Hesk::Dove::All_FlyAway_40F390 [W] Not implemented"));

        // Events raised during the callback are read after this turnover. The second call, below
        // the checks, moves on from them, so that the next row does not find events of a guard
        // already destroyed.
        Hesk::Events_Reset_Active_417320();
        EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventShooting), guard);
        EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventLoudNoise), guard);
        Hesk::Events_Reset_Active_417320();
        DestroyStandIns();
    }
}

TEST_F(HeskGroxShootingTest, AGuardWaitingForItsUpdatePlaysTheFrameWithoutFiring)
{
    Grox* guard = Make<Grox>(kGuardX, kGuardY);
    // Any shot, sound or event below would mean that the delay was ignored. The frame's word must
    // still be consumed, or the animation data would be read out of step.
    guard->mUpdateDelay = 2;
    Fixtures::LogCapture log;
    u32 word[1];
    EXPECT_EQ(RunCallback(FrameCallbackOwner::eGrox_1, guard, kMuzzleX, kMuzzleY, word), word + 1);
    EXPECT_TRUE(sBullets.empty());
    EXPECT_TRUE(sFlashes.empty());
    EXPECT_TRUE(sShells.empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(log.Contains("All_FlyAway_40F390"));
    // Without the turnover, a wrongly raised event could still be waiting and the null checks
    // would prove nothing.
    Hesk::Events_Reset_Active_417320();
    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventShooting), nullptr);
    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventLoudNoise), nullptr);
}

} // namespace

} // namespace HeskGroxShootingTests
