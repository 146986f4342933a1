// The hero's punch and apology, and his ledges: the descent over an edge, hanging, letting go, the
// wobble, the arrival of an off-screen hoist and the ring rope, in the small world.
#include "Hero/Jex.hpp"

#include "Creatures/Bostrel/Bostrel.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Effects/Shadow.hpp"
#include "Hero/JexSounds.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Mechanisms/SlapLock.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace JexLedgesAndPunchTests {

namespace {

using namespace JexTesting;
using LivingWorld::Half;
using Played = Fixtures::SoundCalls::Definition;

// Platforms and records in these tests are laid out around this x: the records run from 500 to 530
// and the platforms from 482 to 542. It also lies on the grid, since the climb test starts at 515
// and expects him back at 512.
constexpr s32 kHeroX = 512;
constexpr s16 kLedgeY = 100;

// A creature of the family that notes every hit it takes and from whom.
template <class Family>
class Struck : public Family
{
public:
    // Builds the creature from its base constructor and the fixture's animation table instead of
    // the family's own construction. The plane follows from the scale, 1 for full and 0 for
    // anything else, so the two fields cannot disagree. The motion is written directly, which lets
    // a case place a worker already knocked back in motion 46 or 47.
    void Make(u8** resource, MivoTypes type, FixedPoint x, FixedPoint y, s16 motion, FixedPoint scale)
    {
        this->ctor_408240(0);
        this->SetType(type);
        this->mSpriteScale = scale;
        this->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, resource, 1, 1);
        this->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        this->mPosX = x;
        this->mPosY = y;
        this->mCurrentMotion = motion;
    }

    // The family's own reaction is not called, so a struck creature keeps its motion and stays in
    // place. The list is the whole result of a hit.
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        mHitBy.push_back(pFrom);
        return 1;
    }

    // In order of arrival and with repeats, so comparing it with a list of one hero also fails
    // when the same punch lands twice.
    std::vector<BaseGameObject*> mHitBy;
};

// A rope whose pull the test ends.
class TestRope : public PullRingRope
{
public:
    void Make()
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::ePullRingRope_103);
    }
    // Answers the inverse of mPulled: 1 means the pull is over.
    s32 vIsNotBeingPulled_49BC90() override { return mPulled ? 0 : 1; }
    // Counts the call and leaves mPulled alone, so the test alone decides when the pull ends.
    void vMarkAsPulled_49B610() override { mMarked++; }

    bool mPulled = true;
    s32 mMarked = 0;
};

class JexLedgeTest : public JexTest
{
protected:
    // The ledge motions play from the hoist file.
    void SetUp() override
    {
        JexTest::SetUp();
        // The base's files go before the new ones are made. With the assignment alone, make_unique
        // would build the second set while the first was still alive. The inner braces in the next
        // line matter too: {42} is a list holding file 42, whereas (42) would be 42 zeros.
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{42});
    }

    // A standing hero at kHeroX who is also the controlled character. The scale is applied after
    // he is made, and mScale is set with it so that he belongs to the plane his size implies.
    Jex* Hero(std::vector<Fixtures::PathLineDesc> lines = {},
              std::vector<std::vector<Fixtures::PathRecordDesc>> records = {}, FixedPoint scale = FP(1))
    {
        Jex* hero = StandingHero(kHeroX, std::move(lines), std::move(records));
        sControlledCharacter_5C1B8C = hero;
        hero->mSpriteScale = scale;
        hero->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        return hero;
    }

    // The motion at the frame, entered through the deferred switch so that its animation is set;
    // its handler sees that frame in the next frame.
    void Enter(Jex* hero, s16 motion, s16 frame)
    {
        // The frame that carries out the switch also runs the rest of the hero's update, which may
        // move him or take him off his line. Both are kept here and put back below, so the motion
        // starts from where the test placed him. A test must therefore set line and position
        // before calling this.
        PathLine* line = hero->mCollisionLine;
        const FixedPoint y = hero->mPosY;
        // A motion to switch away from; the wanted one waits in the saved fields until the flag is
        // acted on in the next frame.
        hero->mCurrentMotion = 36;
        hero->mSavedMotion = motion;
        hero->mSavedMotionFrame = frame;
        hero->mJexFlags |= Jex::eDeferredMotionSwitch;
        Frame(hero);
        hero->mCollisionLine = line;
        hero->mPosY = y;
        // A failed ASSERT leaves this helper but not the test that called it, so the test still
        // runs on and may report further failures.
        ASSERT_EQ(hero->mCurrentMotion, motion);
        ASSERT_EQ(hero->mAnimation.mCurrentFrame, frame);
    }

    // Runs until the motion changes or the frames are used up, and returns the motion then
    // current. A hero stuck in the motion returns that same motion, so comparing the result with
    // the expected successor also catches a motion that does not end in time.
    s16 While(Jex* hero, s16 motion, s32 frames)
    {
        for (s32 i = 0; i < frames && hero->mCurrentMotion == motion; ++i)
        {
            Frame(hero);
        }
        return hero->mCurrentMotion;
    }

    template <class Family>
    Struck<Family>* Creature(MivoTypes type, s32 x, s32 y, s16 motion = 0, FixedPoint scale = FP(1))
    {
        auto* obj = mivo_new<Struck<Family>>();
        obj->Make(mAnim, type, FP(x), FP(y), motion, scale);
        return obj;
    }

    // True while the hero's shadow carries the flag that the descent and the hang set, and that
    // stepping down, letting go or the climb's frame 4 takes away.
    static bool ShadowFromFrameBottom(const Jex* hero)
    {
        return (hero->mShadow->mFlags & Shadow::kFromFrameBottom) != 0;
    }

    // Collects the sounds played during a test. Tests clear it just before the frame they look at,
    // so sounds from the setup do not count.
    Fixtures::SoundCalls mSounds;
};

// ---- Punch and apology -----------------------------------------------------------------------------------

TEST_F(JexLedgeTest, ThePunchPicksItsTargetOneBlockAheadAndSkipsKnockedBackWorkers)
{
    // The creatures' boxes are 10 wide and 20 tall standing on their position; a block is 25.
    enum Kind
    {
        kWorker,
        kLock,
        kGuard,
        kBoss
    };
    struct Placed
    {
        Kind kind;
        // Relative to the hero, so 25 is one block to his right and -25 one block to his left,
        // while y is absolute.
        s32 dx;
        s32 y;
        s16 motion;
    };
    struct Case
    {
        const char* what;
        bool facingLeft;
        std::vector<Placed> placed;
        s32 hit; // index into placed, -1 nobody
    };
    const s32 feet = kFloorY;
    // The cases together fix the order of choice: standing workers and locks ahead come before a
    // guard ahead, and that guard before one overlapping the hero. In the first case the workers
    // at index 0 and 1 are in motions 46 and 47 and are passed over, so index 2 is hit and index
    // 3, just as eligible, is not.
    const std::vector<Case> cases = {
        {"a pile: the first standing worker after the knocked-back ones",
         false,
         {{kWorker, 25, feet, 46}, {kWorker, 25, feet, 47}, {kWorker, 25, feet, 0}, {kWorker, 25, feet, 0}},
         2},
        {"a pile all knocked back leaves the guard overlapping the hero",
         false,
         {{kWorker, 25, feet, 46}, {kWorker, 25, feet, 47}, {kGuard, 0, feet, 0}},
         2},
        {"a guard overlapping the hero when nobody stands ahead", false, {{kGuard, 0, feet, 0}}, 0},
        {"a guard ahead before one overlapping", false, {{kGuard, 0, feet, 0}, {kGuard, 25, feet, 0}}, 1},
        {"a worker before a guard", false, {{kGuard, 25, feet, 0}, {kWorker, 25, feet, 0}}, 1},
        {"a worker two blocks away is out of reach", false, {{kWorker, 50, feet, 0}}, -1},
        {"a lock hung 30 above the feet", false, {{kLock, 25, feet - 25, 0}}, 0},
        {"a lock on the floor is below the reach", false, {{kLock, 25, feet, 0}}, -1},
        {"a lock before a guard", false, {{kGuard, 25, feet, 0}, {kLock, 25, feet - 25, 0}}, 1},
        {"a boss ahead", false, {{kBoss, 25, feet, 0}}, 0},
        {"a boss overlapping the hero is not reached", false, {{kBoss, 0, feet, 0}}, -1},
        {"facing left he punches on his left", true, {{kWorker, 25, feet, 0}, {kWorker, -25, feet, 0}}, 1},
    };
    for (const Case& c : cases)
    {
        Jex* hero = Hero();
        if (c.facingLeft)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        // The creatures are different instantiations of Struck with no common type for the list,
        // so the lists themselves are gathered. The pointers reach into the creatures and are good
        // only until those are destroyed at the end of the case.
        std::vector<std::vector<BaseGameObject*>*> hits;
        for (const Placed& p : c.placed)
        {
            const s32 x = kHeroX + p.dx;
            switch (p.kind)
            {
                case kWorker:
                    hits.push_back(&Creature<Tallek>(MivoTypes::eTallek_110, x, p.y, p.motion)->mHitBy);
                    break;
                case kLock:
                    hits.push_back(&Creature<SlapLock>(MivoTypes::eSlapLock_61, x, p.y)->mHitBy);
                    break;
                case kGuard:
                    hits.push_back(&Creature<Grox>(MivoTypes::eGrox_125, x, p.y)->mHitBy);
                    break;
                case kBoss:
                    hits.push_back(&Creature<Bostrel>(MivoTypes::eBostrel_67, x, p.y)->mHitBy);
                    break;
            }
        }
        // Entered at frame 4, the first Frame below handles frame 4 and must hit nobody. The
        // second handles frame 5, where the punch lands.
        Enter(hero, 62, 4);
        Frame(hero);
        for (const auto* h : hits)
        {
            EXPECT_TRUE(h->empty()) << c.what << ": nobody is hit before frame 5";
        }
        Frame(hero);
        for (std::size_t i = 0; i < hits.size(); ++i)
        {
            // Every creature placed is checked, not just the target. With hit at -1 no index
            // matches, so all lists have to stay empty.
            const std::vector<BaseGameObject*> expected =
                static_cast<s32>(i) == c.hit ? std::vector<BaseGameObject*>{hero} : std::vector<BaseGameObject*>{};
            EXPECT_EQ(*hits[i], expected) << c.what << ": object " << i;
        }
        EXPECT_EQ(While(hero, 62, 10), 0) << c.what;
        Destroy(hero);
        // Destroying an object takes it out of the list, so the first item is taken each time
        // instead of walking an index over a shrinking list. Without this, creatures of one case
        // would stand in the way of the next.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            Destroy(gBaseGameObject_list_BB47C4->ItemAt(0));
        }
    }
}

TEST_F(JexLedgeTest, ThePunchReachesOnlyCreaturesOfTheHerosPlane)
{
    Jex* hero = Hero();
    // Half scale puts the worker on the other plane, although it stands exactly where a worker
    // would be preferred. If the plane were ignored, it would be hit instead of the guard, who is
    // merely the fallback overlapping the hero.
    auto* far = Creature<Tallek>(MivoTypes::eTallek_110, kHeroX + 25, kFloorY, 0, Half());
    auto* guard = Creature<Grox>(MivoTypes::eGrox_125, kHeroX, kFloorY);
    // Entered directly at the frame of the punch, so a single Frame delivers it.
    Enter(hero, 62, 5);
    Frame(hero);
    EXPECT_TRUE(far->mHitBy.empty());
    EXPECT_EQ(guard->mHitBy, std::vector<BaseGameObject*>{hero});
}

TEST_F(JexLedgeTest, TheApologyIsAlwaysSpokenAndReachesTheWorkerAhead)
{
    // The same words are expected with and without a worker ahead; having a listener decides only
    // whether somebody is reached.
    for (const bool worker : {true, false})
    {
        Jex* hero = Hero();
        Struck<Tallek>* ahead = worker ? Creature<Tallek>(MivoTypes::eTallek_110, kHeroX + 25, kFloorY) : nullptr;
        // Starting at frame 3 gives one silent frame before frame 4, where both the words and the
        // hit happen.
        Enter(hero, 63, 3);
        mSounds.Clear();
        Frame(hero);
        EXPECT_TRUE(mSounds.Definitions().empty()) << "nothing before frame 4";
        Frame(hero);
        ASSERT_EQ(mSounds.Definitions().size(), 1u) << worker;
        // Comparing addresses identifies the table entry itself, so another entry with equal
        // values would not pass.
        EXPECT_EQ(mSounds.Definitions()[0].def, &sTallek_sfx_table[27]) << worker;
        if (ahead)
        {
            EXPECT_EQ(ahead->mHitBy, std::vector<BaseGameObject*>{hero});
        }
        // The apology runs through two motions, 63 and then 64, before he stands again in 0.
        EXPECT_EQ(While(hero, 63, 10), 64) << worker;
        EXPECT_EQ(While(hero, 64, 10), 0) << worker;
        Destroy(hero);
        if (ahead)
        {
            Destroy(ahead);
        }
    }
}

// ---- Over the edge ---------------------------------------------------------------------------------------

TEST_F(JexLedgeTest, ADescentOverALowLedgeStepsDownOntoAFloorCloseBelowElseHangs)
{
    struct Case
    {
        FixedPoint scale;
        s32 recordHeight; // 0: no record under the edge
        s32 floorBelow;   // the lower floor's depth under the edge; 0: none
        bool stepsDown;
    };
    // At full scale he steps down onto floors 56 to 64 below the edge, while 54 and 66 leave him
    // hanging. A record 69 high still counts as low and one of 70 does not. At half scale the
    // record's limit halves, 34 against 35, and a floor at 34 is reached but one at 36 is not. A
    // missing record or a missing floor also ends in hanging.
    const std::vector<Case> cases = {
        {FP(1), 69, 60, true},    {FP(1), 69, 64, true},  {FP(1), 69, 56, true},  {FP(1), 69, 66, false},
        {FP(1), 69, 54, false},   {FP(1), 70, 60, false}, {FP(1), 0, 60, false},  {FP(1), 69, 0, false},
        {Half(), 34, 30, true},   {Half(), 34, 34, true}, {Half(), 35, 30, false}, {Half(), 34, 36, false},
    };
    for (const Case& c : cases)
    {
        const bool full = FP_Equal(c.scale, FP(1));
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, kHeroX + 5, kLedgeY, !full)};
        if (c.floorBelow)
        {
            lines.push_back(Floor(0, 1125, static_cast<s16>(kLedgeY + c.floorBelow), !full));
        }
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(2);
        if (c.recordHeight)
        {
            // Its top is just under the edge; it is looked for 16 below the feet.
            records[1].push_back(Record(TlvTypes::Hoist_2, 500, kLedgeY + 10, 530,
                                        static_cast<s16>(kLedgeY + 10 + c.recordHeight), Payload({}, 8)));
        }
        Jex* hero = Hero(lines, records, c.scale);
        // He is moved up to the ledge and onto its line before Enter, which restores exactly these
        // two values after its frame.
        hero->mPosY = FP(kLedgeY);
        hero->mCollisionLine = LineAt(0);
        const std::string what = "scale " + std::to_string(FP_GetDouble(c.scale)) + " record " +
                                 std::to_string(c.recordHeight) + " floor " + std::to_string(c.floorBelow);

        Enter(hero, 66, 1);
        // Entered at frame 1, these twenty calls handle frames 1 to 20 and leave the animation at
        // 21 with nothing decided yet. The single Frame after the checks handles frame 21, where
        // he either steps down or goes on to hang.
        for (s32 frame = 1; frame < 21; ++frame)
        {
            Frame(hero);
        }
        ASSERT_EQ(hero->mCurrentMotion, 66) << what;
        EXPECT_TRUE(ShadowFromFrameBottom(hero)) << what << ": set at frame 2";
        ASSERT_EQ(hero->mAnimation.mCurrentFrame, 21) << what;
        Frame(hero);
        if (c.stepsDown)
        {
            EXPECT_EQ(hero->mCurrentMotion, 16) << what;
            // The floor's y, give or take the ray's rounding.
            EXPECT_NEAR(FP_GetDouble(hero->mPosY), kLedgeY + c.floorBelow, 1.0) << what;
            EXPECT_EQ(hero->mCollisionLine, LineAt(1)) << what;
            EXPECT_FALSE(ShadowFromFrameBottom(hero)) << what;
        }
        else
        {
            EXPECT_EQ(hero->mPosY, FP(kLedgeY)) << what << ": the trial step is taken back";
            // He stays in 66 for the rest of the animation and then hangs in 67 with the shadow
            // flag still set, unlike the step down, which clears it.
            EXPECT_EQ(While(hero, 66, 5), 67) << what;
            EXPECT_TRUE(ShadowFromFrameBottom(hero)) << what;
        }
        Destroy(hero);
    }
}

TEST_F(JexLedgeTest, HangingClimbsOnUpOrATeleporterAndLetsGoOnDown)
{
    struct Case
    {
        u32 held;
        bool teleporting;
        FixedPoint scale;
        s16 expected; // -1: stays
    };
    // Climbing wins over letting go: up with down held climbs, and a teleporter makes him climb
    // even while down is held. Left and right together do nothing.
    const std::vector<Case> cases = {
        {Cmd::eUp, false, FP(1), 65},
        {Cmd::eUp | Cmd::eDown, false, FP(1), 65},
        {0, true, FP(1), 65},
        {Cmd::eDown, true, FP(1), 65},
        {Cmd::eDown, false, FP(1), 91},
        {Cmd::eDown, false, Half(), 91},
        {Cmd::eLeft | Cmd::eRight, false, FP(1), -1},
        {0, false, FP(1), -1},
    };
    for (const s16 motion : {67, 69})
    {
        for (const Case& c : cases)
        {
            Jex* hero = Hero({}, {}, c.scale);
            // He is counted on the platform and also holds its id, so the drop can be seen to undo
            // both: the count returns to 0 and the id to -1.
            LivingWorld::Platform* platform = MakePlatform(482, kFloorY, 542, kFloorY + 30);
            platform->vAddCount(hero);
            hero->mPlatformId = platform->mObjectId;
            hero->mCurrentMotion = motion;
            hero->mPosY = FP(kFloorY);
            // Zeroed so that the drop has to write it; the expected value is the y he falls from.
            hero->mLastLineY = FixedPoint{};
            hero->mAnimation.mCurrentFrame = 1;
            // Without this the wobble could end by itself and turn into 67, hiding what the held
            // buttons did.
            hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
            hero->mShadow->mFlags &= static_cast<u16>(~Shadow::kFromFrameBottom);
            if (c.teleporting)
            {
                hero->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
            }
            // The handler is called straight from the motion table, without a game frame, so no
            // animation step or other update mixes into the result.
            Hold(c.held);
            (hero->*sJex_motion_table[motion])();

            const std::string what = "motion " + std::to_string(motion) + " held " + std::to_string(c.held) +
                                     (c.teleporting ? " teleporting" : "");
            EXPECT_EQ(hero->mCurrentMotion, c.expected == -1 ? motion : c.expected) << what;
            if (c.expected == 91)
            {
                // Letting go lowers him by 75 times his scale at once: 75 at full size and 37.5 at
                // half.
                const FixedPoint dropped = FP_Add(FP(kFloorY), FP_Multiply(c.scale, FP(75)));
                EXPECT_EQ(hero->mPosY, dropped) << what;
                EXPECT_EQ(hero->mLastLineY, dropped) << what;
                EXPECT_EQ(hero->mCollisionLine, nullptr) << what;
                EXPECT_EQ(hero->mPlatformId, -1) << what << ": off the platform";
                EXPECT_EQ(platform->mCount, 0) << what;
                EXPECT_FALSE(ShadowFromFrameBottom(hero)) << what;
            }
            else
            {
                EXPECT_EQ(hero->mPosY, FP(kFloorY)) << what;
                EXPECT_EQ(hero->mPlatformId, platform->mObjectId) << what;
                // Motion 67 sets the flag even in the call that goes on to the climb, since the
                // cases leading to 65 are checked here as well.
                if (motion == 67)
                {
                    EXPECT_TRUE(ShadowFromFrameBottom(hero)) << what << ": set while hanging";
                }
            }
            // He forgets the platform before either object is destroyed, so his removal does not
            // depend on a platform still being there.
            hero->mPlatformId = -1;
            Destroy(hero);
            Destroy(platform);
            // Held input outlives the case, and a button left down would act in the next one.
            Hold(0);
        }
    }
}

TEST_F(JexLedgeTest, TheWobbleSoundsPlayOncePerAnimationFrameAndItEndsHanging)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 69;
    hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
    // The grab may be any of three neighbouring entries, 10 to 12, so the test accepts the range
    // instead of one fixed sound.
    const SfxDefinition* const grabFirst = &sEnvironmentSfx_table[10];
    const SfxDefinition* const grabLast = &sEnvironmentSfx_table[12];
    const SfxDefinition* const strain = &sTallek_sfx_table[16];

    // Each frame number lasts as many game frames as it appears here.
    struct Step
    {
        s16 frame;
        const char* sound; // "grab", "strain" or none
    };
    // Frame 0 lasts three game frames and is heard in the first of them only. Frame 1 is silent,
    // frame 2 strains once over its two game frames, and when the animation comes round to 0 the
    // grab is heard again.
    const std::vector<Step> steps = {{0, "grab"},    {0, nullptr}, {0, nullptr}, {1, nullptr},
                                     {2, "strain"},  {2, nullptr}, {3, nullptr}, {3, nullptr},
                                     {0, "grab"},    {1, nullptr}, {2, "strain"}, {2, nullptr}};
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        mSounds.Clear();
        hero->mAnimation.mCurrentFrame = steps[i].frame;
        // Called directly so that the animation does not advance by itself and each step sees
        // precisely the frame number set above.
        hero->Motion_69_LedgeHangWobble_454EF0();
        const std::vector<Played>& played = mSounds.Definitions();
        if (!steps[i].sound)
        {
            EXPECT_TRUE(played.empty()) << "step " << i;
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << "step " << i;
        if (std::string(steps[i].sound) == "grab")
        {
            EXPECT_TRUE(played[0].def >= grabFirst && played[0].def <= grabLast) << "step " << i;
            // The pitch tells the two sounds apart as well: the grab is played with 127, the
            // strain with -200.
            EXPECT_EQ(played[0].pitchMin, 127) << "step " << i;
        }
        else
        {
            EXPECT_EQ(played[0].def, strain) << "step " << i;
            EXPECT_EQ(played[0].pitchMin, -200) << "step " << i;
        }
        EXPECT_EQ(hero->mCurrentMotion, 69);
    }

    // The last frame hangs still and forgets the sound, so a new wobble is heard from its start.
    hero->mAnimation.mCurrentFrame = 2;
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    hero->Motion_69_LedgeHangWobble_454EF0();
    EXPECT_EQ(hero->mCurrentMotion, 67);
    EXPECT_FALSE(hero->mJexFlags & Jex::eWobbleSoundPlayed);
}

TEST_F(JexLedgeTest, TheClimbOverTheTopSoundsAndEndsStandingOnTheGrid)
{
    Jex* hero = Hero({Floor(0, 1125, kLedgeY)});
    // Three units off the grid, so that the snap at the end of the climb has something to correct.
    hero->mPosX = FP(kHeroX + 3);
    hero->mPosY = FP(kLedgeY);
    hero->mCollisionLine = LineAt(0);
    // He comes from hanging with this flag set. It has to survive frame 0 and be gone once frame 4
    // has been handled.
    hero->mShadow->mFlags |= Shadow::kFromFrameBottom;
    Enter(hero, 65, 0);
    mSounds.Clear();
    Frame(hero);
    ASSERT_EQ(mSounds.Definitions().size(), 1u) << "the scrape at frame 0";
    EXPECT_EQ(mSounds.Definitions()[0].def, &sEnvironmentSfx_table[19]);
    EXPECT_TRUE(ShadowFromFrameBottom(hero));
    // Three frames for 1 to 3; the next call after the clearing handles frame 4.
    for (s32 frame = 1; frame < 4; ++frame)
    {
        Frame(hero);
    }
    mSounds.Clear();
    Frame(hero);
    ASSERT_EQ(mSounds.Definitions().size(), 1u) << "the pull at frame 4";
    EXPECT_EQ(mSounds.Definitions()[0].def, &sSfxEntries_55C2A0[32]);
    EXPECT_FALSE(ShadowFromFrameBottom(hero));
    EXPECT_EQ(While(hero, 65, 20), 0);
    EXPECT_EQ(hero->mPosX, FP(kHeroX)) << "snapped to the grid";
}

// ---- Off-screen hoist and ring rope ----------------------------------------------------------------------

TEST_F(JexLedgeTest, AnOffScreenHoistArrivesAtTheLedgeAboveItsRecordOrGoesOnHoisting)
{
    // The hero arrives at y 240 inside the record he came up through (top 200); the ledge's record is
    // looked for at 160, and its floor up to 10 either side of its top (120), here at 128.
    struct Case
    {
        const char* what;
        bool arrival;
        bool ledge;
        bool floor;
        s16 expected;
        s32 y;
    };
    // When the arrival record is found but the ledge fails, for want of either a floor or a
    // record, he goes on in motion 14 from y 165. Without an arrival record nothing is moved and
    // he goes on from 240.
    const std::vector<Case> cases = {
        {"the ledge is caught", true, true, true, 67, 128},
        {"no floor at the ledge", true, true, false, 14, 165},
        {"no ledge record", true, false, true, 14, 165},
        {"no record at the hero: the hoist goes on", false, true, true, 14, 240},
    };
    for (const Case& c : cases)
    {
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, 250)};
        if (c.floor)
        {
            lines.push_back(Floor(0, 1125, 128));
        }
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(2);
        if (c.arrival)
        {
            records[1].push_back(Record(TlvTypes::Hoist_2, 500, 200, 530, 245, Payload({{16, 2}}, 8)));
        }
        if (c.ledge)
        {
            // It covers 120 to 170 and so contains the lookup at 160 but not the hero at 240,
            // while the arrival record, 200 to 245, contains 240 but not 160. Neither can be
            // mistaken for the other.
            records[1].push_back(Record(TlvTypes::Hoist_2, 500, 120, 530, 170, Payload({}, 8)));
        }
        Jex* hero = Hero(lines, records);
        hero->mCollisionLine = nullptr;
        hero->mPosY = FP(240);
        // Not zero, so that stopping at the ledge can be told from a hoist that carries on at its
        // speed.
        hero->mVelocityY = FP(-3);
        hero->mShadow->mFlags &= static_cast<u16>(~Shadow::kFromFrameBottom);
        hero->mCurrentMotion = 68;
        hero->Motion_68_ToOffScreenHoist_454B80();

        EXPECT_EQ(hero->mCurrentMotion, c.expected) << c.what;
        EXPECT_EQ(hero->mPosY, FP(c.y)) << c.what;
        if (c.expected == 67)
        {
            EXPECT_EQ(hero->mCollisionLine, LineAt(1)) << c.what;
            EXPECT_EQ(hero->mVelocityY, FixedPoint{}) << c.what;
            // He must now hold the ledge's record with its top at 120, not the one he arrived
            // through, whose top is 200.
            EXPECT_EQ(hero->mPathRecord->mTopLeft.y, 120) << c.what;
        }
        else
        {
            EXPECT_EQ(hero->mCollisionLine, nullptr) << c.what;
            EXPECT_EQ(hero->mVelocityY, FP(-3)) << c.what;
        }
        // The flag depends on the arrival record alone: it is also set in the two cases where the
        // ledge is then not found.
        EXPECT_EQ(ShadowFromFrameBottom(hero), c.arrival) << c.what;
        Destroy(hero);
    }
}

TEST_F(JexLedgeTest, AnOffScreenHoistOntoAPlatformBoardsItUnlessHeRidesOne)
{
    for (const bool riding : {false, true})
    {
        // The platform's line runs from 482 to 542 at 128; its box, which boarding asks for, from 507 to 517.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(2);
        records[1].push_back(Record(TlvTypes::Hoist_2, 500, 200, 530, 245, Payload({{16, 2}}, 8)));
        records[1].push_back(Record(TlvTypes::Hoist_2, 500, 120, 530, 170, Payload({}, 8)));
        // The one fixed floor is at 250, so the platform's line at 128 is all there is to catch at
        // the ledge.
        Jex* hero = Hero({Floor(0, 1125, 250)}, records);
        LivingWorld::Platform* platform = MakePlatform(482, 128, 542, 158);
        // Far from the ledge, so he rides it by id and count without its line taking part in the
        // search.
        LivingWorld::Platform* other = riding ? MakePlatform(900, 128, 960, 158) : nullptr;
        if (other)
        {
            other->vAddCount(hero);
            hero->mPlatformId = other->mObjectId;
        }
        hero->mCollisionLine = nullptr;
        hero->mPosY = FP(240);
        hero->Motion_68_ToOffScreenHoist_454B80();

        ASSERT_EQ(hero->mCurrentMotion, 67) << riding;
        EXPECT_EQ(hero->mCollisionLine, platform->mPlatformCollisionLine) << riding;
        EXPECT_EQ(hero->mPosY, FP(128)) << riding;
        // Already riding, he takes the new platform's line and height but stays registered with
        // the old one, and the new platform's count remains 0.
        EXPECT_EQ(hero->mPlatformId, riding ? other->mObjectId : platform->mObjectId) << riding;
        EXPECT_EQ(platform->mCount, riding ? 0 : 1) << riding;
        hero->mPlatformId = -1;
        Destroy(hero);
        Destroy(platform);
        if (other)
        {
            Destroy(other);
        }
    }
}

TEST_F(JexLedgeTest, TheRingRopeHoldsTheHeroUntilItsPullEndsOrItIsGone)
{
    Jex* hero = Hero();
    auto* rope = mivo_new<TestRope>();
    rope->Make();
    // He hangs in the air, held by the rope's id and not by a line.
    hero->mCollisionLine = nullptr;
    hero->mCurrentMotion = 70;
    hero->mPullRopeId = rope->mObjectId;
    // Set to a value that the release has to clear; it is set again for the second release below.
    hero->mVelocityY = FP(2);

    hero->Motion_70_RingRopePullHang_455AF0();
    EXPECT_EQ(hero->mCurrentMotion, 70);
    EXPECT_EQ(hero->mPullRopeId, rope->mObjectId);
    EXPECT_EQ(rope->mMarked, 0);

    // The next call sees the pull finished: he falls in 91, forgets the rope, loses his speed and
    // marks the rope exactly once.
    rope->mPulled = false;
    hero->Motion_70_RingRopePullHang_455AF0();
    EXPECT_EQ(hero->mCurrentMotion, 91);
    EXPECT_EQ(hero->mPullRopeId, -1);
    EXPECT_EQ(hero->mVelocityY, FixedPoint{});
    EXPECT_EQ(rope->mMarked, 1);

    // A rope that is gone counts as a finished pull.
    const s32 goneId = rope->mObjectId;
    Destroy(rope);
    hero->mCurrentMotion = 70;
    hero->mPullRopeId = goneId;
    hero->mVelocityY = FP(2);
    hero->Motion_70_RingRopePullHang_455AF0();
    EXPECT_EQ(hero->mCurrentMotion, 91);
    EXPECT_EQ(hero->mPullRopeId, -1);
    EXPECT_EQ(hero->mVelocityY, FixedPoint{});
}

} // namespace

} // namespace JexLedgesAndPunchTests
