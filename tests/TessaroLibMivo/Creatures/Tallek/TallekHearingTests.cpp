/*
 * Checks how a Tallek hears the hero's words, settles which worker answers, spaces out the
 * answers, counts alerts, and reacts to bird portals and work wheels. The tests build workers in a
 * small world, write positions, scale, facing and brain straight into the fields, then call one
 * method and compare its result with a table. Hearing has memory: a look at the event system also
 * moves the worker's remembered position on, so the order of Say and look matters. The alert
 * count, delay index and portal count are shared by the workers, so cases that depend on them set
 * them first. The rule for who answers is checked both by hand-picked cases and against a simple
 * reference walk over random crowds.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Mechanisms/WorkWheel.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Mivo/WorkWheelFiles.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace TallekHearingTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;

using TallekHearingTest = TallekWorldTest;

// Pushes the number as a voxcall without checking it, so a test can use values from the whole
// range and expect the same number back from the worker's next look.
void Say(s16 word)
{
    pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(word));
}

TEST_F(TallekHearingTest, EachWordIsHeardOnceAndOnlyOnTheCameraAndTheHerosPlane)
{
    Tallek* worker = Build();
    // Nothing said yet: the first look takes the position, the word is none.
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -1);
    // A second look still gives -1 and not -2, because the latest entry is still no word at all.
    // The -2 for "nothing new" appears only once a word has been taken.
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -1);
    Say(9);
    EXPECT_EQ(worker->LastVoxcall_476FF0(), 9);
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -2) << "nothing new";

    // Off the camera the word is not heard, and not heard later either.
    worker->mPosX = FP(kX + 375);
    Say(10);
    // -1 says there was something new but it was not for this worker. The look still uses the word
    // up, which is why the next look, back on the camera, gives -2 and not 10.
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -1);
    worker->mPosX = FP(kX);
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -2);

    // The hero on the other plane: only a guard's look out, and codes past the hero's words.
    mHero->mSpriteScale = LivingWorld::Half();
    // Each row says one word and gives the expected result of the next look. 24 and 25 sit on
    // either side of the limit: 24 still counts as the hero's and is dropped, 25 comes through. 6
    // is the one lower code that passes.
    const struct
    {
        s16 word;
        s16 heard;
    } otherPlane[] = {{9, -1}, {24, -1}, {1, -1}, {6, 6}, {25, 25}};
    for (const auto& c : otherPlane)
    {
        Say(c.word);
        EXPECT_EQ(worker->LastVoxcall_476FF0(), c.heard) << c.word;
    }
    mHero->mSpriteScale = FP(1);

    // 32 words between two looks bring the ring's position round: nothing new.
    for (s32 i = 0; i < 32; i++)
    {
        Say(12);
    }
    // Newness is judged by the ring position alone. After exactly 32 pushes the position equals
    // the one remembered from the look at 25, so the worker misses all 32 words. This pins down
    // that behaviour, and a change to the ring's size would break it.
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -2);

    // No hero: nothing is heard.
    Say(9);
    sActiveHero_5C1B68 = nullptr;
    // The missing hero gives -1, yet the word is used up as it is off the camera, so with the hero
    // back the next look finds nothing new.
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -1);
    sActiveHero_5C1B68 = mHero;
    EXPECT_EQ(worker->LastVoxcall_476FF0(), -2);
}

TEST_F(TallekHearingTest, TheWorkerTheHeroFacesAnswersElseTheNearer)
{
    // Being faced comes before being near. In the third row the hero at 550 faces right: the
    // worker at 512 is 38 away but behind him, the one at 662 is 112 away but in front, so the far
    // one answers. Nearness decides only when both are faced or neither is.
    const struct
    {
        const char* what;
        s32 nearX;
        s32 farX;
        bool heroFacesLeft;
        u16 nearBrain;
        bool nearAnswers;
        bool farAnswers;
    } cases[] = {
        // The hero stands at 550; the workers on grid columns, where they snap to.
        {"faces both", 612, 712, false, 1, true, false},
        {"faces neither", 612, 712, true, 1, true, false},
        {"faces the far one only", 512, 662, false, 1, false, true},
        {"faces the near one only", 612, 412, false, 1, true, false},
        {"the near one already listens", 612, 712, false, 4, true, true},
    };
    for (const auto& c : cases)
    {
        mHero->mPosX = FP(550);
        if (c.heroFacesLeft)
        {
            mHero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            // The hero is the same object in every case, so the flip bit has to be cleared as well
            // as set. Otherwise the "faces neither" case would leave him facing left for the rows
            // after it.
            mHero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        std::vector<Tallek*> workers = BuildAll({TallekWorld::RecordAt(static_cast<s16>(c.nearX)),
                                                 TallekWorld::RecordAt(static_cast<s16>(c.farX))});
        ASSERT_EQ(workers.size(), 2u);
        // Brain 4 marks a worker that already listens. It no longer stands in another's way, but
        // its own answer is not held back by it, so both workers answer in the last row.
        workers[0]->mBrainIndex = c.nearBrain;
        EXPECT_EQ(workers[0]->CanRespond_4770B0(), c.nearAnswers) << c.what;
        EXPECT_EQ(workers[1]->CanRespond_4770B0(), c.farAnswers) << c.what;
        // Both workers go before the next case, or they would still be in the object list and
        // compete with the next pair.
        Destroy(workers[0]);
        Destroy(workers[1]);
    }
}

// The answer test as a plain walk: every worker of the hero's plane not yet listening, on the
// camera, that the hero faces while not facing this one, or that is nearer and faced alike, answers
// first.
bool AnswersByPlainWalk(Tallek* self, Jex* hero)
{
    const s32 heroX = FP_GetExponent(hero->mPosX);
    const s32 heroY = FP_GetExponent(hero->mPosY);
    const s32 myDistance = Math_Distance_496EB0(heroX, heroY, FP_GetExponent(self->mPosX), FP_GetExponent(self->mPosY));
    const bool facesMe = hero->vIsFacingMe(self) != 0;
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        BaseGameObject* pObj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        // An empty slot ends the walk; it is not skipped, so objects after it would not be
        // considered.
        if (!pObj)
        {
            break;
        }
        const s16 type = static_cast<s16>(pObj->Type());
        if (pObj == self || (type != static_cast<s16>(MivoTypes::eTallek_110) && type != 81))
        {
            continue;
        }
        // The type number only narrows the search. The cast is what drops objects such as
        // NotAWorker that carry 110 or 81 without being a Tallek, before any worker field is read.
        // Plane, camera and brain are then tested on the other worker, not on self.
        auto* pOther = dynamic_cast<Tallek*>(pObj);
        if (!pOther || !FP_Equal(pOther->mSpriteScale, hero->mSpriteScale) || pOther->mBrainIndex == 4 ||
            !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(pOther->mLevelId, pOther->mPathId, pOther->mPosX,
                                                           pOther->mPosY, 0))
        {
            continue;
        }
        const bool facesOther = hero->vIsFacingMe(pOther) != 0;
        if (facesOther && !facesMe)
        {
            return false;
        }
        const s32 otherDistance =
            Math_Distance_496EB0(heroX, heroY, FP_GetExponent(pOther->mPosX), FP_GetExponent(pOther->mPosY));
        // The comparison is strict, so a tie refuses nobody: two faced workers both 50 away from
        // the hero both answer. If the hero faces self but not the other, the other's distance
        // does not matter.
        if (otherDistance < myDistance && facesOther == facesMe)
        {
            return false;
        }
    }
    return true;
}

// Something of the worker's type number and of the save record's that is no worker.
class NotAWorker : public BaseZaduzGameObject
{
public:
    void Make(MivoTypes type)
    {
        ctor_408240(0);
        SetType(type);
    }
};

TEST_F(TallekHearingTest, TheAnswerTestAgreesWithThePlainWalkOverRandomCrowds)
{
    std::vector<Fixtures::PathRecordDesc> records;
    for (s16 x = 412; x <= 712; x += 50)
    {
        records.push_back(TallekWorld::RecordAt(x));
    }
    std::vector<Tallek*> workers = BuildAll(records);
    ASSERT_EQ(workers.size(), 7u);
    NotAWorker* fakes[2] = {mivo_new<NotAWorker>(), mivo_new<NotAWorker>()};
    fakes[0]->Make(MivoTypes::eTallek_110);
    fakes[1]->Make(static_cast<MivoTypes>(81));

    // The fixed seed repeats the same crowds from run to run, but the standard leaves the
    // distribution's method to the library, so another standard library may produce others. Adding
    // or removing a pick shifts every draw after it.
    std::mt19937 rng(52);
    const auto pick = [&rng](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(rng); };
    s32 answered = 0;
    s32 refused = 0;
    for (s32 round = 0; round < 400; round++)
    {
        // Positions on and off the camera (x 375 to 750), on both planes, some listening, and ties
        // in distance and in x.
        mHero->mPosX = FP(pick(380, 745));
        mHero->mPosY = FP(TallekWorld::kFloorY);
        mHero->mSpriteScale = pick(0, 5) == 0 ? LivingWorld::Half() : FP(1);
        if (pick(0, 1))
        {
            mHero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            mHero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        for (Tallek* worker : workers)
        {
            // One worker in four gets any x from 300 to 820, which may be off the camera. The rest
            // go on 14 columns from 400 to 725 in steps of 25, a pick of 6 giving 550, so seven
            // workers often share a column or a distance.
            worker->mPosX = FP(pick(0, 3) == 0 ? pick(300, 820) : 400 + 25 * pick(0, 13));
            worker->mPosY = FP(pick(0, 7) == 0 ? pick(-40, 300) : TallekWorld::kFloorY);
            worker->mSpriteScale = pick(0, 5) == 0 ? LivingWorld::Half() : FP(1);
            worker->mBrainIndex = pick(0, 4) == 0 ? 4 : 1;
        }
        for (Tallek* worker : workers)
        {
            const bool expected = AnswersByPlainWalk(worker, mHero);
            ASSERT_EQ(worker->CanRespond_4770B0(), expected) << "round " << round;
            (expected ? answered : refused)++;
        }
    }
    // Both answers came up often enough for the comparison to mean something.
    EXPECT_GT(answered, 200);
    // There are 400 rounds of 7 workers, 2800 answers in all. Without a floor under both counts, a
    // crowd that nearly always gave one answer would let a constant result pass almost unnoticed.
    EXPECT_GT(refused, 200);
    for (NotAWorker* fake : fakes)
    {
        Destroy(fake);
    }
    for (Tallek* worker : workers)
    {
        Destroy(worker);
    }
}

TEST_F(TallekHearingTest, AnswersAreStaggeredBySixFramesPerAlertedWorker)
{
    // The delays run in steps of 6 and start over after as many calls as there are alerted
    // workers, with at most six steps. With 3 alerted the fourth call is back at 0; 9 alerted
    // behave like 6 and never go past 30.
    const struct
    {
        s16 alerted;
        std::vector<u16> delays;
    } cases[] = {
        {0, {0, 0, 0}},
        {1, {0, 0, 0}},
        {3, {0, 6, 12, 0, 6}},
        {6, {0, 6, 12, 18, 24, 30, 0}},
        {9, {0, 6, 12, 18, 24, 30, 0}},
    };
    for (const auto& c : cases)
    {
        sAlertedQelCount_5C3010 = c.alerted;
        // The index outlives the call and belongs to no single worker, so each case starts it at 0
        // to get its sequence from the beginning.
        sDelayIdx_5C3014 = 0;
        std::vector<u16> delays;
        for (std::size_t i = 0; i < c.delays.size(); i++)
        {
            delays.push_back(Tallek::StableDelay_477570());
        }
        EXPECT_EQ(delays, c.delays) << c.alerted;
    }
}

TEST_F(TallekHearingTest, AlertingIsCountedAndLoggedOncePerChange)
{
    Tallek* worker = Build();
    Fixtures::LogCapture log;
    worker->AddAlerted();
    worker->AddAlerted();
    EXPECT_EQ(sAlertedQelCount_5C3010, 1);
    worker->RemoveAlerted();
    worker->RemoveAlerted();
    EXPECT_EQ(sAlertedQelCount_5C3010, 0);
    std::vector<std::string> alerts;
    for (const std::string& line : log.Lines())
    {
        for (const char* text : {"Alert added", "Alert removed"})
        {
            if (line.find(text) != std::string::npos)
            {
                // Cutting the line at the found text drops whatever the logger puts before it. The
                // number that stays is the count after the change, and the exact comparison also
                // fails if a repeated call logs a second time.
                alerts.push_back(line.substr(line.find(text)));
            }
        }
    }
    EXPECT_EQ(alerts, (std::vector<std::string>{"Alert added 1", "Alert removed 0"}));

    // An alerted worker that goes leaves the count.
    worker->AddAlerted();
    // Destroyed while still alerted, without RemoveAlerted: the worker has to take itself off the
    // shared count, or the count would stay at 1 with nobody alerted.
    Destroy(worker);
    EXPECT_EQ(sAlertedQelCount_5C3010, 0);
}

class TallekPortalTest : public TallekWorldTest
{
protected:
    // The type is set before the broadcast, so the portal already has its kind when the event
    // carrying it goes out.
    LivingWorld::Portal* OpenPortal(s32 x, s32 floorY, PortalType kind, s16 event = kEventPortalOpen)
    {
        auto* portal = MakePortal(FP(x), FP(floorY), 0);
        portal->mPortalType = kind;
        Event_Broadcast_422BC0(event, portal);
        return portal;
    }
};

TEST_F(TallekPortalTest, AnOpenPortalNearAndLevelWithTheWorkerCallsItOver)
{
    // The rows sit on the limits: 367 across is accepted and 368 refused, 9 up or down is accepted
    // and 10 refused. Either side and either opening event will do.
    const struct
    {
        const char* what;
        s32 dx;
        s32 dy;
        PortalType kind;
        s16 event;
        bool wall;
        bool sets;
    } cases[] = {
        {"near", 367, 9, PortalType::Qel_1, kEventPortalOpen, false, true},
        {"left of it", -367, -9, PortalType::Vortaal_2, kEventOtherPortalOpen, false, true},
        {"too far", 368, 0, PortalType::Qel_1, kEventPortalOpen, false, false},
        {"not level", 100, 10, PortalType::Qel_1, kEventPortalOpen, false, false},
        {"the hero's portal", 100, 0, PortalType::Jex_0, kEventPortalOpen, false, false},
        {"behind a wall", 100, 0, PortalType::Qel_1, kEventPortalOpen, true, false},
    };
    for (const auto& c : cases)
    {
        sGoingToBirdPortalQelCount_5C3012 = 0;
        std::vector<Fixtures::PathLineDesc> lines = {LivingWorld::Floor(0, 1100, kFloorY)};
        if (c.wall)
        {
            // The wall stands halfway, 50 from the worker for a portal 100 away, and rises 100
            // from the floor, so it cuts the line between them.
            lines.push_back(LivingWorld::Wall(static_cast<s16>(kX + c.dx / 2), kFloorY - 100, kFloorY));
        }
        Tallek* worker = Build({}, lines);
        LivingWorld::Portal* portal = OpenPortal(kX + c.dx, kFloorY + c.dy, c.kind, c.event);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(worker->CheckForPortal_4775E0(), c.sets) << c.what;
        EXPECT_EQ(worker->mBirdPortalId, c.sets ? portal->mObjectId : -1) << c.what;
        EXPECT_EQ(sGoingToBirdPortalQelCount_5C3012, c.sets ? 1 : 0) << c.what;
        EXPECT_EQ((worker->mBrainFlags2 & Tallek::kGoingToPortal) != 0, c.sets) << c.what;
        Events_Reset_Active_422DA0();
        // The mark is cleared by hand so that the worker is not destroyed as one on its way to a
        // portal. The next case zeroes the count itself.
        worker->mBrainFlags2 = 0;
        Destroy(worker);
        Destroy(portal);
    }
}

TEST_F(TallekPortalTest, EachWorkerSetsOffOnceAndTheCountAddsUp)
{
    std::vector<Tallek*> workers = BuildAll({TallekWorld::RecordAt(kX), TallekWorld::RecordAt(kX + 30)});
    ASSERT_EQ(workers.size(), 2u);
    LivingWorld::Portal* portal = OpenPortal(kX + 200, kFloorY, PortalType::Qel_1);
    Events_Reset_Active_422DA0();
    EXPECT_TRUE(workers[0]->CheckForPortal_4775E0());
    EXPECT_TRUE(workers[1]->CheckForPortal_4775E0());
    EXPECT_EQ(sGoingToBirdPortalQelCount_5C3012, 2);

    // Still going to a live portal: another one is not looked for.
    LivingWorld::Portal* other = OpenPortal(kX + 100, kFloorY, PortalType::Qel_1, kEventOtherPortalOpen);
    Events_Reset_Active_422DA0();
    // False here means no new departure, not that there is no portal. The second portal is nearer,
    // 100 against 200, yet the worker keeps the one it has and is not counted twice.
    EXPECT_FALSE(workers[0]->CheckForPortal_4775E0());
    EXPECT_EQ(workers[0]->mBirdPortalId, portal->mObjectId);
    EXPECT_EQ(sGoingToBirdPortalQelCount_5C3012, 2);
    // Makes sure the two ids differ; otherwise the check that the worker kept its portal would
    // prove nothing.
    EXPECT_NE(other->mObjectId, portal->mObjectId);
    for (Tallek* w : workers)
    {
        w->mBrainFlags2 = 0;
    }
}


// A wheel whose record reaches from 150 to below the floor, its middle 10 right of the worker: 0.4
// of a block ahead of a worker facing right. The wheel stands 20 below the record's top, and its
// picture covers the point 50 above the floor.
class TallekWheelTest : public TallekWorldTest
{
protected:
    static constexpr u16 kSwitch = 33;

    void PutFilesInHeap() override
    {
        TallekWorldTest::PutFilesInHeap();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WorkWheelAnimation()).bytes, Fixtures::kWorkWheelResourceId);
    }

    // Returns the workers in the order of xs and leaves the wheel in mWheel. The record becomes
    // part of the path through BuildAll, so it can be looked up, and the wheel made from it, only
    // afterwards.
    std::vector<Tallek*> WorkersAndWheel(const std::vector<s16>& xs)
    {
        std::vector<Fixtures::PathRecordDesc> records;
        for (s16 x : xs)
        {
            records.push_back(TallekWorld::RecordAt(x));
        }
        std::vector<Tallek*> workers = BuildAll(records, {TallekWorld::WideFloor()},
                                                {Fixtures::WorkWheelRecord(kX - 10, 150, kX + 30, kFloorY + 5, 0,
                                                                           kSwitch, 0, 0, 0)});
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0);
        EXPECT_NE(record, nullptr);
        mWheel = mivo_new<WorkWheel>();
        mWheel->ctor_4E35D0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        return workers;
    }

    // Holds only the wheel of the latest WorkersAndWheel call. The next call overwrites it, so a
    // test that builds several destroys each one first.
    WorkWheel* mWheel = nullptr;
};

TEST_F(TallekWheelTest, AWheelIsFoundWhereItsRecordAndObjectAreAndItsSwitchIsOff)
{
    Tallek* worker = WorkersAndWheel({kX}).front();
    EXPECT_TRUE(worker->FindWheel_4777B0(FP(kX + 10), FP(kFloorY)));
    EXPECT_FALSE(worker->FindWheel_4777B0(FP(kX + 60), FP(kFloorY))) << "off its record";
    SwitchStates_Set_465FF0(kSwitch, 1);
    EXPECT_FALSE(worker->FindWheel_4777B0(FP(kX + 10), FP(kFloorY))) << "turned enough";
    // With the switch off again, the last check can fail to find a wheel only because the object
    // is gone; its record is still in the path.
    SwitchStates_Set_465FF0(kSwitch, 0);
    Destroy(mWheel);
    EXPECT_FALSE(worker->FindWheel_4777B0(FP(kX + 10), FP(kFloorY))) << "no wheel";
}

TEST_F(TallekWheelTest, AWorkerStopsAtAWheelAheadThatNoOtherWorkerHolds)
{
    // The other worker at kX + 20 is within the wheel's record, which ends at kX + 30. It keeps
    // the wheel if it is marked as at the wheel, even with speed 1, or if it stands still there
    // unmarked. Moving and unmarked, it is only passing, and the wheel stays free.
    const struct
    {
        const char* what;
        bool facesLeft;
        s16 otherX;
        bool otherAtWheel;
        FixedPoint otherSpeed;
        bool stops;
    } cases[] = {
        {"free wheel ahead", false, kX + 150, false, FP(0), true},
        {"wheel behind", true, kX + 150, false, FP(0), false},
        {"another holds it", false, kX + 20, true, FP(1), false},
        {"another stands at it", false, kX + 20, false, FP(0), false},
        {"another walks past it", false, kX + 20, false, FP(1), true},
    };
    for (const auto& c : cases)
    {
        std::vector<Tallek*> workers = WorkersAndWheel({kX, c.otherX});
        ASSERT_EQ(workers.size(), 2u);
        Tallek* worker = workers[0];
        if (c.facesLeft)
        {
            // The bit is only ever set here, since each case builds new workers that face right.
            worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        if (c.otherAtWheel)
        {
            workers[1]->mBrainFlags |= Tallek::kAtWheel;
        }
        workers[1]->mVelocityX = c.otherSpeed;
        EXPECT_EQ(worker->StopAtWheel_477880(), c.stops) << c.what;
        Destroy(workers[0]);
        Destroy(workers[1]);
        Destroy(mWheel);
    }
}

} // namespace

} // namespace TallekHearingTests
