/*
 * Exercises the hero class Jex directly: his creation and destruction, the update, the switching
 * of animation blocks, and the reaction to a level change. A fixture swaps the global object lists
 * for fresh ones and loads the hero's resources, so a test can count references exactly. Tests
 * usually make him with MakeHero, write his fields and the global frame counter, map or pad, run
 * one call and compare fields afterwards. Two of the slot tests use a bare Jex instead, so that
 * only the switch itself moves the counts. Since the lists, map, input and cheat flag are global,
 * the teardown puts them back in a fixed order.
 */
#include "Hero/HeskJex.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Effects/HeskShadow.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskMap.hpp"
#include "Math/Math.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/Sound.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "fixtures/Common/AnimationResource.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace HeskJexTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::Jex;
using RM = Hesk::ResourceManager;

// Offset of the frame table within the resource bytes. The same value goes into the animation the
// fixture builds and into the hero's constructor, and the two must agree for the hero to find his
// first frame.
constexpr u32 kStartTable = 55888;
constexpr s16 kBox[4] = {-10, -20, 4, 0};
constexpr s16 kLevel = 1;
constexpr s16 kPath = 15;

// Every resource the hero takes a reference on when he is made.
constexpr u32 kHeroResources[] = {10, 55, 43, 27, 48, 26, 20, 19, 312, 354, 366, 2035, 349, 60};

s32 RefsOf(u8** block)
{
    return RM::Get_Header_455620(block)->mRefCount;
}

// A hero made by his constructor among fresh object lists, every one of his resources in the heap
// (each holding one frame table at the start animation's offset) with one reference of the test's.
class HeskJexTest : public HeskAnimationTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because PutInHeap further down relies on what it prepares.
        // The live list pointers are saved before being replaced, so that TearDown can restore
        // them.
        HeskAnimationTest::SetUp();
        mSavedObjects = Hesk::gBaseGameObject_list_9F2DF0;
        mSavedDrawables = Hesk::gObjList_drawables_504618;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<BaseGameObject>(20);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<BaseGameObject>(20);
        // Empties the event slots, so that a broadcast left by an earlier test cannot reach this
        // hero.
        Hesk::sEventPtrs_4FF9A8 = {};
        Hesk::gMap_507BA8.mCurrentLevel = kLevel;
        Hesk::gMap_507BA8.mCurrentPath = kPath;
        // Next level and path equal the current ones, so no level change is under way unless a
        // test asks for one.
        Hesk::gMap_507BA8.mNextLevel = kLevel;
        Hesk::gMap_507BA8.mNextPath = kPath;
        Hesk::sInputObject_5009E8 = {};
        const std::vector<u8> bytes = Fixtures::WriteAnimResource(
                                          Fixtures::BoxedAnimation(kStartTable, 16, 20, kBox, 0x1234),
                                          Fixtures::EncodeSharedFramePixels)
                                          .bytes;
        for (const u32 id : kHeroResources)
        {
            // The id leads back to the block, which lets a test compare slots by pointer and read
            // the reference count of one resource.
            mBlocks[id] = PutInHeap(bytes, id);
        }
    }

    void TearDown() override
    {
        // The hero must go while the test's lists are still in place, since Destroy removes him
        // from the object list. Tests that already destroyed him left mHero null and skip this.
        if (mHero)
        {
            Destroy();
        }
        Hesk::sQwCheat_FlyingEnabled_50771C = 0;
        // The fly mode test points this at a local variable, which no longer exists by now.
        Hesk::gMap_507BA8.mPathData = nullptr;
        Hesk::sInputObject_5009E8 = {};
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::gBaseGameObject_list_9F2DF0 = mSavedObjects;
        Hesk::gObjList_drawables_504618 = mSavedDrawables;
        HeskAnimationTest::TearDown();
    }

    // Builds the hero in two steps: allocation, then the explicit constructor call with
    // sActiveHero_507678 already pointing at him. mHero is overwritten without a check, so a test
    // that wants a second hero has to call Destroy first.
    Jex* MakeHero()
    {
        mHero = Hesk::hesk_new<Jex>();
        Hesk::sActiveHero_507678 = mHero;
        mHero->ctor_420770(static_cast<s32>(kStartTable), 85, 57, 55);
        return mHero;
    }

    // As the delete pass does: out of the object list, then the deleting destructor.
    void Destroy()
    {
        Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(mHero);
        mHero->Vdtor(1);
        // Vdtor(1) has freed the object, and the null keeps TearDown from destroying it a second
        // time.
        mHero = nullptr;
    }

    std::map<u32, u8**> mBlocks;
    Jex* mHero = nullptr;

private:
    Hesk::DynamicArrayT<BaseGameObject>* mSavedObjects = nullptr;
    Hesk::DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
};

TEST_F(HeskJexTest, ANewHeroFallsAtColumnFourOfTheCameraOnLayer32WithEveryResourceReferencedOnce)
{
    // An arbitrary frame number, which makes it visible below that mStateTimer is taken from the
    // frame counter.
    Hesk::gnFrameCount_507670 = 77;
    Jex* hero = MakeHero();

    EXPECT_EQ(hero->mTypeId, Hesk::Types::eJex_43);
    EXPECT_TRUE(hero->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(hero->mPosX, FP_FromInteger(340));
    EXPECT_EQ(hero->mPosY, FP_FromInteger(240));
    EXPECT_EQ(hero->mLastLineY, FP_FromInteger(240));
    EXPECT_EQ(hero->mCurrentMotion, 3);
    EXPECT_EQ(hero->mAnimation.mRenderLayer, 32);
    EXPECT_EQ(hero->mAnimation.mFrameTableOffset, static_cast<s32>(kStartTable));
    EXPECT_TRUE(hero->mAnimation.mFlags & Hesk::AnimationBase::eBit15_SemiTrans);
    EXPECT_EQ(hero->mAnimResourceSlot, 45);
    EXPECT_EQ(hero->mAnimResources[0], mBlocks[10]);
    EXPECT_EQ(hero->mAnimResources[45], mBlocks[55]);
    // Comparing the raw value also proves that no other flag of the set is on.
    EXPECT_EQ(hero->mJexFlags1.Raw(), Jex::eSoftLanding);
    EXPECT_EQ(hero->mJexFlags2.Raw(), 0);
    EXPECT_EQ(hero->mLivingFlags, Hesk::BaseZaduzGameObject::kSetsOffExplosives);
    EXPECT_EQ(hero->mHitMotion, -1);
    EXPECT_EQ(hero->mQueuedVoice, -1);
    EXPECT_EQ(hero->mStateTimer, 77);
    EXPECT_EQ(hero->mContinueCamera, 0xFFFF);
    EXPECT_EQ(hero->mContinuePath, -1);
    EXPECT_EQ(hero->mContinueLevel, kLevel);
    EXPECT_EQ(hero->mHealth, FP_FromInteger(1));
    EXPECT_EQ(Hesk::sControlledCharacter_50767C, hero);
    EXPECT_NE(hero->mShadow, nullptr);
    for (const u32 id : kHeroResources)
    {
        // Two is the test's own reference plus the hero's one. A count of 1 would mean he took
        // none, 3 that he took it twice.
        EXPECT_EQ(RefsOf(mBlocks[id]), 2) << id;
    }
}

TEST_F(HeskJexTest, TheTintComesFromTheHerosRowOfTheLevelOrTheClosingRow)
{
    struct Case
    {
        s16 level;
        s16 red;
        s16 green;
        s16 blue;
    };
    // Levels 5, 6, 8 and 9 have tints of their own to find; levels 1 and 2 both end at the closing
    // row's 102, 102, 102.
    const Case cases[] = {
        {5, 25, 25, 25}, {6, 25, 25, 25}, {8, 125, 125, 95}, {9, 120, 120, 90}, {1, 102, 102, 102}, {2, 102, 102, 102},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        // Set before the hero is made, because the tint is chosen during construction.
        Hesk::gMap_507BA8.mCurrentLevel = c.level;
        Jex* hero = MakeHero();
        EXPECT_EQ(hero->mTintRed, c.red);
        EXPECT_EQ(hero->mTintGreen, c.green);
        EXPECT_EQ(hero->mTintBlue, c.blue);
        // Each pass makes a new hero, so the old one has to give his references back and leave the
        // list first.
        Destroy();
    }
}

TEST_F(HeskJexTest, DestructionGivesEveryReferenceBackOnceDropsWhatHeHoldsAndClearsBothGlobals)
{
    Jex* hero = MakeHero();
    BaseGameObject held[7];
    for (BaseGameObject& object : held)
    {
        // Starting from 1 makes both outcomes visible: 0 where the hero held a counted reference,
        // still 1 where he held a bare pointer.
        object.mRefCount = 1;
    }
    hero->mDeathFadeOut = &held[0];
    hero->mPickupObject = &held[1];
    hero->mPullRingRope = &held[2];
    hero->mCircularFade = &held[3];
    hero->mOrbWhirlWind = &held[4];
    // The possessed creature needs the larger type that mPossessTarget points to, so it is made on
    // its own instead of in the array. The test owns it and deletes it after the checks.
    BaseGameObject* possessed = Hesk::hesk_new<Hesk::BaseZaduzGameObject>();
    possessed->mRefCount = 1;
    hero->mPossessTarget = static_cast<Hesk::BaseZaduzGameObject*>(possessed);
    Destroy();

    // The four held with a reference lose it; all seven are marked dead.
    const s8 refs[] = {0, 0, 0, 1, 1};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(held[i].IsDead()) << i;
        EXPECT_EQ(held[i].mRefCount, refs[i]) << i;
    }
    EXPECT_TRUE(possessed->IsDead());
    EXPECT_EQ(possessed->mRefCount, 0);
    Hesk::hesk_delete(possessed);
    // The block the animation shows (55) is given back by the animation, not a second time.
    for (const u32 id : kHeroResources)
    {
        // One is the test's own reference. Block 55 sits in a slot and is also shown by the
        // animation, so a double release would leave it at 0.
        EXPECT_EQ(RefsOf(mBlocks[id]), 1) << id;
    }
    EXPECT_EQ(Hesk::sActiveHero_507678, nullptr);
    EXPECT_EQ(Hesk::sControlledCharacter_50767C, nullptr);
}

TEST_F(HeskJexTest, FlyModeStepsByThePadDirectionFasterWithRunAndStaysInsideThePath)
{
    struct Case
    {
        const char* what;
        u16 held;
        u8 dir;
        s32 startX;
        s32 startY;
        s32 endX;
        s32 endY;
    };
    // The path is 1000 x 500; a step is 8 across and 4 up or down without run, 12 and 8 with it.
    const Case cases[] = {
        {"right", 0x2000, 0, 500, 200, 508, 200},
        {"right with run", 0x2008, 0, 500, 200, 512, 200},
        {"up", 0x1000, 2, 500, 200, 500, 196},
        {"up-left with run", 0x9008, 3, 500, 200, 488, 192},
        {"down with run", 0x4008, 6, 500, 200, 500, 208},
        {"left at the edge", 0x8000, 4, 5, 200, 0, 200},
        {"right at the edge", 0x2008, 0, 995, 200, 999, 200},
        {"down at the bottom", 0x4000, 6, 500, 498, 500, 499},
        {"up at the top", 0x1008, 2, 500, 3, 500, 0},
        {"no direction", 0x0008, 0, 500, 200, 500, 200},
    };
    Hesk::PathData path = {};
    path.mRight = 1000;
    path.mBottom = 500;
    Hesk::gMap_507BA8.mPathData = &path;
    Hesk::sQwCheat_FlyingEnabled_50771C = 1;
    Jex* hero = MakeHero();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hero->mPosX = FP_FromInteger(c.startX);
        hero->mPosY = FP_FromInteger(c.startY);
        // Set on purpose, so that the check after the update shows fly mode clearing it.
        hero->mJexFlags1.Set(Jex::eDead);
        Hesk::sInputObject_5009E8.mPads[0].mHeld = c.held;
        // The pad direction is one byte for a full turn, so eight directions lie 32 apart:
        // up-left, 3, becomes 96.
        Hesk::sInputObject_5009E8.mPads[0].mDir = static_cast<u8>(c.dir << 5);
        hero->vUpdate_41FDB0();
        EXPECT_EQ(hero->mPosX, FP_FromInteger(c.endX));
        EXPECT_EQ(hero->mPosY, FP_FromInteger(c.endY));
        EXPECT_EQ(hero->mCurrentMotion, 87);
        EXPECT_FALSE(hero->mJexFlags1.Get(Jex::eDead));
        EXPECT_EQ(hero->mCurrentLine, nullptr);
        // The last line height is the height before the step, not the one he arrives at.
        EXPECT_EQ(hero->mLastLineY, FP_FromInteger(c.startY));
    }
}

TEST_F(HeskJexTest, TheSlotSwitchGivesBackTheOldSlotTakesTheNewOneAndLeavesThePermanentOnes)
{
    struct Case
    {
        const char* what;
        s16 from;
        s16 to;
        s32 freed;    // the resource losing the hero's reference, or 0
        s32 acquired; // the resource gaining one, or 0
        s16 slot;
    };
    const Case cases[] = {
        {"walk to run, both slot 0", 1, 35, 0, 0, 0},
        {"idle to crouch: permanent to permanent", 0, 20, 0, 0, 0},
        {"ledge to knockback", 64, 70, 42, 26, 16},
        {"fall to ledge", 3, 64, 0, 42, 32},
        {"ledge to riding: 100 is not taken", 64, 102, 42, 0, 46},
        {"riding to idle: 100 is not given back", 102, 0, 0, 0, 45},
        {"the last motion", 3, 164, 0, 118, 64},
    };
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::BoxedAnimation(16, 16, 20, kBox, 0x1234),
                                                              Fixtures::EncodeSharedFramePixels)
                                      .bytes;
    // These three are not among the hero's own resources, so they are added here. Without 42 and
    // 118 the switches to them would find no block, and 100 has to exist to show that its count
    // stays put.
    for (const u32 id : {42u, 100u, 118u})
    {
        mBlocks[id] = PutInHeap(bytes, id);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex hero;
        hero.mAnimResourceSlot = 0;
        // Enters the starting motion before the counts are read, so the comparison covers the
        // second switch alone. Slot 0 set above is a permanent one, so leaving it gives nothing
        // back.
        hero.StateToAnimResource_4204F0(c.from);
        std::map<u32, s32> before;
        for (const auto& [id, block] : mBlocks)
        {
            before[id] = RefsOf(block);
        }
        u8** result = hero.StateToAnimResource_4204F0(c.to);
        EXPECT_EQ(hero.mAnimResourceSlot, c.slot);
        EXPECT_EQ(result, hero.mAnimResources[static_cast<std::size_t>(c.slot)]);
        for (const auto& [id, block] : mBlocks)
        {
            // Expected change per resource: +1 if acquired, -1 if freed, otherwise 0. From ledge
            // to knockback, 42 gives -1, 26 gives +1 and the rest must not move. The 0 used for
            // "none" matches no id in the map.
            const s32 change = (static_cast<s32>(id) == c.acquired ? 1 : 0) - (static_cast<s32>(id) == c.freed ? 1 : 0);
            EXPECT_EQ(RefsOf(block), before[id] + change) << id;
        }
        // Back to a permanent slot, so that the test's hero holds nothing.
        hero.StateToAnimResource_4204F0(0);
        // Clears the remaining pointers before this hero leaves scope, because the test's
        // references are the only ones that should remain on those blocks.
        hero.mAnimResources = {};
    }
}

TEST_F(HeskJexTest, AMissingBlockIsLoggedEachTimeItsSlotStartsAndTheSlotStaysEmpty)
{
    Jex hero;
    hero.mAnimResourceSlot = 0;
    for (s32 round = 0; round < 2; ++round)
    {
        // A new capture each round, so the message of the first round cannot satisfy the second.
        Fixtures::LogCapture log;
        EXPECT_EQ(hero.StateToAnimResource_4204F0(74), nullptr);
        EXPECT_TRUE(log.Contains("Hesk::Jex::StateToAnimResource_4204F0 [E] Jex resource failed to load 47"));
        // The slot number moves on even though no block was found. That is why the hero has to
        // return to motion 0 before motion 74 can start the slot, and log, again.
        EXPECT_EQ(hero.mAnimResourceSlot, 37);
        hero.StateToAnimResource_4204F0(0);
    }
}

TEST_F(HeskJexTest, AMotionOutsideTheTableIsFatalNamingItFromTheUpdateTheResumeAndTheSlotSwitch)
{
    Jex* hero = MakeHero();
    // The first value past each end of the table, whose last motion is 164.
    for (const s16 motion : {static_cast<s16>(165), static_cast<s16>(-1)})
    {
        SCOPED_TRACE(motion);
        const std::string expected = "Jex motion " + std::to_string(motion) + " is outside 0 to 164";
        EXPECT_NE(Fixtures::FatalOf([&] { hero->StateToAnimResource_4204F0(motion); }).find(expected), std::string::npos);

        // The bad motion is now the current one, so the update itself has to refuse it.
        hero->mCurrentMotion = motion;
        EXPECT_NE(Fixtures::FatalOf([&] { hero->vUpdate_41FDB0(); }).find(expected), std::string::npos);

        // A resume request naming it, from a motion that does nothing.
        hero->mCurrentMotion = 15;
        hero->mQueuedMotion = motion;
        hero->mJexFlags1.Set(Jex::eResumePreviousMotion);
        EXPECT_NE(Fixtures::FatalOf([&] { hero->vUpdate_41FDB0(); }).find(expected), std::string::npos);
        // The fatal error cut the update short, so the request and the motion are reset by hand
        // for the next pass.
        hero->mJexFlags1.Clear(Jex::eResumePreviousMotion);
        hero->mCurrentMotion = 15;
    }
}

TEST_F(HeskJexTest, AMissingBlockDrawsNothingWhileTheHeroGoesOnUpdating)
{
    Jex* hero = MakeHero();
    hero->mCurrentMotion = 15;
    // Resuming a ledge motion, whose block (42) no level resource brought.
    hero->mQueuedMotion = 64;
    hero->mQueuedMotionFrame = 0;
    hero->mJexFlags1.Set(Jex::eResumePreviousMotion);
    Fixtures::LogCapture log;
    hero->vUpdate_41FDB0();
    EXPECT_TRUE(log.Contains("Jex resource failed to load 42"));
    EXPECT_EQ(hero->mCurrentMotion, 64);
    // The update survives the failed load: the motion is taken, but the animation has no block and
    // reports no frames.
    EXPECT_EQ(hero->mAnimation.mAnimRes, nullptr);
    EXPECT_EQ(hero->mAnimation.Get_Frame_Count_403540(), 0);

    // Starts out all null, so anything the hero linked for drawing would show up as an entry that
    // is not null.
    PrimHeader* ot[64] = {};
    hero->vRender_420F30(ot);
    for (PrimHeader* entry : ot)
    {
        EXPECT_EQ(entry, nullptr);
    }
    hero->mCurrentMotion = 15;
    hero->vUpdate_41FDB0();
    EXPECT_FALSE(hero->IsDead());
}

TEST_F(HeskJexTest, APendingHitTakesTheHitMotionAndClearsTheResumeRequest)
{
    Jex* hero = MakeHero();
    hero->mCurrentMotion = 15;
    hero->mForcedMotionPending = 1;
    // The hit names the harmless motion 15 while the next motion asks for 4, so ending at 15 shows
    // that the hit wins over the ordinary request.
    hero->mHitMotion = 15;
    hero->mNextMotion = 4;
    hero->mJexFlags1.Set(Jex::eResumePreviousMotion);
    hero->vUpdate_41FDB0();
    EXPECT_EQ(hero->mCurrentMotion, 15);
    // A hit that has been taken leaves 0 here, not the -1 a new hero starts with.
    EXPECT_EQ(hero->mHitMotion, 0);
    EXPECT_EQ(hero->mNextMotion, 0);
    EXPECT_EQ(hero->mForcedMotionPending, 0);
    EXPECT_EQ(hero->mMotionChanged, 0);
    EXPECT_FALSE(hero->mJexFlags1.Get(Jex::eResumePreviousMotion));
}

TEST_F(HeskJexTest, RegenerationRestoresALivingHeroFromItsFrameOnly)
{
    struct Case
    {
        s32 regenFrame;
        FixedPoint health;
        FixedPoint expected;
    };
    // With the frame counter at 1000, a regeneration frame of 1000 is already due and 1001 is not.
    // The third is long overdue, but a hero at zero health must stay at zero.
    const Case cases[] = {
        {1000, FP_FromDouble(0.5), FP_FromInteger(1)},
        {1001, FP_FromDouble(0.5), FP_FromDouble(0.5)},
        {900, FixedPoint{}, FixedPoint{}},
    };
    Jex* hero = MakeHero();
    Hesk::gnFrameCount_507670 = 1000;
    for (const Case& c : cases)
    {
        hero->mCurrentMotion = 15;
        hero->mHealthRegenFrame = c.regenFrame;
        hero->mHealth = c.health;
        hero->vUpdate_41FDB0();
        EXPECT_EQ(hero->mHealth, c.expected) << c.regenFrame;
    }
}

struct HeardEffect
{
    s32 program;
    s16 left;
    s16 pitchMin;
    s16 pitchMax;
};
// The sound observer is a plain function and carries no state of its own, so what it hears is
// collected here. A test has to clear it before listening.
std::vector<HeardEffect> sHeard;

void RecordEffect(const SfxDefinition* def, s16 left, s16 /*right*/, s16 pitchMin, s16 pitchMax)
{
    sHeard.push_back({def->mProgram, left, pitchMin, pitchMax});
}

// While a power ring lasts and he is drawn, the aura's ring and its hum (effect 21, volume 25,
// pitch 2650) come every 32 frames, on the frames that are multiples of 32.
TEST_F(HeskJexTest, ThePowerAuraHumsEveryThirtyTwoFramesWhileItsRingLasts)
{
    Jex* hero = MakeHero();
    // The aura needs a drawn hero, so the render bit is set by hand.
    hero->mAnimation.mFlags |= Hesk::AnimationBase::eBit3_Render;
    // The timer is a frame number to compare with the frame counter, not a countdown. 100000 lies
    // far beyond the frames run here.
    hero->mPowerRingTimer = 100000;
    sHeard.clear();
    Sound_SetDefinitionObserverForTests(&RecordEffect);
    std::vector<s32> humFrames;
    for (s32 frame = 1000; frame <= 1100; ++frame)
    {
        Hesk::gnFrameCount_507670 = frame;
        const std::size_t before = sHeard.size();
        hero->mCurrentMotion = 15;
        hero->vUpdate_41FDB0();
        for (std::size_t i = before; i < sHeard.size(); ++i)
        {
            // Other sounds may be heard in the same update; the hum is picked out by its pitch.
            if (sHeard[i].pitchMin == 2650)
            {
                EXPECT_EQ(sHeard[i].pitchMax, 2650);
                EXPECT_EQ(sHeard[i].left, 25);
                humFrames.push_back(frame);
            }
        }
    }
    // An expired ring ends the aura.
    hero->mPowerRingTimer = 1;
    Hesk::gnFrameCount_507670 = 1120;
    hero->vUpdate_41FDB0();
    // The observer is global, so it is removed before the test ends or later tests would go on
    // recording.
    Sound_SetDefinitionObserverForTests(nullptr);
    // The multiples of 32 between 1000 and 1100 are 32 * 32 = 1024, 33 * 32 = 1056 and 34 * 32 =
    // 1088.
    EXPECT_EQ(humFrames, (std::vector<s32>{1024, 1056, 1088}));
    EXPECT_EQ(hero->mPowerRingTimer, 0);
}

// A worker's call queues the hero's voice 16 for 22 to 30 frames later, drawn once; the queue
// empties on that frame, not before, whether the voice is spoken or lost off-screen.
TEST_F(HeskJexTest, AWorkersCallQueuesVoiceSixteenTwentyTwoToThirtyFramesOn)
{
    Jex* hero = MakeHero();
    std::vector<s32> delays;
    // Runs through the full range of the one-byte seed, so the shortest and longest delay found
    // are the true limits and not a matter of luck.
    for (s32 seed = 0; seed < 256; ++seed)
    {
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        Hesk::gnFrameCount_507670 = 2000;
        Hesk::Event_Broadcast_417220(Hesk::kEventWorkerCallsHero, hero);
        Hesk::Events_Reset_Active_417320(); // what is broadcast is seen the frame after
        hero->mCurrentMotion = 15;
        hero->vUpdate_41FDB0();
        // Ends the event as well, so the next seed starts without the old call still active.
        Hesk::Events_Reset_Active_417320();
        // The music trigger each call makes goes at once.
        Hesk::Game_DeleteDeadObjects();
        // Stops at once on failure, because the delay below means nothing unless voice 16 was
        // queued.
        ASSERT_EQ(hero->mQueuedVoice, 16) << seed;
        delays.push_back(hero->mQueuedVoiceFrame - 2000);
        // Emptied by hand, so that voice 16 in the next pass can only come from that pass's call.
        hero->mQueuedVoice = -1;
    }
    EXPECT_EQ(*std::min_element(delays.begin(), delays.end()), 22);
    EXPECT_EQ(*std::max_element(delays.begin(), delays.end()), 30);

    Hesk::gnFrameCount_507670 = 3000;
    Hesk::Event_Broadcast_417220(Hesk::kEventWorkerCallsHero, hero);
    Hesk::Events_Reset_Active_417320();
    hero->mCurrentMotion = 15;
    hero->vUpdate_41FDB0();
    Hesk::Events_Reset_Active_417320();
    Hesk::Game_DeleteDeadObjects();
    // The last frame before the voice is due, somewhere from 3021 to 3029; it must still be queued
    // there and gone one frame later.
    Hesk::gnFrameCount_507670 = hero->mQueuedVoiceFrame - 1;
    hero->vUpdate_41FDB0();
    EXPECT_EQ(hero->mQueuedVoice, 16);
    Hesk::gnFrameCount_507670 = hero->mQueuedVoiceFrame;
    hero->vUpdate_41FDB0();
    EXPECT_EQ(hero->mQueuedVoice, -1);
}

TEST_F(HeskJexTest, ALevelChangeForgetsWhatTheHeroPointsAtWithoutAReferenceAndDropsHisPowers)
{
    struct Case
    {
        const char* what;
        s16 nextLevel;
        s16 nextPath;
        bool forgets;
        bool dies;
    };
    // The hero stands on level 1, path 15. A new path on the same level keeps his pointers and
    // powers, a new level drops them, and levels 0 and 10 also mark him dead.
    const Case cases[] = {
        {"another path", kLevel, 3, false, false},
        {"another level", 2, 1, true, false},
        {"back to the menu", 0, 1, true, true},
        {"the credits", 10, 1, true, true},
    };
    Jex* hero = MakeHero();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BaseGameObject fade;
        BaseGameObject whirl;
        Hesk::Path_TLV record = {};
        // One hero serves all the cases, so a death in one must not carry over to the next.
        hero->mFlags.Clear(BaseGameObject::kDead);
        hero->mCurrentTlv = &record;
        hero->mCircularFade = &fade;
        hero->mOrbWhirlWind = &whirl;
        // The cast only supplies a pointer that is not null; the test looks at whether it is kept
        // or cleared.
        hero->mThrowable = reinterpret_cast<Hesk::BaseThrowable*>(&fade);
        hero->mBirdPortal = reinterpret_cast<Hesk::BirdPortal*>(&whirl);
        hero->mThrowableCount = 3;
        hero->mPowerRingTimer = 5000;
        Hesk::gMap_507BA8.mNextLevel = c.nextLevel;
        Hesk::gMap_507BA8.mNextPath = c.nextPath;
        hero->vScreenChanged_422640();

        EXPECT_EQ(hero->mLevelId, c.nextLevel);
        EXPECT_EQ(hero->mPathNumber, c.nextPath);
        EXPECT_EQ(hero->mCurrentTlv == nullptr, c.forgets);
        EXPECT_EQ(hero->mCircularFade == nullptr, c.forgets);
        EXPECT_EQ(hero->mOrbWhirlWind == nullptr, c.forgets);
        EXPECT_EQ(hero->mThrowable == nullptr, c.forgets);
        EXPECT_EQ(hero->mBirdPortal == nullptr, c.forgets);
        EXPECT_EQ(hero->mThrowableCount, c.forgets ? 0 : 3);
        EXPECT_EQ(hero->mPowerRingTimer, c.forgets ? 0 : 5000);
        EXPECT_EQ(hero->IsDead(), c.dies);
        // These pointers lead to locals of this pass. Where the path alone changed the hero still
        // holds them, and his destruction would otherwise touch objects that are gone.
        hero->mCurrentTlv = nullptr;
        hero->mCircularFade = nullptr;
        hero->mOrbWhirlWind = nullptr;
        hero->mThrowable = nullptr;
        hero->mBirdPortal = nullptr;
    }
    // The credits case left him dead; the mark is taken off before the teardown destroys him.
    hero->mFlags.Clear(BaseGameObject::kDead);
}

} // namespace

} // namespace HeskJexTests
