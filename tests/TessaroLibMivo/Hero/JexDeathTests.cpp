// The hero's death in the small world: the drop's timeline, the birds, the darkening, the fade and
// the restart at the checkpoint's saved place; the crawler's wait; the unused motion.
#include "Hero/Jex.hpp"

#include "Effects/CircularFade.hpp"
#include "Effects/DeathBirdParticle.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Menus/Quicksave.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SaveImage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace JexDeathTests {

namespace {

using namespace JexTesting;
using Fixtures::ObjectsOfType;
using Sequence = Fixtures::SoundCalls::Sequence;

constexpr s32 kHeroX = 512;
// Tests compare this by address, so the sound must come from this very table entry, not from one
// with equal contents.
const SfxDefinition* const kThud = &sSfxEntries_55C2A0[64];
const Sequence kDropSequence{9, 1, 65, 65};

// The objects of the list of a class whose type id others share.
template <class T>
std::vector<T*> ObjectsOfClass()
{
    // The list is filtered by dynamic_cast, so objects of classes derived from T are found too, in
    // list order. The result is a snapshot of plain pointers: it owns nothing, and an entry
    // dangles once its object is destroyed.
    std::vector<T*> found;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
        {
            found.push_back(obj);
        }
    }
    return found;
}

// Keeps a copy of the global quicksave image around each test, because UseImage overwrites it in
// place and the change would otherwise reach later tests.
class JexDeathTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        std::memcpy(mSavedImage, sActiveQuicksaveData_BAF7F8, sizeof(mSavedImage));
    }

    void TearDown() override
    {
        std::memcpy(sActiveQuicksaveData_BAF7F8, mSavedImage, sizeof(mSavedImage));
        JexTest::TearDown();
    }

    // Makes the placed hero the controlled character as well; tests that call StandingHero
    // directly go without this step.
    Jex* Hero()
    {
        Jex* hero = StandingHero(kHeroX);
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    static Path_TLV* DeathDropUnderHero()
    {
        return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(kHeroX, kFloorY, kHeroX, kFloorY, TlvTypes::DeathDrop_4);
    }

    // The size check guards the copy into the fixed global buffer. A failed ASSERT here returns
    // from this helper only, so the calling test goes on with the old image.
    static void UseImage(const Fixtures::SaveWorldInfo& info)
    {
        const std::vector<u8> image = Fixtures::SaveImage(info);
        ASSERT_EQ(image.size(), sizeof(sActiveQuicksaveData_BAF7F8));
        std::memcpy(sActiveQuicksaveData_BAF7F8, image.data(), image.size());
    }

    // A frame for the hero and for the fades, which the tests neither update nor draw: the drawing
    // marks a fade that has reached its end done.
    void FrameWithFades(Jex* hero)
    {
        for (DeathFadeOut* fade : ObjectsOfClass<DeathFadeOut>())
        {
            fade->vUpdate();
            // A fade with direction set is finished at level 255, one without at level 0; at other
            // levels mDone keeps its value. Fades go before the hero, so he can see a finished
            // fade in the same frame.
            fade->mDone = fade->mFadeLevel == (fade->mDirection ? 255 : 0) ? 1 : fade->mDone;
        }
        Frame(hero);
    }

    // Frames until the hero's death state is the one given, at most the count; the frames run.
    s32 UntilState(Jex* hero, s32 state, s32 frames)
    {
        s32 n = 0;
        while (n < frames && !(hero->mCurrentMotion == 57 && hero->mMotionCounter == state))
        {
            FrameWithFades(hero);
            ++n;
        }
        return n;
    }

    Fixtures::SoundCalls mSounds;
    u8 mSavedImage[kQuicksaveImageBytes] = {};
};

TEST_F(JexDeathTest, TheDropPlaysItsStingAt60ItsThudAndShakeAt66AndKillsAt90)
{
    Jex* hero = Hero();
    hero->mVelocityX = FP(3);
    hero->mVelocityY = FP(2);
    hero->ToDie_4588D0();
    // Sounds made by the starter itself are dropped, so what is counted below comes from the
    // motion.
    mSounds.Clear();
    const s32 start = static_cast<s32>(sGnFrame_5C1B84);
    s32 stingAt = -1;
    s32 thudAt = -1;
    s32 shakeAt = -1;
    s32 deathAt = -1;
    for (s32 i = 0; i < 120 && deathAt < 0; ++i)
    {
        // Read before Frame, so it is the number the motion itself works with in this frame;
        // reading it afterwards could shift the expected times.
        const s32 now = static_cast<s32>(sGnFrame_5C1B84) - start;
        Frame(hero);
        EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate) << "the body lies still";
        // The -1 marks keep the first frame of each happening. The sequence list is compared whole
        // at that moment, and its size is checked again after the death at 90 to catch a repeat.
        if (stingAt < 0 && !mSounds.Sequences().empty())
        {
            stingAt = now;
            EXPECT_EQ(mSounds.Sequences(), (std::vector<Sequence>{kDropSequence}));
        }
        if (thudAt < 0 && !mSounds.Definitions().empty())
        {
            thudAt = now;
            EXPECT_EQ(mSounds.Definitions().front().def, kThud);
        }
        if (shakeAt < 0 && !ObjectsOfClass<ScreenShake>().empty())
        {
            shakeAt = now;
        }
        if (hero->mCurrentMotion == 57)
        {
            deathAt = now;
        }
        if (i == 0)
        {
            EXPECT_EQ(hero->mVelocityX, FP(0));
            EXPECT_EQ(hero->mVelocityY, FP(0));
        }
    }
    EXPECT_EQ(stingAt, 60);
    EXPECT_EQ(thudAt, 66);
    EXPECT_EQ(deathAt, 90);
    EXPECT_EQ(mSounds.Sequences().size(), 1u) << "the sting plays once";
    EXPECT_EQ(shakeAt, 66);
    ASSERT_EQ(ObjectsOfClass<ScreenShake>().size(), 1u);
    EXPECT_EQ(ObjectsOfClass<ScreenShake>()[0]->mEnableShakeEvent, 1);
    EXPECT_EQ(hero->mMotionCounter, 0);
}

TEST_F(JexDeathTest, BirdsTakeTheirYThenXThenDelayFromTheRandomBytesAndStart45LaterOverADrop)
{
    struct Case
    {
        u8 seed;
        bool overDrop;
    };
    // Seed 254 makes the index wrap: the bytes used are 254, 255, 0 and 1, which is why the sums
    // below are cast to u8.
    const Case cases[] = {{0, false}, {17, false}, {200, true}, {254, true}};
    for (const Case& c : cases)
    {
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(9);
        if (c.overDrop)
        {
            // The record spans x 492 to 532 and reaches from above the floor to below it, so the
            // lookup at the hero's feet falls inside.
            records[1].push_back(Fixtures::DeathDropRecord(kHeroX - 20, kFloorY - 50, kHeroX + 20, kFloorY + 10));
        }
        Jex* hero = StandingHero(kHeroX, {}, records);
        hero->mPathRecord = c.overDrop ? DeathDropUnderHero() : nullptr;
        ASSERT_EQ(hero->mPathRecord != nullptr, c.overDrop);
        hero->ToDieFinal_458910();
        // The seed is set after the starter and right before the motion, so the bird's draws begin
        // exactly at this byte. An extra draw in between, or a changed order of draws, would break
        // every expectation below.
        sRandomSeed_5D1E10 = c.seed;
        hero->Motion_57_Dead_4589A0();

        const auto birds = ObjectsOfType<DeathBirdParticle>(MivoTypes::eDeathBirdParticle_62);
        ASSERT_EQ(birds.size(), 1u);
        const u8 r1 = sRandomBytes_546744[c.seed];
        const u8 r2 = sRandomBytes_546744[static_cast<u8>(c.seed + 1)];
        const u8 r3 = sRandomBytes_546744[static_cast<u8>(c.seed + 2)];
        // The mask gives 0 to 63, so the bird starts between 32 left and 31 right of the hero: x
        // 480 to 543.
        EXPECT_EQ(birds[0]->mPosX, FP(kHeroX + (r2 & 63) - 32)) << +c.seed;
        EXPECT_EQ(birds[0]->mPosY, FP(kFloorY + 15 + r1 % 10)) << +c.seed;
        // The base delay is 60 over a drop and 15 elsewhere, plus 0 to 7 from the third byte.
        // mWaitUntilFrame is read after the motion has run, so it is the value the motion left.
        EXPECT_EQ(birds[0]->mStartFrame, hero->mWaitUntilFrame + (c.overDrop ? 60 : 15) + (r3 & 7)) << +c.seed;
        EXPECT_EQ(birds[0]->mPlaySound, 1) << "the first bird chimes";
        EXPECT_EQ(birds[0]->mSwayAngle, sRandomBytes_546744[static_cast<u8>(c.seed + 3)]) << "then its own sway";
        // Without this the next case would find two birds and fail its count.
        Destroy(birds[0]);
        Destroy(hero);
    }
}

TEST_F(JexDeathTest, TheDyingHeroShrinksDarkensAndReleasesASilentBirdEveryFourthFrame)
{
    Jex* hero = Hero();
    // Three different starting values show that the channels fall by the same amount and that the
    // lowest one does not wrap below 0.
    hero->mRed = 102;
    hero->mGreen = 70;
    hero->mBlue = 1;
    hero->ToDieFinal_458910();
    Frame(hero);
    ASSERT_EQ(hero->mMotionCounter, 1);
    // Taken while the state is still 1, because entering state 2 overwrites the field with the end
    // of the next pause.
    const s32 birdsEnd = hero->mWaitUntilFrame;
    s32 frames = 0;
    s32 silentBirds = 0;
    while (hero->mMotionCounter == 1 && frames < 100)
    {
        // The frame number is tested before Frame, as the motion sees it. The count also includes
        // the frame that leaves state 1.
        silentBirds += sGnFrame_5C1B84 % 4 == 0 ? 1 : 0;
        Frame(hero);
        ++frames;
    }
    EXPECT_EQ(frames, 31) << "until the frame counter is past the end";
    // The scale is 16.16 fixed point, 65536 being 1. Each of the 31 frames takes 524 off, leaving
    // 49292, about three quarters. Colours lose 2 a frame, 62 in all, so red ends at 40 and green
    // at 8.
    EXPECT_EQ(hero->mSpriteScale, FP_FromRaw(65536 - 31 * 524));
    EXPECT_EQ(hero->mRed, 102 - 62);
    EXPECT_EQ(hero->mGreen, 70 - 62);
    EXPECT_EQ(hero->mBlue, 0) << "a channel stops at black";
    // The test does not update the birds: every one made is still there.
    const auto birds = ObjectsOfType<DeathBirdParticle>(MivoTypes::eDeathBirdParticle_62);
    // The one extra is the chiming bird from the first frame, which ran before the counting loop.
    ASSERT_EQ(static_cast<s32>(birds.size()), silentBirds + 1);
    EXPECT_EQ(birds[0]->mPlaySound, 1);
    for (std::size_t i = 1; i < birds.size(); ++i)
    {
        EXPECT_EQ(birds[i]->mPlaySound, 0) << i;
    }
    EXPECT_EQ(silentBirds, 8) << "frames 2 to 32 hold eight multiples of four";
    EXPECT_EQ(hero->mMotionCounter, 2);
    // The state is left on the first frame past birdsEnd, hence the 1, and the next pause runs 60
    // from there.
    EXPECT_EQ(hero->mWaitUntilFrame, birdsEnd + 1 + 60);
}

TEST_F(JexDeathTest, ThePauseBeforeTheFadeIs45FramesLongerOverADeathDrop)
{
    for (bool overDrop : {false, true})
    {
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(9);
        // The drop's record is in the world in both cases; what differs is the hero's own
        // mPathRecord, so the pause must follow that pointer.
        records[1].push_back(Fixtures::DeathDropRecord(kHeroX - 20, kFloorY - 50, kHeroX + 20, kFloorY + 10));
        Jex* hero = StandingHero(kHeroX, {}, records);
        hero->mPathRecord = overDrop ? DeathDropUnderHero() : nullptr;
        hero->ToDieFinal_458910();
        UntilState(hero, 2, 100);
        ASSERT_EQ(hero->mMotionCounter, 2);
        const s32 pause = UntilState(hero, 3, 300);
        // The state changes once the frame number is past the end, so a wait of 60 takes 61
        // frames; the drop's 45 more make 106.
        EXPECT_EQ(pause, overDrop ? 106 : 61) << overDrop;
        Destroy(hero);
    }
}

TEST_F(JexDeathTest, ADeadHeroOnALiftStopsItAndForgetsAPlatformThatIsGone)
{
    Jex* hero = Hero();
    auto* lift = mivo_new<StoppableLift>();
    lift->BaseGameObject_ctor_4DBFA0(1, 0);
    lift->SetType(MivoTypes::eLiftPoint_78);
    hero->mPlatformId = lift->mObjectId;
    hero->ToDieFinal_458910();
    Frame(hero);
    EXPECT_TRUE(lift->mStopped);
    EXPECT_EQ(lift->mMoves, 1);

    // The id is saved while the lift still exists, and set again on the hero below so that he
    // surely holds the id of a destroyed object.
    const s32 liftId = lift->mObjectId;
    Destroy(lift);
    hero->mPlatformId = liftId;
    Frame(hero);
    EXPECT_EQ(hero->mPlatformId, -1);
}

TEST_F(JexDeathTest, TheRestartFadeOpensAtTheSavedPlaceAndScaleNotWhereHeDied)
{
    struct Case
    {
        u16 x;
        u16 y;
        u16 scale;
        FixedPoint expectedScale;
    };
    // Scale is a flag read as a whole word: 0 means half size, anything else full size. 0x100 has
    // an empty low byte, so a test of that byte alone would give the wrong answer. The x of 60000
    // lies beyond the signed 16-bit range.
    const Case cases[] = {{1300, 455, 1, FP(1)}, {60000, 12, 0, FP_FromDouble(0.5)}, {7, 900, 0x100, FP(1)}};
    for (const Case& c : cases)
    {
        Fixtures::SaveWorldInfo info;
        info.controlledX = c.x;
        info.controlledY = c.y;
        info.controlledScale = c.scale;
        UseImage(info);
        Jex* hero = Hero();
        Logging::ForgetNotImplementedWarningsForTests();
        Fixtures::LogCapture log;
        hero->ToDieFinal_458910();
        // UntilState also moves the fades along; with Frame alone the death fade would not finish
        // and the hero would stay in state 4.
        UntilState(hero, 5, 400);
        ASSERT_EQ(hero->mMotionCounter, 5);
        EXPECT_EQ(hero->mCollisionLine, nullptr);
        EXPECT_TRUE(ObjectsOfClass<CircularFade>().empty());
        for (s32 i = 0; i < 8; ++i)
        {
            Frame(hero);
            // The events are turned over before the read, so the check concerns the one raised in
            // the frame just run. The hero must raise it anew in all eight frames.
            Events_Reset_Active_422DA0();
            EXPECT_TRUE(Event_Get_422C00(kEventDeathReset));
        }
        EXPECT_TRUE(ObjectsOfClass<CircularFade>().empty()) << "8 frames pass first";
        Frame(hero);
        const auto fades = ObjectsOfClass<CircularFade>();
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0]->mPosX, FP(c.x));
        // So a saved scale of 1 shows as 2 on the fade, and 0.5 as 1.
        EXPECT_EQ(fades[0]->mPosY, FP(c.y));
        // The iris keeps twice the scale it is given.
        EXPECT_EQ(fades[0]->mSpriteScale, FP_Add(c.expectedScale, c.expectedScale));
        EXPECT_FALSE(fades[0]->mFadeFlags & CircularFade::kFadeClosing) << "it opens";
        // The image names no path: the load refuses it and the hero stays as he is.
        EXPECT_TRUE(log.Contains("Quicksave_CheckImage [E] active image: the save image is not loaded"));
        // The restart is asked for once.
        Frame(hero);
        EXPECT_EQ(ObjectsOfClass<CircularFade>().size(), 1u);
        // Both the fades and the hero go, since the next case begins by expecting no circular fade
        // in the list.
        for (CircularFade* fade : ObjectsOfClass<CircularFade>())
        {
            Destroy(fade);
        }
        Destroy(hero);
    }
}

TEST_F(JexDeathTest, TheDeathWaitsForItsFadeAndCountsAMissingFadeAsDone)
{
    enum class Fade
    {
        kKept,
        kGone,
        kNeverMade,
    };
    for (Fade kind : {Fade::kKept, Fade::kGone, Fade::kNeverMade})
    {
        Jex* hero = Hero();
        // mHandStoneFadeId serves two fades in turn: this older one first, then the one the death
        // makes. The hero has to retire the first before he stores the second's id.
        auto* handStoneFade = mivo_new<DeathFadeOut>();
        handStoneFade->ctor_427030(static_cast<Layer>(40), 0, 0, 8, TPageAbr::eBlend_2);
        hero->mHandStoneFadeId = handStoneFade->mObjectId;
        hero->ToDieFinal_458910();
        UntilState(hero, 3, 200);
        ASSERT_EQ(hero->mMotionCounter, 3);
        Frame(hero);
        ASSERT_EQ(hero->mMotionCounter, 4);
        EXPECT_TRUE(handStoneFade->mFlags.Get(BaseGameObject::kDead)) << "the old fade is put away";
        // The kDead flag only marks the fade; it is removed by hand here so that the count below
        // finds the new one alone.
        Destroy(handStoneFade);
        auto fades = ObjectsOfType<DeathFadeOut>(MivoTypes::eDeathFadeOut_116);
        ASSERT_EQ(fades.size(), 1u);
        DeathFadeOut* fade = fades[0];
        EXPECT_EQ(hero->mHandStoneFadeId, fade->mObjectId);
        EXPECT_EQ(fade->mDirection, 1);
        EXPECT_EQ(fade->mStep, 8);
        // The hero polls mDone through the id, so the fade is set to stay after it has finished.
        EXPECT_EQ(fade->mDestroyWhenDone, 0);
        if (kind == Fade::kGone)
        {
            Destroy(fade);
        }
        else if (kind == Fade::kNeverMade)
        {
            Destroy(fade);
            // kGone leaves an id that no longer finds an object, while here there is no id at all.
            // Both must count as done, or the hero would wait in state 4 for ever.
            hero->mHandStoneFadeId = -1;
        }
        else
        {
            for (s32 i = 0; i < 5; ++i)
            {
                // Frame does not touch the fades, so mDone changes only by the test's hand and the
                // wait can be held for as long as wanted.
                fade->mDone = 0;
                Frame(hero);
                EXPECT_EQ(hero->mMotionCounter, 4) << "waiting for the fade";
            }
            fade->mDone = 1;
        }
        Frame(hero);
        EXPECT_EQ(hero->mMotionCounter, 5) << static_cast<int>(kind);
        if (kind == Fade::kKept)
        {
            Destroy(fade);
        }
        Destroy(hero);
    }
}

TEST_F(JexDeathTest, TheCrawlersVictimWaitsDyingUntilItIsDoneThenPausesSixtyFrames)
{
    Jex* hero = Hero();
    hero->WurmelDeath_459350();
    // A known colour set before the wait, so that darkening in either motion would show.
    hero->mRed = 90;
    for (s32 i = 0; i < 10; ++i)
    {
        Frame(hero);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(hero->mCurrentMotion, 58);
        EXPECT_TRUE(Event_Get_422C00(kEventHeroDying));
    }
    // The wait has no time limit of its own in these ten frames; this call raises the action state
    // that ends it.
    hero->SetAsDead_459430();
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 57);
    // Motion 57 is entered at state 2, past the states that make birds, shrink and darken. That is
    // why the three checks below expect nothing to have changed.
    EXPECT_EQ(hero->mMotionCounter, 2);
    EXPECT_EQ(hero->mWaitUntilFrame, now + 60);
    EXPECT_EQ(hero->mRed, 90) << "no darkening";
    EXPECT_EQ(hero->mSpriteScale, FP(1)) << "no shrinking";
    EXPECT_TRUE(ObjectsOfType<DeathBirdParticle>(MivoTypes::eDeathBirdParticle_62).empty()) << "no birds";
}

TEST_F(JexDeathTest, TheUnusedMotionWarnsOnceAndDoesNothing)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 60;
    const FixedPoint x = hero->mPosX;
    Fixtures::LogCapture log;
    for (s32 i = 0; i < 3; ++i)
    {
        // Called directly three times, so one log line proves the warning is held back after the
        // first call. The motion and position checks show that the calls leave the hero where he
        // was.
        hero->Motion_60_Unused_4A3200();
    }
    const auto lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Jex::Motion_60_Unused_4A3200 [W] Not implemented")),
              1);
    EXPECT_EQ(hero->mCurrentMotion, 60);
    EXPECT_EQ(hero->mPosX, x);
}

} // namespace

} // namespace JexDeathTests
