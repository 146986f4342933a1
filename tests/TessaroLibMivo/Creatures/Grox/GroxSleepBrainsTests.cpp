/*
 * Runs the guard's brains one call at a time and checks what a call leaves behind, such as the
 * brain now set, its sub-state, the next motion and the number of random bytes drawn. The base
 * fixture puts a guard at (500, 200) in frame 1000, and the two fixtures derived from it add a
 * start state for sleeping and for chasing. Results hang on global state (random seed, frame
 * counter, events, map), so tests set what they need before they run the brain. Table cases often
 * share one guard, so their loops write the fields a case depends on again each time. The search
 * for a worker to beat is also called directly, with fixed positions and with random crowds.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxSightTest.hpp"

#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Camera.hpp"
#include "Sound/ScopedSeq.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace GroxSleepBrainsTests {

namespace {

using namespace GroxSight;

// A worker's figure: the standing figure's frame with a box 60 high above the worker's feet.
constexpr u32 kWorkerResourceId = 4244;
constexpr s16 kWorkerBoxHeight = 60;

Fixtures::AnimResourceDesc WorkerFigure()
{
    // Entry 1 of the box is its top, measured from the feet, so -60 puts it 60 above them. That is
    // 10 more than the 50 of two full-size blocks, which leaves the probe tests room to move the
    // worker down before its top drops too low.
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    desc.frames[0].boundingBox[1] = -kWorkerBoxHeight;
    return desc;
}

// The guard of the sight fixture, the hero out of its sight on a floor above; nobody is near a bound.
class GroxSleepBrainsTest : public GroxSightTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since it provides the hero that is moved here. Frame
        // 1000 is the "now" that the timers in the tests below are written against.
        GroxSightTest::SetUp();
        mWorkerAnim = PutInHeap(Fixtures::WriteAnimResource(WorkerFigure()).bytes, kWorkerResourceId);
        hero->mPosY = FP(100);
        SetFrame(1000);
    }

    LivingWorld::Living* MakeWorker(s32 x, s32 y, FixedPoint scale = FP(1), MivoTypes type = MivoTypes::eTallek_110)
    {
        auto* worker = mivo_new<LivingWorld::Living>();
        worker->Make(mWorkerAnim, FP(x), FP(y), scale, type);
        // The flag is 1 for exactly full size and 0 for any other scale, even one a single raw
        // unit above 1. The search compares this flag with the guard's, so the scale passed here
        // also decides whether the worker can be found at all.
        worker->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        worker->mHealth = FP(1);
        return worker;
    }

    // The first position of the random sequence whose bytes from there pass the tests in order.
    static u8 SeedWhere(std::initializer_list<std::function<bool(u8)>> tests)
    {
        // Tries the 256 start positions in turn and wraps at the end of the table, so a start of
        // 255 with three tests reads bytes 255, 0 and 1. If no start fits, the test is marked as
        // failed but runs on from position 0.
        for (s32 seed = 0; seed < 256; seed++)
        {
            s32 i = 0;
            bool all = true;
            for (const auto& test : tests)
            {
                // After the first failed test the short circuit also skips the step of i, which
                // does no harm because this start is already lost.
                all = all && test(sRandomBytes_546744[(seed + i++) & 0xFF]);
            }
            if (all)
            {
                return static_cast<u8>(seed);
            }
        }
        ADD_FAILURE() << "no such place in the random sequence";
        return 0;
    }

    bool Is(Grox::TGroxBrainFn brain) const { return guard->BrainIs(brain); }

    static constexpr Grox::TGroxBrainFn kWalking = &Grox::Brain_Walking_21_4BE0C0;
    static constexpr Grox::TGroxBrainFn kStopping = &Grox::Brain_StoppingNextToTallek_20_4BF1E0;
    static constexpr Grox::TGroxBrainFn kBeating = &Grox::Brain_BeatingUp_24_4BF2B0;

    u8** mWorkerAnim = nullptr;
};

// The guard stands at (500, 200) facing right: two blocks ahead the probe is x 550 from y 150 to 200.
TEST_F(GroxSleepBrainsTest, TheBeatSearchFindsAWorkerStandingAcrossTheWholeProbe)
{
    // The worker's box reaches 5 to either side of its x, so at 555 its left edge lies on the
    // probe at 550, and at 556 it has passed it. Vertically the box must cover the probe from end
    // to end: feet at 210 put the top at 150, which is enough, feet at 211 put it at 151, which is
    // not, and feet at 199 end above the probe's foot at 200.
    const struct
    {
        const char* what;
        s32 x;
        s32 y;
        s16 blocks;
        bool facingLeft;
        bool found;
    } cases[] = {
        {"two blocks ahead", 550, 200, 2, false, true},
        {"its left edge on the probe", 555, 200, 2, false, true},
        {"its left edge past the probe", 556, 200, 2, false, false},
        {"its right edge on the probe", 545, 200, 2, false, true},
        {"its right edge short of the probe", 544, 200, 2, false, false},
        {"its top two blocks up", 550, 210, 2, false, true},
        {"a unit lower: its top below two blocks up", 550, 211, 2, false, false},
        {"a unit higher: its feet above the guard's", 550, 199, 2, false, false},
        {"one block ahead, searched one block ahead", 525, 200, 1, false, true},
        {"one block ahead, searched two blocks ahead", 525, 200, 2, false, false},
        {"behind the guard", 450, 200, 2, false, false},
        {"ahead of a guard facing left", 450, 200, 2, true, true},
    };
    // With and without the pre-test of workers whose class reads its box from the frame.
    for (const bool frameBox : {false, true})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << (frameBox ? ", frame box" : ""));
            // Set for each case because the guard is shared: the last case leaves it facing left,
            // and the second pass over the table would start that way.
            SetFacingLeft(guard, c.facingLeft);
            LivingWorld::Living* worker = MakeWorker(c.x, c.y);
            worker->mBoxIsFrameBox = frameBox;
            EXPECT_EQ(guard->FindBeatTarget_4BD070(0, c.blocks), c.found ? worker : nullptr);
            // Taken away before the next case, or a worker left standing on the probe could be
            // found in place of the new one.
            Destroy(worker);
        }
    }
}

// Random crowds around guards of both sizes facing either way: workers of both planes, at scales
// inside and outside 0 to 1, flipped either way, on frames whose boxes are tall, short or anywhere
// in 16 bits, near the guard or near the ends of the 16-bit range, with some that are no worker.
// The search finds the same worker (or none) whether or not their box may be ruled out by its
// reach and read without the virtual call.
TEST_F(GroxSleepBrainsTest, TheBeatSearchFindsTheSameWorkerWithTheBoxPreTest)
{
    // The fixed seed repeats the same crowds from run to run. The standard fixes the numbers of
    // mt19937 but not how uniform_int_distribution maps them, so another standard library may
    // build other crowds.
    std::mt19937 random(515);
    const auto any = [&random](s32 least, s32 most) { return std::uniform_int_distribution<s32>(least, most)(random); };

    // Figures of four frames each: boxes of any width and height around the feet, one of them in
    // the last figure anywhere in 16 bits.
    std::vector<u8**> figures = {mWorkerAnim};
    for (s32 f = 0; f < 5; ++f)
    {
        Fixtures::AnimResourceDesc desc = WorkerFigure();
        Fixtures::AnimFrame frame = desc.frames[0];
        desc.frames.clear();
        for (s32 i = 0; i < 4; ++i)
        {
            // Only the last frame of the fifth figure has its four edges drawn from the whole
            // 16-bit range. They are drawn independently, so its left may lie right of its right
            // edge, or its top below its bottom.
            const bool anywhere = f == 4 && i == 3;
            frame.boundingBox[0] = static_cast<s16>(anywhere ? any(-32768, 32767) : -any(0, 300));
            frame.boundingBox[1] = static_cast<s16>(anywhere ? any(-32768, 32767) : -any(0, 200));
            frame.boundingBox[2] = static_cast<s16>(anywhere ? any(-32768, 32767) : any(0, 300));
            frame.boundingBox[3] = static_cast<s16>(anywhere ? any(-32768, 32767) : any(-20, 80));
            desc.frames.push_back(frame);
        }
        desc.tables[0].frames = {0, 1, 2, 3};
        figures.push_back(PutInHeap(Fixtures::WriteAnimResource(desc).bytes, kWorkerResourceId + 1 + static_cast<u32>(f)));
    }
    // Full and half size, one raw unit below and above 1, zero, a negative scale and double size.
    // The odd ones are there for the box arithmetic, which has to give the same answer with and
    // without the pre-test.
    const FixedPoint scales[] = {FP(1), LivingWorld::Half(), FP_FromRaw(0xFFFF), FP_FromRaw(0), FP_FromRaw(0x10001),
                                 FP_FromRaw(-0x8000), FP(2)};

    s32 found = 0;
    for (s32 round = 0; round < 600; ++round)
    {
        const bool halfGuard = any(0, 2) == 0;
        // About one round in three makes a half-size guard of its own, which is destroyed at the
        // end of the round. The others use the fixture's guard, which must outlive the loop.
        Grox* searcher = halfGuard ? MakeGuard(500, 200, false, true) : guard;
        SetFacingLeft(searcher, any(0, 1) == 1);
        const bool edge = any(0, 5) == 0;
        if (edge)
        {
            // Raw values carry the whole units in the upper 16 bits and the fraction in the lower.
            // The largest sum, 32740 * 65536 + 65535 = 2145714175, still fits a signed 32-bit
            // value.
            searcher->mPosX = FP_FromRaw((any(0, 1) == 1 ? 32740 : -32740) * 0x10000 + any(0, 0xFFFF));
            searcher->mPosY = FP_FromRaw((any(0, 1) == 1 ? 32740 : -32740) * 0x10000 + any(0, 0xFFFF));
        }
        const s32 gx = FP_GetExponent(searcher->mPosX);
        const s32 gy = FP_GetExponent(searcher->mPosY);
        std::vector<LivingWorld::Living*> crowd;
        for (s32 i = 0; i < 12; ++i)
        {
            // Three workers in four get the guard's own scale, so that enough of them pass the
            // scale check. The rest take one of the seven scales above, which may still happen to
            // be the guard's.
            const FixedPoint scale = any(0, 3) == 0 ? scales[any(0, 6)] : (halfGuard ? LivingWorld::Half() : FP(1));
            // Near the ends of the range the offset would leave 16 bits: 32740 + 350 is 33090,
            // which is held at 32767.
            const s32 x = std::clamp(gx + any(-350, 350), -32768, 32767);
            const s32 y = std::clamp(gy + any(-40, 40), -32768, 32767);
            LivingWorld::Living* worker =
                MakeWorker(x, y, scale, any(0, 7) == 0 ? MivoTypes::eBostrel_67 : MivoTypes::eTallek_110);
            // Adds a random fraction to the whole position. Even at the clamp's upper end 32767 *
            // 65536 + 65535 is 2147483647, the largest signed 32-bit value, so the sum can't
            // overflow.
            worker->mPosX = FP_FromRaw(worker->mPosX.fpValue + any(0, 0xFFFF));
            if (any(0, 9) == 0)
            {
                // Turns the flag against the scale the worker is drawn at, so the two properties
                // are also tried when they disagree.
                worker->mScale = static_cast<s16>(1 - worker->mScale);
            }
            u8** figure = figures[static_cast<std::size_t>(any(0, 5))];
            worker->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                          LivingWorld::kFrameH, figure, 1, 1);
            // The worker's own figure stays on frame 0, while the random figures have four frames
            // and also try -1, an index before the first frame.
            worker->mAnimation.mCurrentFrame = static_cast<s16>(figure == mWorkerAnim ? 0 : any(-1, 3));
            worker->mAnimation.mAnimFlags |= (any(0, 1) == 1 ? AnimationBase::eBit5_FlipX : 0u) |
                                             (any(0, 5) == 0 ? AnimationBase::eBit6_FlipY : 0u);
            crowd.push_back(worker);
        }
        // This search runs before the flag is set on the crowd and the one below runs after it.
        // Nothing else changes in between, so a different result can only come from the flag.
        BaseZaduzGameObject* plain = searcher->FindBeatTarget_4BD070(0, 2);
        for (LivingWorld::Living* worker : crowd)
        {
            worker->mBoxIsFrameBox = true;
        }
        // Stops at the first mismatch and names the round, which is enough to find the crowd
        // again, as the draws before it repeat with the fixed seed.
        ASSERT_EQ(searcher->FindBeatTarget_4BD070(0, 2), plain) << "round " << round;
        found += plain ? 1 : 0;
        for (LivingWorld::Living* worker : crowd)
        {
            Destroy(worker);
        }
        if (searcher != guard)
        {
            Destroy(searcher);
        }
    }
    // Two searches that find nothing also agree, so the comparison alone could pass without
    // testing much. Of the 600 rounds, more than a tenth must find a worker and more than a tenth
    // must find none.
    EXPECT_GT(found, 60);
    EXPECT_LT(found, 540);
}

TEST_F(GroxSleepBrainsTest, TheBeatSearchSkipsWhatIsNoLivingSeenWorkerOfTheGuardsScale)
{
    // Each change breaks one condition of a worker that passes the others. The zone of the last
    // case, x 530 to 570 and y 100 to 210, encloses the worker's whole box of x 545 to 555 and y
    // 140 to 200.
    const struct
    {
        const char* what;
        std::function<void(LivingWorld::Living*)> change;
    } cases[] = {
        {"shorter than two blocks", [this](LivingWorld::Living* w) { w->Animation_Init_424E10(
                                        static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                        LivingWorld::kFrameH, mAnim, 1, 1); }},
        {"not a worker", [](LivingWorld::Living* w) { w->SetType(MivoTypes::eBostrel_67); }},
        {"dead", [](LivingWorld::Living* w) { w->mHealth = FixedPoint{}; }},
        {"invisible", [](LivingWorld::Living* w) { w->mLivingFlags |= BaseZaduzGameObject::kInvisible; }},
        {"of the other scale", [](LivingWorld::Living* w) { w->mScale = 0; }},
        {"in an invisible zone", [this](LivingWorld::Living*) {
             UseWorld({}, {{}, {Fixtures::InvisibleZoneRecord(530, 100, 570, 210)}});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseWorld({}, {});
        LivingWorld::Living* worker = MakeWorker(550, 200);
        // Shows that the worker is found before the change, so that the empty result afterwards
        // can be put down to the change alone.
        ASSERT_EQ(guard->FindBeatTarget_4BD070(0, 2), worker);
        c.change(worker);
        EXPECT_EQ(guard->FindBeatTarget_4BD070(0, 2), nullptr);
        Destroy(worker);
    }

    // The first of two that pass, in the living list's order.
    UseWorld({}, {});
    // Both boxes cross the probe at 550: this one spans 547 to 557 and the next 543 to 553. The
    // second worker stands nearer to the guard, so a search that chose by distance would fail
    // here.
    LivingWorld::Living* first = MakeWorker(552, 200);
    MakeWorker(548, 200);
    EXPECT_EQ(guard->FindBeatTarget_4BD070(0, 2), first);
}

TEST_F(GroxSleepBrainsTest, AtHalfSizeTheProbeIsTwoHalfBlocksAheadAndAsHigh)
{
    Grox* small = MakeGuard(500, 200, false, true);
    // Blocks of 13: the probe at x 526 from y 174 to 200; the worker's box at half size is 30 high.
    const struct
    {
        s32 x;
        s32 y;
        bool found;
    } cases[] = {{526, 200, true}, {540, 200, false}, {526, 199, false}, {526, 204, true}, {526, 205, false}};
    // With a box 30 high, feet at 204 put the top at 174, level with the top of the probe, and
    // feet at 205 put it at 175, just short. Feet at 199 end above the guard's floor.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        LivingWorld::Living* worker = MakeWorker(c.x, c.y, LivingWorld::Half());
        EXPECT_EQ(small->FindBeatTarget_4BD070(0, 2), c.found ? worker : nullptr);
        Destroy(worker);
    }
}

TEST_F(GroxSleepBrainsTest, AStoppingGuardWaitsForItsStandThenBeatsChattersOrWalksOnByItsDraws)
{
    // The guard acts only once its motion is 0, and each decision costs a byte. A first byte below
    // 100 starts the beating; otherwise the lowest bit of a second byte picks motion 25 when odd
    // and 27 when even. Bytes 99 and 100 mark the edge, so bytes of 100 and then an even one give
    // 27 after two draws.
    const struct
    {
        const char* what;
        bool worker;
        s16 motion;
        u8 seed;
        s16 next;
        Grox::TGroxBrainFn brain;
        s32 draws;
    } cases[] = {
        {"still stopping", true, 2, 0, -1, kStopping, 0},
        {"a byte below 100 beats", true, 0, SeedWhere({[](u8 b) { return b < 100; }}), 51, kBeating, 1},
        {"a byte of 99", true, 0, SeedWhere({[](u8 b) { return b == 99; }}), 51, kBeating, 1},
        {"100 and an even byte", true, 0, SeedWhere({[](u8 b) { return b == 100; }, [](u8 b) { return (b & 1) == 0; }}),
         27, kStopping, 2},
        {"100 or more and an odd byte", true, 0,
         SeedWhere({[](u8 b) { return b >= 100; }, [](u8 b) { return (b & 1) != 0; }}), 25, kStopping, 2},
        {"100 or more and an even byte", true, 0, SeedWhere({[](u8 b) { return b >= 100; }, [](u8 b) { return (b & 1) == 0; }}),
         27, kStopping, 2},
        // Walking on runs the walking brain at once, which draws its own byte.
        {"the worker gone", false, 0, 0, 2, kWalking, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The worker stands 25 units ahead, which is where the one-block search looks. The last
        // case has none, and that alone sends the guard back to walking.
        LivingWorld::Living* worker = c.worker ? MakeWorker(525, 200) : nullptr;
        guard->SetBrain(kStopping);
        guard->mCurrentMotion = c.motion;
        // No brain result in the table but "still stopping" leaves -1, so the value tells whether
        // the brain asked for a motion.
        guard->mNextMotion = -1;
        sRandomSeed_5D1E10 = c.seed;
        guard->RunBrain();
        // The sub-state is the same in each case, also where the run hands over to another brain.
        EXPECT_EQ(guard->mBrainSubState, 128);
        EXPECT_EQ(guard->mNextMotion, c.next);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(DrawsSince(c.seed), c.draws);
        if (worker)
        {
            Destroy(worker);
        }
    }
}

TEST_F(GroxSleepBrainsTest, ABeatingGuardDrawsOneToThreeBytesOnceStandingAndPastItsTimer)
{
    // The names round the edge: above100 includes 100 and above64 includes 64, so each pair splits
    // the bytes without a gap.
    const auto below100 = [](u8 b) { return b < 100; };
    const auto above100 = [](u8 b) { return b >= 100; };
    const auto below64 = [](u8 b) { return b < 64; };
    const auto above64 = [](u8 b) { return b >= 64; };
    // The timer must lie strictly before the current frame: 1000 in frame 1000 still waits and 999
    // does not. Then up to three bytes are compared in turn, with 100, 64 and 64. Bytes 100, 64
    // and 63, for example, fail the first two tests and pass the third, which gives motion 27
    // after three draws.
    const struct
    {
        const char* what;
        s16 motion;
        s32 timer;
        u8 seed;
        s16 next;
        Grox::TGroxBrainFn brain;
        s32 draws;
    } cases[] = {
        {"still beating", 51, 900, 0, -1, kBeating, 0},
        {"the timer at now", 0, 1000, 0, -1, kBeating, 0},
        {"beats again", 0, 999, SeedWhere({below100}), 51, kBeating, 1},
        {"a byte of 99 beats again", 0, 999, SeedWhere({[](u8 b) { return b == 99; }}), 51, kBeating, 1},
        {"100 or more, then 63: the first word", 0, 999, SeedWhere({above100, [](u8 b) { return b == 63; }}), 25,
         kBeating, 2},
        {"100, then 64 or more: the second word", 0, 999,
         SeedWhere({[](u8 b) { return b == 100; }, above64, below64}), 27, kBeating, 3},
        {"the first chatter word", 0, 999, SeedWhere({above100, below64}), 25, kBeating, 2},
        {"the second chatter word", 0, 999, SeedWhere({above100, above64, below64}), 27, kBeating, 3},
        // Walking on runs the walking brain at once, which draws its own byte.
        {"walks on", 0, 999, SeedWhere({above100, above64, above64}), 2, kWalking, 4},
    };
    // A worker in reach that the brain does not look for again.
    MakeWorker(525, 200);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        guard->SetBrain(kBeating);
        guard->mCurrentMotion = c.motion;
        guard->mNextMotion = -1;
        guard->mBrainTimer = c.timer;
        sRandomSeed_5D1E10 = c.seed;
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 129);
        EXPECT_EQ(guard->mNextMotion, c.next);
        EXPECT_TRUE(Is(c.brain));
        EXPECT_EQ(DrawsSince(c.seed), c.draws);
    }
}

TEST_F(GroxSleepBrainsTest, AWalkingGuardThatFindsAWorkerStopsAndStartsBeatingItOnceStanding)
{
    // With the field at 255, a byte from 0 to 254 makes the guard look for a worker to beat, so
    // the seeds below only have to avoid a byte of 255.
    SetRecordField(guard, GroxRecord::kPercentBeatWorker, 255);
    MakeWorker(550, 200);
    guard->SetBrain(kWalking);

    // Still standing as it sets off, it draws its byte but does not stop for the worker.
    guard->mCurrentMotion = 0;
    guard->mNextMotion = 2;
    const u8 standingSeed = SeedWhere({[](u8 b) { return b < 255; }});
    sRandomSeed_5D1E10 = standingSeed;
    guard->RunBrain();
    EXPECT_TRUE(Is(kWalking));
    EXPECT_EQ(DrawsSince(standingSeed), 1);

    // Now that the guard is really in its walking motion, the same kind of byte makes it stop. The
    // timer it sets is frame 1000 plus 30.
    guard->mCurrentMotion = 2;
    guard->mVelocityX = FP(2);
    sRandomSeed_5D1E10 = SeedWhere({[](u8 b) { return b < 255; }});
    guard->RunBrain();
    ASSERT_TRUE(Is(kStopping));
    EXPECT_EQ(guard->mNextMotion, 0);
    EXPECT_EQ(guard->mBrainTimer, 1030);

    // It stands a block short of the worker, whom the stop finds one block ahead.
    guard->mPosX = FP(525);
    guard->mCurrentMotion = 0;
    guard->mNextMotion = -1;
    sRandomSeed_5D1E10 = SeedWhere({[](u8 b) { return b < 100; }});
    guard->RunBrain();
    ASSERT_TRUE(Is(kBeating));
    EXPECT_EQ(guard->mNextMotion, 51);

    // The next beat waits for the timer the stop set.
    guard->mNextMotion = -1;
    // Frame 1030 equals the timer and still waits; 1031 is the first frame past it.
    SetFrame(1030);
    guard->RunBrain();
    EXPECT_EQ(guard->mNextMotion, -1);
    SetFrame(1031);
    guard->RunBrain();
    // No seed is chosen for this run, so the motion isn't known, but each of the brain's outcomes
    // (51, 25, 27 or 2) differs from -1.
    EXPECT_NE(guard->mNextMotion, -1);
}

TEST_F(GroxSleepBrainsTest, AWakingGuardWalksOnAtTheLastFrameOfGettingUp)
{
    guard->SetBrain(&Grox::Brain_WakingUp_31_4B9390);
    guard->mCurrentMotion = 33;
    // Cleared by hand so that the first run is sure to see a frame that isn't the last. The second
    // run differs only in this flag.
    guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
    guard->RunBrain();
    EXPECT_EQ(guard->mBrainSubState, 0);
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_WakingUp_31_4B9390));
    EXPECT_EQ(guard->mNextMotion, -1);

    guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    guard->RunBrain();
    EXPECT_EQ(guard->mBrainSubState, 0);
    EXPECT_TRUE(Is(kWalking));
    EXPECT_EQ(guard->mNextMotion, 2);
}

// A sleeper in view, full size, its pause over and its hearing 3 blocks (75 units).
class GroxSleepingTest : public GroxSleepBrainsTest
{
protected:
    void SetUp() override
    {
        GroxSleepBrainsTest::SetUp();
        SetRecordField(guard, GroxRecord::kNoiseWakeUpDistance, 3);
        Asleep();
    }

    void TearDown() override
    {
        // The ambience slots are globals that outlive the fixture, so they are emptied here for
        // the tests that follow.
        SND_Reset_Ambiance_4CB4B0();
        GroxSleepBrainsTest::TearDown();
    }

    // Puts the guard back to sleep whatever the last run did to it, including a death mark from
    // being off screen. The timer of 1000 counts as over in frame 1000 itself, unlike the beating
    // timer, which must be passed.
    void Asleep()
    {
        guard->SetBrain(&Grox::Brain_Sleeping_34_4B9170);
        guard->mCurrentMotion = 32;
        guard->mNextMotion = -1;
        guard->mBrainTimer = 1000;
        guard->mFlags.Clear(BaseGameObject::kDead);
    }

    // Runs the brain with the events raised in the frame before; true when the guard woke.
    bool WakesTo(std::initializer_list<std::pair<s32, BaseGameObject*>> events)
    {
        // The order matters: the first reset drops the events of an earlier call, then the new
        // ones are raised, and the second reset turns them into the events of the frame before,
        // which the brain reads.
        Events_Reset_422D70();
        for (const auto& e : events)
        {
            Event_Broadcast_422BC0(e.first, e.second);
        }
        Events_Reset_Active_422DA0();
        Asleep();
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 102);
        const bool woke = guard->BrainIs(&Grox::Brain_WakingUp_31_4B9390);
        // Waking must come with motion 33 and sleeping on with none, so each caller checks this
        // pairing as well as the answer it asks for.
        EXPECT_EQ(guard->mNextMotion, woke ? 33 : -1);
        return woke;
    }
};

TEST_F(GroxSleepingTest, ASuspiciousNoiseWakesItWithinItsHearingOnEitherSide)
{
    // Three blocks of 25 are 75, and the limit itself is still heard: 575 and 425 wake the guard,
    // 576 and 424 do not.
    const struct
    {
        s32 x;
        bool wakes;
    } cases[] = {{575, true}, {576, false}, {425, true}, {424, false}, {500, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        LivingWorld::Living* raiser = MakeOther(c.x, 200, MivoTypes::eNone_0);
        EXPECT_EQ(WakesTo({{kEventSuspiciousNoise, raiser}}), c.wakes);
        Destroy(raiser);
    }

    // At half size the blocks are 13: three of them are 39.
    Grox* small = MakeGuard(500, 200, false, true);
    // The helpers work on the guard member, so the small guard takes its place for these cases. It
    // needs its own hearing distance, since the set-up wrote only to the first guard's record, and
    // the swap is undone below for the tear-down.
    std::swap(guard, small);
    SetRecordField(guard, GroxRecord::kNoiseWakeUpDistance, 3);
    for (const auto& [x, wakes] : {std::pair{539, true}, std::pair{540, false}})
    {
        SCOPED_TRACE(x);
        // The raiser is made at half size too, because one of the other scale would not be heard
        // at any distance.
        LivingWorld::Living* raiser = MakeOther(x, 200, MivoTypes::eNone_0, LivingWorld::Half());
        EXPECT_EQ(WakesTo({{kEventSuspiciousNoise, raiser}}), wakes);
        Destroy(raiser);
    }
    std::swap(guard, small);
}

TEST_F(GroxSleepingTest, ANoiseIsHeardOnlyWithASuspiciousOneAndThenTakesItsPlace)
{
    // One raiser is 20 units away and the other 200, on either side of the hearing distance of 75.
    LivingWorld::Living* near = MakeOther(520, 200, MivoTypes::eNone_0);
    LivingWorld::Living* far = MakeOther(700, 200, MivoTypes::eNone_0);
    EXPECT_FALSE(WakesTo({{kEventNoise, near}}));
    EXPECT_TRUE(WakesTo({{kEventSuspiciousNoise, near}, {kEventNoise, near}}));
    // The noise's raiser is the one measured, and it is too far.
    EXPECT_FALSE(WakesTo({{kEventSuspiciousNoise, near}, {kEventNoise, far}}));
    // A raiser in another screen cell, or of the other scale, is not in range.
    LivingWorld::Living* otherCell = MakeOther(370, 200, MivoTypes::eNone_0);
    EXPECT_FALSE(WakesTo({{kEventSuspiciousNoise, otherCell}}));
    // The same raiser at the same place woke the guard above, so the scale flag alone makes the
    // difference.
    near->mScale = 0;
    EXPECT_FALSE(WakesTo({{kEventSuspiciousNoise, near}}));
}

TEST_F(GroxSleepingTest, VoicesAndLoudNoisesFromAnywhereWakeItAndAnAlarmEvenBeforeItsPause)
{
    // Far outside the hearing distance, so a guard that wakes in this table can't have done so by
    // the distance check.
    LivingWorld::Living* faraway = MakeOther(10, 10, MivoTypes::eNone_0);
    // A voice or a loud noise needs all three: the pause over, the guard in view and no reset
    // going on. An alarm ignores the pause and the view, but a reset silences it as well.
    const struct
    {
        const char* what;
        s32 event;
        s32 frame;
        bool inView;
        bool resetting;
        bool wakes;
    } cases[] = {
        {"a voice", kEventSpeaking, 1000, true, false, true},
        {"a loud noise", kEventLoudNoise, 1000, true, false, true},
        {"an alarm", kEventAlarm, 1000, true, false, true},
        {"a voice before the pause is over", kEventSpeaking, 999, true, false, false},
        {"a loud noise before the pause is over", kEventLoudNoise, 999, true, false, false},
        {"an alarm before the pause is over", kEventAlarm, 999, true, false, true},
        {"a voice out of view", kEventSpeaking, 1000, false, false, false},
        {"an alarm out of view", kEventAlarm, 1000, false, false, true},
        {"a voice while resetting", kEventSpeaking, 1000, true, true, false},
        {"an alarm while resetting", kEventAlarm, 1000, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetFrame(c.frame);
        guard->mPosX = FP(c.inView ? 500 : 200);
        if (c.resetting)
        {
            EXPECT_EQ(WakesTo({{c.event, faraway}, {kEventResetting, faraway}}), c.wakes);
        }
        else
        {
            EXPECT_EQ(WakesTo({{c.event, faraway}}), c.wakes);
        }
    }

    // A near noise before the pause is over, out of view or while resetting is not heard either.
    guard->mPosX = FP(500);
    LivingWorld::Living* near = MakeOther(520, 200, MivoTypes::eNone_0);
    SetFrame(999);
    EXPECT_FALSE(WakesTo({{kEventSuspiciousNoise, near}}));
    SetFrame(1000);
    EXPECT_FALSE(WakesTo({{kEventSuspiciousNoise, near}, {kEventResetting, near}}));
}

TEST_F(GroxSleepingTest, OffScreenItGoesAndItsSnoringGoesOnAsTheAmbienceOfItsSide)
{
    // The camera on the left, which the side is told by.
    auto* left = mivo_new<Camera>();
    // mivo_new doesn't run this constructor, so it is called by hand, and the destructor and the
    // freeing at the end are separate calls too.
    left->ctor_480DD0();
    left->cameraCellX = 0;
    left->cameraCellY = 0;
    gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamLeft_3)] = left;

    SND_Reset_Ambiance_4CB4B0();
    EXPECT_FALSE(WakesTo({}));
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sLeftAmbiance_BB3138[0], nullptr);

    guard->mPosX = FP(200);
    EXPECT_FALSE(WakesTo({}));
    // WakesTo clears the death mark before it runs the brain, so a mark found here was set by that
    // one run.
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    EXPECT_NE(sLeftAmbiance_BB3138[0], nullptr);
    EXPECT_EQ(sRightAmbiance_BB30D8[0], nullptr);

    // The map's slot is emptied before the camera is freed, so the map doesn't keep a pointer to
    // freed memory. The checks above are expectations, not assertions, so this clean-up is reached
    // even when one of them fails.
    gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamLeft_3)] = nullptr;
    left->dtor_480E00();
    mivo_delete_free_495540(left);
}

class GroxChaseAndDisappearTest : public GroxSleepBrainsTest
{
protected:
    void SetUp() override
    {
        GroxSleepBrainsTest::SetUp();
        // The count of swaps is a global, so it is saved before it is zeroed and put back in the
        // tear-down. Zero means that no swap holds the brain back.
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        sNum_CamSwappers_5C1B66 = 0;
        SetRecordField(guard, GroxRecord::kPauseTime, 40);
        guard->SetBrain(&Grox::Brain_ChaseAndDisappear_35_4BF640);
        guard->mHealth = FP(1);
    }

    void TearDown() override
    {
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
        GroxSleepBrainsTest::TearDown();
    }

    void Think(s16 subState)
    {
        // Sets the sub-state directly, so a test can enter any step without playing the steps
        // before it.
        guard->mBrainSubState = subState;
        guard->RunBrain();
    }

    bool Dead() const { return guard->mFlags.Get(BaseGameObject::kDead); }

private:
    s16 mSavedSwappers = 0;
};

TEST_F(GroxChaseAndDisappearTest, ItWaitsForTheCameraSwapAndAHeroNotDyingThenStandsItsPause)
{
    const struct
    {
        const char* what;
        s16 swappers;
        bool heroDying;
        s16 subState;
    } cases[] = {
        {"a swap in progress", 1, false, 0},
        {"the hero dying", 0, true, 0},
        {"the camera shown", 0, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        sNum_CamSwappers_5C1B66 = c.swappers;
        hero->mJexFlags = c.heroDying ? Jex::eDead : 0;
        // Motion 2 and timer 0 are values that the step out of sub-state 0 replaces, so a waiting
        // guard is seen to have touched neither. When it goes on, the timer is frame 1000 plus the
        // pause of 40, and the standing motion is set at once, not asked for as the next one.
        guard->mCurrentMotion = 2;
        guard->mBrainTimer = 0;
        Think(0);
        EXPECT_EQ(guard->mBrainSubState, c.subState);
        EXPECT_EQ(guard->mBrainTimer, c.subState ? 1040 : 0);
        EXPECT_EQ(guard->mCurrentMotion, c.subState ? 0 : 2);
    }
}

TEST_F(GroxChaseAndDisappearTest, ItRunsWhenThePauseIsOverAndIsGoneOnceOutOfView)
{
    // One frame ahead of now, so the first run waits. Frame 1001 then equals the timer, which is
    // enough here to end the pause.
    guard->mBrainTimer = 1001;
    Think(1);
    EXPECT_EQ(guard->mBrainSubState, 1);
    EXPECT_EQ(guard->mNextMotion, -1);
    SetFrame(1001);
    Think(1);
    EXPECT_EQ(guard->mBrainSubState, 2);
    EXPECT_EQ(guard->mNextMotion, 4);

    Think(2);
    EXPECT_EQ(guard->mBrainSubState, 2);
    EXPECT_FALSE(Dead());
    // Position 800 is out of view. The guard is removed there and its health drops to zero, while
    // the sub-state stays at 2.
    guard->mPosX = FP(800);
    Think(2);
    EXPECT_EQ(guard->mBrainSubState, 2);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(guard->mHealth, FixedPoint{});
}

TEST_F(GroxChaseAndDisappearTest, ADeathResetOrAnUnknownSubStateRemovesIt)
{
    RaisedLastFrame(kEventDeathReset, hero);
    Think(0);
    EXPECT_TRUE(Dead());
    // It goes on with the frame.
    EXPECT_EQ(guard->mBrainSubState, 1);

    // Without the old event and the old death mark, only the unknown sub-state 7 can be what
    // removes the guard this time.
    Events_Reset_422D70();
    guard->mFlags.Clear(BaseGameObject::kDead);
    Think(7);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(guard->mBrainSubState, 7);
    EXPECT_EQ(guard->mHealth, FixedPoint{});
}

} // namespace

} // namespace GroxSleepBrainsTests
