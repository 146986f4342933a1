// The hero's knockbacks, falls off edges and ledges, fatal landings, shot deaths and gas death in
// the small world.
#include "Hero/Jex.hpp"

#include "Effects/ScreenShake.hpp"
#include "Effects/Shadow.hpp"
#include "Hero/JexSounds.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace JexFallsAndKnockbacksTests {

namespace {

using namespace JexTesting;
using LivingWorld::Half;
using Played = Fixtures::SoundCalls::Definition;
using Effect = Fixtures::SoundCalls::Effect;
using Sequence = Fixtures::SoundCalls::Sequence;

// The walls and the floor are placed relative to this x or span it, so the floor from 0 to 1125
// leaves the hero room on both sides.
constexpr s32 kHeroX = 512;
// The environment sound 6 plays this entry of the environment table.
const SfxDefinition* const kLandSound = &sEnvironmentSfx_table[2];
const SfxDefinition* const kPushWallSound = &sEnvironmentSfx_table[19];
const SfxDefinition* const kThud = &sSfxEntries_55C2A0[64];
// A fatal landing starts exactly this one sequence, whether he comes down in the knockback 71 or
// in the plain fall 85; both tests compare the whole list, so a second start would fail them too.
const Sequence kCrashSequence{9, 1, 95, 95};

// Fixture for tests that put the hero into a numbered motion at a chosen animation frame, run
// frames or call one handler directly, and check which motion follows. Motions seen throughout are
// 0 standing, 3 and 85 falling, 16 the soft landing, 84 the fatal landing and 57 dead.
class JexOffEdgeTest : public JexTest
{
protected:
    // The shot motions' and the gas death's files too.
    void SetUp() override
    {
        JexTest::SetUp();
        // The old set is released before the new one is built. Assigning the new pointer alone
        // would construct the second set while the first was still alive.
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{28, 118});
    }

    Jex* Hero(std::vector<Fixtures::PathLineDesc> lines = {}, s32 x = kHeroX)
    {
        Jex* hero = StandingHero(x, std::move(lines));
        // The hero is also made the controlled character, a global that stays set until another
        // call replaces it. With two heroes in one test, the one made last is the controlled one.
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    // A hero in the air, dropping from y with his fall starting there, the floor below him.
    Jex* Falling(s32 y, std::vector<Fixtures::PathLineDesc> lines = {})
    {
        Jex* hero = Hero(std::move(lines));
        hero->mPosY = FP(y);
        // The depth of a fall counts from mLastLineY, not from where he is now. From 170 above the
        // floor the tests expect the soft landing 16, from 200 the fatal 84.
        hero->mLastLineY = FP(y);
        // A null collision line is what being in the air means here; the tests detect a landing by
        // this pointer becoming non-null.
        hero->mCollisionLine = nullptr;
        hero->mVelocityX = FixedPoint{};
        hero->mVelocityY = FixedPoint{};
        return hero;
    }

    // The motion at the frame, entered through the deferred switch so that its animation is set;
    // its handler sees that frame in the next frame.
    void Enter(Jex* hero, s16 motion, s16 frame)
    {
        // The switch costs one whole frame, in which the hero can move, land or fall. The line,
        // the height and the start of the fall are therefore saved here and put back afterwards.
        // The x position is not restored, and both speeds end at zero, so a test that wants a
        // speed, a facing or a counter has to set it after this call.
        PathLine* line = hero->mCollisionLine;
        const FixedPoint y = hero->mPosY;
        const FixedPoint lastLineY = hero->mLastLineY;
        // Motion 36 is only the motion he waits in: with the deferred flag set, the next frame
        // replaces it by mSavedMotion at mSavedMotionFrame, which the two assertions below
        // confirm.
        hero->mCurrentMotion = 36;
        hero->mSavedMotion = motion;
        hero->mSavedMotionFrame = frame;
        hero->mJexFlags |= Jex::eDeferredMotionSwitch;
        Frame(hero);
        hero->mCollisionLine = line;
        hero->mPosY = y;
        hero->mLastLineY = lastLineY;
        hero->mVelocityX = FixedPoint{};
        hero->mVelocityY = FixedPoint{};
        // A failed assertion here returns from this helper only. The calling test runs on with the
        // hero in the wrong motion, so further failures may follow from this one.
        ASSERT_EQ(hero->mCurrentMotion, motion);
        ASSERT_EQ(hero->mAnimation.mCurrentFrame, frame);
    }

    // Frames while the motion stays one of the given, at most the count; the motion it ends in.
    s16 While(Jex* hero, std::initializer_list<s16> motions, s32 frames)
    {
        // The motion is checked before each frame, so a hero already outside the set gets no frame
        // at all. When the count runs out, the returned motion is still one of the given ones,
        // which fails the caller's comparison instead of looping on.
        for (s32 i = 0; i < frames; ++i)
        {
            if (std::find(motions.begin(), motions.end(), hero->mCurrentMotion) == motions.end())
            {
                break;
            }
            Frame(hero);
        }
        return hero->mCurrentMotion;
    }

    // Compares table entries by address and ignores the volumes and the pitch, unlike the tests
    // that compare the full list of played definitions.
    std::size_t Count(const SfxDefinition* def) const
    {
        std::size_t n = 0;
        for (const Played& played : mSounds.Definitions())
        {
            n += played.def == def ? 1 : 0;
        }
        return n;
    }

    static void SetFlag(Jex* hero, u32 flag, bool on)
    {
        if (on)
        {
            hero->mAnimation.mAnimFlags |= flag;
        }
        else
        {
            hero->mAnimation.mAnimFlags &= ~flag;
        }
    }

    // Records from the start of the test, including the frame that Enter runs. Tests that check
    // exact sounds clear it after Enter for that reason.
    Fixtures::SoundCalls mSounds;
};

// ---- Knockbacks ------------------------------------------------------------------------------------------

TEST_F(JexOffEdgeTest, AKnockbackSlideSoundsOnFrameSevenOnlyOnTheStoneLevels)
{
    // Thirteen levels at two frames make 26 runs. The sound is expected in five of them: frame 7
    // on levels 1, 5, 6, 8 and 9.
    for (s16 level = 0; level <= 12; ++level)
    {
        for (s16 frame : {6, 7})
        {
            Jex* hero = Hero();
            Enter(hero, 71, frame);
            // The level is set only once the hero is in the motion, and goes back to 0 before he
            // is destroyed, so that making, entering and destroying him happen on level 0.
            gMap_5C3030.currentLevel = level;
            mSounds.Clear();
            Frame(hero);
            const bool listed = level == 1 || level == 5 || level == 6 || level == 8 || level == 9;
            if (listed && frame == 7)
            {
                EXPECT_EQ(mSounds.Definitions(), (std::vector<Played>{{kLandSound, 80, 80, -200, kSfxOwnPitch}}))
                    << "level " << level;
            }
            else
            {
                EXPECT_TRUE(mSounds.Definitions().empty()) << "level " << level << " frame " << frame;
            }
            gMap_5C3030.currentLevel = 0;
            Destroy(hero);
        }
    }
}

// The friction is a raw fixed point amount, where 65536 is one unit. 43909 is about 0.67 and 45875
// about 0.70, so one frame takes a speed of 8 down to about 7.33 in motion 71 and 7.30 in motion
// 101.
TEST_F(JexOffEdgeTest, AKnockbackSlidesWithItsFrictionAndStopsAtAWall)
{
    struct Case
    {
        s16 motion;
        s32 friction;
        bool wall;
    };
    for (const Case& c : {Case{71, 43909, false}, Case{101, 45875, false}, Case{71, 43909, true}, Case{101, 45875, true}})
    {
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY)};
        if (c.wall)
        {
            // The wall is 6 units ahead and one frame at speed 8 would carry him past it, so the
            // wall must stop him in that very frame. Without the wall, the same frame has to bring
            // him beyond x 518.
            lines.push_back(Wall(kHeroX + 6, kFloorY - 60, kFloorY));
        }
        Jex* hero = Hero(lines);
        Enter(hero, c.motion, 1);
        hero->mVelocityX = FP(8);
        Frame(hero);
        if (c.wall)
        {
            EXPECT_EQ(hero->mVelocityX, FixedPoint{}) << c.motion;
            EXPECT_EQ(hero->mPosX, FP(kHeroX)) << c.motion;
        }
        else
        {
            EXPECT_EQ(hero->mVelocityX, FP_Subtract(FP(8), Raw(c.friction))) << c.motion;
            EXPECT_GT(hero->mPosX, FP(kHeroX + 6)) << c.motion;
        }
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        Destroy(hero);
    }
}

// Health drops to 0 on touching the floor, but the motion stays 71 until the knockback has played
// out, and only then becomes the dead motion 57. Code that reads zero health as already dead would
// be wrong during those frames.
TEST_F(JexOffEdgeTest, AKnockbackThatLandsFromAFatalHeightCrashesAndDiesOnlyAtItsEnd)
{
    Jex* hero = Falling(kFloorY - 200);
    hero->mHealth = FP(1);
    Enter(hero, 71, 3);
    mSounds.Clear();
    // He must land within 30 frames. Until then the animation may not pass frame 6, so the part
    // that belongs to lying on the floor does not play in the air.
    for (s32 i = 0; i < 30 && hero->mCollisionLine == nullptr; ++i)
    {
        EXPECT_LE(hero->mAnimation.mCurrentFrame, 6);
        Frame(hero);
    }
    ASSERT_NE(hero->mCollisionLine, nullptr);
    EXPECT_EQ(hero->mCurrentMotion, 71);
    EXPECT_EQ(hero->mHealth, FP(0));
    EXPECT_EQ(Count(kThud), 1u);
    EXPECT_EQ(mSounds.Sequences(), (std::vector<Sequence>{kCrashSequence}));
    EXPECT_EQ(While(hero, {71}, 40), 57);

    // A soft landing plays the landing sound instead, and he gets up.
    Jex* soft = Falling(kFloorY - 60);
    // He has the same health as the first hero and falls 60 units instead of 200, so the height
    // alone separates the crash from the get-up 72.
    soft->mHealth = FP(1);
    Enter(soft, 71, 3);
    mSounds.Clear();
    for (s32 i = 0; i < 30 && soft->mCollisionLine == nullptr; ++i)
    {
        Frame(soft);
    }
    EXPECT_EQ(soft->mCurrentMotion, 71);
    EXPECT_EQ(Count(kLandSound), 1u);
    EXPECT_TRUE(mSounds.Sequences().empty());
    EXPECT_EQ(While(soft, {71}, 40), 72);
    EXPECT_EQ(While(soft, {72}, 40), 0);
}

// The knockbacks 71 and 74 get up through motion 72, the knock-forwards 101 and 102 through 103;
// each of the four can end in 57 instead. Electrocution separates 71 from the others: there he
// gets up, although his health is 0.
TEST_F(JexOffEdgeTest, AtTheEndOfAKnockbackHealthBulletProofAndElectrocutionDecide)
{
    enum class State
    {
        eAlive,
        eDead,
        eBulletProof,
        eElectrocuted,
    };
    struct Case
    {
        s16 motion;
        State state;
        s16 then;
    };
    const Case cases[] = {
        {71, State::eAlive, 72},         {71, State::eDead, 57},          {71, State::eBulletProof, 72},
        {71, State::eElectrocuted, 72},  {74, State::eAlive, 72},         {74, State::eDead, 57},
        {74, State::eBulletProof, 72},   {74, State::eElectrocuted, 57},  {101, State::eAlive, 103},
        {101, State::eDead, 57},         {101, State::eBulletProof, 103}, {101, State::eElectrocuted, 57},
        {102, State::eAlive, 103},       {102, State::eDead, 57},         {102, State::eBulletProof, 103},
        {102, State::eElectrocuted, 57},
    };
    for (const Case& c : cases)
    {
        Jex* hero = Hero();
        // Entering at frame 12 puts him close to the end of the animation, so the decision falls
        // within the ten frames allowed below.
        Enter(hero, c.motion, 12);
        // Only eAlive has health left. The bullet-proof and the electrocuted hero are at 0 just
        // like the dead one, so a different result comes from the flag and not from health.
        hero->mHealth = c.state == State::eAlive ? FP(1) : FP(0);
        gJexBulletProof_5C1BDA = c.state == State::eBulletProof ? 1 : 0;
        if (c.state == State::eElectrocuted)
        {
            hero->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }
        EXPECT_EQ(While(hero, {c.motion}, 10), c.then) << c.motion << " " << static_cast<int>(c.state);
        // The bullet-proof switch is a global and would carry over into the next case. Both marks
        // are cleared before the get-up runs, so that it is played by an ordinary hero.
        gJexBulletProof_5C1BDA = 0;
        hero->mLivingFlags &= ~BaseZaduzGameObject::kElectrocuted;
        if (c.then != 57)
        {
            // The get-ups end in standing.
            EXPECT_EQ(While(hero, {72, 103}, 20), 0) << c.motion;
        }
        Destroy(hero);
    }
}

// The handlers are called directly, with the end flag set by hand. The decision can thus be
// checked for one call at a time, without playing the animation to its end.
TEST_F(JexOffEdgeTest, AKnockbackDecidesOnlyWithoutAnOutsideChangeAndOnceDownUnlessNotDrawn)
{
    Jex* hero = Hero();
    Enter(hero, 74, 2);
    hero->mHealth = FP(1);
    SetFlag(hero, AnimationBase::eBit12_EndReached, true);
    // With a motion change from outside pending, the handler must leave the motion alone even
    // though the animation has ended; otherwise it would overwrite the change.
    hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    hero->Motion_74_RollingKnockback_455290();
    EXPECT_EQ(hero->mCurrentMotion, 74);
    hero->mLivingFlags &= ~BaseZaduzGameObject::kMotionChanged;
    // The hero is still in motion 74 here. The result, 103 and not 72, therefore depends on which
    // handler runs and not on the motion he is in.
    hero->Motion_102_RollingKnockForward_455310();
    EXPECT_EQ(hero->mCurrentMotion, 103) << "the rolling knock-forward gets up as a knock-forward";

    for (s16 motion : {71, 101})
    {
        Jex* flying = Falling(kFloorY - 100);
        Enter(flying, motion, 2);
        flying->mHealth = FP(1);
        // The end flag alone is not enough for 71 and 101: in the air and drawn, he keeps his
        // motion and goes on falling. Clearing the render flag afterwards lets the same handler
        // decide at once.
        SetFlag(flying, AnimationBase::eBit12_EndReached, true);
        (flying->*(motion == 71 ? &Jex::Motion_71_Knockback_455090 : &Jex::Motion_101_KnockForward_455420))();
        EXPECT_EQ(flying->mCurrentMotion, motion) << "in the air and drawn: he flies on";
        EXPECT_GT(flying->mPosY, FP(kFloorY - 100));

        // Not drawn, he neither moves nor falls, and decides in the air.
        const FixedPoint y = flying->mPosY;
        SetFlag(flying, AnimationBase::eBit3_Render, false);
        (flying->*(motion == 71 ? &Jex::Motion_71_Knockback_455090 : &Jex::Motion_101_KnockForward_455420))();
        EXPECT_EQ(flying->mPosY, y);
        EXPECT_EQ(flying->mCurrentMotion, motion == 71 ? 72 : 103);
        SetFlag(flying, AnimationBase::eBit3_Render, true);
        Destroy(flying);
    }
}

// The random byte is drawn on frame 10 whether or not the sound follows, and on no account on
// frame 9. Drawing it elsewhere would shift the random sequence for whatever draws next.
TEST_F(JexOffEdgeTest, PushingAWallSoundsOnFrameTenWhenTheRandomBitIsClear)
{
    // Seeds whose next table byte has bit 0x80 clear and set.
    u8 clearSeed = 0;
    u8 setSeed = 0;
    // The search ends only because the table has bytes of both kinds. The index is a u8 and wraps
    // from 255 to 0, so a table with one kind alone would keep it running.
    while (sRandomBytes_546744[clearSeed] & 0x80)
    {
        ++clearSeed;
    }
    while (!(sRandomBytes_546744[setSeed] & 0x80))
    {
        ++setSeed;
    }
    struct Case
    {
        s16 frame;
        u8 seed;
        bool sounds;
        bool draws;
    };
    for (const Case& c : {Case{10, clearSeed, true, true}, Case{10, setSeed, false, true}, Case{9, clearSeed, false, false}})
    {
        Jex* hero = Hero();
        Enter(hero, 73, c.frame);
        // Seeded after Enter, because the frame run in there could draw from the table as well.
        sRandomSeed_5D1E10 = c.seed;
        mSounds.Clear();
        Frame(hero);
        EXPECT_EQ(Count(kPushWallSound), c.sounds ? 1u : 0u) << c.frame << " " << int(c.seed);
        // The sum is cast back to u8 so that a seed of 255 is expected to wrap to 0, as the
        // byte-sized seed does.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(c.seed + (c.draws ? 1 : 0))) << c.frame;
        EXPECT_EQ(While(hero, {73}, 10), 0);
        Destroy(hero);
    }
}

// ---- Falls off edges and fatal landings ----------------------------------------------------------------

TEST_F(JexOffEdgeTest, TheOffEdgeMotionsFallOnAndBecomeTheFallAtTheirLastFrame)
{
    // Motion 96 is left out: it also drifts backwards and has its own test below.
    for (s16 motion : {93, 94, 95, 97, 98})
    {
        // From 170 units up, the motion reaches its last frame before he reaches the floor, so he
        // passes through the fall 85. The height is still short of fatal, so he lands in 16.
        Jex* hero = Falling(kFloorY - 170, {Floor(0, 1125, kFloorY)});
        hero->mHealth = FP(1);
        Enter(hero, motion, 0);
        const FixedPoint y = hero->mPosY;
        Frame(hero);
        EXPECT_GT(hero->mPosY, y) << motion;
        EXPECT_EQ(While(hero, {motion}, 20), 85) << motion;
        EXPECT_EQ(While(hero, {85}, 30), 16) << motion;
        Destroy(hero);
    }
}

// The drift is 5 units times the sprite scale, opposite to the way he faces: -5 facing right, +5
// when flipped, and -2.5 at half size, written as the raw value -5 * 0x8000.
TEST_F(JexOffEdgeTest, AHopTurnedFallDriftsBackFiveUnitsAFrameAgainstItsFacing)
{
    struct Case
    {
        bool left;
        FixedPoint scale;
        FixedPoint dx;
    };
    for (const Case& c : {Case{false, FP(1), FP(-5)}, Case{true, FP(1), FP(5)}, Case{false, Half(), Raw(-5 * 0x8000)}})
    {
        Jex* hero = Falling(kFloorY - 150);
        hero->mSpriteScale = c.scale;
        Enter(hero, 96, 0);
        SetFlag(hero, AnimationBase::eBit5_FlipX, c.left);
        const FixedPoint x = hero->mPosX;
        // The speed is set after Enter, which zeroes it. One call must add more than 4 units times
        // the scale, so it ends above 5 at full size and above 3 at half size.
        hero->mVelocityY = FP(1);
        hero->Motion_96_HopToFall_4559E0();
        EXPECT_EQ(hero->mPosX, FP_Add(x, c.dx));
        EXPECT_GT(hero->mVelocityY, FP_Add(FP(1), FP_Multiply(c.scale, FP(4))));
        Destroy(hero);
    }
}

TEST_F(JexOffEdgeTest, LettingGoOfALedgeLandsSoftlyEvenFromAFatalHeight)
{
    struct Case
    {
        s32 fallStart;
        FixedPoint healthAfter;
    };
    // The fatal landing is turned into a soft one, and the 0 the fall handler wrote stays.
    for (const Case& c : {Case{250, FP(0)}, Case{100, FP(1)}})
    {
        Jex* hero = Falling(kFloorY - 20);
        // Only the start of the fall is raised; he himself stays 20 units above the floor and so
        // lands while still in motion 91. A start 250 up writes his health to 0, one 100 up leaves
        // it at 1, and both land in 16.
        hero->mLastLineY = FP(kFloorY - c.fallStart);
        hero->mHealth = FP(1);
        Enter(hero, 91, 0);
        EXPECT_EQ(While(hero, {91}, 60), 16) << c.fallStart;
        EXPECT_EQ(hero->mHealth, c.healthAfter) << c.fallStart;
        EXPECT_EQ(hero->mSavedMotion, 91) << "the landing plays sound 6";
        EXPECT_EQ(hero->mPosY, FP(kFloorY));
        Destroy(hero);
    }

    // Still in the air at its last frame, it becomes the plain fall.
    Jex* hero = Falling(kFloorY - 150);
    // From 150 units up the floor is out of reach before the animation ends, so this run takes the
    // other way out of motion 91.
    hero->mHealth = FP(1);
    Enter(hero, 91, 0);
    EXPECT_EQ(While(hero, {91}, 20), 85);
}

// On its first pass motion 92 looks for a floor within 75 units times the scale. A floor found
// there kills him on it; otherwise he is moved down by that distance and then falls on.
TEST_F(JexOffEdgeTest, AHeroKnockedOffALedgeDiesOnANearFloorElseDrops75)
{
    struct Case
    {
        FixedPoint scale;
        s32 floorBelow;
        bool dies;
    };
    // The reach is 75 at full size and 37.5 at half size. So 74 kills and 90 does not, and at half
    // size 30 kills and 45 does not. A floor only 5 below does not count, while one 11 below does.
    const Case cases[] = {
        {FP(1), 40, true},  {FP(1), 74, true},   {FP(1), 11, true}, {FP(1), 5, false},
        {FP(1), 90, false}, {Half(), 30, true}, {Half(), 45, false},
    };
    for (const Case& c : cases)
    {
        const bool half = !FP_Equal(c.scale, FP(1));
        const s16 ledgeY = 100;
        Jex* hero = Falling(ledgeY, {Floor(0, 1125, static_cast<s16>(ledgeY + c.floorBelow), half)});
        hero->mSpriteScale = c.scale;
        hero->mScale = half ? 0 : 1;
        hero->mHealth = FP(1);
        hero->mMotionCounter = 0;
        if (hero->mShadow)
        {
            // The flag is set beforehand so that its removal can be seen. It has to be gone after
            // the frame in both outcomes, on the floor and in the drop.
            hero->mShadow->mFlags |= Shadow::kFromFrameBottom;
        }
        Enter(hero, 92, 0);
        // Set to 0 again because Enter ran a frame in between. The counter marks the first pass: 0
        // allows the search and the drop, and 1 means the drop has been made.
        hero->mMotionCounter = 0;
        // The frame number is read before the frame runs, since the global has moved on
        // afterwards. The regain time below is counted from this value, 900 frames ahead.
        const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
        Frame(hero);
        if (hero->mShadow)
        {
            EXPECT_FALSE(hero->mShadow->mFlags & Shadow::kFromFrameBottom);
        }
        if (c.dies)
        {
            EXPECT_EQ(hero->mCurrentMotion, 84) << c.floorBelow;
            EXPECT_EQ(hero->mPosY, FP(ledgeY + c.floorBelow));
            EXPECT_EQ(hero->mSavedMotion, 3);
            EXPECT_EQ(hero->mHealthRegainFrame, frame + 900);
            // The counter is 0, so the landing kills at its last frame.
            s32 frames = 0;
            while (hero->mCurrentMotion == 84 && frames < 20)
            {
                Frame(hero);
                ++frames;
            }
            EXPECT_EQ(hero->mCurrentMotion, 57);
            EXPECT_LE(frames, 9);
        }
        else
        {
            EXPECT_EQ(hero->mCurrentMotion, 92) << c.floorBelow;
            EXPECT_EQ(hero->mMotionCounter, 1);
            // The start of the fall moves down with him, to 175 at full size and 137.5 at half
            // size, so the 75 units do not count towards the depth of the fall that follows.
            EXPECT_EQ(hero->mLastLineY, FP_Add(FP(ledgeY), FP_Multiply(c.scale, FP(75))));
            EXPECT_GE(hero->mPosY, hero->mLastLineY) << "dropped, then one frame of falling";
            // From now on it only falls.
            const FixedPoint y = hero->mPosY;
            hero->Motion_92_ForceDownFromHoist_455800();
            EXPECT_GT(hero->mPosY, y);
            EXPECT_EQ(hero->mMotionCounter, 1);
        }
        Destroy(hero);
    }
}

// Motion 84 ends only when its animation is on its last frame and the frame number has reached
// mMotionCounter, which the landing sets to thirty frames ahead.
TEST_F(JexOffEdgeTest, AFatalLandingCrashesShakesAndHoldsItsLastFrameUntilThirtyFramesAfterLanding)
{
    Jex* hero = Falling(kFloorY - 200);
    hero->mHealth = FP(1);
    Enter(hero, 85, 0);
    mSounds.Clear();
    ASSERT_EQ(While(hero, {85}, 60), 84);
    // The global frame number is already one past the frame that landed him, hence the
    // subtraction. The same correction is made when the frame of his death is checked.
    const s32 landed = static_cast<s32>(sGnFrame_5C1B84) - 1;
    EXPECT_EQ(hero->mMotionCounter, landed + 30);
    EXPECT_EQ(hero->mHealth, FP(0));

    s32 lastFrameFrames = 0;
    // The limit of 60 frames after landing is twice the expected wait, so a hero who never dies
    // ends the loop and fails the check after it.
    while (hero->mCurrentMotion == 84 && static_cast<s32>(sGnFrame_5C1B84) < landed + 60)
    {
        if (hero->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
        {
            ++lastFrameFrames;
            EXPECT_EQ(hero->mAnimation.mCurrentFrame, 7);
        }
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 57);
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84) - 1, landed + 30) << "dead in the frame the counter is reached";
    EXPECT_GT(lastFrameFrames, 15);
    EXPECT_EQ(Count(kThud), 1u);
    EXPECT_EQ(mSounds.Sequences(), (std::vector<Sequence>{kCrashSequence}));

    // Exactly one shake object may exist: the landing makes it once, and the frames held
    // afterwards must not add another.
    const std::vector<ScreenShake*> shakes = Fixtures::ObjectsOfClass<ScreenShake>();
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0]->mEnableShakeEvent, 1);
    EXPECT_EQ(shakes[0]->mSofterShakes, 0);
}

// ---- Deaths by background shots and poison gas ---------------------------------------------------------

TEST_F(JexOffEdgeTest, AShotHeroSinksThroughTheFloorAndDies240BelowWhereHeLeftTheCamera)
{
    for (s16 motion : {110, 109})
    {
        Jex* hero = Hero();
        hero->mHealth = FP(0);
        Enter(hero, motion, 0);
        mSounds.Clear();
        // Holds the height before the latest frame, so that after the loop it tells where he was
        // one frame before dying.
        FixedPoint lastY = hero->mPosY;
        for (s32 i = 0; i < 200 && hero->mCurrentMotion == motion; ++i)
        {
            lastY = hero->mPosY;
            Frame(hero);
        }
        ASSERT_EQ(hero->mCurrentMotion, 56) << motion;
        EXPECT_TRUE(hero->mJexFlags & Jex::eDead);
        // Dying moves him 240 units down, so subtracting them gives the height at which he was
        // found outside the camera.
        const FixedPoint left = FP_Subtract(hero->mPosY, FP(240));
        EXPECT_FALSE(gMap_5C3030.Is_Point_In_Current_Camera_4810D0(hero->mLevelId, hero->mPathId, hero->mPosX, left, 0));
        EXPECT_GT(left, lastY) << "he sank on in that frame";
        // The rolling shot waits for the end of its animation as well; the standing one dies as
        // soon as he is out.
        EXPECT_EQ(gMap_5C3030.Is_Point_In_Current_Camera_4810D0(hero->mLevelId, hero->mPathId, hero->mPosX, lastY, 0),
                  motion == 110 ? 1 : 0);
        // Asserted rather than expected, because taking the last element of an empty list is
        // undefined.
        ASSERT_FALSE(mSounds.Definitions().empty());
        EXPECT_EQ(mSounds.Definitions().back().def, &sTallek_sfx_table[15]);
        Destroy(hero);
    }
}

TEST_F(JexOffEdgeTest, ABulletProofShotHeroKeepsTheLandingTheFallHandlerChose)
{
    Jex* hero = Falling(kFloorY - 30);
    // Switched on before Enter, so the frame in there and those after it run with the same
    // setting. It is a global and is put back at the end of the test.
    gJexBulletProof_5C1BDA = 1;
    Enter(hero, 110, 0);
    EXPECT_EQ(While(hero, {110}, 30), 16);
    EXPECT_EQ(hero->mPosY, FP(kFloorY));
    gJexBulletProof_5C1BDA = 0;
}

TEST_F(JexOffEdgeTest, AHeroShotStandingOnALiftStopsItBeforeLeavingIt)
{
    for (s16 motion : {110, 109})
    {
        // Just above the floor, so that the fall handler lands him in the first frame.
        Jex* hero = Falling(kFloorY - 1);
        auto* lift = mivo_new<StoppableLift>();
        lift->ctor_408240(0);
        lift->SetType(MivoTypes::eLiftPoint_78);
        // The platform id is set before Enter and again after it, because the frame run in there
        // can change it. The frame under test has to start with him on the lift.
        hero->mPlatformId = lift->mObjectId;
        Enter(hero, motion, 0);
        hero->mPlatformId = lift->mObjectId;
        Frame(hero);
        // Only motion 110 stops the lift; after 109 it has neither moved nor stopped. Both motions
        // go on to sink him below the floor he has just reached.
        EXPECT_EQ(lift->mMoves > 0, motion == 110) << motion;
        EXPECT_EQ(lift->mStopped, motion == 110) << motion;
        EXPECT_EQ(hero->mCurrentMotion, motion);
        EXPECT_GT(hero->mPosY, FP(kFloorY)) << "sinking";
        hero->mPlatformId = -1;
        Destroy(hero);
    }
}

// The choking animation holds its last frame while the counter runs down, one per frame, and 57
// follows after the frame that sees 0. A start value of 3 therefore gives four held frames.
TEST_F(JexOffEdgeTest, TheGasDeathChokesAtRisingPitchThenFallsAndDiesWhenTheCounterRunsOut)
{
    Jex* hero = Hero();
    Enter(hero, 129, 0);
    hero->mMotionCounter = 3;
    mSounds.Clear();
    s32 heldFrames = 0;
    for (s32 i = 0; i < 80 && hero->mCurrentMotion == 129; ++i)
    {
        if (hero->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
        {
            ++heldFrames;
        }
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 57);
    EXPECT_EQ(heldFrames, 4) << "the counter 3, 2, 1 and 0";
    EXPECT_EQ(hero->mMotionCounter, 0) << "the dead motion starts at its first state";
    const FixedPoint full = FP(1);
    // The three chokes differ only in pitch, which climbs by 256 each time: 128, 384, 640.
    EXPECT_EQ(mSounds.Effects(), (std::vector<Effect>{{81, 127, 128, full.fpValue},
                                                      {81, 127, 384, full.fpValue},
                                                      {81, 127, 640, full.fpValue}}));
    std::vector<Played> landings;
    // Other definitions may be played in between, so the landing sounds are picked out first and
    // then compared in their order.
    for (const Played& played : mSounds.Definitions())
    {
        if (played.def == kLandSound)
        {
            landings.push_back(played);
        }
    }
    EXPECT_EQ(landings, (std::vector<Played>{{kLandSound, 80, 80, 0, kSfxOwnPitch},
                                             {kLandSound, 100, 100, -200, kSfxOwnPitch},
                                             {kLandSound, 50, 50, -200, kSfxOwnPitch}}));
}

// ---- The dispatch guard --------------------------------------------------------------------------------

TEST_F(JexOffEdgeTest, AShotMotionOutsideTheTableFallsBackToTheFall)
{
    Jex* hero = Hero();
    Fixtures::LogCapture log;
    // A hit takes mShotMotion over unchecked, so motion 140 is really set after one frame. The
    // next frame's dispatch finds it outside the table, logs it and uses the fall 3 instead.
    hero->mShotMotion = 140;
    hero->mLivingFlags |= BaseZaduzGameObject::kHitPending;
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 140);
    Frame(hero);
    EXPECT_TRUE(log.Contains("Motion is out of bounds !!! 140"));
    EXPECT_EQ(hero->mCurrentMotion, 3);

    // Standing again (the landing writes the saved motion), a saved motion outside the table.
    ASSERT_EQ(While(hero, {3, 16}, 30), 0);
    // The deferred switch is a second way in for a bad number. Here one frame is enough for both
    // the log line and the fall 3, unlike the two frames a hit takes.
    hero->mSavedMotion = 131;
    hero->mJexFlags |= Jex::eDeferredMotionSwitch;
    Frame(hero);
    EXPECT_TRUE(log.Contains("Motion is out of bounds !!! 131"));
    EXPECT_EQ(hero->mCurrentMotion, 3);
}

} // namespace

} // namespace JexFallsAndKnockbacksTests
