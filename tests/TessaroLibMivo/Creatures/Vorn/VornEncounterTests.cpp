// Whole beasts from their records, brains and motions together, frame after frame: two that meet
// fight it out, and a possessed one's howl is answered by another.
#include "Core/Voxcall.hpp"
#include "Input/InputCommands.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "TessaroLibMivo/Creatures/Vorn/VornWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace VornEncounterTests {

namespace {

using namespace VornWorld;

constexpr s16 kStampEndPitch = 511;

// A worker that dies of the first blow it takes.
class Worker : public LivingWorld::Living
{
public:
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        ++mHits;
        mFrom = pFrom;
        mHealth = FixedPoint{};
        return 1;
    }
    s32 mHits = 0;
    BaseGameObject* mFrom = nullptr;
};

class VornEncounterTest : public VornWorldTest
{
protected:
    void SetUp() override
    {
        VornWorldTest::SetUp();
        mSavedVoxcall = pEventSystem_5BC11C;
        mSavedInput = sInputObject_5BD4E0;
        sInputObject_5BD4E0 = InputObject{};
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        sGnFrame_5C1B84 = 1000;
    }

    void TearDown() override
    {
        VornWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
        sInputObject_5BD4E0 = mSavedInput;
    }

    // One game frame for the beasts in list order, as the main loop has it: last frame's events go,
    // each live beast updates, the animations step, the dead are removed and the clock moves on.
    void Tick()
    {
        Events_Reset_Active_422DA0();
        mVoxcall->vUpdate();
        for (Vorn* vorn : mVorns)
        {
            if (vorn && !vorn->mFlags.Get(BaseGameObject::kDead))
            {
                vorn->vUpdate();
            }
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        for (Vorn*& vorn : mVorns)
        {
            if (vorn && vorn->mFlags.Get(BaseGameObject::kDead))
            {
                Destroy(vorn);
                vorn = nullptr;
            }
        }
        sGnFrame_5C1B84++;
    }

    // A bare hero, out of the beasts' sight at half size, the active hero from now on.
    Jex* Hero(s32 x)
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        hero->mPosX = FP(x);
        hero->mPosY = FP(kFloorY);
        hero->mHealth = FP(1);
        hero->mSpriteScale = LivingWorld::Half();
        hero->mScale = 0;
        sActiveHero_5C1B68 = hero;
        return hero;
    }

    // The command pressed for one frame.
    void PressOnce(u32 command)
    {
        sInputObject_5BD4E0.mPads[0].mHeld = command;
        sInputObject_5BD4E0.mPads[0].mPressed = command;
        Tick();
        sInputObject_5BD4E0.mPads[0].mHeld = 0;
        sInputObject_5BD4E0.mPads[0].mPressed = 0;
    }

    static bool Rendered(const Vorn* vorn)
    {
        return (vorn->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
    }

    // The stamp ends the beast sounded since the sounds were last cleared.
    s32 StampEnds() const
    {
        return static_cast<s32>(std::count_if(mSounds->Definitions().begin(), mSounds->Definitions().end(),
                                              [](const Fixtures::SoundCalls::Definition& d) {
                                                  return d.def == &sVorn_sfx_table[0] && d.pitchMin == kStampEndPitch;
                                              }));
    }

    std::vector<Vorn*> mVorns;
    Voxcall* mVoxcall = nullptr;

private:
    Voxcall* mSavedVoxcall = nullptr;
    InputObject mSavedInput;
};

TEST_F(VornEncounterTest, TwoBeastsFightAndTheLoserVanishesIntoTheWinnersBattleThenDiesAtItsPlace)
{
    World({Floor()}, {{}, {RecordOverFloor({}, 10, 438), RecordOverFloor({}, 10, 638)}});
    Vorn* first = Another(438);
    Vorn* second = Another(638);
    mVorns = {first, second};
    Controlled(FP(550), FP(kFloorY));

    // Until the bout: both fight, both shown.
    s32 frames = 0;
    s32 hiddenAt = 0;
    while (Rendered(first) && Rendered(second) && frames < 2000)
    {
        hiddenAt = static_cast<s32>(sGnFrame_5C1B84);
        Tick();
        ++frames;
        if (frames == 1)
        {
            EXPECT_EQ(first->BrainIndex(), Vorn::eBrainFighting_2);
            EXPECT_EQ(second->BrainIndex(), Vorn::eBrainFighting_2);
        }
    }
    ASSERT_LT(frames, 2000) << "no bout in 2000 frames";
    // Exactly one is hidden: the first whose brain found the other within a block.
    ASSERT_NE(Rendered(first), Rendered(second));
    Vorn* loser = Rendered(first) ? second : first;
    Vorn* winner = Rendered(first) ? first : second;
    EXPECT_EQ(loser->mCurrentMotion, Vorn::eVornBattleAnim_31);
    EXPECT_EQ(loser->mHealth, FixedPoint{});
    EXPECT_EQ(loser->mTimer, hiddenAt + 40);
    const s32 loserSlot = loser == first ? 0 : 1;

    // The battle shows the winner alone until the loser's 40 frames are over.
    Tick();
    EXPECT_EQ(winner->mCurrentMotion, Vorn::eVornBattleAnim_31);
    s32 guard = 0;
    while (loser->mCurrentMotion != Vorn::eDeathBegin_39 && guard++ < 100)
    {
        EXPECT_FALSE(Rendered(loser));
        EXPECT_TRUE(Rendered(winner));
        Tick();
    }
    // It reappeared in the brain's run on the first frame past its timer.
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84), hiddenAt + 42);
    EXPECT_TRUE(Rendered(loser));
    EXPECT_EQ(loser->mPosX, winner->mPosX);
    EXPECT_EQ(loser->BrainIndex(), Vorn::eBrainDeath_3);

    // The loser dies 90 frames on; the winner stamps five times, howls and patrols.
    mSounds->Clear();
    s32 dying = 0;
    bool howled = false;
    s32 diedAfter = 0;
    s32 stampsStarted = 0;
    bool wasStampStart = false;
    while ((mVorns[loserSlot] || !winner->BrainIs(&Vorn::Brain_0_Patrol_4AA630)) && dying < 400)
    {
        Tick();
        ++dying;
        const bool stampStart = winner->mCurrentMotion == Vorn::eStamp_21 && winner->mAnimation.mCurrentFrame == 0;
        stampsStarted += stampStart && !wasStampStart ? 1 : 0;
        wasStampStart = stampStart;
        if (!mVorns[loserSlot] && !diedAfter)
        {
            diedAfter = dying;
        }
        howled = howled || winner->mCurrentMotion == Vorn::eHowlBegin_26;
    }
    EXPECT_EQ(mVorns[loserSlot], nullptr);
    // Its death timer of 90 frames has passed on the 91st.
    EXPECT_EQ(diedAfter, 91);
    EXPECT_TRUE(howled);
    EXPECT_EQ(stampsStarted, 5);
    EXPECT_EQ(StampEnds(), 5);
    EXPECT_TRUE(winner->BrainIs(&Vorn::Brain_0_Patrol_4AA630));
    EXPECT_EQ(winner->mFightTargetId, -1);
}

TEST_F(VornEncounterTest, APossessedBeastsHowlIsAnsweredByAnotherAndHeldChantingGivesControlBack)
{
    // A wall between them keeps the other from seeing the possessed one (and from fighting it).
    World({Floor(), LivingWorld::Wall(550, 100, 200)}, {{}, {RecordOverFloor({}, 10, 438), RecordOverFloor({}, 10, 638)}});
    Vorn* steered = Another(438);
    Vorn* other = Another(638);
    mVorns = {steered, other};
    Jex* hero = Hero(420);
    sControlledCharacter_5C1B8C = steered;
    steered->vPossessed();
    EXPECT_EQ(steered->mCurrentMotion, Vorn::eGetPossessed_22);
    EXPECT_EQ(steered->BrainIndex(), Vorn::eBrainPossessed_5);
    EXPECT_EQ(steered->mTargetId, -1);

    // 35 frames of the take-over, then it stands at the end of its animation.
    for (s32 i = 0; i < 35; ++i)
    {
        Tick();
        EXPECT_EQ(steered->mCurrentMotion, Vorn::eGetPossessed_22) << "frame " << i;
    }
    s32 frames = 0;
    while (steered->mCurrentMotion != Vorn::eStand_0 && frames++ < 40)
    {
        Tick();
    }
    ASSERT_EQ(steered->mCurrentMotion, Vorn::eStand_0);
    EXPECT_EQ(steered->mBrainSubState, 1);

    // The first speak word howls; the beasts' howl word goes out when the howl's third frame falls on
    // an odd frame, so a second howl a frame later is sure to push it. The other answers with its own.
    const s32 wordsBefore = mVoxcall->mWritePos;
    for (s32 attempt = 0; attempt < 2 && mVoxcall->mWritePos == wordsBefore; ++attempt)
    {
        PressOnce(InputCommands::eVoxcall1);
        EXPECT_EQ(steered->mCurrentMotion, Vorn::eHowlBegin_26);
        s32 took = 1;
        while (steered->mCurrentMotion != Vorn::eStand_0 && took++ < 100)
        {
            Tick();
        }
        // The next howl starts an odd number of frames after this one did.
        if (took % 2 == 0)
        {
            Tick();
        }
    }
    ASSERT_NE(mVoxcall->mWritePos, wordsBefore);
    EXPECT_EQ(mVoxcall->mLastWord, 53);
    frames = 0;
    while (other->mCurrentMotion != Vorn::eHowlBegin_26 && frames++ < 200)
    {
        Tick();
    }
    EXPECT_EQ(other->mCurrentMotion, Vorn::eHowlBegin_26);
    EXPECT_EQ(other->mResponses, 1);
    EXPECT_EQ(other->mLastWordHeard, 53);
    frames = 0;
    while (steered->mCurrentMotion != Vorn::eStand_0 && frames++ < 100)
    {
        Tick();
    }

    // Holding the chant from a stand: 30 frames later control goes back to the hero.
    sInputObject_5BD4E0.mPads[0].mHeld = InputCommands::eChant;
    Tick();
    ASSERT_EQ(steered->mCurrentMotion, Vorn::eGetDepossessedBegin_28);
    const s32 chantStart = static_cast<s32>(sGnFrame_5C1B84) - 1;
    frames = 0;
    while (sControlledCharacter_5C1B8C == steered && frames++ < 100)
    {
        Tick();
    }
    EXPECT_EQ(sControlledCharacter_5C1B8C, hero);
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84) - 1, chantStart + 31);
    EXPECT_EQ(steered->BrainIndex(), Vorn::eBrainPatrol_0);
    EXPECT_EQ(steered->mLivingFlags & BaseZaduzGameObject::kPossessed, 0);
    sInputObject_5BD4E0.mPads[0].mHeld = 0;
    sActiveHero_5C1B68 = spJex_554D5C;
}

TEST_F(VornEncounterTest, APatrolStaysBetweenItsBoundsTurningAndPausingAtEach)
{
    // Walking always (type 0), it turns within a block of each bound; running three times in four
    // (type 3) it may run on some way past one, but never off its floor.
    for (const std::uint16_t patrolType : {0, 3})
    {
        SCOPED_TRACE(patrolType);
        Fixtures::VornFields fields;
        fields.patrolType = patrolType;
        World({Floor()}, {{},
                          {RecordOverFloor(fields, 10, 538), Fixtures::LeftBoundRecord(440, 170, 450, kFloorY),
                           Fixtures::RightBoundRecord(650, 170, 660, kFloorY)}});
        Vorn* vorn = Another(538);
        mVorns = {vorn};
        LivingWorld::Living* controlled = Controlled(FP(550), FP(kFloorY));
        s32 lowest = 10000;
        s32 highest = 0;
        s32 turns = 0;
        s32 pauses = 0;
        s32 runs = 0;
        bool wasTurning = false;
        bool wasPausing = false;
        for (s32 frame = 0; frame < 3000; ++frame)
        {
            Tick();
            ASSERT_NE(vorn->mCurrentMotion, Vorn::eJumpToFall_8) << "frame " << frame;
            ASSERT_NE(vorn->mCurrentMotion, Vorn::eWalkToFall_14) << "frame " << frame;
            ASSERT_NE(vorn->mCurrentMotion, Vorn::eRunToFall_15) << "frame " << frame;
            lowest = std::min(lowest, FP_GetExponent(vorn->mPosX));
            highest = std::max(highest, FP_GetExponent(vorn->mPosX));
            const bool turning = vorn->mCurrentMotion == Vorn::eTurn_3;
            turns += turning && !wasTurning ? 1 : 0;
            wasTurning = turning;
            const bool pausing = vorn->mBrainSubState == 3;
            pauses += pausing && !wasPausing ? 1 : 0;
            wasPausing = pausing;
            runs += vorn->mCurrentMotion == Vorn::eStandToRun_10 ? 1 : 0;
        }
        EXPECT_EQ(vorn->BrainIndex(), Vorn::eBrainPatrol_0);
        EXPECT_GE(turns, 4);
        EXPECT_EQ(pauses, turns);
        EXPECT_GT(lowest, kFloorLeft);
        EXPECT_LT(highest, kFloorRight);
        EXPECT_LT(lowest, 450 + 25);
        EXPECT_GT(highest, 650 - 25);
        if (patrolType == 0)
        {
            EXPECT_EQ(runs, 0);
            EXPECT_GE(lowest, 450 - 25);
            EXPECT_LE(highest, 660 + 25);
        }
        else
        {
            EXPECT_GT(runs, 0);
        }
        Destroy(vorn);
        mVorns.clear();
        Destroy(controlled);
    }
}

TEST_F(VornEncounterTest, ASeenWorkerIsChargedKilledTrampledAndEatenWithoutEnd)
{
    World({Floor()}, {{}, {RecordOverFloor({}, 10, 438)}});
    Vorn* vorn = Another(438);
    mVorns = {vorn};
    Controlled(FP(550), FP(kFloorY));
    auto* worker = mivo_new<Worker>();
    worker->Make(mAnim, FP(660), FP(kFloorY), FP(1), MivoTypes::eTallek_110);
    worker->mHealth = FP(1);
    worker->mScale = 1;

    Tick();
    EXPECT_EQ(vorn->BrainIndex(), Vorn::eBrainChasingEnemy_1);
    EXPECT_EQ(vorn->mTargetId, worker->mObjectId);
    s32 frames = 0;
    bool charged = false;
    while (worker->mHits == 0 && frames++ < 600)
    {
        Tick();
        charged = charged || vorn->mCurrentMotion == Vorn::eRun_2;
    }
    ASSERT_EQ(worker->mHits, 1);
    EXPECT_EQ(worker->mFrom, vorn);
    EXPECT_TRUE(charged);

    // Trampled, then eaten: the meal goes on as long as one looks.
    frames = 0;
    while (vorn->mBrainSubState != 12 && frames++ < 300)
    {
        Tick();
    }
    ASSERT_EQ(vorn->mBrainSubState, 12);
    s32 gulps = 0;
    bool wasGulp = false;
    for (s32 i = 0; i < 600; ++i)
    {
        Tick();
        EXPECT_EQ(vorn->mBrainSubState, 12);
        const bool gulp = vorn->mCurrentMotion == Vorn::eFeedToGulp_33;
        gulps += gulp && !wasGulp ? 1 : 0;
        wasGulp = gulp;
    }
    EXPECT_GT(gulps, 3);
    EXPECT_EQ(worker->mHits, 1);
}

} // namespace

} // namespace VornEncounterTests
