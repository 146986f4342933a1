// The orb whirlwind: its orbs added one every 4 updates, 16 in all; each orb's draws at its making
// and its colours; sent spinning, the orbs rise, fly to a point or follow their target and spiral
// into it; stopped, they widen and vanish; a target that dies or is deleted stops them; the
// whirlwind's end once no orb is left, and what an orb out of the camera draws.
#include "Effects/OrbWhirlWind.hpp"

#include "Animation/AnimResources.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/SparkFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace OrbWhirlWindTests {

namespace {

constexpr s32 kOtLayers = 43;
constexpr u32 kOrbResourceId = 312;
// The camera stands one cell to the right of the world's origin, so a position that leaves out the
// camera offset would show up as wrong.
constexpr s32 kCameraX = LivingWorld::kCellWidth;
constexpr s32 kSpawnX = kCameraX + 100;
constexpr s32 kSpawnY = 150;

// Predicts one of the game's random draws from its byte table. Both bounds are included: for 9 to
// 15 the remainder by 7 gives 0 to 6, added to 9. The index is a single byte, so it wraps from 255
// to 0.
s16 Draw(u8 index, s16 lo, s16 hi)
{
    return static_cast<s16>(lo + sRandomBytes_546744[index] % (hi - lo + 1));
}

// Adds to the living world a screen manager, the orbs' animation and a fixed frame counter and
// random seed, which together make an orb's whole course predictable.
class OrbWhirlWindTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedScreen = pScreenManager_5BB5F4;
        mScreen = mivo_new<ScreenManager>();
        // Just the base object's constructor is run; the camera offset and the current layer are
        // filled in by hand below.
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;
        // The resource has to be in the heap under the orbs' id before the first update, which
        // already makes an orb.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SparkFlashAnimResource()).bytes, kOrbResourceId);
        // The frame number matters, since an orb's speed grows on multiples of 3, and 300 is one.
        sGnFrame_5C1B84 = 300;
        sRandomSeed_5D1E10 = 0;
    }

    void TearDown() override
    {
        // The base teardown runs with this test's screen manager still in the global; the saved
        // pointer goes back last.
        LivingWorldTest::TearDown();
        pScreenManager_5BB5F4 = mSavedScreen;
    }

    static OrbWhirlWind* Wind(s16 kind = 0, FixedPoint scale = FP(1))
    {
        auto* wind = mivo_new<OrbWhirlWind>();
        wind->ctor_4E3C90(FP(kSpawnX), FP(kSpawnY), scale, kind);
        return wind;
    }

    // One frame: the whirlwind updates, the animations step, the frame counter moves on.
    static void Step(OrbWhirlWind* wind)
    {
        wind->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // The counter moves last, so the update and the animations see the same frame number.
        // After a step, the frame that just ran is therefore sGnFrame_5C1B84 - 1, the form used in
        // the checks below.
        ++sGnFrame_5C1B84;
    }

    static OrbWhirlWind* Spawned(s16 kind = 0)
    {
        OrbWhirlWind* wind = Wind(kind);
        // The first orb comes on update 1 and the sixteenth on update 1 + 15 * 4 = 61.
        for (s32 i = 0; i < 61; ++i)
        {
            Step(wind);
        }
        return wind;
    }

    // Counts the orbs still at work. Despite its name, IsActive_4E4370 turns nonzero when an orb
    // has finished, so it is negated here. Slots not yet filled are null and are skipped.
    static s32 Unfinished(const OrbWhirlWind* wind)
    {
        return static_cast<s32>(std::count_if(std::begin(wind->mOrbs), std::end(wind->mOrbs),
                                              [](const auto* orb) { return orb && !orb->IsActive_4E4370(); }));
    }

    s32 SpritesDrawn(OrbWhirlWind* wind)
    {
        // Each slot is reset to the end marker first, so what is counted belongs to this render
        // alone. The count takes in every linked primitive of whatever kind; it tells something
        // from nothing, not how many orbs there are.
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        wind->vRender(mOt);
        s32 n = 0;
        for (PrimHeader* slot : mOt)
        {
            for (PrimHeader* p = slot; p && p != kOrderingTableEnd; p = p->mNext)
            {
                ++n;
            }
        }
        return n;
    }

    PrimHeader* mOt[kOtLayers] = {};

private:
    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
};

TEST_F(OrbWhirlWindTest, AnOrbIsAddedEveryFourUpdatesAndTheSixteenthOnTheSixtyFirst)
{
    OrbWhirlWind* wind = Wind();
    EXPECT_EQ(wind->Type(), MivoTypes::eNone_0);
    EXPECT_TRUE(wind->mFlags.Get(BaseGameObject::kDrawable));
    for (s32 update = 1; update <= 70; ++update)
    {
        Step(wind);
        // Updates 1 to 4 give 1, update 5 gives (5 + 3) / 4 = 2, update 61 gives 16, and the
        // minimum holds it there.
        const s16 expected = static_cast<s16>(std::min((update + 3) / 4, 16));
        ASSERT_EQ(wind->mOrbCount, expected) << update;
        EXPECT_EQ(wind->mState, update >= 61 ? OrbWhirlWind::eAllSpawned_1 : OrbWhirlWind::eSpawning_0) << update;
    }
    EXPECT_EQ(wind->mFrameCounter, 61) << "it stops counting once all are out";
    EXPECT_EQ(Unfinished(wind), 16);
    EXPECT_FALSE(wind->mFlags.Get(BaseGameObject::kDead)) << "it circles until told otherwise";
}

TEST_F(OrbWhirlWindTest, AnOrbDrawsItsFrameAngleSpeedDriftRadiusAndSizeInThatOrder)
{
    struct Case
    {
        s16 kind;
        u8 r, g, b;
        bool blending;
    };
    // Kind 1 has a colour of its own and no blending; 0 and 7 give the same result, so 7 gets no
    // special treatment.
    const Case cases[] = {{1, 0, 255, 32, false}, {0, 80, 80, 80, true}, {7, 80, 80, 80, true}};
    for (const Case& c : cases)
    {
        // Seed 254 makes the draws run over the end of the byte table: they use entries 254, 255,
        // 0, 1, 2 and 3.
        for (const u8 seed : {u8{0}, u8{101}, u8{254}})
        {
            SCOPED_TRACE(std::to_string(c.kind) + " from seed " + std::to_string(seed));
            sRandomSeed_5D1E10 = seed;
            sGnFrame_5C1B84 = 300;
            OrbWhirlWind* wind = Wind(c.kind, LivingWorld::Half());
            // One step both makes the first orb and updates it, which is why the angle and the
            // speed have already moved on from their starting values.
            Step(wind);
            const OrbWhirlWindParticle* orb = wind->mOrbs[0];
            ASSERT_NE(orb, nullptr);
            u8 at = seed;
            // Each draw uses up one table entry, so these lines have to stay in the order in which
            // the orb draws. Swapping two, or adding one in between, would shift all the later
            // values.
            const s16 frame = Draw(at++, 0, Fixtures::kParticleAnimFrames - 1);
            const s16 angle = Draw(at++, 0, 255);
            const s16 maxSpeed = Draw(at++, 9, 15);
            const s16 drift = Draw(at++, -12, 12);
            const s16 radius = Draw(at++, 37, 43);
            const s16 size = Draw(at++, 7, 10);
            EXPECT_EQ(sRandomSeed_5D1E10, at) << "no other draw";
            // The first update circles once: the angle moves on by the speed of 1, which does not grow
            // on a frame that is not a multiple of 3.
            EXPECT_EQ(sGnFrame_5C1B84 - 1, 300u);
            EXPECT_EQ(orb->mAngle, angle + 1);
            EXPECT_EQ(orb->mAngleSpeed, 2) << "300 is a multiple of 3";
            EXPECT_EQ(orb->mMaxAngleSpeed, maxSpeed);
            EXPECT_EQ(orb->mCentreX, FP(kSpawnX));
            EXPECT_EQ(orb->mCentreY, FP(kSpawnY + drift));
            // The limit is measured from the spawn point, without the orb's random drift.
            EXPECT_EQ(orb->mRiseLimit, FP(kSpawnY - 16));
            EXPECT_EQ(orb->mRadiusX, FP(radius));
            // The vertical radius is a quarter of the horizontal one, which flattens the circle
            // into an ellipse.
            EXPECT_EQ(orb->mRadiusY, FP_Multiply(FP(radius), FP_FromDouble(0.25)));
            // A draw of 7 to 10 over 10 gives a factor of 0.7 to 1.0, which then multiplies the
            // whirlwind's scale.
            EXPECT_EQ(orb->mSizeFactor, FP_Divide(FP(size), FP(10)));
            EXPECT_EQ(orb->mRenderScale, FP_Multiply(LivingWorld::Half(), orb->mSizeFactor));
            EXPECT_EQ(orb->mAnimation.mCurrentFrame, frame);
            EXPECT_EQ(orb->mAnimation.mRed, c.r);
            EXPECT_EQ(orb->mAnimation.mGreen, c.g);
            EXPECT_EQ(orb->mAnimation.mBlue, c.b);
            EXPECT_EQ((orb->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending) != 0, c.blending);
            EXPECT_TRUE(orb->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
            EXPECT_EQ(orb->mAnimation.mBlendMode, 1);
            EXPECT_EQ(orb->mAnimation.mRenderLayer, 13) << "at half scale";
            Destroy(wind);
        }
    }
}

TEST_F(OrbWhirlWindTest, SpunToAPointTheOrbsRiseFlyAndSpiralIntoItThenTheWhirlwindEnds)
{
    OrbWhirlWind* wind = Spawned();
    const FixedPoint pointX = FP(kCameraX + 300);
    const FixedPoint pointY = FP(60);
    const u32 spun = sGnFrame_5C1B84;
    // With no target given, the orbs head for the fixed point.
    wind->ToSpin_4E3FD0(pointX, pointY, LivingWorld::Half(), nullptr);
    EXPECT_EQ(wind->mState, OrbWhirlWind::eSpinningOrStopping_2);
    std::vector<s32> start;
    for (const OrbWhirlWindParticle* orb : wind->mOrbs)
    {
        EXPECT_EQ(orb->mState, OrbWhirlWindParticle::eRising_1);
        // Each orb gets its own wait of up to 16 frames, so they leave one after another and the
        // times below are measured from the orb's own timer.
        EXPECT_GE(orb->mTimer, static_cast<s32>(spun));
        EXPECT_LE(orb->mTimer, static_cast<s32>(spun) + 16);
        start.push_back(orb->mTimer);
    }
    // For each orb the frames it starts to fly, arrives and finishes in.
    std::vector<std::vector<s32>> phases(16);
    std::vector<bool> arrived(16, false);
    u32 lastFinished = 0;
    // The limit of 200 frames is there so that a whirlwind that never ends fails the test instead
    // of hanging it.
    while (!wind->mFlags.Get(BaseGameObject::kDead) && sGnFrame_5C1B84 < spun + 200)
    {
        // The states are copied before the step, because a change of phase is found by comparing
        // them with those after it. The frame number is taken here too, before the step moves it
        // on.
        const s32 before = Unfinished(wind);
        const s32 now = static_cast<s32>(sGnFrame_5C1B84);
        std::vector<s16> states;
        std::vector<bool> finished;
        for (const OrbWhirlWindParticle* orb : wind->mOrbs)
        {
            states.push_back(orb->mState);
            finished.push_back(orb->IsActive_4E4370() != 0);
        }
        Step(wind);
        for (s32 i = 0; i < 16; ++i)
        {
            const OrbWhirlWindParticle* orb = wind->mOrbs[i];
            const std::size_t at = static_cast<std::size_t>(i);
            // Finishing does not change mState, so it is looked for separately. It supplies the
            // third entry for each orb.
            if (orb->mState != states[at] || (orb->IsActive_4E4370() && !finished[at]))
            {
                phases[at].push_back(now);
            }
            if (orb->mState == OrbWhirlWindParticle::eSpiralling_3 && !arrived[i])
            {
                arrived[i] = true;
                EXPECT_EQ(orb->mCentreX, pointX) << i;
                EXPECT_EQ(orb->mFlightY, pointY) << i;
                EXPECT_LT(orb->mScale, FP(1)) << "shrinking towards the target scale";
            }
            if (!orb->IsActive_4E4370())
            {
                // Drawn near while larger than 0.599 (raw 0x9958), farther back once smaller.
                EXPECT_EQ(orb->mAnimation.mRenderLayer, orb->mScale.fpValue > 0x9958 ? 32 : 13) << i;
            }
        }
        if (Unfinished(wind) < before)
        {
            lastFinished = sGnFrame_5C1B84 - 1;
        }
    }
    // 16 frames after its timer it flies, for 16 frames, then spirals in for 32.
    for (std::size_t i = 0; i < 16; ++i)
    {
        // An orb with timer 310 would fly from frame 326, arrive in 342 and finish in 374.
        EXPECT_EQ(phases[i], (std::vector<s32>{start[i] + 16, start[i] + 32, start[i] + 64})) << i;
    }
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), true), 16);
    ASSERT_TRUE(wind->mFlags.Get(BaseGameObject::kDead));
    // Waiting, rising, flying, spiralling: 16 + 16 + 16 + 32 frames at most.
    EXPECT_LE(lastFinished, spun + 82);
    // The whirlwind looks for remaining orbs at its next update, so it dies one frame after the
    // last of them finishes.
    EXPECT_EQ(sGnFrame_5C1B84 - 1, lastFinished + 1) << "dead on the first update that finds none";
}

TEST_F(OrbWhirlWindTest, SpunToATargetTheOrbsFollowItsMiddleAsItMoves)
{
    OrbWhirlWind* wind = Spawned(1);
    LivingWorld::Living* target = Make(FP(kCameraX + 250), FP(200));
    // The point passed along is deliberately far from the target: an orb that used it would miss
    // the middle checked below.
    wind->ToSpin_4E3FD0(FP(kCameraX + 10), FP(10), FP(1), target);
    bool arrived = false;
    for (s32 i = 0; i < 100 && !arrived; ++i)
    {
        // The target moves before each step, so an orb that aimed at the place where the target
        // first stood would arrive wrong.
        target->mPosX = FP_Add(target->mPosX, FP(2));
        Step(wind);
        const OrbWhirlWindParticle* orb = wind->mOrbs[0];
        if (orb->mState == OrbWhirlWindParticle::eSpiralling_3)
        {
            arrived = true;
            PSX_RECT box{};
            target->vGetBoundingRect(&box, 1);
            // In this rectangle w and h hold the right and bottom edges, so the middle is half the
            // sum of the two edges. The division is done in whole units, before the conversion to
            // fixed point.
            EXPECT_EQ(orb->mCentreX, FP((box.x + box.w) / 2));
            EXPECT_EQ(orb->mFlightY, FP((box.y + box.h) / 2));
        }
    }
    EXPECT_TRUE(arrived);
}

TEST_F(OrbWhirlWindTest, ATargetThatDiesOrIsDeletedInFlightStopsTheOrbs)
{
    for (const bool deleted : {false, true})
    {
        SCOPED_TRACE(deleted ? "deleted" : "dead");
        OrbWhirlWind* wind = Spawned();
        LivingWorld::Living* target = Make(FP(kCameraX + 250), FP(200));
        wind->ToSpin_4E3FD0(FP(0), FP(0), FP(1), target);
        // Flight begins 16 to 32 frames after the spin, depending on the orb's timer, so after 20
        // frames some orbs may be in flight while others have yet to start.
        for (s32 i = 0; i < 20; ++i)
        {
            Step(wind);
        }
        if (deleted)
        {
            Destroy(target);
        }
        else
        {
            target->mFlags.Set(BaseGameObject::kDead);
        }
        // Those still rising stop when their flight would begin; none reaches the target.
        bool spiralled = false;
        for (s32 i = 0; i < 80 && !wind->mFlags.Get(BaseGameObject::kDead); ++i)
        {
            Step(wind);
            // Finished orbs stay in the array until the whirlwind is deleted, so it can be walked
            // even after the step that marks the whirlwind dead.
            for (const OrbWhirlWindParticle* orb : wind->mOrbs)
            {
                spiralled = spiralled || orb->mState == OrbWhirlWindParticle::eSpiralling_3;
            }
        }
        EXPECT_FALSE(spiralled);
        EXPECT_TRUE(wind->mFlags.Get(BaseGameObject::kDead));
        Destroy(wind);
        // A target that was only marked dead still exists and has to be destroyed here; the
        // deleted one is already gone.
        if (!deleted)
        {
            Destroy(target);
        }
    }
}

TEST_F(OrbWhirlWindTest, StoppedEveryOrbFinishesWithinThirtyTwoFramesWideningAsItSlows)
{
    for (const bool whileSpawning : {false, true})
    {
        SCOPED_TRACE(whileSpawning ? "while spawning" : "all spawned");
        OrbWhirlWind* wind = Wind();
        // Ten updates leave three orbs, made on updates 1, 5 and 9, so the stop also has to cope
        // with thirteen empty slots.
        for (s32 i = 0; i < (whileSpawning ? 10 : 61); ++i)
        {
            Step(wind);
        }
        const s16 count = wind->mOrbCount;
        // Taken before the stop, to compare with the radius the orb has when it has finished.
        const FixedPoint radius = wind->mOrbs[0]->mRadiusX;
        const u32 stopped = sGnFrame_5C1B84;
        wind->ToStop_4E4050();
        u32 lastFinished = 0;
        // The 100 frames are a guard against a whirlwind that never ends.
        while (!wind->mFlags.Get(BaseGameObject::kDead) && sGnFrame_5C1B84 < stopped + 100)
        {
            const s32 before = Unfinished(wind);
            Step(wind);
            if (Unfinished(wind) < before)
            {
                lastFinished = sGnFrame_5C1B84 - 1;
            }
        }
        EXPECT_EQ(wind->mOrbCount, count) << "no orb comes after the stop";
        EXPECT_LE(lastFinished, stopped + 32);
        EXPECT_EQ(sGnFrame_5C1B84 - 1, lastFinished + 1);
        EXPECT_TRUE(wind->mFlags.Get(BaseGameObject::kDead));
        EXPECT_GT(wind->mOrbs[0]->mRadiusX, radius) << "it widens as it slows";
        Destroy(wind);
    }
}

TEST_F(OrbWhirlWindTest, AnOrbOutsideTheCameraIsNotDrawnButKeepsMoving)
{
    OrbWhirlWind* wind = Wind();
    Step(wind);
    EXPECT_GT(SpritesDrawn(wind), 0);
    OrbWhirlWindParticle* orb = wind->mOrbs[0];
    // The camera shows 368 units, and an orb's radius is 43 at most, so a centre 60 units past the
    // right edge keeps the orb outside wherever it is on its circle.
    orb->mCentreX = FP(kCameraX + 368 + 60);
    // The drawn position is worked out in the update, so a step is needed before the new centre
    // can affect a render.
    Step(wind);
    const s32 angle = orb->mAngle;
    EXPECT_GT(orb->mRenderX, FP(kCameraX + 367));
    EXPECT_EQ(SpritesDrawn(wind), 0);
    // Skipping the drawing must not skip the motion: the angle goes on growing, so an orb that
    // comes back into view is where it should be.
    Step(wind);
    EXPECT_GT(orb->mAngle, angle);
}

} // namespace

} // namespace OrbWhirlWindTests
