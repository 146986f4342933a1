// The hero's words and their targets, the end of a chant, what the chant possesses, the return of
// control, the transformation's files and the fart a brew machine serves.
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Hero/EvilFart.hpp"
#include "Hero/JexSounds.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace JexVoiceTests {

namespace {

using namespace JexTesting;

// The possession test relies on this lying inside the camera's span; other targets are placed
// relative to it, in blocks of 25.
constexpr s32 kHeroX = 512;

// A brew machine whose box is the test figure around its position, with brews of the test's
// choosing.
class Brewer : public BrewMachine
{
public:
    void Make(u8** resource, FixedPoint x, FixedPoint y, FixedPoint scale, s16 brews)
    {
        // Runs the base class's construction function directly; the type, scale, position and
        // brews that the serving test depends on are then filled in by hand.
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eBrewMachine_13);
        // The scale decides the plane: the hero is served only by a machine at his own scale.
        mSpriteScale = scale;
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, resource, 1, 1);
        mPosX = x;
        mPosY = y;
        mBrewCount = brews;
    }
};

class JexVoiceTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // The word queue is a global, so the current one is kept and a fresh one installed. That
        // gives each test a last word of -1 to start from.
        mSavedVoxcall = pEventSystem_5BC11C;
        auto* voxcall = mivo_new<Voxcall>();
        voxcall->ctor_421820();
        pEventSystem_5BC11C = voxcall;
        mHero = StandingHero(kHeroX);
        // Cleared after the hero is made, so nothing sounded while he was put in place counts as
        // speech.
        mSounds.Clear();
    }

    void TearDown() override
    {
        // The base tear-down runs while the test's own queue is still installed; only then is the
        // earlier pointer put back.
        JexTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    // The last word pushed, -1 for none since the set-up.
    static s16 LastWord() { return pEventSystem_5BC11C->mLastWord; }
    // The write position serves as a count of words. Tests compare it only with a value read
    // shortly before.
    static s32 WordsPushed() { return pEventSystem_5BC11C->mWritePos; }

    // The worker voices said; 26 plays as its sequence, 18.
    std::vector<s32> Voices() const
    {
        // Turns recorded sounds back into voice numbers by finding the address of each definition
        // in the worker table; sounds from elsewhere are left out. Definitions are listed before
        // sequences, so the order is not the order of playing when both occur.
        std::vector<s32> voices;
        for (const auto& played : mSounds.Definitions())
        {
            for (s32 v = 0; v < kTallekSfxCount; ++v)
            {
                if (played.def == &sTallek_sfx_table[static_cast<std::size_t>(v)])
                {
                    voices.push_back(v);
                }
            }
        }
        for (const auto& seq : mSounds.Sequences())
        {
            if (seq.row == 18)
            {
                voices.push_back(26);
            }
        }
        return voices;
    }

    // Places a living object of the given type at whole coordinates, full size unless told
    // otherwise.
    LivingWorld::Living* Put(MivoTypes type, s32 x, s32 y, FixedPoint scale = FP(1))
    {
        LivingWorld::Living* obj = Make(FP(x), FP(y), scale, type);
        // The plane flag has to agree with the sprite scale: full size gives 1, and half size
        // gives 0. Possession compares planes, so a mismatch would make its results meaningless.
        obj->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        return obj;
    }

    Jex* mHero = nullptr;
    Voxcall* mSavedVoxcall = nullptr;
    Fixtures::SoundCalls mSounds;
};

// ---- Words ---------------------------------------------------------------------------------------------

TEST_F(JexVoiceTest, EachWordPushesItsCodeSaysItsVoiceAndGivesItsMotion)
{
    struct Case
    {
        const char* name;
        u32 bits;
        // The mood changes only the voice of hello: 5 and 6 give voice 19, 3 gives 20 and 0 gives
        // 3. The code pushed and the motion remain 9.
        s16 mood;
        s16 code;
        s32 voice;
        // The motion the call returns. The call is expected to name the motion, with -1 for no
        // word.
        s16 motion;
    };
    // When several bits are set only one word is said. Follow me with hello gives code 10 alone,
    // although both bits are latched.
    const Case cases[] = {
        {"follow me", Cmd::eVoxcall2, 0, 10, 4, 7},  {"wait", Cmd::eVoxcall3, 0, 12, 6, 8},
        {"hello", Cmd::eVoxcall1, 0, 9, 3, 9},       {"hello happy", Cmd::eVoxcall1, 5, 9, 19, 9},
        {"hello glad", Cmd::eVoxcall1, 6, 9, 19, 9}, {"hello sad", Cmd::eVoxcall1, 3, 9, 20, 9},
        {"work", Cmd::eVoxcall4, 0, 21, 25, 10},     {"all 'ya", Cmd::eVoxcall6, 0, 23, 17, 9},
        {"anger", Cmd::eVoxcall5, 0, 11, 5, 8},      {"stop it", Cmd::eVoxcall8, 0, 22, 26, 7},
        {"sympathy", Cmd::eVoxcall7, 0, 24, 28, 10},
        // Several at once: the first row of the table.
        {"follow me and hello", Cmd::eVoxcall2 | Cmd::eVoxcall1, 0, 10, 4, 7},
        {"hello and anger", Cmd::eVoxcall1 | Cmd::eVoxcall5, 0, 9, 3, 9},
        {"stop it and sympathy", Cmd::eVoxcall8 | Cmd::eVoxcall7, 0, 22, 26, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mSounds.Clear();
        const s32 before = WordsPushed();
        // One hero serves all the cases, so the mood is written each time, or a happy hello would
        // carry over into the next row.
        mHero->mMood = c.mood;
        EXPECT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(c.bits)), c.motion);
        EXPECT_EQ(WordsPushed(), before + 1);
        EXPECT_EQ(LastWord(), c.code);
        // Comparing the whole list also rules out a second voice.
        EXPECT_EQ(Voices(), std::vector<s32>{c.voice});
    }

    // Nothing latched, or only other bits: nothing.
    mSounds.Clear();
    const s32 before = WordsPushed();
    EXPECT_EQ(mHero->DoVoxcall_45AB70(0), -1);
    // Both bits are commands but not words, so a latch that is merely not zero must not be enough
    // to speak.
    EXPECT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eFart | Cmd::eThrow)), -1);
    EXPECT_EQ(WordsPushed(), before);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(JexVoiceTest, TheChantHeldStartsTheChantUnlessTheTransformationPowerIsHeld)
{
    // The chant is read from the held input, while follow me comes in as the argument. The chant
    // must win over the word.
    Hold(Cmd::eChant);
    sGnFrame_5C1B84 = 400;
    // Starts at a value other than 0, so that the 0 expected below shows the chant's start
    // resetting it.
    mHero->mActionState = 4;
    EXPECT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eVoxcall2)), 112);
    // The counter holds a frame number in the future: 400 now plus 90 gives 490.
    EXPECT_EQ(mHero->mMotionCounter, 490);
    EXPECT_EQ(mHero->mActionState, 0);
    EXPECT_EQ(LastWord(), -1) << "the word is not spoken";
    EXPECT_TRUE(Voices().empty());

    mSounds.Clear();
    // Expiry at frame 5000 is far beyond the present 400, so the power counts as still running.
    // Both the expiry and the power's own flag are needed to hold the chant back.
    mHero->mPowerExpiryFrame = 5000;
    mHero->mHasVortaalPower = 1;
    mHero->mMotionCounter = 0;
    // The held chant also keeps follow me from being said: the result is -1 and no word is pushed,
    // although a word bit is set.
    EXPECT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eVoxcall2)), -1);
    EXPECT_EQ(mHero->mMotionCounter, 0);
    EXPECT_EQ(LastWord(), -1);

    // A ring of another power does not keep the chant from starting.
    mHero->mHasVortaalPower = 0;
    // The expiry is still 5000, so only the cleared flag makes the difference. No word bit is
    // needed to start the chant.
    EXPECT_EQ(mHero->DoVoxcall_45AB70(0), 112);
}

TEST_F(JexVoiceTest, AngerBecomesAPunchForATargetOneOrTwoBlocksAhead)
{
    struct Case
    {
        const char* name;
        MivoTypes type;
        // Distance from the hero in X; negative is to his left, which is ahead only when he faces
        // left.
        s32 dx;
        s32 y;
        bool hidden;
        bool faceLeft;
        // 62 is the punch and 8 the ordinary motion of the angry word.
        s16 motion;
    };
    // A block is 25; the lock is hit at 30 up, the others at 5 up (the figure is 20 tall above its
    // position).
    const Case cases[] = {
        {"worker a block ahead", MivoTypes::eTallek_110, 25, kFloorY, false, false, 62},
        {"worker two blocks ahead", MivoTypes::eTallek_110, 50, kFloorY, false, false, 62},
        {"worker three blocks ahead", MivoTypes::eTallek_110, 75, kFloorY, false, false, 8},
        {"worker behind", MivoTypes::eTallek_110, -25, kFloorY, false, false, 8},
        {"worker ahead facing left", MivoTypes::eTallek_110, -25, kFloorY, false, true, 62},
        {"guard two blocks ahead", MivoTypes::eGrox_125, 50, kFloorY, false, false, 62},
        {"boss a block ahead", MivoTypes::eBostrel_67, 25, kFloorY, false, false, 62},
        {"drawn lock a block ahead", MivoTypes::eSlapLock_61, 25, kFloorY - 25, false, false, 62},
        {"hidden lock", MivoTypes::eSlapLock_61, 25, kFloorY - 25, true, false, 8},
        {"lock two blocks ahead", MivoTypes::eSlapLock_61, 50, kFloorY - 25, false, false, 8},
        {"lock on the floor", MivoTypes::eSlapLock_61, 25, kFloorY, false, false, 8},
        {"other kind ahead", MivoTypes::eDurg_126, 25, kFloorY, false, false, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mSounds.Clear();
        if (c.faceLeft)
        {
            mHero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            // The hero is shared by all the cases, so facing right has to be restored explicitly
            // after the row that turned him.
            mHero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        LivingWorld::Living* target = Put(c.type, kHeroX + c.dx, c.y);
        if (c.hidden)
        {
            // With the render bit off the lock must be ignored, even in the place where a drawn
            // one is punched.
            target->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        const s32 before = WordsPushed();
        EXPECT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eVoxcall5)), c.motion);
        if (c.motion == 62)
        {
            EXPECT_EQ(WordsPushed(), before) << "a punch says nothing";
            EXPECT_TRUE(Voices().empty());
        }
        else
        {
            EXPECT_EQ(LastWord(), 11);
            EXPECT_EQ(Voices(), std::vector<s32>{5});
        }
        // A target left behind would still be in reach and turn the next row's anger into a punch.
        Destroy(target);
    }
}

TEST_F(JexVoiceTest, SympathyIsPushedFirstAndBecomesSorryForAWorkerAheadFortyUp)
{
    // The worker's figure reaches 40 up from its position 30 up.
    LivingWorld::Living* worker = Put(MivoTypes::eTallek_110, kHeroX + 25, kFloorY - 30);
    // The worker covers 30 to 50 up, so the point at 40 is inside. Motion 63 is the apology.
    EXPECT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eVoxcall7)), 63);
    // Unlike the punch, the apology still pushes the word's code, since the code goes out before
    // the worker is looked for. Only the voice is left out.
    EXPECT_EQ(LastWord(), 24);
    EXPECT_TRUE(Voices().empty());
    Destroy(worker);

    // A worker whose figure does not reach 40 up is not apologised to.
    worker = Put(MivoTypes::eTallek_110, kHeroX + 25, kFloorY);
    mSounds.Clear();
    EXPECT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eVoxcall7)), 10);
    EXPECT_EQ(LastWord(), 24);
    EXPECT_EQ(Voices(), std::vector<s32>{28});
}

TEST_F(JexVoiceTest, CrouchedTheWordsGiveTheCrouchingSpeechsAndNeverAPunchOrSorry)
{
    // Workers in reach of the punch and of the apology.
    Put(MivoTypes::eTallek_110, kHeroX + 25, kFloorY);
    Put(MivoTypes::eTallek_110, kHeroX + 25, kFloorY - 30);
    struct Case
    {
        u32 bit;
        s16 code;
        s32 voice;
        s16 motion;
    };
    // The codes and voices are those of the standing words with a neutral mood; only the motions
    // differ, being 20 or 21 here.
    const Case cases[] = {
        {Cmd::eVoxcall2, 10, 4, 20},  {Cmd::eVoxcall3, 12, 6, 21},  {Cmd::eVoxcall1, 9, 3, 20},
        {Cmd::eVoxcall4, 21, 25, 21}, {Cmd::eVoxcall6, 23, 17, 21}, {Cmd::eVoxcall5, 11, 5, 20},
        {Cmd::eVoxcall8, 22, 26, 21}, {Cmd::eVoxcall7, 24, 28, 20},
    };
    // Said standing, the same two words do give the punch and the apology. This proves that both
    // workers are in reach, so their absence below is due to the crouch.
    ASSERT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eVoxcall5)), 62);
    ASSERT_EQ(mHero->DoVoxcall_45AB70(static_cast<s32>(Cmd::eVoxcall7)), 63);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        mSounds.Clear();
        mHero->mCurrentMotion = 17;
        // The pressed word stays in the latch, so without this the follow me of the first row
        // would outrank all the later words.
        mHero->mInputLatch = 0;
        Hold(0, c.bit);
        // Here the result is only 1 or 0 for whether a word was said; the motion is written into
        // the hero instead of being returned.
        EXPECT_EQ(mHero->CrouchingVoxcall_453E10(), 1);
        EXPECT_EQ(mHero->mCurrentMotion, c.motion);
        EXPECT_EQ(LastWord(), c.code);
        EXPECT_EQ(Voices(), std::vector<s32>{c.voice});
        EXPECT_EQ(mHero->mInputLatch, static_cast<s32>(c.bit)) << "the pressed word joins the latch";
    }

    // A word latched earlier is said without a press; follow me beats hello.
    mHero->mCurrentMotion = 17;
    mHero->mInputLatch = static_cast<s32>(Cmd::eVoxcall1);
    Hold(0, Cmd::eVoxcall2);
    EXPECT_EQ(mHero->CrouchingVoxcall_453E10(), 1);
    EXPECT_EQ(LastWord(), 10);

    // Nothing latched: nothing.
    const s32 before = WordsPushed();
    // The motion is set back to 17, so that finding 17 afterwards means the call left it alone.
    mHero->mCurrentMotion = 17;
    mHero->mInputLatch = 0;
    Hold(0, Cmd::eAction);
    EXPECT_EQ(mHero->CrouchingVoxcall_453E10(), 0);
    EXPECT_EQ(mHero->mCurrentMotion, 17);
    EXPECT_EQ(WordsPushed(), before);
}

// ---- The chant and possession --------------------------------------------------------------------------

TEST_F(JexVoiceTest, TheChantEndsInSuccessOrBackAtTheHeroOrElsewhere)
{
    // With 1 the chant has succeeded, which sets the flag and moves on to state 6.
    mHero->ChangeChantState_45BB90(1);
    EXPECT_TRUE(mHero->mJexFlags & Jex::ePossessionSucceeded);
    EXPECT_EQ(mHero->mActionState, 6);

    // Drops the success flag of the call before, so that the check below speaks only for the
    // failed chant.
    mHero->mJexFlags = 0;
    // With 0 the outcome depends on who is controlled: the hero himself gives state 0, anyone else
    // gives state 3.
    sControlledCharacter_5C1B8C = mHero;
    mHero->ChangeChantState_45BB90(0);
    EXPECT_EQ(mHero->mActionState, 0);
    EXPECT_FALSE(mHero->mJexFlags & Jex::ePossessionSucceeded);

    LivingWorld::Living* guard = Put(MivoTypes::eGrox_125, kHeroX, kFloorY);
    sControlledCharacter_5C1B8C = guard;
    mHero->ChangeChantState_45BB90(0);
    EXPECT_EQ(mHero->mActionState, 3);

    // Returns control from the guard to the hero and blocks the chant in the same call.
    mHero->GiveControlBackToMe_44BA10();
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    EXPECT_TRUE(mHero->mJexFlags & Jex::eChantBlocked);
}

TEST_F(JexVoiceTest, PossessionPrefersAFartThenABossOnCameraThenTheNearestCreatureOnTheHerosPlane)
{
    // Marks the object as possessable, so each candidate below that is refused fails for the one
    // thing that sets it apart.
    const auto possessable = [this](MivoTypes type, s32 x, FixedPoint scale = FP(1)) {
        LivingWorld::Living* obj = Put(type, x, kFloorY, scale);
        obj->mLivingFlags |= BaseZaduzGameObject::kCanBePossessed;
        return obj;
    };
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), nullptr);

    // The camera spans 375 to 750; the hero stands at 512.
    LivingWorld::Living* farGuard = possessable(MivoTypes::eGrox_125, 700);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), farGuard);
    // Nearer on the other plane loses to the hero's plane, whichever is found first.
    LivingWorld::Living* nearHalf = possessable(MivoTypes::eSpindrel_96, 530, LivingWorld::Half());
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), farGuard);
    // At 62 from the hero this beats the guard at 188, both being on his plane.
    LivingWorld::Living* nearGuard = possessable(MivoTypes::eFlyingGrox_54, 450);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), nearGuard);
    Destroy(farGuard);
    Destroy(nearGuard);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), nearHalf) << "the other plane when the hero's has none";
    // At 740 it is 228 away but still inside the camera's right edge of 750. The plane decides
    // before the distance of 18 does.
    LivingWorld::Living* lateGuard = possessable(MivoTypes::eCrawlingGrox_26, 740);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), lateGuard) << "a far one on the hero's plane found later";

    // Off camera, healthless or not possessable: never chosen.
    Destroy(lateGuard);
    Destroy(nearHalf);
    // Left of the camera's edge at 375. Each of these four has one different reason to be refused,
    // and they stay in place for the checks that follow.
    possessable(MivoTypes::eVorn_112, 300);
    possessable(MivoTypes::eGrox_125, 520)->mHealth = FixedPoint{};
    // Made without the lambda, so it lacks the possessable flag.
    Put(MivoTypes::eGrox_125, 500, kFloorY);
    // Has the flag, health and a place just 7 away, yet a worker is not a kind that the chant
    // takes.
    possessable(MivoTypes::eTallek_110, 505);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), nullptr);

    LivingWorld::Living* guard = possessable(MivoTypes::eGrox_125, 600);
    possessable(MivoTypes::eBostrel_67, 100);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), guard) << "a boss off the camera";
    // The boss on camera is 208 away and the guard only 88, so the kind goes before the distance.
    LivingWorld::Living* boss = possessable(MivoTypes::eBostrel_67, 720);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), boss);
    // At 1000 this is well beyond the camera's right edge, which does not matter for a fart.
    LivingWorld::Living* fart = possessable(MivoTypes::eEvilFart_45, 1000);
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), fart) << "a fart anywhere";
}

// ---- Resource slots of the powers ----------------------------------------------------------------------

s16 RefCount(u8** handle)
{
    // Reads the count from the header of the block that the handle refers to.
    return ResourceManager::Get_Header_49C410(handle)->mRefCount;
}

TEST_F(JexVoiceTest, TheTransformationFilesFillAndEmptySlotsTwentyFiveToTwentySeven)
{
    const std::vector<u8> bytes(64, 0);
    // The order matters: the blocks are expected in slots 25, 26 and 27 in turn.
    u8** blocks[] = {PutInHeap(bytes, 117), PutInHeap(bytes, 121), PutInHeap(bytes, 355)};
    mHero->Get_Vortaal_Resources_45AA20();
    for (s32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mHero->mResources.ItemAt(25 + i), blocks[i]);
        // One reference is the test's own from placing the block and the other is the hero's.
        EXPECT_EQ(RefCount(blocks[i]), 2);
    }
    // Taken twice, each block still holds one reference of the hero's.
    mHero->Get_Vortaal_Resources_45AA20();
    EXPECT_EQ(RefCount(blocks[0]), 2);

    mHero->Free_Vortaal_Resources_45AA90();
    for (s32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mHero->mResources.ItemAt(25 + i), nullptr);
        EXPECT_EQ(RefCount(blocks[i]), 1);
        // The hero's share has gone and the slot is empty, so this gives up the last reference,
        // the test's own.
        ResourceManager::FreeResource_49C330(blocks[i]);
    }
}

TEST_F(JexVoiceTest, LeavingTheTransformationShowsTheHeroAndEndsThePowerWhenItStruck)
{
    for (const s16 struck : {0, 1})
    {
        SCOPED_TRACE(struck);
        // Both animation bits and the changed flag are cleared first, so that finding them set
        // afterwards shows the exit setting them.
        mHero->mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
        mHero->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kMotionChanged);
        mHero->mPowerExpiryFrame = 900;
        // With 1 the expiry of 900 becomes 0 and the power is over; with 0 it stays at 900 and the
        // power goes on.
        mHero->ExitVortaal_45A9D0(struck);
        EXPECT_EQ(mHero->mCurrentMotion, 120);
        EXPECT_EQ(mHero->mMotionCounter, 1);
        EXPECT_TRUE(mHero->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);
        EXPECT_TRUE(mHero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        EXPECT_TRUE(mHero->mLivingFlags & BaseZaduzGameObject::kMotionChanged);
        EXPECT_EQ(mHero->mPowerExpiryFrame, struck ? 0 : 900);
    }
}

TEST_F(JexVoiceTest, ABrewMachineUnderTheHeroServesOneFart)
{
    const std::vector<u8> bytes(64, 0);
    // The blocks are expected in slots 22, 23 and 24 in this order.
    u8** blocks[] = {PutInHeap(bytes, 6017), PutInHeap(bytes, 25), PutInHeap(bytes, 301)};
    auto* machine = mivo_new<Brewer>();
    machine->Make(mAnim, FP(kHeroX + 5), FP(kFloorY), FP(1), 2);

    // The test call takes nothing.
    EXPECT_EQ(mHero->GetEvilFart_4585F0(0), 1);
    EXPECT_EQ(machine->mBrewCount, 2);
    EXPECT_EQ(mHero->mDestination[Jex::kFartPowerEntry], 0);
    EXPECT_EQ(mHero->mResources.ItemAt(22), nullptr);

    // With 1 the fart is really taken: one brew goes, the entry becomes 1 and the hero takes a
    // reference to each of the three files.
    EXPECT_EQ(mHero->GetEvilFart_4585F0(1), 1);
    EXPECT_EQ(machine->mBrewCount, 1);
    EXPECT_EQ(mHero->mDestination[Jex::kFartPowerEntry], 1);
    for (s32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mHero->mResources.ItemAt(22 + i), blocks[i]);
        EXPECT_EQ(RefCount(blocks[i]), 2);
    }

    // A second fart cannot be taken while one is held.
    EXPECT_EQ(mHero->GetEvilFart_4585F0(0), 0);
    EXPECT_EQ(mHero->GetEvilFart_4585F0(1), 0);
    EXPECT_EQ(machine->mBrewCount, 1);

    // Empty, on the other plane or out of reach: nothing.
    mHero->mDestination[Jex::kFartPowerEntry] = 0;
    machine->mBrewCount = 0;
    EXPECT_EQ(mHero->GetEvilFart_4585F0(0), 0);
    // One brew again, so that the half-size plane is the only obstacle; the scale is then put back
    // before the distance is tried.
    machine->mBrewCount = 1;
    machine->mSpriteScale = LivingWorld::Half();
    EXPECT_EQ(mHero->GetEvilFart_4585F0(0), 0);
    machine->mSpriteScale = FP(1);
    machine->mPosX = FP(kHeroX + 200);
    EXPECT_EQ(mHero->GetEvilFart_4585F0(0), 0);
    for (u8** block : blocks)
    {
        ResourceManager::FreeResource_49C330(block);
    }
}

TEST_F(JexVoiceTest, CreatingTheFartPutsOneLiveCloudInTheObjectList)
{
    // This block holds a written animation resource, unlike the 64 zero bytes that serve where
    // only slots and reference counts are checked.
    u8** block = PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(6017)).bytes, 6017);
    Jex::Create_Fart_421D20();
    s32 farts = 0;
    // The new cloud is looked for in the global object list, whose entries may be null.
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eEvilFart_45)
        {
            ++farts;
            // Checks the real class as well as the type number, since the two are set separately.
            EXPECT_NE(dynamic_cast<EvilFart*>(obj), nullptr);
            EXPECT_FALSE(obj->mFlags.Get(BaseGameObject::kDead));
        }
    }
    EXPECT_EQ(farts, 1);
    ResourceManager::FreeResource_49C330(block);
}

} // namespace

} // namespace JexVoiceTests
