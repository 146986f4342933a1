/*
 * Drives the boss's speech, sound and input methods directly, with no game loop, and reads the
 * results from its fields and the recorded sounds. A word travels in two steps: Speak_444640
 * stores it and queues a speaking motion, and that motion plays the word on its animation frame 2
 * and then drops it. For a possessed boss, ReadPlayerInput makes the same choice from the buttons.
 * Sounds pile up in PlayedSounds, so a test that plays more than one clears the list between them.
 */
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Map/Map.hpp"
#include "TessaroLibMivo/Creatures/Bostrel/HandBuiltBostrel.hpp"

#include <gtest/gtest.h>

namespace BostrelSpeechTests {

namespace {

using namespace HandBuiltBostrel;

// The value of mNextMotion when no motion is queued.
constexpr s16 kNone = -1;

class BostrelSpeechTest : public HandBuiltBostrelTest
{
protected:
    // Sets the state by hand because vPossessed leaves the boss in sub-state 0, still shaking,
    // where input is not read. Sub-state 1 is the one under control.
    Bostrel* Possessed()
    {
        Bostrel* boss = Boss();
        boss->SetBrain(&Bostrel::Brain_3_PlayerControlled_441A30);
        boss->mBrainSubState = 1;
        boss->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        return boss;
    }

    // The speaking motion's frame 2 with the word queued.
    static void SayOnFrameTwo(Bostrel* boss, BostrelSpeak word)
    {
        boss->mSpeechWord = word;
        // The frame is placed by hand, as no animation runs here; on frame 1 the motion would
        // leave the word queued.
        boss->mAnimation.mCurrentFrame = 2;
        boss->M_Speak1_11_4437D0();
    }
};

TEST_F(BostrelSpeechTest, EachWordQueuesItsSpeakingMotion)
{
    // Words are plain bytes here so that values past the named ones can be tried. Word 11 and
    // those beyond it queue no motion, yet are still stored in mSpeechWord.
    const struct
    {
        u8 word;
        s16 motion;
    } cases[] = {{0, 11}, {1, 11}, {2, 23}, {3, 12}, {4, 12}, {5, 11}, {6, 11}, {7, 13},
                 {8, 12}, {9, 12}, {10, 12}, {11, kNone}, {12, kNone}, {254, kNone}};
    Bostrel* boss = Boss();
    for (const auto& c : cases)
    {
        // Cleared each round, so that a motion left from the word before cannot pass for this
        // one's.
        boss->mNextMotion = kNone;
        Bostrel::Speak_444640(boss, static_cast<BostrelSpeak>(c.word));
        EXPECT_EQ(boss->mNextMotion, c.motion) << static_cast<s32>(c.word);
        EXPECT_EQ(static_cast<s32>(boss->mSpeechWord), c.word);
    }
    // A null boss must be tolerated; the call passes by returning.
    Bostrel::Speak_444640(nullptr, BostrelSpeak::eHey_0);
}

TEST_F(BostrelSpeechTest, TheFirstNewlyPressedVoiceButtonChoosesTheWord)
{
    // With two buttons pressed the order of the checks decides, and it does not follow the bit
    // values: 0x800 wins over the higher 0x2000, but 0x20000 wins over the lower 0x8000.
    const struct
    {
        u32 pressed;
        BostrelSpeak word;
        s16 nextMotion;
    } cases[] = {
        {0x400, BostrelSpeak::eHey_0, 11},        {0x800 | 0x2000, BostrelSpeak::eCommere_3, 12},
        {0x1000, BostrelSpeak::eStayHere_2, 23},  {0x2000, BostrelSpeak::eDoIt_1, 11},
        {0x4000, BostrelSpeak::eKillEm_8, 12},    {0x10000, BostrelSpeak::eHelp_6, 11},
        {0x20000, BostrelSpeak::eLaugh_7, 13},    {0x8000, BostrelSpeak::eAllOYa_4, 12},
        {0x8000 | 0x20000, BostrelSpeak::eLaugh_7, 13},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = Possessed();
        // A word that no button in the table chooses, so an unchanged field cannot pass.
        boss->mSpeechWord = BostrelSpeak::eRemark_5;
        // A held direction is not read in a frame with a voice button.
        Press(c.pressed, 0x8);
        boss->ReadPlayerInput();
        EXPECT_EQ(boss->mSpeechWord, c.word) << std::hex << c.pressed;
        EXPECT_EQ(boss->mNextMotion, c.nextMotion) << std::hex << c.pressed;
        Destroy(boss);
    }
}

TEST_F(BostrelSpeechTest, TheChantAloneChoosesNoWordAndNoMovement)
{
    Bostrel* boss = Possessed();
    boss->mSpeechWord = BostrelSpeak::eRemark_5;
    // The chant bit counts as a voice button, so the held 0x8, which alone would queue walk 14, is
    // not read either.
    Press(0x40000, 0x8);
    boss->ReadPlayerInput();
    EXPECT_EQ(boss->mSpeechWord, BostrelSpeak::eNone_255) << "the queued word is dropped";
    EXPECT_EQ(boss->mNextMotion, kNone);
}

TEST_F(BostrelSpeechTest, HeldDirectionsTurnOrWalkAndJumpWins)
{
    // Motion 2 turns, 14 walks and 4 jumps. A direction against the facing turns first, and 0x100
    // takes precedence over the walk that 0x8 alone would give.
    const struct
    {
        const char* what;
        bool facingLeft;
        u32 held;
        s16 motion;
    } cases[] = {
        {"right facing left turns", true, 0x8, 2},    {"right facing right walks", false, 0x8, 14},
        {"left facing left walks", true, 0x4, 14},    {"left facing right turns", false, 0x4, 2},
        {"run does not make a walk a jump", false, 0x8 | 0x10, 14}, {"jump", false, 0x8 | 0x100, 4},
        {"nothing held chooses nothing", false, 0, kNone},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = Possessed();
        // The boss starts out facing right, without the flip flag.
        if (c.facingLeft)
        {
            boss->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        Press(0, c.held);
        boss->ReadPlayerInput();
        EXPECT_EQ(boss->mNextMotion, c.motion) << c.what;
        Destroy(boss);
    }
}

TEST_F(BostrelSpeechTest, InputIsReadOnlyWhileThePossessedBossIsUnderControl)
{
    // Holding right makes a boss under control queue walk 14, so -1 in the later rows means the
    // input was ignored. Those rows each take away one condition: possession, sub-state 1 or not
    // teleporting.
    const struct
    {
        const char* what;
        bool possessed;
        s16 subState;
        u16 flags;
        s16 nextMotion;
    } cases[] = {
        {"under control", true, 1, 0, 14},
        {"a brain's boss", false, 1, 0, kNone},
        {"shaking after the possession", true, 0, 0, kNone},
        {"chanting out", true, 2, 0, kNone},
        {"teleporting", true, 1, BaseZaduzGameObject::kTeleporting, kNone},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = c.possessed ? Possessed() : Boss();
        boss->mBrainSubState = c.subState;
        boss->mLivingFlags |= c.flags;
        Press(0, 0x8);
        boss->ReadPlayerInput();
        EXPECT_EQ(boss->mNextMotion, c.nextMotion) << c.what;
        Destroy(boss);
    }
}

TEST_F(BostrelSpeechTest, AWalkOrJumpIntoAWallABlockAheadStaysPending)
{
    for (s16 motion : {1, 14, 4, 16})
    {
        // The wall stands 20 units in front of the boss and reaches from 60 above its feet down to
        // the floor, so it blocks walks 1 and 14 as well as jumps 4 and 16.
        Bostrel* boss = Boss({}, {LivingWorld::Wall(kX + 20, kY - 60, kY)});
        boss->mNextMotion = motion;
        // A marker that tells a reset count from an untouched one.
        boss->mStepCount = 9;
        boss->HandleInput_443BB0();
        // The boss stays in motion 0 and the request stays queued, so it is not lost to the wall.
        EXPECT_EQ(boss->mCurrentMotion, 0) << motion;
        EXPECT_EQ(boss->mNextMotion, motion) << motion;
        // A walk that starts anew counts its steps from 0, wall or not.
        EXPECT_EQ(boss->mStepCount, motion == 1 || motion == 14 ? 0 : 9) << motion;
        Destroy(boss);
    }
}

TEST_F(BostrelSpeechTest, APossessedBossSaysAllOfYouToTheGuardsWhenInTheCamera)
{
    Bostrel* boss = Possessed();
    SayOnFrameTwo(boss, BostrelSpeak::eAllOYa_4);
    // The number pushed is the word plus 36: 4 gives 40 here, and below 6 gives 42 and 11 gives
    // 47.
    EXPECT_EQ(mVoxcall->mLastWord, 40);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0].def->mProgram, 8);
    EXPECT_EQ(Sounds()[0].def->mNote, 63);
    EXPECT_EQ(Sounds()[0].left, 127);
    EXPECT_EQ(Sounds()[0].right, 127);
    EXPECT_EQ(Sounds()[0].pitchMin, 0);
    EXPECT_EQ(Sounds()[0].pitchMax, 0);
    EXPECT_EQ(boss->mSpeechWord, BostrelSpeak::eNone_255);
}

TEST_F(BostrelSpeechTest, WordsAreHeardOnlyInTheCameraAndOnlyAPossessedBossGivesOrders)
{
    // Help sets the switch whether or not the boss is possessed, but only in the camera, and x 100
    // lies to its left. A number is pushed to mVoxcall only for a possessed boss that is heard.
    // Words 12 and 254 have no sound and are simply dropped.
    const struct
    {
        const char* what;
        bool possessed;
        s16 x;
        BostrelSpeak word;
        s16 pushed;
        bool heard;
        s32 helpSwitch;
    } cases[] = {
        {"calm boss says help", false, kX, BostrelSpeak::eHelp_6, -1, true, 1},
        {"possessed boss says help", true, kX, BostrelSpeak::eHelp_6, 42, true, 1},
        {"off camera", false, 100, BostrelSpeak::eHelp_6, -1, false, 0},
        {"possessed off camera", true, 100, BostrelSpeak::eHey_0, -1, false, 0},
        {"the last word", true, kX, BostrelSpeak::eSpare_11, 47, true, 0},
        {"no word", true, kX, static_cast<BostrelSpeak>(12), -1, false, 0},
        {"no word", true, kX, static_cast<BostrelSpeak>(254), -1, false, 0},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = c.possessed ? Possessed() : Boss();
        boss->mPosX = FP(c.x);
        // The sounds, the last word and the switch outlive the boss, so each round puts them back
        // first.
        PlayedSounds().clear();
        mVoxcall->mLastWord = -1;
        SwitchStates_Set_465FF0(kHelpSwitch, 0);
        SayOnFrameTwo(boss, c.word);
        EXPECT_EQ(mVoxcall->mLastWord, c.pushed) << c.what;
        EXPECT_EQ(Sounds().size(), c.heard ? 1u : 0u) << c.what;
        EXPECT_EQ(SwitchStates_Get_466020(kHelpSwitch), c.helpSwitch) << c.what;
        EXPECT_EQ(boss->mSpeechWord, BostrelSpeak::eNone_255) << c.what << ": the word is dropped";
        Destroy(boss);
    }
}

TEST_F(BostrelSpeechTest, AWordIsSpokenOnFrameTwoOnlyAndBroadcastsTheRemarkWhenAsked)
{
    Bostrel* boss = Boss();
    boss->mSpeechWord = BostrelSpeak::eRemark_5;
    boss->mAnimation.mCurrentFrame = 1;
    boss->M_Speak1_11_4437D0();
    EXPECT_EQ(boss->mSpeechWord, BostrelSpeak::eRemark_5);
    EXPECT_TRUE(Sounds().empty());

    boss->mBroadcastHelp = 1;
    SayOnFrameTwo(boss, BostrelSpeak::eRemark_5);
    // The request is used up by the one remark, so the next does not broadcast again.
    EXPECT_EQ(boss->mBroadcastHelp, 0);
    Events_Reset_Active_422DA0();
    // Event 17 must name the boss as its source, and must still be there after the reset above.
    EXPECT_EQ(Event_Get_422C00(17), boss);
}

TEST_F(BostrelSpeechTest, AHalfScaleBossGivenToTheWordSoundSpeaksAtTwoThirds)
{
    Settings half;
    half.scale = 1;
    Bostrel* boss = Boss(half);
    // Volume 0 asks for the full 127. The half-scale boss gets two thirds, rounded down: 127 * 2 /
    // 3 is 84, and 90 gives 60. Without a boss there is no scale to apply, and the volume stays as
    // given.
    const struct
    {
        Bostrel* boss;
        s16 volume;
        s16 played;
    } cases[] = {{nullptr, 0, 127}, {boss, 0, 84}, {boss, 90, 60}, {nullptr, 90, 90}};
    for (const auto& c : cases)
    {
        PlayedSounds().clear();
        Bostrel::PlaySound_Voxcall_444AF0(BostrelSpeak::eLaugh_7, c.volume, 200, c.boss);
        ASSERT_EQ(Sounds().size(), 1u);
        EXPECT_EQ(Sounds()[0].def, &sBostrelSpeakSfx[7]);
        EXPECT_EQ(Sounds()[0].left, c.played);
        // Lower and upper pitch are the same, so the word is played at exactly the pitch asked
        // for.
        EXPECT_EQ(Sounds()[0].pitchMin, 200);
        EXPECT_EQ(Sounds()[0].pitchMax, 200);
    }
    PlayedSounds().clear();
    Bostrel::PlaySound_Voxcall_444AF0(static_cast<BostrelSpeak>(12), 0, 0, nullptr);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BostrelSpeechTest, FootstepsRiseInPitchAndThenCycle)
{
    // The pitch is 127 per step up to step 15: 6 * 127 is 762. From 16 on the factor is 12 + steps
    // % 4, so 16 and 40 both fall back to 12 * 127, which is 1524, and 17 gives 13 * 127, which is
    // 1651.
    const struct
    {
        s16 steps;
        s16 pitch;
    } cases[] = {{0, 0},     {1, 127},   {6, 762},   {12, 1524}, {13, 1651},
                 {14, 1778}, {15, 1905}, {16, 1524}, {17, 1651}, {40, 1524}};
    Bostrel* boss = Boss();
    for (const auto& c : cases)
    {
        PlayedSounds().clear();
        boss->mStepCount = c.steps;
        Bostrel::PlaySound_4447D0(0, boss);
        ASSERT_EQ(Sounds().size(), 1u);
        EXPECT_EQ(Sounds()[0].def, &sBostrelSfx[0]);
        EXPECT_EQ(Sounds()[0].pitchMin, c.pitch) << c.steps;
        EXPECT_EQ(Sounds()[0].pitchMax, c.pitch) << c.steps;
        EXPECT_EQ(Sounds()[0].left, 25);
    }
}

TEST_F(BostrelSpeechTest, BodySoundsArePannedByTheCameraTheBossIsIn)
{
    // The landing sound (volume 60). The current camera shows world x 375 to 743; its right
    // neighbour starts at 750, its left one ends at 368, the one below starts at y 260.
    const struct
    {
        const char* what;
        s16 x;
        s16 y;
        bool half;
        s16 left;
        s16 right;
    } cases[] = {
        {"in the camera", kX, kY, false, 60, 60},
        {"right, halfway in", 750 + 184, kY, false, 30, 40},
        {"left, halfway in", 184, kY, false, 40, 30},
        {"right, at its near edge", 750, kY, false, 60, 60},
        {"below", kX, 300, false, 40, 40},
        {"below at half scale: two thirds of the entry's, then two thirds again", kX, 300, true, 26, 26},
        {"half scale in the camera", kX, kY, true, 20, 20},
    };
    for (const auto& c : cases)
    {
        Settings s;
        s.scale = c.half ? 1 : 0;
        Bostrel* boss = Boss(s);
        boss->mPosX = FP(c.x);
        boss->mPosY = FP(c.y);
        PlayedSounds().clear();
        Bostrel::PlaySound_4447D0(1, boss);
        ASSERT_EQ(Sounds().size(), 1u) << c.what;
        EXPECT_EQ(Sounds()[0].def, &sBostrelSfx[1]) << c.what;
        EXPECT_EQ(Sounds()[0].left, c.left) << c.what;
        EXPECT_EQ(Sounds()[0].right, c.right) << c.what;
        Destroy(boss);
    }
    // Not beside the current camera: nothing.
    Bostrel* boss = Boss();
    // Beyond the right edge and the lower edge at once, so neither the right neighbour nor the one
    // below holds it.
    boss->mPosX = FP(900);
    boss->mPosY = FP(600);
    PlayedSounds().clear();
    Bostrel::PlaySound_4447D0(1, boss);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BostrelSpeechTest, TheLandingAndKnockbackSoundsTakeARandomPitchInTheirRange)
{
    Bostrel* boss = Boss();
    // Set only after the boss is made, since a random number drawn in between would move the seed
    // on. The seed indexes the byte table, and % 255 keeps the pitch within 0 to 254.
    sRandomSeed_5D1E10 = 40;
    const s16 pitch = static_cast<s16>(sRandomBytes_546744[40] % 255);
    Bostrel::PlaySound_4447D0(2, boss);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0].def, &sBostrelSfx[2]);
    EXPECT_EQ(Sounds()[0].left, 120);
    EXPECT_EQ(Sounds()[0].pitchMin, pitch);
    PlayedSounds().clear();
    // Neither a null boss nor sound index 3 plays anything.
    Bostrel::PlaySound_4447D0(1, nullptr);
    Bostrel::PlaySound_4447D0(3, boss);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BostrelSpeechTest, PossessionShakesTheBossAndRemembersTheCamera)
{
    Bostrel* boss = Boss();
    // Switched on beforehand, because possession has to switch the call for help off.
    SwitchStates_Set_465FF0(kHelpSwitch, 1);
    gMap_5C3030.currentCamera = 7;
    sGnFrame_5C1B84 = 400;
    // Any value but 0, to show that possession restarts the sub-state.
    boss->mBrainSubState = 4;
    boss->vPossessed();
    EXPECT_EQ(SwitchStates_Get_466020(kHelpSwitch), 0);
    EXPECT_NE(boss->mLivingFlags & BaseZaduzGameObject::kPossessed, 0);
    EXPECT_EQ(boss->mPossessedDuringChant, 1);
    EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_3_PlayerControlled_441A30));
    EXPECT_EQ(boss->mBrainSubState, 0);
    // The shaking ends 35 frames after the current one: 400 + 35.
    EXPECT_EQ(boss->mBrainTimer, 435);
    EXPECT_EQ(boss->mReturnLevel, gMap_5C3030.currentLevel);
    EXPECT_EQ(boss->mReturnPath, gMap_5C3030.currentPath);
    EXPECT_EQ(boss->mReturnCamera, 7);
}

} // namespace

} // namespace BostrelSpeechTests
