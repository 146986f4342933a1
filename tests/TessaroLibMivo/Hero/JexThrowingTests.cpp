// The hero holding a throwable and throwing it or putting it back, standing and crouching, and
// slapping a bomb or picking an item up.
#include "Hazards/BaseThrowable.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace JexThrowingTests {

namespace {

using namespace JexTesting;

// The hero and every throwable of NewThrowable share this X, so a throwable starts straight above
// him, 40 over the floor.
constexpr s32 kHeroX = 512;

// Returns the address of the table entry, so a check against a recorded sound compares which entry
// was played and not its contents. The id is used as a plain index with no range check.
const SfxDefinition* Sfx(s32 id)
{
    return &sSfxEntries_55C2A0[id];
}

class JexThrowingTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // The pick-up's, the bomb slap's and the throw's files too.
        mFiles.reset();
        // The old set is released before this one is built. Assigning without the reset would
        // build the new set first and have both alive for a moment.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{12, 13, 14});
        // Some tests leave this global at 1 after their last case, so each test starts by putting
        // it back to 0.
        gInfiniteGrenades_5C1BDE = 0;
    }

    // Only makes the object. It belongs to nobody's hand until Holding writes its id into the
    // hero.
    LyingThrowable* NewThrowable(MivoTypes type = MivoTypes::eRock_105)
    {
        auto* throwable = mivo_new<LyingThrowable>();
        throwable->Make(mAnim, type, kHeroX, kFloorY - 40);
        return throwable;
    }

    // The hero just past the throw press of the idle motion (standing) or of the crouch: the
    // throwable made and in his hand, the stock already one less.
    Jex* Holding(s16 motion, LyingThrowable* throwable, bool facingLeft = false, s8 stock = 2)
    {
        Jex* hero = StandingHero(kHeroX);
        if (facingLeft)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        // Motion 104 is the standing hold and 107 the crouching one. The motion is written
        // directly, without a throw press, so the changed flag has to be raised by hand as well.
        hero->mCurrentMotion = motion;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        // The hand refers to the throwable by object id, not by pointer; -1 is the empty hand the
        // put-back tests look for.
        hero->mThrowableId = throwable->mObjectId;
        // With the default of 2, a throw must leave 2 and a put-back must give 3, because the one
        // in hand was already taken off.
        hero->mThrowableCount = stock;
        return hero;
    }

    // The frame the handler saw when the motion left `motion` (at most 40 frames), or -1.
    s32 FrameItLeft(Jex* hero, s16 motion, u32 held)
    {
        // The loop also stops when the hero is in another motion from the start. In that case, and
        // when 40 frames pass without a change, the result is -1.
        for (s32 i = 0; i < 40 && hero->mCurrentMotion == motion; ++i)
        {
            // Read before the frame runs, because afterwards the current frame may already belong
            // to the next motion. If the hold shows frame 4 and this call moves the hero on to
            // 105, the result is 4.
            const s32 seen = hero->mAnimation.mCurrentFrame;
            Hold(held);
            Frame(hero);
            if (hero->mCurrentMotion != motion)
            {
                return seen;
            }
        }
        return -1;
    }

    // Puts the hero in crouch motion 17 and runs one frame with no input, so that a test's first
    // press comes after the motion change and not together with it.
    Jex* Crouching()
    {
        Jex* hero = StandingHero(kHeroX);
        hero->mCurrentMotion = 17;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        Hold(0);
        Frame(hero);
        return hero;
    }

    // Runs the motion out with nothing held. It gives up silently after 40 frames, so callers
    // check mCurrentMotion afterwards to know that it really ended.
    void EndMotion(Jex* hero, s16 motion)
    {
        for (s32 i = 0; i < 40 && hero->mCurrentMotion == motion; ++i)
        {
            Hold(0);
            Frame(hero);
        }
    }

    // Records the sounds played. Tests clear it once the motion of interest is reached, so that
    // sounds from getting there are not counted.
    Fixtures::SoundCalls mSounds;
};

// ---- Standing --------------------------------------------------------------------------------------

TEST_F(JexThrowingTest, AStandingThrowTakesItsDirectionFromTheHeldCommandsAndFacing)
{
    struct Case
    {
        const char* name;
        u32 held;
        bool facingLeft;
        // The expected mThrowDirection: 2 is forwards, 0 backwards, 1 up and 3 down. Forwards is
        // relative to the facing, so left held while facing left gives 2, and right held while
        // facing left gives 0.
        s8 code;
    };
    // The last three rows fix the priority when several directions are held: left or right comes
    // before up or down, and up before down.
    const Case cases[] = {
        {"right facing right", Cmd::eRight, false, 2},
        {"left facing right", Cmd::eLeft, false, 0},
        {"right facing left", Cmd::eRight, true, 0},
        {"left facing left", Cmd::eLeft, true, 2},
        {"up", Cmd::eUp, false, 1},
        {"down", Cmd::eDown, true, 3},
        {"right wins over up", Cmd::eRight | Cmd::eUp, false, 2},
        {"left wins over down", Cmd::eLeft | Cmd::eDown, false, 0},
        {"up wins over down", Cmd::eUp | Cmd::eDown, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LyingThrowable* rock = NewThrowable();
        Jex* hero = Holding(104, rock, c.facingLeft);
        // The value -1 is none of the expected codes, so a match below proves that the hold wrote
        // the direction itself.
        hero->mThrowDirection = -1;
        // Held from the first frame of the hold: the hand is ready only at frame 4.
        EXPECT_EQ(FrameItLeft(hero, 104, Cmd::eThrow | c.held), 4);
        EXPECT_EQ(hero->mCurrentMotion, 105);
        EXPECT_EQ(hero->mThrowDirection, c.code);
        EXPECT_EQ(hero->mThrowableId, rock->mObjectId) << "the throw callback launches it";
        EXPECT_FALSE(rock->mFlags.Get(BaseGameObject::kDead));
        // The stock was lowered when the hold began, so the throw must not lower it again.
        EXPECT_EQ(hero->mThrowableCount, 2);
        // The next case makes its own hero, so this one has to go first.
        Destroy(hero);
    }
}

TEST_F(JexThrowingTest, LettingGoOfThrowPutsTheThrowableBackEvenOnTheFrameADirectionIsChosen)
{
    struct Case
    {
        const char* name;
        // The first animation frame on which throw is no longer held. From then on only the bits
        // in `held` are down.
        s32 releaseAtFrame;
        u32 held;
        s16 cheat;
        // The stock starts at 2. Putting back gives 3, except with the cheat on, where it stays at
        // 2.
        s8 stockAfter;
    };
    const Case cases[] = {
        {"at once", 0, 0, 0, 3},
        {"with a direction before the hand is ready", 2, Cmd::eRight, 0, 3},
        {"on the frame a direction is chosen", 4, Cmd::eUp, 0, 3},
        {"with the cheat on", 1, 0, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gInfiniteGrenades_5C1BDE = c.cheat;
        LyingThrowable* rock = NewThrowable();
        Jex* hero = Holding(104, rock);
        s32 seen = -1;
        for (s32 i = 0; i < 40 && hero->mCurrentMotion == 104; ++i)
        {
            seen = hero->mAnimation.mCurrentFrame;
            // With a release at frame 2, frames 0 and 1 hold throw alone and frame 2 holds only
            // right. At frame 4 a direction would otherwise start the throw, so that row shows the
            // release winning.
            Hold(seen >= c.releaseAtFrame ? c.held : Cmd::eThrow);
            Frame(hero);
        }
        // The last frame seen equals the release frame, so the hold ended on that very frame and
        // not some frames later.
        EXPECT_EQ(seen, c.releaseAtFrame);
        EXPECT_EQ(hero->mCurrentMotion, 106);
        // The object in hand is killed; what comes back is the count in the stock.
        EXPECT_TRUE(rock->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(hero->mThrowableId, -1);
        EXPECT_EQ(hero->mThrowableCount, c.stockAfter);
        // Motion 106 is the put-back, which must lead to standing motion 0 by itself.
        EndMotion(hero, 106);
        EXPECT_EQ(hero->mCurrentMotion, 0);
        Destroy(hero);
    }
}

TEST_F(JexThrowingTest, TheStandingThrowSoundsOnItsFirstFrameAndEndsInIdle)
{
    LyingThrowable* rock = NewThrowable();
    Jex* hero = Holding(104, rock);
    FrameItLeft(hero, 104, Cmd::eThrow | Cmd::eRight);
    ASSERT_EQ(hero->mCurrentMotion, 105);
    // Whatever sounded during the hold is dropped, so the single sound expected below belongs to
    // motion 105.
    mSounds.Clear();
    EndMotion(hero, 105);
    EXPECT_EQ(hero->mCurrentMotion, 0);
    // An assertion that stops the test, because the next line reads element 0 and the list could
    // be empty.
    ASSERT_EQ(mSounds.Definitions().size(), 1u);
    EXPECT_EQ(mSounds.Definitions()[0].def, Sfx(23));
}

// ---- Crouching -------------------------------------------------------------------------------------

TEST_F(JexThrowingTest, ACrouchingThrowUsesCodeFourAndFiveForMeat)
{
    struct Case
    {
        const char* name;
        MivoTypes type;
        u32 held;
        // Crouching, the code depends on the type and not on the direction: 5 for meat and 4 for
        // the others here. A direction is still held in each row to start the throw.
        s8 code;
    };
    const Case cases[] = {
        {"a rock forwards", MivoTypes::eRock_105, Cmd::eRight, 4},
        {"a grenade upwards", MivoTypes::eGrenade_65, Cmd::eUp, 4},
        {"meat", MivoTypes::eMeat_84, Cmd::eLeft, 5},
        {"meat downwards", MivoTypes::eMeat_84, Cmd::eDown, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LyingThrowable* held = NewThrowable(c.type);
        Jex* hero = Holding(107, held);
        EXPECT_EQ(FrameItLeft(hero, 107, Cmd::eThrow | c.held), 4);
        EXPECT_EQ(hero->mCurrentMotion, 108);
        EXPECT_EQ(hero->mThrowDirection, c.code);
        EXPECT_FALSE(held->mFlags.Get(BaseGameObject::kDead));
        mSounds.Clear();
        EndMotion(hero, 108);
        // A crouching throw returns to crouch motion 17, where the standing one returns to 0.
        EXPECT_EQ(hero->mCurrentMotion, 17);
        ASSERT_EQ(mSounds.Definitions().size(), 1u);
        EXPECT_EQ(mSounds.Definitions()[0].def, Sfx(23));
        Destroy(hero);
    }
}

TEST_F(JexThrowingTest, ACrouchingHoldPutsBackOnlyOnTheFrameOfRelease)
{
    for (const s16 cheat : {0, 1})
    {
        SCOPED_TRACE(cheat);
        gInfiniteGrenades_5C1BDE = cheat;
        LyingThrowable* rock = NewThrowable();
        Jex* hero = Holding(107, rock);
        // Throw let go while the motion changed: no release is seen, and the throwable stays held.
        for (s32 i = 0; i < 20; ++i)
        {
            Hold(0);
            Frame(hero);
        }
        EXPECT_EQ(hero->mCurrentMotion, 107);
        EXPECT_EQ(hero->mThrowableId, rock->mObjectId);

        Hold(0);
        // The release bit is written straight into the pad and cleared after one frame. Left set,
        // it would reach the next pass of the loop and end that hold too early.
        Input().mPads[0].mReleased = Cmd::eThrow;
        Frame(hero);
        Input().mPads[0].mReleased = 0;
        EXPECT_EQ(hero->mCurrentMotion, 17);
        EXPECT_TRUE(rock->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(hero->mThrowableId, -1);
        EXPECT_EQ(hero->mThrowableCount, cheat ? 2 : 3);
        Destroy(hero);
    }
}

TEST_F(JexThrowingTest, AReleaseOnTheFrameADirectionIsChosenPutsBackFromACrouchToo)
{
    LyingThrowable* rock = NewThrowable();
    Jex* hero = Holding(107, rock);
    // Holds throw with no direction until frame 4 is showing, the frame on which a direction would
    // be taken. The check comes before each step, so frame 4 itself has not yet been handled.
    for (s32 i = 0; i < 10 && hero->mAnimation.mCurrentFrame != 4; ++i)
    {
        Hold(Cmd::eThrow);
        Frame(hero);
    }
    ASSERT_EQ(hero->mCurrentMotion, 107);
    ASSERT_EQ(hero->mAnimation.mCurrentFrame, 4);
    // Direction and release arrive in the same frame. The expected 17 instead of 108 shows that
    // putting back wins.
    Hold(Cmd::eRight);
    Input().mPads[0].mReleased = Cmd::eThrow;
    Frame(hero);
    EXPECT_EQ(hero->mCurrentMotion, 17);
    EXPECT_TRUE(rock->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(hero->mThrowableCount, 3);
}

// ---- Slap and pick-up ------------------------------------------------------------------------------

TEST_F(JexThrowingTest, TheSlapAndThePickUpReachTheirTargetOnceAtTheirFrame)
{
    struct Case
    {
        const char* name;
        s16 motion;
        MivoTypes type;
        // The animation frame showing when the target is first found picked.
        s32 reachedAt;
        std::vector<const SfxDefinition*> sounds;
    };
    // The slap plays nothing itself. The pick-up reaches the bone at frame 5 and sounds at frame
    // 7, so contact and sound are timed separately.
    const Case cases[] = {
        {"slap", 100, MivoTypes::eTimedMine_10, 6, {}},
        {"pick-up", 111, MivoTypes::eBone_11, 5, {Sfx(28)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Crouched, with the target a block ahead: action starts the motion.
        Jex* hero = Crouching();
        auto* target = mivo_new<LyingThrowable>();
        target->Make(mAnim, c.type, kHeroX + 25, kFloorY - 5);
        Hold(0, Cmd::eAction);
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, c.motion);
        // The target is fixed by id when the motion starts, well before the hand arrives, and must
        // be back at -1 once the motion is over.
        ASSERT_EQ(hero->mSlapTargetId, target->mObjectId);
        mSounds.Clear();
        s32 reached = -1;
        s32 soundAt = -1;
        for (s32 i = 0; i < 40 && hero->mCurrentMotion == c.motion; ++i)
        {
            const s32 seen = hero->mAnimation.mCurrentFrame;
            // The count is taken before the frame runs, so a longer list afterwards ties the new
            // sound to the frame in `seen`.
            const std::size_t sounds = mSounds.Definitions().size();
            Hold(0);
            Frame(hero);
            if (target->mPicked && reached < 0)
            {
                reached = seen;
            }
            if (mSounds.Definitions().size() > sounds)
            {
                soundAt = seen;
            }
        }
        EXPECT_EQ(reached, c.reachedAt);
        EXPECT_EQ(target->mPicked, 1);
        EXPECT_EQ(hero->mSlapTargetId, -1);
        EXPECT_EQ(hero->mCurrentMotion, 17);
        std::vector<const SfxDefinition*> played;
        for (const auto& d : mSounds.Definitions())
        {
            played.push_back(d.def);
        }
        EXPECT_EQ(played, c.sounds);
        if (!c.sounds.empty())
        {
            EXPECT_EQ(soundAt, 7);
        }
        Destroy(hero);
    }
}

TEST_F(JexThrowingTest, ATargetGoneBeforeTheHandReachesItIsLeftAlone)
{
    for (const s16 motion : {static_cast<s16>(100), static_cast<s16>(111)})
    {
        SCOPED_TRACE(motion);
        Jex* hero = Crouching();
        auto* target = mivo_new<LyingThrowable>();
        target->Make(mAnim, motion == 100 ? MivoTypes::eUXB_143 : MivoTypes::eRock_105, kHeroX + 25, kFloorY - 5);
        Hold(0, Cmd::eAction);
        Frame(hero);
        ASSERT_EQ(hero->mCurrentMotion, motion);
        // The motion has started but frame 6 of the slap or 5 of the pick-up is still to come, so
        // the hand arrives for an object that no longer exists. The motion must still run out into
        // crouch 17.
        Destroy(target);
        EndMotion(hero, motion);
        EXPECT_EQ(hero->mCurrentMotion, 17);
        Destroy(hero);
    }
}

} // namespace

} // namespace JexThrowingTests
