// The guard that has noticed something: how it reacts to a target it sees, its bursts, its gloating,
// its answers to voices, its chase and its panic, brain by brain, with the random bytes scripted.

#include "TessaroLibMivo/Creatures/Grox/GroxSightTest.hpp"
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Sound/MusicController.hpp"

#include <functional>
#include <algorithm>
#include <optional>
#include <utility>
#include <string>

namespace GroxAlertTests {

namespace {

using namespace GroxSight;
using Brain = Grox::TGroxBrainFn;

// A brain here is a pointer to a member function of Grox, so two brains can be compared. A test
// names the brain it expects by one of these constants and asks the guard whether that is the one
// it now holds.
constexpr Brain kSpotted = &Grox::Brain_SpottedEnemy_7_4B3240;
constexpr Brain kEnemyDead = &Grox::Brain_EnemyDead_10_4B3460;
constexpr Brain kKilledEnemy = &Grox::Brain_KilledEnemy_10_4B35C0;
constexpr Brain kPanicTurning = &Grox::Brain_PanicTurning_12_4BC490;
constexpr Brain kPanicRunning = &Grox::Brain_PanicRunning_13_4BC780;
constexpr Brain kPanicYelling = &Grox::Brain_PanicYelling_14_4BCA70;
constexpr Brain kIdle = &Grox::Brain_Idle_15_4BD800;
constexpr Brain kStopChasing = &Grox::Brain_StopChasing_16_4BCE30;
constexpr Brain kChasing = &Grox::Brain_Chasing_17_4BCBD0;
constexpr Brain kStartChasing = &Grox::Brain_StartChasing_18_4BCEB0;
constexpr Brain kTurning = &Grox::Brain_Turning_19_4BDDD0;
constexpr Brain kWalking = &Grox::Brain_Walking_21_4BE0C0;
constexpr Brain kAlertedTurn = &Grox::Brain_GetAlertedTurn_22_4BE990;
constexpr Brain kAlerted = &Grox::Brain_GetAlerted_23_4BEC40;
constexpr Brain kDiscussion = &Grox::Brain_DiscussionWhat_25_4BF380;
constexpr Brain kZShooting = &Grox::Brain_ZShooting_28_4BFA70;
constexpr Brain kShooting = &Grox::Brain_Shooting_29_4BF750;
constexpr Brain kZSpotted = &Grox::Brain_ZSpottedEnemy_30_4BFA30;

// The frame that the tests start from. Delays are written as sums with it, so a record delay of 12
// is expected as a timer of 1012, and a brain is brought to its deadline by setting the frame, not
// by waiting.
constexpr s32 kNow = 1000;

// The first seed whose byte passes the test.
u8 SeedWhere(const std::function<bool(u8)>& test)
{
    // The result is the index of the byte, not the byte. Put into sRandomSeed_5D1E10, it makes the
    // guard's next draw read that byte, so a test can choose a draw by the property it needs and
    // not by a place in the table. The sequence has 256 bytes, so the index fits a u8.
    for (s32 i = 0; i < 256; i++)
    {
        if (test(sRandomBytes_546744[i]))
        {
            return static_cast<u8>(i);
        }
    }
    // ADD_FAILURE does not stop the test. It goes on with seed 0, so the checks that follow may
    // fail as well, and the first failure in the log is the one to read.
    ADD_FAILURE() << "no byte of the sequence fits";
    return 0;
}

// The guard of the sight fixture at frame 1000, with a voice-command buffer and the music
// controller, in the brain a test gives it.
class GroxAlertTest : public GroxSightTest
{
protected:
    // The global voice buffer is saved before the test's own takes its place, since TearDown has
    // to put it back. Memory and construction are separate steps: mivo_new, then the ctor call. If
    // the music controller is not created, the fatal assertion leaves SetUp at once and GoogleTest
    // skips the test's body, but still runs TearDown.
    void SetUp() override
    {
        GroxSightTest::SetUp();
        mSavedVoxcall = pEventSystem_5BC11C;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        SetFrame(kNow);
    }

    void TearDown() override
    {
        // The base fixture is taken down while the test's voice buffer is still installed, and the
        // saved one returns after that. A test may therefore set pEventSystem_5BC11C to null, as
        // one below does, without putting it back itself.
        GroxSightTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    bool Is(Brain brain) const { return guard->BrainIs(brain); }

    // Runs the brain once and returns the number it leaves in mBrainSubState. That number tells
    // which brain ran, even when the run has already moved the guard to another: a panic run that
    // ends in the walking brain still gives 109. The timer, motion and facing have to be set
    // before the call, as nothing here sets them.
    s16 Run(Brain brain)
    {
        guard->SetBrain(brain);
        guard->RunBrain();
        return guard->mBrainSubState;
    }

    // The guard in the motion, on the last frame of its animation or not.
    void InMotion(s16 motion, bool lastFrame, s16 frame = 0)
    {
        // Writes the state that the brains read, without playing an animation. The last-frame flag
        // is set or cleared on its own and has no link to the frame number, so a brain that waits
        // for a motion to end can be driven with frame 0. A motion already asked for in
        // mNextMotion stays; callers set it to -1 themselves.
        guard->mCurrentMotion = motion;
        guard->mAnimation.mCurrentFrame = frame;
        if (lastFrame)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
        }
    }

    // Puts the word into the buffer, which moves mWritePos on, but raises no event. A test in
    // which the guard has to hear speech also calls RaisedLastFrame with kEventSpeaking.
    void Say(s16 word) { mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(word)); }

    static MusicController::MusicTypes Music() { return pMusicController_5C3020->mKind; }

    // Sets the kind directly, so that chase music found after a case was started by that case and
    // is not left over from the one before.
    static void ForgetMusic() { pMusicController_5C3020->mKind = MusicController::MusicTypes::eNone_0; }

    // Puts the fixture's hero back in front of the guard, seen.
    void Reset()
    {
        // The rows of a table share one guard and one hero, so what a row changes must be undone
        // before the next. The guard's path id, the hero's render layer and the record fields are
        // not put back here: tests that change them restore them or set them again for each row.
        Events_Reset_422D70();
        SetCamera(1, 0);
        // An empty world also takes away the enemy stopper that a row may have placed. Its switch
        // may then stay on without effect on the next row.
        UseWorld({}, {});
        SetFacingLeft(guard, false);
        // Rows that expect the guard to be removed leave this flag set on it, and the same guard
        // has to serve the next row.
        guard->mFlags.Clear(BaseGameObject::kDead);
        guard->mPosX = FP(kGuardX);
        guard->mVelocityX = FixedPoint{};
        // -1 stands for no motion asked for. The tests compare with it to show that a brain left
        // the motion alone, which 0, the standing motion, could not show.
        guard->mNextMotion = -1;
        guard->mIgnorePossessedGrox = 0;
        guard->mIsChasing = 0;
        InMotion(0, false);
        hero->mPosX = FP(kHeroX);
        hero->mPosY = FP(kFloorY);
        hero->mVelocityX = FixedPoint{};
        hero->mHealth = FP(1);
        hero->mLivingFlags = 0;
        // Some rows hand control to a possessed guard or to a boss. The guard reacts to the
        // controlled character, so control has to return to the hero.
        sControlledCharacter_5C1B8C = hero;
        SetFrame(kNow);
        ForgetMusic();
    }

    // The hero out of the guard's sight: on a floor above.
    void HeroUnseen() { hero->mPosY = FP(kFloorY - 100); }

    Voxcall* mVoxcall = nullptr;

private:
    Voxcall* mSavedVoxcall = nullptr;
};

TEST_F(GroxAlertTest, EachWordIsAnsweredByItsRowDrawingOnlyForTheRowsThatNameABit)
{
    // Bytes with both bits 0x4 and 0x8 set, and with neither.
    const u8 bitsSet = SeedWhere([](u8 b) { return (b & 0xC) == 0xC; });
    const u8 bitsClear = SeedWhere([](u8 b) { return (b & 0xC) == 0; });
    // The two columns are the motions answered when the drawn byte has both bits set and when it
    // has neither. Word 1 gives 27 and 25, while word 10 gives them the other way round, 25 and
    // 27. Word 100 lies past the other rows and gets 29, the same answer as when there is no new
    // word.
    const struct
    {
        s16 word;
        s16 withBits;
        s16 withoutBits;
    } rows[] = {
        {0, 29, 29},  {1, 27, 25},  {2, 27, 25},  {3, 31, 31},  {4, 31, 31},  {5, 25, 25},  {6, 28, 29},
        {7, 27, 27},  {8, 31, 31},  {9, 21, 21},  {10, 25, 27}, {11, 24, 24}, {12, 25, 27}, {13, 24, 24},
        {14, 31, 31}, {15, 31, 31}, {16, 24, 24}, {17, 24, 24}, {18, 24, 24}, {19, 24, 24}, {20, 24, 24},
        {21, 29, 29}, {22, 29, 29}, {23, 29, 29}, {24, 29, 29}, {25, 24, 24}, {26, 24, 24}, {27, 21, 21},
        {28, 29, 29}, {29, 31, 31}, {30, 24, 24}, {31, 24, 24}, {32, 24, 24}, {33, 29, 29}, {34, 31, 31},
        {35, 24, 24}, {36, 29, 29}, {100, 29, 29},
    };
    for (const auto& row : rows)
    {
        // These five words are the rows whose two columns differ. For the others no byte may be
        // drawn: one draw too many would move the seed, and with it the next random choice made
        // from the sequence.
        const bool draws = row.word == 1 || row.word == 2 || row.word == 6 || row.word == 10 || row.word == 12;
        for (const bool set : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "word " << row.word << (set ? ", bits set" : ", bits clear"));
            // The word is pushed again on each pass. The guard answers a word once, so without a
            // new push the second pass would get 29 whatever the row says.
            Say(row.word);
            const u8 seed = set ? bitsSet : bitsClear;
            sRandomSeed_5D1E10 = seed;
            guard->VoxcallResponse_4BF470();
            EXPECT_EQ(guard->mResponseMotion, set ? row.withBits : row.withoutBits);
            EXPECT_EQ(DrawsSince(seed), draws ? 1 : 0);
            // Catching up with the write position is what marks the word as read, and the next
            // test relies on it.
            EXPECT_EQ(guard->mLastVoxcallCounter, mVoxcall->mWritePos);
        }
    }
}

TEST_F(GroxAlertTest, AWordReadOnceIsAnsweredWithWhatAndSilenceToo)
{
    Say(9);
    guard->VoxcallResponse_4BF470();
    EXPECT_EQ(guard->mResponseMotion, 21);
    // The counter unchanged: the same word asked for again is no new word.
    const u8 seed = sRandomSeed_5D1E10;
    guard->VoxcallResponse_4BF470();
    EXPECT_EQ(guard->mResponseMotion, 29);
    // A word of a row that draws, read twice: the second read draws nothing.
    Say(1);
    guard->VoxcallResponse_4BF470();
    const u8 afterFirst = sRandomSeed_5D1E10;
    guard->VoxcallResponse_4BF470();
    EXPECT_EQ(guard->mResponseMotion, 29);
    // The seed was taken before the second reading of word 9, so this counts over three readings:
    // that one and both of word 1. A single draw among them belongs to the first reading of word
    // 1.
    EXPECT_EQ(DrawsSince(seed), 1);
    EXPECT_EQ(sRandomSeed_5D1E10, afterFirst);
    // No buffer at all.
    pEventSystem_5BC11C = nullptr;
    // With no buffer there is no word to look up, and the guard falls back on 29 as it does after
    // silence. TearDown restores the pointer.
    guard->VoxcallResponse_4BF470();
    EXPECT_EQ(guard->mResponseMotion, 29);
}

// With a delay of 0 the guard acts at once: it turns if the target is behind, whatever its size,
// fires if it is in front at the same size, and shoots into the foreground if the size differs. An
// invisible target is called to freeze. With another delay it calls out and waits, unless the
// target is a possessed guard that its record says to leave alone.
TEST_F(GroxAlertTest, ASeenTargetIsShotTurnedToShotIntoTheForegroundOrCalledToFreeze)
{
    SetRecordField(guard, GroxRecord::kZShootDelay, 12);
    const struct
    {
        const char* what;
        s16 delay;
        s16 possessedReaction;
        bool behind;
        bool halfSizeTarget;
        bool invisible;
        bool possessedGuard;
        Brain brain;
        s16 next;
        s32 timer; // -1: not set
        bool chaseMusic;
    } cases[] = {
        {"delay 0, in front, same size", 0, 0, false, false, false, false, kShooting, 6, -1, true},
        {"delay 0, behind", 0, 0, true, false, false, false, kTurning, 5, -1, false},
        {"delay 0, in front, other size", 0, 0, false, true, false, false, kZSpotted, 0, kNow + 12, true},
        {"delay 0, behind, other size", 0, 0, true, true, false, false, kTurning, 5, -1, false},
        {"delay 0, invisible", 0, 0, false, false, true, false, kSpotted, 30, kNow, false},
        {"delay 40", 40, 0, false, false, false, false, kSpotted, 30, kNow + 40, false},
        {"delay 40, a possessed guard, left alone", 40, 3, false, false, false, true, kWalking, 2, -1, false},
        {"delay 40, a possessed guard, not left alone", 40, 0, false, false, false, true, kSpotted, 30, kNow + 40,
         false},
        {"delay 0, a possessed guard, left alone", 0, 3, false, false, false, true, kShooting, 6, -1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        SetRecordField(guard, GroxRecord::kShootOnSightDelay, c.delay);
        SetRecordField(guard, GroxRecord::kPossessedReaction, c.possessedReaction);
        // The hero stands to the right of the guard. Turning the guard to the left is therefore
        // what puts the target behind it.
        SetFacingLeft(guard, c.behind);
        BaseZaduzGameObject* target = hero;
        if (c.possessedGuard)
        {
            // The possessed guard stands where the hero stands, but it is the controlled character
            // and so the one the guard reacts to.
            target = MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125);
            sControlledCharacter_5C1B8C = target;
        }
        if (c.halfSizeTarget)
        {
            // A target drawn at another scale than the guard is what sends it to the shot into the
            // foreground. The expected timer is then kNow + 12, from the record field set above.
            target->mSpriteScale = LivingWorld::Half();
        }
        if (c.invisible)
        {
            target->mLivingFlags |= BaseZaduzGameObject::kInvisible;
        }
        // Values that are not zero, so that the zeros checked below must come from the call. The
        // saved word is cleared in each row; the shot count is checked for zero where the guard
        // goes on to shoot.
        guard->mSavedWordC = 7;
        guard->mShotCount = 2;
        guard->mBrainTimer = 5;
        guard->RespondToEnemyOrPatrol_4B3140();
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
        EXPECT_EQ(guard->mSavedWordC, 0);
        // The mark is set in a single row: delay 40 with reaction 3. With delay 0 the reaction is
        // not acted on, the possessed guard is shot at, and the mark stays 0.
        EXPECT_EQ(guard->mIgnorePossessedGrox, c.possessedReaction == 3 && c.delay != 0 ? 1 : 0);
        if (c.timer >= 0)
        {
            EXPECT_EQ(guard->mBrainTimer, c.timer);
        }
        if (c.brain == kShooting)
        {
            EXPECT_EQ(guard->mShotCount, 0);
        }
        EXPECT_EQ(Music() == MusicController::MusicTypes::eChase_8, c.chaseMusic);
        if (c.possessedGuard)
        {
            Destroy(target);
        }
    }
}

TEST_F(GroxAlertTest, AnInvisibleTargetIsCalledToFreezeAndTurnedFromInTheNextFrame)
{
    Reset();
    SetRecordField(guard, GroxRecord::kShootOnSightDelay, 0);
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    guard->RespondToEnemyOrPatrol_4B3140();
    ASSERT_TRUE(Is(kSpotted));
    EXPECT_EQ(guard->mNextMotion, 30);
    // The shoot delay of 0 put the timer at kNow itself, so one frame later the wait is already
    // over. An invisible target is not shot when the wait ends, and the guard turns away.
    SetFrame(kNow + 1);
    guard->RunBrain();
    EXPECT_EQ(guard->mBrainSubState, 302);
    EXPECT_TRUE(Is(kTurning));
    EXPECT_EQ(guard->mNextMotion, 5);
}

TEST_F(GroxAlertTest, APossessedGuardLeftAloneOnceIsIgnoredFromThenOn)
{
    Reset();
    SetRecordField(guard, GroxRecord::kShootOnSightDelay, 40);
    SetRecordField(guard, GroxRecord::kPossessedReaction, 3);
    LivingWorld::Living* possessed = MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125);
    sControlledCharacter_5C1B8C = possessed;
    guard->RespondToEnemyOrPatrol_4B3140();
    ASSERT_EQ(guard->mIgnorePossessedGrox, 1);
    // In front and seen, it is walked past; the hero himself would be called to freeze.
    guard->mBrainTimer = kNow + 100;
    guard->mNextMotion = -1;
    Run(kIdle);
    EXPECT_TRUE(Is(kIdle));
    EXPECT_EQ(guard->mNextMotion, -1);
    // The same brain and the same mark, but now the hero is controlled. The mark covers possessed
    // guards alone, so the guard calls out to him, with its delay of 40.
    sControlledCharacter_5C1B8C = hero;
    Run(kIdle);
    EXPECT_TRUE(Is(kSpotted));
}

TEST_F(GroxAlertTest, AGuardThatCalledFreezeShootsWhenTheTargetComesOnOrItsWaitIsOver)
{
    SetRecordField(guard, GroxRecord::kChaseDelay, 9);
    // The wait ends at kNow + 20, so the rows at kNow + 10 show what can cut it short and those at
    // kNow + 20 what follows when it runs out. A motion of -1 means that the guard kept waiting
    // and asked for nothing.
    const struct
    {
        const char* what;
        std::function<void()> setUp;
        s32 frame;
        Brain brain;
        s16 next;
    } cases[] = {
        {"waiting", [] {}, kNow + 10, kSpotted, -1},
        {"coming on within 3 blocks", [this] { hero->mVelocityX = FP(-2); }, kNow + 10, kShooting, 6},
        {"going away within 3 blocks", [this] { hero->mVelocityX = FP(2); }, kNow + 10, kSpotted, -1},
        {"coming on 4 blocks away",
         [this] {
             // A block is 25 units wide, so 100 units are 4 blocks, past the 3 within which an
             // approaching target is shot. The speed is that of the row that shoots, which leaves
             // the distance as the difference.
             hero->mVelocityX = FP(-2);
             hero->mPosX = FP(kGuardX + 100);
         },
         kNow + 10, kSpotted, -1},
        {"coming on, invisible",
         [this] {
             hero->mVelocityX = FP(-2);
             hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
         },
         kNow + 10, kSpotted, -1},
        {"coming on during a reset",
         [this] {
             hero->mVelocityX = FP(-2);
             RaisedLastFrame(kEventResetting, hero);
         },
         kNow + 10, kSpotted, -1},
        {"chanting in front", [this] { RaisedLastFrame(kEventJexOhm, hero); }, kNow + 10, kShooting, 6},
        {"chanting behind",
         [this] {
             // The hero stays to the right, so the chant now comes from behind. It is the same
             // event as in the row before, and the facing alone keeps the guard waiting.
             SetFacingLeft(guard, true);
             RaisedLastFrame(kEventJexOhm, hero);
         },
         kNow + 10, kSpotted, -1},
        {"waiting, the hero dead", [this] { hero->mHealth = FixedPoint{}; }, kNow + 10, kEnemyDead, 24},
        {"the wait over, in front", [] {}, kNow + 20, kShooting, 6},
        {"the wait over, behind", [this] { SetFacingLeft(guard, true); }, kNow + 20, kTurning, 5},
        {"the wait over, invisible", [this] { hero->mLivingFlags |= BaseZaduzGameObject::kInvisible; }, kNow + 20,
         kTurning, 5},
        {"the guard out of view, chasing out of view",
         [this] {
             SetRecordField(guard, GroxRecord::kChaseWhenOutOfView, 1);
             SetCamera(0, 0);
         },
         kNow + 10, kStartChasing, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        // Reset leaves record fields alone, so the last row's 1 would otherwise carry over into
        // rows added after it. It must come before setUp, which may set the field for its own row.
        SetRecordField(guard, GroxRecord::kChaseWhenOutOfView, 0);
        c.setUp();
        guard->SetBrain(kSpotted);
        guard->mBrainTimer = kNow + 20;
        SetFrame(c.frame);
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 302);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
        // Being out of view must not remove the guard here: in the last row it starts a chase
        // instead.
        EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    }
}

TEST_F(GroxAlertTest, AChaseStartsFacingTheTargetAfterTheChaseDelay)
{
    SetRecordField(guard, GroxRecord::kChaseDelay, 9);
    for (const bool behind : {false, true})
    {
        SCOPED_TRACE(behind ? "target behind" : "target in front");
        Reset();
        SetFacingLeft(guard, behind);
        guard->ToChase_4BCFF0();
        EXPECT_TRUE(Is(kStartChasing));
        EXPECT_EQ(guard->mNextMotion, 0);
        EXPECT_EQ(guard->mBrainTimer, kNow + 9);
        // The hero is to the right in both passes, so the guard has to end up facing right. When
        // he is behind, the facing changes at once, with the standing motion asked for and not the
        // turn.
        EXPECT_FALSE(FacingLeft(guard));
        EXPECT_EQ(Music(), MusicController::MusicTypes::eChase_8);
    }
}

TEST_F(GroxAlertTest, ABurstOfThreeAsksForTheShotTwiceMoreThenLooksAtItsTarget)
{
    SetRecordField(guard, GroxRecord::kNumShots, 3);
    // The same lower and upper bound make the pause certain. When the target is out of sight after
    // the burst, the idle timer must be kNow + 10 whatever byte is drawn.
    SetRecordField(guard, GroxRecord::kPauseRightMin, 10);
    SetRecordField(guard, GroxRecord::kPauseRightMax, 10);
    const struct
    {
        const char* what;
        std::function<void()> setUp;
        Brain brain;
    } cases[] = {
        {"still seen", [] {}, kShooting},
        {"the hero dead", [this] { hero->mHealth = FixedPoint{}; }, kKilledEnemy},
        {"the possessed guard shot dead",
         [this] {
             LivingWorld::Living* possessed = MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125);
             possessed->mHealth = FixedPoint{};
             sControlledCharacter_5C1B8C = possessed;
         },
         kKilledEnemy},
        {"out of sight", [this] { HeroUnseen(); }, kIdle},
        {"a steered boss in front", [this] { sControlledCharacter_5C1B8C = MakeOther(kHeroX, kFloorY, MivoTypes::eBostrel_67); },
         kShooting},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        // Asks for the first shot with the count at 0. Two last frames of the motion then bring it
        // to 1 and 2 and ask for the shot again, and the third brings it to 3, where the guard
        // looks at its target and decides.
        guard->ToShoot_4BF9A0();
        EXPECT_EQ(guard->mNextMotion, 6);
        for (s32 shot = 1; shot <= 2; shot++)
        {
            // Frames before the shot's last frame change nothing.
            InMotion(6, false);
            guard->mNextMotion = -1;
            guard->RunBrain();
            EXPECT_EQ(guard->mShotCount, shot - 1);
            EXPECT_EQ(guard->mNextMotion, -1);
            InMotion(6, true);
            guard->RunBrain();
            EXPECT_EQ(guard->mBrainSubState, 111);
            EXPECT_EQ(guard->mShotCount, shot);
            EXPECT_EQ(guard->mNextMotion, 6);
            EXPECT_TRUE(Is(kShooting));
        }
        // The change comes after the second shot, so that it meets the decision at the third and
        // not the burst itself.
        c.setUp();
        guard->mNextMotion = -1;
        guard->RunBrain();
        EXPECT_EQ(guard->mShotCount, 3);
        EXPECT_TRUE(Is(c.brain));
        if (c.brain == kShooting)
        {
            // The motion is left alone, and its next last frame counts another shot.
            EXPECT_EQ(guard->mNextMotion, -1);
            guard->RunBrain();
            EXPECT_EQ(guard->mShotCount, 4);
            EXPECT_TRUE(Is(kShooting));
        }
        if (c.brain == kKilledEnemy)
        {
            EXPECT_EQ(guard->mNextMotion, 0);
            // The start of the gloating wait: 15 frames in the brain of a guard that has made a
            // kill, which a test below follows to its end.
            EXPECT_EQ(guard->mBrainTimer, kNow + 15);
        }
        if (c.brain == kIdle)
        {
            EXPECT_EQ(guard->mBrainTimer, kNow + 10);
        }
    }
}

TEST_F(GroxAlertTest, AShotIntoTheForegroundWaitsItsDelayAndCountsOnFromTheShotsItFinds)
{
    SetRecordField(guard, GroxRecord::kZShootDelay, 12);
    SetRecordField(guard, GroxRecord::kNumShots, 3);
    Reset();
    guard->ToZShoot_4BF9E0();
    // The frame before the deadline and the deadline itself: with a delay of 12 the guard still
    // waits at kNow + 11 and fires at kNow + 12, so the timer's own frame counts as over.
    SetFrame(kNow + 11);
    guard->RunBrain();
    EXPECT_TRUE(Is(kZSpotted));
    EXPECT_EQ(guard->mBrainSubState, 126);
    SetFrame(kNow + 12);
    guard->RunBrain();
    EXPECT_TRUE(Is(kZShooting));
    EXPECT_EQ(guard->mNextMotion, 42);

    const struct
    {
        const char* what;
        std::function<void()> setUp;
        Brain brain;
        s16 next;
    } ends[] = {
        {"the target alive", [] {}, kWalking, 2},
        {"the hero dead", [this] { hero->mHealth = FixedPoint{}; }, kEnemyDead, 24},
        {"the possessed guard dead",
         [this] {
             LivingWorld::Living* possessed = MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125);
             possessed->mHealth = FixedPoint{};
             sControlledCharacter_5C1B8C = possessed;
         },
         kKilledEnemy, 0},
    };
    for (const auto& e : ends)
    {
        SCOPED_TRACE(e.what);
        Reset();
        HeroUnseen();
        // One shot left over from before: the burst ends at its second shot.
        guard->SetBrain(kZShooting);
        guard->mShotCount = 1;
        InMotion(42, false);
        guard->RunBrain();
        EXPECT_EQ(guard->mShotCount, 1);
        // The last frame stays set for two runs. The first counts 1 up to 2 and asks for no new
        // motion, unlike the ordinary burst; the second reaches the record's 3 and ends the burst.
        InMotion(42, true);
        guard->RunBrain();
        EXPECT_EQ(guard->mShotCount, 2);
        EXPECT_TRUE(Is(kZShooting));
        EXPECT_EQ(guard->mNextMotion, -1);
        e.setUp();
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 127);
        // The count is cleared at the end, so the next burst has its full number of shots and is
        // not cut short by this one.
        EXPECT_EQ(guard->mShotCount, 0);
        EXPECT_TRUE(Is(e.brain));
        EXPECT_EQ(guard->mNextMotion, e.next);
    }
}

TEST_F(GroxAlertTest, AKillerWaitsFifteenFramesThenLaughsAndGloatsADrawAFrameWhileTheHeroIsDead)
{
    Reset();
    hero->mHealth = FixedPoint{};
    guard->ToKilledJex_4B3600();
    // The timer stands at kNow + 15. The guard must hold still from kNow to kNow + 14 and change
    // brain on the timer's frame, so a deadline that is one frame out fails on either side.
    for (s32 frame = kNow; frame < kNow + 15; frame++)
    {
        SetFrame(frame);
        guard->RunBrain();
        ASSERT_TRUE(Is(kKilledEnemy)) << frame;
        EXPECT_EQ(guard->mBrainSubState, 114);
    }
    SetFrame(kNow + 15);
    guard->RunBrain();
    ASSERT_TRUE(Is(kEnemyDead));
    EXPECT_EQ(guard->mNextMotion, 24);
    // The gloating begins at kNow + 15 and its first timer is 45 frames later. Unlike the wait
    // before it, this timer must be passed, not just reached: at kNow + 60 there is still no draw,
    // and the first comes at kNow + 61.
    EXPECT_EQ(guard->mBrainTimer, kNow + 60);

    // Up to its timer's frame itself nothing is drawn.
    u8 seed = sRandomSeed_5D1E10;
    for (s32 frame = kNow + 16; frame <= kNow + 60; frame++)
    {
        SetFrame(frame);
        guard->RunBrain();
    }
    EXPECT_EQ(DrawsSince(seed), 0);
    // Then a byte a frame while nothing is chosen.
    const u8 quiet = SeedWhere([](u8 b) { return b >= 50; });
    sRandomSeed_5D1E10 = quiet;
    guard->mNextMotion = -1;
    for (s32 frame = kNow + 61; frame <= kNow + 63; frame++)
    {
        SetFrame(frame);
        // The seed is put back on each frame, so that the same quiet byte is drawn again and the
        // count of draws belongs to that frame alone.
        sRandomSeed_5D1E10 = quiet;
        guard->RunBrain();
        EXPECT_EQ(DrawsSince(quiet), 1);
        EXPECT_TRUE(Is(kEnemyDead));
        EXPECT_EQ(guard->mNextMotion, -1);
        EXPECT_EQ(guard->mBrainSubState, 113);
    }

    // One byte decides: below 25 gives motion 25, from 25 to 49 gives motion 27, and 50 or more
    // gives nothing while the hero is dead. His return matters in the last range only. With a byte
    // below 25 the guard still gloats although he is alive, and the walk has to wait for a higher
    // byte.
    const struct
    {
        const char* what;
        std::function<bool(u8)> byte;
        bool heroAlive;
        Brain brain;
        s16 next;
        bool timerSet;
        s32 draws; // a walk runs the walking brain, which draws its own byte
    } cases[] = {
        {"byte below 25", [](u8 b) { return b < 25; }, false, kEnemyDead, 25, true, 1},
        {"byte 25 to 49", [](u8 b) { return b >= 25 && b < 50; }, false, kEnemyDead, 27, true, 1},
        {"byte below 25, the hero back", [](u8 b) { return b < 25; }, true, kEnemyDead, 25, true, 1},
        {"byte 50 or more, the hero back", [](u8 b) { return b >= 50; }, true, kWalking, 2, false, 2},
        // The edges of the two chatter ranges.
        {"byte 24", [](u8 b) { return b == 24; }, false, kEnemyDead, 25, true, 1},
        {"byte 25", [](u8 b) { return b == 25; }, false, kEnemyDead, 27, true, 1},
        {"byte 49", [](u8 b) { return b == 49; }, false, kEnemyDead, 27, true, 1},
        {"byte 50, the hero back", [](u8 b) { return b == 50; }, true, kWalking, 2, false, 2},
    };
    // A walk begun here runs its brain at once. With the hero in sight that brain could react to
    // him, and the row would no longer show the end of the gloating.
    HeroUnseen();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        guard->SetBrain(kEnemyDead);
        guard->mBrainTimer = kNow;
        guard->mNextMotion = -1;
        hero->mHealth = c.heroAlive ? FP(1) : FixedPoint{};
        SetFrame(kNow + 100);
        seed = SeedWhere(c.byte);
        sRandomSeed_5D1E10 = seed;
        guard->RunBrain();
        EXPECT_EQ(DrawsSince(seed), c.draws);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
        if (c.timerSet)
        {
            // Choosing a sound sets the timer 15 frames on from the frame of the choice, kNow +
            // 100, so the gloating sounds do not follow one another frame by frame.
            EXPECT_EQ(guard->mBrainTimer, kNow + 115);
        }
    }

    // A death reset while the guard is out of view removes it.
    guard->SetBrain(kEnemyDead);
    RaisedLastFrame(kEventDeathReset, hero);
    SetCamera(0, 0);
    seed = sRandomSeed_5D1E10;
    guard->RunBrain();
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    // The removal comes before the draw. A guard that is going away must not move the random
    // sequence on for the others.
    EXPECT_EQ(DrawsSince(seed), 0);
}

TEST_F(GroxAlertTest, AHeardWordIsAnsweredExactlyTwentyFramesLaterAndTheGuardWalksOnSixFramesAfter)
{
    SetRecordField(guard, GroxRecord::kAlertedListenTime, 50);
    for (const bool behind : {false, true})
    {
        SCOPED_TRACE(behind ? "the hero behind" : "the hero in front");
        Reset();
        HeroUnseen();
        SetFacingLeft(guard, behind);
        Say(9);
        RaisedLastFrame(kEventSpeaking, hero);
        guard->GoAlertedOrSayWhat_4BF140();
        ASSERT_TRUE(Is(kDiscussion));
        EXPECT_EQ(guard->mResponseMotion, 21);
        EXPECT_EQ(guard->mNextMotion, behind ? 5 : 0);
        EXPECT_EQ(guard->mBrainTimer, kNow + 20);

        std::optional<s32> answered;
        std::optional<s32> walked;
        guard->mNextMotion = -1;
        // The turn asked for when the hero is behind is not played here. Clearing the request and
        // setting the facing by hand leave the guard standing, as it would be after the turn, and
        // it has to be standing to answer.
        SetFacingLeft(guard, false);
        for (s32 frame = kNow + 1; frame <= kNow + 30 && !walked; frame++)
        {
            SetFrame(frame);
            // Lets last frame's events go, as the main loop does, so that the speech is heard once
            // and is not new again on the following frames.
            Events_Reset_Active_422DA0();
            guard->RunBrain();
            EXPECT_EQ(guard->mBrainSubState, 128);
            if (!answered && guard->mNextMotion == 21)
            {
                answered = frame;
            }
            if (Is(kWalking))
            {
                walked = frame;
            }
        }
        // An optional that was never set compares unequal to a number, so an answer that never
        // came fails here too. The first frame alone is kept, because nothing takes the request
        // away and motion 21 stays in mNextMotion afterwards.
        EXPECT_EQ(answered, kNow + 20);
        EXPECT_EQ(walked, kNow + 26);
    }

    // Not standing at the answer's frame: no answer.
    Reset();
    Say(9);
    RaisedLastFrame(kEventSpeaking, hero);
    guard->GoAlertedOrSayWhat_4BF140();
    InMotion(2, false);
    guard->mNextMotion = -1;
    SetFrame(kNow + 20);
    guard->RunBrain();
    EXPECT_EQ(guard->mNextMotion, -1);
}

// Both ways in look for speech to answer first, and they part when there is none: one stands and
// listens, the other asks for the turn. Speech of an invisible hero counts as a noise. In the last
// row the turning call still ends in the discussion, with motion 0 because the hero is in front.
TEST_F(GroxAlertTest, WithoutAWordToAnswerTheGuardListensOrTurnsToListen)
{
    SetRecordField(guard, GroxRecord::kAlertedListenTime, 50);
    const struct
    {
        const char* what;
        bool speaking;
        bool heroInvisible;
        bool turning;
        Brain brain;
        s16 next;
    } cases[] = {
        {"a noise", false, false, false, kAlerted, 0},
        {"a noise, turning", false, false, true, kAlertedTurn, 5},
        {"speech of an invisible hero", true, true, false, kAlerted, 0},
        {"speech of an invisible hero, turning", true, true, true, kAlertedTurn, 5},
        {"speech", true, false, true, kDiscussion, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.heroInvisible)
        {
            hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
        }
        RaisedLastFrame(c.speaking ? kEventSpeaking : kEventSuspiciousNoise, hero);
        if (c.turning)
        {
            guard->TurnOrSayWhat_4BEBC0();
        }
        else
        {
            guard->GoAlertedOrSayWhat_4BF140();
        }
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
        // A turning guard gets no listening time yet. It is set when the turn ends, which a later
        // test checks.
        if (c.brain == kAlerted)
        {
            EXPECT_EQ(guard->mBrainTimer, kNow + 50);
        }
    }
}

TEST_F(GroxAlertTest, AnAlertedGuardSaysWhatInItsSecondFrameByItsPercentOneDrawOnly)
{
    SetRecordField(guard, GroxRecord::kAlertedListenTime, 50);
    // Bytes 100 and 201 give the range's top, 100.
    const u8 top = SeedWhere([](u8 b) { return b % 101 == 100; });
    const u8 zero = SeedWhere([](u8 b) { return b % 101 == 0; });
    const u8 middle = SeedWhere([](u8 b) { return b % 101 == 50; });
    // The draw is brought to a range from 0 to 100 by the remainder of 101, and the guard speaks
    // if the result is below its percent. At 50 %, a 50 stays silent, and at 51 % it speaks. With
    // 100 % the guard is still silent for a draw of 100.
    const struct
    {
        const char* what;
        s16 percent;
        u8 seed;
        bool saysWhat;
    } cases[] = {
        {"100 %, range 0", 100, zero, true},   {"100 %, range 50", 100, middle, true},
        {"100 %, range 100", 100, top, false}, {"0 %, range 0", 0, zero, false},
        {"50 %, range 50", 50, middle, false}, {"51 %, range 50", 51, middle, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        HeroUnseen();
        SetRecordField(guard, GroxRecord::kPercentSayWhat, c.percent);
        guard->GoAlertedOrSayWhat_4BF140();
        guard->mNextMotion = -1;
        for (s32 frame = kNow + 1; frame <= kNow + 3; frame++)
        {
            SetFrame(frame);
            sRandomSeed_5D1E10 = c.seed;
            guard->RunBrain();
            EXPECT_EQ(guard->mBrainSubState, 124);
            EXPECT_EQ(DrawsSince(c.seed), frame == kNow + 2 ? 1 : 0) << frame;
            // Nothing takes the request away between the runs, so 29 is still there on the third
            // frame although no second draw was made.
            EXPECT_EQ(guard->mNextMotion, frame >= kNow + 2 && c.saysWhat ? 29 : -1) << frame;
            EXPECT_TRUE(Is(kAlerted));
        }
    }
}

TEST_F(GroxAlertTest, AnAlertedGuardShootsTurnsPanicsOrWalksOnByWhatItSeesAndHears)
{
    SetRecordField(guard, GroxRecord::kAlertedListenTime, 50);
    SetRecordField(guard, GroxRecord::kPanicTimeout, 200);
    // Who made the sound matters as much as the sound. A worker in front is shot at, and one
    // behind is turned to if it is near enough, while a guard's noise changes nothing from either
    // side. The chant and an alarm start a panic, but a panic timeout of 0 keeps the guard out of
    // it.
    const struct
    {
        const char* what;
        std::function<void()> setUp;
        s32 frame;
        Brain brain;
        s16 next;
    } cases[] = {
        {"listening", [this] { HeroUnseen(); }, kNow + 10, kAlerted, -1},
        {"the listening over", [this] { HeroUnseen(); }, kNow + 50, kWalking, 2},
        {"the hero seen", [] {}, kNow + 10, kShooting, 6},
        {"a possessed guard seen",
         [this] { sControlledCharacter_5C1B8C = MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125); }, kNow + 10,
         kAlerted, -1},
        {"the chant",
         [this] {
             HeroUnseen();
             RaisedLastFrame(kEventJexOhm, hero);
         },
         kNow + 10, kPanicYelling, 28},
        {"the chant, never panicking",
         [this] {
             HeroUnseen();
             SetRecordField(guard, GroxRecord::kPanicTimeout, 0);
             RaisedLastFrame(kEventJexOhm, hero);
         },
         kNow + 10, kAlerted, -1},
        {"an alarm",
         [this] {
             HeroUnseen();
             RaisedLastFrame(kEventAlarm, hero);
         },
         kNow + 10, kPanicYelling, 28},
        {"a worker speaking in front",
         [this] {
             HeroUnseen();
             RaisedLastFrame(kEventSpeaking, MakeOther(kGuardX + 40, kFloorY, MivoTypes::eTallek_110));
         },
         kNow + 10, kShooting, 6},
        {"a worker's noise behind",
         [this] {
             HeroUnseen();
             RaisedLastFrame(kEventSuspiciousNoise, MakeOther(kGuardX - 40, kFloorY, MivoTypes::eTallek_110));
         },
         kNow + 10, kAlertedTurn, 5},
        {"a guard's noise in front",
         [this] {
             HeroUnseen();
             RaisedLastFrame(kEventSuspiciousNoise, MakeOther(kGuardX + 40, kFloorY, MivoTypes::eGrox_125));
         },
         kNow + 10, kAlerted, -1},
        {"a guard's noise behind",
         [this] {
             HeroUnseen();
             RaisedLastFrame(kEventSuspiciousNoise, MakeOther(kGuardX - 40, kFloorY, MivoTypes::eGrox_125));
         },
         kNow + 10, kAlerted, -1},
        {"a worker's noise behind, out of view",
         [this] {
             HeroUnseen();
             RaisedLastFrame(kEventSuspiciousNoise, MakeOther(kGuardX - 200, kFloorY, MivoTypes::eTallek_110));
         },
         kNow + 10, kAlerted, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        SetRecordField(guard, GroxRecord::kShootOnSightDelay, 0);
        // Set again for each row, because the row that never panics writes 0 and Reset does not
        // undo it. setUp runs after this and so has the last word.
        SetRecordField(guard, GroxRecord::kPanicTimeout, 200);
        guard->SetBrain(kAlerted);
        guard->mBrainTimer = kNow + 50;
        c.setUp();
        SetFrame(c.frame);
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 124);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
    }
}

TEST_F(GroxAlertTest, AnAlertedTurnListensWhenItEndsAndTurnsBackAfterATargetThatWentThatWay)
{
    SetRecordField(guard, GroxRecord::kAlertedListenTime, 50);
    Reset();
    HeroUnseen();
    // Standing: the turn is asked for.
    guard->SetBrain(kAlertedTurn);
    // The first run finds the guard standing and asks for the turn. The brain does not change
    // until the turn's last frame is seen.
    guard->RunBrain();
    EXPECT_EQ(guard->mBrainSubState, 123);
    EXPECT_EQ(guard->mNextMotion, 5);
    // At its last frame: alerted.
    InMotion(5, true);
    guard->RunBrain();
    EXPECT_TRUE(Is(kAlerted));
    EXPECT_EQ(guard->mBrainTimer, kNow + 50);

    // At frame 4, the hero overlapping and going the old way: the facing flips back.
    Reset();
    // Five units away, the hero overlaps the guard, and he moves to the right, the way the guard
    // was facing before the turn. The brain changes the facing in the middle of the motion and
    // stays in the turn.
    hero->mPosX = FP(kGuardX + 5);
    hero->mVelocityX = FP(2);
    guard->SetBrain(kAlertedTurn);
    InMotion(5, false, 4);
    guard->RunBrain();
    EXPECT_TRUE(FacingLeft(guard));
    EXPECT_TRUE(Is(kAlertedTurn));
}

// The guard compares the distance to the bound ahead with the one behind, and equal parts are good
// enough to run. Facing right at 500 it has 400 units on both sides and runs; at 501 it has 399
// ahead and 401 behind, and turns first.
TEST_F(GroxAlertTest, APanicCryRaisesTheAlarmThenRunsWhereTheLongerPartOfTheBeatLiesAhead)
{
    SetRecordField(guard, GroxRecord::kPanicTimeout, 200);
    // The bounds 100 and 900: the middle at 500.
    const struct
    {
        const char* what;
        bool left;
        s32 x;
        Brain brain;
        s16 next;
    } cases[] = {
        {"facing right at the middle", false, 500, kPanicRunning, 4},
        {"facing right past the middle", false, 501, kPanicTurning, 5},
        {"facing left at the middle", true, 500, kPanicRunning, 4},
        {"facing left short of the middle", true, 499, kPanicTurning, 5},
        {"facing left at its left bound", true, 100, kPanicTurning, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        HeroUnseen();
        SetFacingLeft(guard, c.left);
        guard->mPosX = FP(c.x);
        guard->ToPanicYelling_4BCBA0();
        EXPECT_EQ(guard->mNextMotion, 28);
        // The cry still to come, and under way.
        guard->mNextMotion = -1;
        // A guard that stands with no request pending is told to cry again, so a request that got
        // lost does not leave it waiting for ever for the end of a cry that never began.
        guard->RunBrain();
        EXPECT_EQ(guard->mNextMotion, 28);
        InMotion(28, false);
        guard->mNextMotion = -1;
        guard->RunBrain();
        EXPECT_TRUE(Is(kPanicYelling));
        EXPECT_EQ(guard->mNextMotion, -1);
        Events_Reset_Active_422DA0();
        InMotion(28, true);
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 115);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
        EXPECT_EQ(guard->mBrainTimer, kNow + 200);
        EXPECT_EQ(Music() == MusicController::MusicTypes::eChase_8, c.brain == kPanicRunning);
        // An event raised in this frame can be read after the events have been moved on. The alarm
        // belongs to the run that saw the cry's last frame, so one more step is needed before it
        // can be found, with the guard as its source.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventAlarm), guard);
    }
}

TEST_F(GroxAlertTest, APanickingRunnerTurnsAtItsBoundsAndStoppersAndEndsItsPanicOnItsPatrol)
{
    constexpr u16 kSwitch = 7;
    const struct
    {
        const char* what;
        std::function<void()> setUp;
        // Within 4 blocks of a bound the guard turns if it is faster than 4 units a frame, in
        // either direction. The raw value 0x40001 is 4 and one 65536th, the smallest step over the
        // limit. The distance is strict as well: at 800, 100 units from the bound at 900, it runs
        // on, and at 801 it turns.
        FixedPoint velocity;
        s32 x;
        s16 motion;
        s16 next;
        s32 frame;
        Brain brain;
        s16 nextAfter;
    } cases[] = {
        {"running right, 4 blocks short of the bound", [] {}, FP(6), 800, 4, -1, kNow, kPanicRunning, -1},
        {"running right, within 4 blocks of the bound", [] {}, FP(6), 801, 4, -1, kNow, kPanicTurning, 5},
        {"running left, within 4 blocks of the bound", [this] { SetFacingLeft(guard, true); }, FP(-6), 199, 4, -1,
         kNow, kPanicTurning, 5},
        {"slowly right, within 4 blocks", [] {}, FP(4), 850, 4, -1, kNow, kPanicRunning, -1},
        {"just faster than 4 right, within 4 blocks", [] {}, FP_FromRaw(0x40001), 850, 4, -1, kNow, kPanicTurning, 5},
        {"slowly left, within 4 blocks", [this] { SetFacingLeft(guard, true); }, FP(-4), 150, 4, -1, kNow,
         kPanicRunning, -1},
        {"just faster than 4 left, within 4 blocks", [this] { SetFacingLeft(guard, true); }, FP_FromRaw(-0x40001), 150,
         4, -1, kNow, kPanicTurning, 5},
        {"a stopper ahead",
         [this] {
             UseWorld({}, {{}, {Fixtures::EnemyStopperRecordWithSwitch(560, 150, 580, kFloorY, 2, kSwitch)}});
             // The stopper acts through its switch, so the record alone is not enough. It stands
             // ahead of the guard and far from both bounds, so it is the stopper that causes the
             // turn.
             SwitchStates_Set_465FF0(kSwitch, 1);
         },
         FP(6), 500, 4, -1, kNow, kPanicTurning, 5},
        {"standing without a request", [] {}, FixedPoint{}, 500, 0, -1, kNow, kPanicRunning, 4},
        {"the hero in sight", [this] { hero->mPosY = FP(kFloorY); }, FP(6), 500, 4, -1, kNow, kShooting, 6},
        {"the hero dead", [this] { hero->mHealth = FixedPoint{}; }, FP(6), 500, 4, -1, kNow, kEnemyDead, 24},
        {"the panic over", [] {}, FP(6), 500, 4, -1, kNow + 200, kWalking, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        HeroUnseen();
        SetRecordField(guard, GroxRecord::kShootOnSightDelay, 0);
        // Runs after HeroUnseen, so that one row can bring the hero back to the guard's floor. The
        // speed, place and motion are written after it, from the row itself.
        c.setUp();
        guard->mVelocityX = c.velocity;
        guard->mPosX = FP(c.x);
        guard->mCurrentMotion = c.motion;
        guard->mNextMotion = c.next;
        guard->mBrainTimer = kNow + 200;
        SetFrame(c.frame);
        EXPECT_EQ(Run(kPanicRunning), 109);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.nextAfter);
    }
}

TEST_F(GroxAlertTest, ARestoredPanicFlagSendsAWalkingGuardRunningEvenOnceThePanicIsOver)
{
    // The walk that the panic's end starts sees the flag and starts the run again, inside its own
    // start: it is the run, not a loop.
    Reset();
    HeroUnseen();
    // Despite its name, the walking brain reads this flag. The timer set next is already over, so
    // it is the flag that keeps the guard running and not the time left.
    unused_BAF7E4 = 1;
    guard->mBrainTimer = kNow - 1;
    guard->WaitOrWalk_4BE870();
    EXPECT_TRUE(Is(kPanicRunning));
    EXPECT_EQ(guard->mNextMotion, 4);
    // The run finds its timer over and starts the walk, and the walk sees the flag and starts the
    // run. The guard is back where it was, with motion 4 asked for.
    guard->RunBrain();
    EXPECT_TRUE(Is(kPanicRunning));
    EXPECT_EQ(guard->mNextMotion, 4);
    // The flag is a global and outlives the fixture. Left at 1, it would send the guards of later
    // tests running as soon as they walk.
    unused_BAF7E4 = 0;
}

TEST_F(GroxAlertTest, APanickingTurnWaitsForItsMotionThenRunsOnUntilThePanicIsOver)
{
    // A run may be broken off for the turn at its last frame only. The timer is looked at when the
    // turn is done: the guard then runs again if time is left, or walks if the panic has ended,
    // and a turn under way is always finished.
    const struct
    {
        const char* what;
        s16 motion;
        bool lastFrame;
        s32 frame;
        Brain brain;
        s16 next;
    } cases[] = {
        {"running, mid-stride", 4, false, kNow, kPanicTurning, -1},
        {"running, on the last frame", 4, true, kNow, kPanicTurning, 5},
        {"turning", 5, false, kNow, kPanicTurning, -1},
        {"the turn done", 5, true, kNow, kPanicRunning, 4},
        {"the turn done, the panic over", 5, true, kNow + 200, kWalking, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        HeroUnseen();
        InMotion(c.motion, c.lastFrame);
        guard->mBrainTimer = kNow + 200;
        SetFrame(c.frame);
        EXPECT_EQ(Run(kPanicTurning), 107);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
    }

    // A death reset while out of view removes it.
    Reset();
    RaisedLastFrame(kEventDeathReset, hero);
    SetCamera(0, 0);
    Run(kPanicTurning);
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(GroxAlertTest, AGuardAboutToChaseShootsATargetItSeesAndElseRunsAfterItWhenItsDelayIsOver)
{
    // Before the delay is over, a visible hero in view is shot and the chase is given up. On the
    // delay's last frame the chase wins: the hero is still in view there, and the guard runs. A
    // boss under control is not shot from this brain.
    const struct
    {
        const char* what;
        std::function<void()> setUp;
        s32 frame;
        Brain brain;
        s16 next;
        s16 chasing;
        bool flipped;
        bool dead;
    } cases[] = {
        {"the hero in view", [] {}, kNow, kShooting, 6, 0, false, false},
        {"the hero in view, invisible", [this] { hero->mLivingFlags |= BaseZaduzGameObject::kInvisible; }, kNow,
         kStartChasing, -1, 1, false, false},
        {"a boss steered", [this] { sControlledCharacter_5C1B8C = MakeOther(kHeroX, kFloorY, MivoTypes::eBostrel_67); },
         kNow, kStartChasing, -1, 1, false, false},
        {"the guard out of view", [this] { SetCamera(0, 0); }, kNow, kStartChasing, -1, 1, false, false},
        {"the delay over", [] {}, kNow + 10, kChasing, 4, 1, false, false},
        {"the delay over, the hero behind", [this] { SetFacingLeft(guard, true); }, kNow + 10, kChasing, 4, 1, true,
         false},
        {"the delay over on another path", [this] { guard->mPathId = 7; }, kNow + 10, kChasing, 4, 1, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        // Reset does not restore the path id, and one row changes it. It is saved before setUp and
        // put back at the end of the row, or the rows after it would find the guard on another
        // path.
        const s16 path = guard->mPathId;
        c.setUp();
        // Taken after setUp, because that may itself turn the guard. The comparison below must see
        // what the brain did and nothing else.
        const bool leftBefore = FacingLeft(guard);
        guard->mIsChasing = 1;
        guard->mBrainTimer = kNow + 10;
        SetFrame(c.frame);
        EXPECT_EQ(Run(kStartChasing), 122);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
        EXPECT_EQ(guard->mIsChasing, c.chasing);
        EXPECT_EQ(FacingLeft(guard) != leftBefore, c.flipped);
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), c.dead);
        guard->mPathId = path;
    }
}

TEST_F(GroxAlertTest, AChaseThatRunsIntoViewWithoutItsTargetKeepsRunningItsStopDelayThenTurns)
{
    SetRecordField(guard, GroxRecord::kStopChaseDelay, 30);
    SetRecordField(guard, GroxRecord::kShootOnSightDelay, 0);
    Reset();
    HeroUnseen();
    guard->mIsChasing = 1;
    InMotion(4, false);
    // Out of view it runs on, and is kept while chasing.
    SetCamera(0, 0);
    EXPECT_EQ(Run(kChasing), 118);
    EXPECT_TRUE(Is(kChasing));
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    // In view with nothing seen.
    SetCamera(1, 0);
    // Coming into view without seeing the target does not stop the run at once. The guard gets the
    // record's stop delay, here 30 frames, and runs on with no new request until the timer's own
    // frame.
    guard->RunBrain();
    ASSERT_TRUE(Is(kStopChasing));
    EXPECT_EQ(guard->mBrainTimer, kNow + 30);
    s32 turned = -1;
    // The loop goes 10 frames past the expected one. If the guard never turns, the result stays at
    // -1 and the check below fails instead of the test hanging.
    for (s32 frame = kNow + 1; frame <= kNow + 40 && turned < 0; frame++)
    {
        SetFrame(frame);
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 119);
        if (Is(kTurning))
        {
            turned = frame;
        }
        else
        {
            EXPECT_EQ(guard->mNextMotion, -1) << frame;
            EXPECT_EQ(guard->mIsChasing, 1);
        }
    }
    EXPECT_EQ(turned, kNow + 30);
    EXPECT_EQ(guard->mNextMotion, 5);
    EXPECT_EQ(guard->mIsChasing, 0);

    const struct
    {
        const char* what;
        std::function<void()> setUp;
        Brain from;
        Brain brain;
        s16 next;
        bool dead;
    } cases[] = {
        {"the target seen", [this] { hero->mPosY = FP(kFloorY); }, kChasing, kShooting, 6, false},
        {"the target in a well",
         [this] {
             hero->mPosY = FP(kFloorY);
             // The hero is on the guard's floor again, but the render layer puts him in a well,
             // where he does not count as seen. The layer is set back to 27 at the end of the row,
             // since Reset leaves it alone.
             hero->mAnimation.mRenderLayer = 3;
         },
         kChasing, kStopChasing, -1, false},
        {"a stopper ahead", [] {}, kChasing, kIdle, 0, false},
        {"a stopper ahead while stopping", [] {}, kStopChasing, kIdle, 0, false},
        {"on another path", [this] { guard->mPathId = 7; }, kChasing, kChasing, -1, true},
        {"a death reset out of view",
         [this] {
             SetCamera(0, 0);
             RaisedLastFrame(kEventDeathReset, hero);
         },
         kChasing, kChasing, -1, true},
    };
    constexpr u16 kSwitch = 8;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        HeroUnseen();
        const s16 path = guard->mPathId;
        // The text of the row decides whether a stopper is placed. Whoever renames one of these
        // rows must keep the word in it, and must not use it in a row that should have none.
        const bool stopper = std::string(c.what).find("stopper") != std::string::npos;
        if (stopper)
        {
            UseWorld({}, {{}, {Fixtures::EnemyStopperRecordWithSwitch(540, 150, 560, kFloorY, 2, kSwitch)}});
            SwitchStates_Set_465FF0(kSwitch, 1);
        }
        c.setUp();
        guard->mIsChasing = 1;
        guard->mBrainTimer = kNow + 30;
        InMotion(4, false);
        Run(c.from);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(guard->mNextMotion, c.next);
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), c.dead);
        if (c.brain == kIdle)
        {
            // One frame of idling is all that a stopped chase leaves, so the guard is free to do
            // something else almost at once.
            EXPECT_EQ(guard->mBrainTimer, kNow + 1);
        }
        if (c.brain == kShooting)
        {
            EXPECT_EQ(guard->mIsChasing, 0);
        }
        guard->mPathId = path;
        hero->mAnimation.mRenderLayer = 27;
    }
}

// Guards built from their records, with their real motions, on one beat from 412 to 662: one
// panicking, the others idle, frame by frame as the main loop runs them.
class GroxPanicRunTest : public GroxWorldTest
{
protected:
    static constexpr s16 kLeftBound = 412;
    static constexpr s16 kRightBound = 662;
    // The number that ties the guards to the two bound records below. It has to be the same in all
    // of them for the bounds to hold for these guards.
    static constexpr s16 kBoundId = 4;

    // Guards at the x's, facing right, with the panic timeouts.
    std::vector<Grox*> MakeGuards(const std::vector<std::pair<s16, s16>>& xAndTimeout)
    {
        // One list of records for each cell of the world. Guards and bounds all go into the second
        // cell.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        for (const auto& [x, timeout] : xAndTimeout)
        {
            Fixtures::GroxFields fields;
            fields.startState = 1;
            fields.startDirection = 1;
            fields.pauseTime = 1000;
            fields.boundId = kBoundId;
            fields.panicTimeout = timeout;
            records[1].push_back(Fixtures::GroxPathRecord(x, GroxWorld::kFloorY, fields));
        }
        records[1].push_back(Fixtures::GroxBoundRecord(32, kLeftBound, GroxWorld::kFloorY, kBoundId));
        records[1].push_back(Fixtures::GroxBoundRecord(45, kRightBound, GroxWorld::kFloorY, kBoundId));
        UseWorld({LivingWorld::Floor(380, 745, GroxWorld::kFloorY)}, records);
        *mLevelEntry = mData;
        std::vector<Grox*> guards;
        for (const auto& [x, timeout] : xAndTimeout)
        {
            // The record is found again by its place, so the x's of the guards must differ enough
            // for each lookup to reach the right one.
            Path_TLV* pTlv = mPath.TLV_Get_At_4DB4B0(x, GroxWorld::kFloorY, x, GroxWorld::kFloorY, TlvTypes::Grox_15);
            EXPECT_NE(pTlv, nullptr);
            auto* guard = mivo_new<Grox>();
            guard->ctor_4B1370(pTlv, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            // Standing idle a long while.
            guard->SetBrain(&Grox::Brain_Idle_15_4BD800);
            // Far beyond the frames that the test runs, about 600 at most, so a guard leaves its
            // idling because of what it hears and not because its pause is over.
            guard->mBrainTimer = 100000;
            guards.push_back(guard);
        }
        return guards;
    }

    // One frame of the main loop for the guards: last frame's events go, each updates in turn,
    // animations step, the frame counter moves on.
    static void Tick(const std::vector<Grox*>& guards)
    {
        // The events move on before the first guard updates. A cry raised by one guard is
        // therefore heard by the others on the next tick, whatever their order in the list.
        Events_Reset_Active_422DA0();
        for (Grox* guard : guards)
        {
            guard->vUpdate();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // The counter moves last, so after a tick it already names the next frame. A test that
        // notes when something happened has to take 1 off.
        sGnFrame_5C1B84++;
    }
};

TEST_F(GroxPanicRunTest, TheChantPanicsAGuardWithATimeoutForThatLongAndItsCryPanicsTheOthersWithOne)
{
    // The screamer, a guard that panics at its alarm, and one that never panics.
    const std::vector<Grox*> guards = MakeGuards({{470, 200}, {540, 200}, {600, 0}});
    Grox* screamer = guards[0];
    Grox* other = guards[1];
    Grox* calm = guards[2];
    sGnFrame_5C1B84 = 100;
    // The chant, heard by the first only: the others hear it a frame later, when it is gone.
    Events_Reset_422D70();
    Event_Broadcast_422BC0(kEventJexOhm, screamer);
    Events_Reset_Active_422DA0();
    // The second guard is left out of this frame, so it does not hear the chant. The third is
    // updated and does hear it, and its timeout of 0 is what keeps it idle.
    screamer->vUpdate();
    calm->vUpdate();
    Event_Broadcast_422BC0(kEventJexOhm, nullptr);
    ASSERT_TRUE(screamer->BrainIs(&Grox::Brain_PanicYelling_14_4BCA70));
    ASSERT_TRUE(calm->BrainIs(&Grox::Brain_Idle_15_4BD800));

    // The cry plays out; the frame its panic timer is set is the frame it ends.
    s32 cried = -1;
    bool otherPanicked = false;
    for (s32 i = 0; i < 200 && cried < 0; i++)
    {
        Tick(guards);
        if (!screamer->BrainIs(&Grox::Brain_PanicYelling_14_4BCA70))
        {
            cried = static_cast<s32>(sGnFrame_5C1B84) - 1;
        }
        // The alarm is raised when the cry ends, not when it begins, and is heard one tick later.
        // Until this loop is over the second guard must not have started to panic.
        EXPECT_FALSE(other->BrainIs(&Grox::Brain_PanicYelling_14_4BCA70));
    }
    ASSERT_GE(cried, 0);
    EXPECT_EQ(screamer->mBrainTimer, cried + 200);

    // Then it runs and turns between its bounds until the timer is over, and walks its patrol.
    bool turned = false;
    FixedPoint least = screamer->mPosX;
    FixedPoint most = screamer->mPosX;
    s32 walked = -1;
    for (s32 i = 0; i < 300 && walked < 0; i++)
    {
        Tick(guards);
        otherPanicked = otherPanicked || other->BrainIs(&Grox::Brain_PanicYelling_14_4BCA70);
        // The end of the panic leads to the patrol, which may be walking or idling when the test
        // looks, so both count as the end.
        if (screamer->BrainIs(&Grox::Brain_Walking_21_4BE0C0) || screamer->BrainIs(&Grox::Brain_Idle_15_4BD800))
        {
            walked = static_cast<s32>(sGnFrame_5C1B84) - 1;
            break;
        }
        ASSERT_TRUE(screamer->BrainIs(&Grox::Brain_PanicRunning_13_4BC780) ||
                    screamer->BrainIs(&Grox::Brain_PanicTurning_12_4BC490))
            << i;
        turned = turned || screamer->BrainIs(&Grox::Brain_PanicTurning_12_4BC490);
        least = std::min(least, screamer->mPosX);
        most = std::max(most, screamer->mPosX);
        EXPECT_TRUE(calm->BrainIs(&Grox::Brain_Idle_15_4BD800)) << i;
    }
    EXPECT_TRUE(otherPanicked);
    EXPECT_TRUE(turned);
    EXPECT_GE(walked, cried + 200);
    // A turn under way at the end is finished first.
    EXPECT_LT(walked, cried + 200 + GroxWorld::FramesOf(5) + 2);
    // More than 100 units between its extremes shows that the guard really ran. The two checks
    // after it allow 50 units past each bound, from 362 to 712, for the distance covered before a
    // turn is done.
    EXPECT_GT(FP_GetExponent(most - least), 100);
    EXPECT_GT(least, FP(kLeftBound - 50));
    EXPECT_LT(most, FP(kRightBound + 50));
    EXPECT_FALSE(screamer->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace GroxAlertTests
