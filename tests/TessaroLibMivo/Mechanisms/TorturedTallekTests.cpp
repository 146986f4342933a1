/*
 * Checks the tortured worker by building it through its factory in a small test world and
 * comparing its animations, sounds, flashes and path record with expected values. The worker's
 * behaviour hangs on a shared random sequence, so a test first puts the animation on a frame, then
 * picks a seed whose next draws are the ones wanted, and then runs one update. The frame counter,
 * switch states and object lists are shared globals, which is why loops destroy their workers and
 * flashes before the next case. The later tests cover death, release, a short record and absent
 * animation files.
 */
#include "Mechanisms/TorturedTallek.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Flash.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/TorturedTallekFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace TorturedTallekTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::TableOf;

constexpr u16 kKillSwitch = 21;
constexpr u16 kReleaseSwitch = 22;
// The record, in the camera's cell (1, 0).
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 150;

// A draw of the shared random sequence: its range and the value wanted (-1 any).
struct Draw
{
    s16 low;
    s16 high;
    // Since a negative value means no demand, a draw that must be matched has to be wanted as zero
    // or more.
    s16 wanted;
};

// Sets the random seed so that the next draws give the values wanted.
void SeedFor(const std::vector<Draw>& draws)
{
    // The seed is stored as a byte, so these 256 trials cover every start the sequence can have.
    // If none fits, FAIL marks the test failed but returns from this helper alone, and the caller
    // goes on with whatever seed the last trial left.
    for (u32 seed = 0; seed < 256; ++seed)
    {
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        bool all = true;
        for (const Draw& d : draws)
        {
            const s16 v = Math_RandomRange_496AB0(d.low, d.high);
            // Drawing goes on after a mismatch. That costs nothing, because the next trial sets
            // the seed afresh.
            all = all && (d.wanted < 0 || v == d.wanted);
        }
        if (all)
        {
            // The trial has itself used up the draws, so the seed is put back; otherwise the code
            // under test would get the draws that follow the wanted ones.
            sRandomSeed_5D1E10 = static_cast<u8>(seed);
            return;
        }
    }
    FAIL() << "no seed gives those draws";
}

std::vector<Flash*> Flashes()
{
    return Fixtures::ObjectsOfType<Flash>(MivoTypes::eFlash_117);
}

class TorturedTallekTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutFiles(true, true);
    }

    // The worker's own art and that of its tears and zap go in separately, so that a test can
    // build a worker that has the first and lacks the others.
    void PutFiles(bool main, bool companions)
    {
        if (main)
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::TorturedTallekAnimation()).bytes,
                      Fixtures::kTorturedTallekResourceId);
        }
        if (companions)
        {
            // Kept so that the construction test can tell the tears' own resource from the
            // worker's.
            mTears =
                PutInHeap(Fixtures::WriteAnimResource(Fixtures::TearsAnimation()).bytes, Fixtures::kTearsResourceId);
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::ElectricWallAnimation()).bytes,
                      Fixtures::kElectricWallResourceId);
        }
    }

    void World(u8 state = 0)
    {
        // The first camera is left empty, which puts the record in the second one, cell (1, 0),
        // where kX1 and kY1 lie. The level table's entry is then pointed at the same data, so a
        // reset made through the table reaches the record that Record() finds.
        UseWorld({}, {{}, {Fixtures::TorturedTallekRecord(kX1, kY1, kX1 + 20, kY1 + 20, kKillSwitch, kReleaseSwitch,
                                                          state)}});
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::TorturedTallek_110, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Built as the factory builds it, on entering its camera; null when it builds nothing.
    TorturedTallek* Enter()
    {
        // Sets the flag that the kill test later expects to find cleared once the worker is
        // destroyed.
        Record()->mFlags |= Path_TLV::kFlagExists;
        Factory_TorturedTallek_4D8430(Record(), &mPath, TlvItemInfoUnion{Info()}, LoadMode::ConstructObject_0);
        const std::vector<TorturedTallek*> built =
            Fixtures::ObjectsOfType<TorturedTallek>(MivoTypes::eTorturedTallek_141);
        // An earlier worker that is still alive would be found here as well, so the tests that
        // enter again destroy the old one first. Without that, a null result could not show that
        // the factory built nothing.
        return built.empty() ? nullptr : built.back();
    }

    // The main animation steps onto the frame, as the animation pass does.
    static void StepOnto(TorturedTallek* worker, s16 frame)
    {
        // Setting a frame alone does not show it; the pass over the animation list has to step
        // onto it. The pass steps every listed animation, not just this one, and the check stops a
        // test from blaming the worker for a frame that was not reached.
        worker->mAnimation.SetFrame_409D50(frame);
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ASSERT_EQ(worker->mAnimation.mCurrentFrame, frame);
    }

    static bool Shown(const Animation& anim) { return (anim.mAnimFlags & AnimationBase::eBit3_Render) != 0; }

    // The draw the worker's voice takes its pitch from, after the draws before it in the update.
    static s16 VoicePitch(const TorturedTallek* worker, const std::vector<Draw>& before)
    {
        // Peeks ahead without moving the sequence: the seed is saved, the earlier draws are
        // replayed in order, the pitch is drawn, and the seed is restored. The update that follows
        // then makes the very same draws. With a base of 900 the result lies between 900 and 1000.
        const u8 seed = sRandomSeed_5D1E10;
        for (const Draw& d : before)
        {
            Math_RandomRange_496AB0(d.low, d.high);
        }
        const s16 pitch =
            Math_RandomRange_496AB0(worker->mVoicePitchBase, static_cast<s16>(worker->mVoicePitchBase + 100));
        sRandomSeed_5D1E10 = seed;
        return pitch;
    }

    u8** mTears = nullptr;

    // Compares addresses and does not look inside obj, so it may be asked about a worker that has
    // already been destroyed.
    static bool InDrawables(const BaseGameObject* obj)
    {
        for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
        {
            if (gObjList_drawables_5C1124->ItemAt(i) == obj)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TorturedTallekTest, TheWorkerIsBuiltAtItsRecordsCornerOnARandomFrameWithItsTearsAndZapAboveIt)
{
    World();
    sGnFrame_5C1B84 = 40;
    sRandomSeed_5D1E10 = 17;
    // The constructor draws the start frame first and the pitch base second. The same two draws
    // are made here in that order, and the seed is then put back for the worker to repeat them.
    const s16 startFrame = Math_RandomRange_496AB0(0, Fixtures::kTorturedFrames - 1);
    const s16 pitchBase = Math_RandomRange_496AB0(800, 1000);
    sRandomSeed_5D1E10 = 17;

    TorturedTallek* worker = Enter();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Type(), MivoTypes::eTorturedTallek_141);
    EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_EQ(FP_GetExponent(worker->mPosX), kX1);
    EXPECT_EQ(FP_GetExponent(worker->mPosY), kY1);
    EXPECT_EQ(worker->mAnimation.mFrameTableOffset, TableOf(855));
    EXPECT_EQ(worker->mAnimation.mCurrentFrame, startFrame - 1) << "the next step shows the drawn frame";
    EXPECT_EQ(worker->mVoicePitchBase, pitchBase);
    EXPECT_EQ(worker->mState, TorturedTallek::eTortured_0);
    EXPECT_EQ(worker->mCycleStep, 0);
    // Frame 40 at construction plus the 100 frames of the first step.
    EXPECT_EQ(worker->mCycleTimer, 140);

    EXPECT_EQ(worker->mTearsAnimation.mFrameTableOffset, TableOf(858));
    EXPECT_EQ(worker->mTearsAnimation.mAnimRes, mTears) << "the tears' own art";
    EXPECT_EQ(worker->mZapAnimation.mFrameTableOffset, TableOf(755));
    EXPECT_EQ(worker->mTearsAnimation.mRenderLayer, worker->mAnimation.mRenderLayer);
    // One layer below the worker, while the tears share the worker's layer.
    EXPECT_EQ(worker->mZapAnimation.mRenderLayer, worker->mAnimation.mRenderLayer - 1);
    for (const Animation* anim : {&worker->mTearsAnimation, &worker->mZapAnimation})
    {
        EXPECT_EQ(anim->mRed, 128);
        EXPECT_EQ(anim->mGreen, 128);
        EXPECT_EQ(anim->mBlue, 128);
        EXPECT_EQ(anim->mSpriteScale.fpValue, worker->mSpriteScale.fpValue);
        EXPECT_TRUE(Shown(*anim));
    }
}

TEST_F(TorturedTallekTest, TheVoicesPitchIsDrawnFrom800To1000AtConstruction)
{
    World();
    // Every fifth seed from 0 to 255 gives 52 workers, enough to vary the pitch without running
    // all 256.
    for (u32 seed = 0; seed < 256; seed += 5)
    {
        SCOPED_TRACE(seed);
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        // Thrown away: it stands for the start frame, which the constructor draws before the
        // pitch.
        Math_RandomRange_496AB0(0, Fixtures::kTorturedFrames - 1);
        const s16 pitchBase = Math_RandomRange_496AB0(800, 1000);
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        TorturedTallek* worker = Enter();
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(worker->mVoicePitchBase, pitchBase);
        Destroy(worker);
    }
}

// Within the cycle the tint counts down with the timer in step 0, stays 0 in step 1, climbs in
// step 2 and holds 100 in step 3. At frame 50 the timer stands at 100, so 50 are left and the tint
// is 50; at frame 250 it stands at 300, and 100 less the 50 left is again 50.
TEST_F(TorturedTallekTest, TheFlashTintFollowsTheFourHundredFrameCycle)
{
    World();
    TorturedTallek* worker = Enter();
    struct Case
    {
        u32 frame;
        s16 step;
        u8 tint;
    };
    // Built at frame 0: each step lasts 100 frames.
    const Case cases[] = {
        {1, 0, 99},    {50, 0, 50},  {99, 0, 1},    {100, 1, 0},   {199, 1, 0},   {200, 2, 0},
        {250, 2, 50},  {299, 2, 99}, {300, 3, 100}, {399, 3, 100}, {400, 0, 100}, {450, 0, 50},
    };
    u32 frame = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        // Each frame in between gets its own update, since the step moves on in the update that
        // finds the timer run out. Jumping straight to frame 450 would skip those changes.
        while (frame < c.frame)
        {
            ++frame;
            sGnFrame_5C1B84 = frame;
            Frame(worker);
        }
        EXPECT_EQ(worker->mCycleStep, c.step);
        EXPECT_EQ(worker->FlashTint(), c.tint);
    }
    EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(TorturedTallekTest, TheZapFlashesBlueAndTheFlickerDimmerBrightestAtStepThreeDarkestAtStepOne)
{
    struct Case
    {
        const char* what;
        s16 step;
        u8 tint;
    };
    // With 30 left in step 0 the tint is 30, so the zap's flash must be 80, 80, 140 and the
    // flicker 40, 40, 80. In step 3 they are 150, 150, 210 and 110, 110, 150.
    const Case cases[] = {{"step 1", 1, 0}, {"step 3", 3, 100}, {"step 0, 30 left", 0, 30}};
    World();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TorturedTallek* worker = Enter();
        worker->mCycleStep = c.step;
        // The end lies in the future for each case, so the updates below do not move on to the
        // next step. The 30 frames left shape the tint in step 0 alone.
        worker->mCycleTimer = static_cast<s32>(sGnFrame_5C1B84) + 30;
        ASSERT_EQ(worker->FlashTint(), c.tint);

        // The zap frame: no jump back (0), the cry of voice 9 (1) at a pitch over the base.
        Fixtures::SoundCalls sounds;
        StepOnto(worker, 6);
        // Hidden by hand, so that finding it shown afterwards proves that the zap frame turned it
        // on.
        worker->mZapAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        // The draws are listed in the order the update makes them: jump back, cry, pitch. Seeding
        // comes after the step onto the frame, directly before the update, so that the update's
        // first draw is the first one listed.
        SeedFor({{0, 2, 0}, {0, 3, 1}, {worker->mVoicePitchBase, static_cast<s16>(worker->mVoicePitchBase + 100), -1}});
        const s16 pitch = VoicePitch(worker, {{0, 2, 0}, {0, 3, 1}});
        worker->vUpdate();
        std::vector<Flash*> flashes = Flashes();
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0]->mRed, c.tint + 50);
        EXPECT_EQ(flashes[0]->mGreen, c.tint + 50);
        EXPECT_EQ(flashes[0]->mBlue, c.tint + 110);
        EXPECT_EQ(flashes[0]->mEffectLayer, static_cast<Layer>(39));
        EXPECT_EQ(flashes[0]->mEndFrame, sGnFrame_5C1B84 + 1) << "a flash of one frame";
        EXPECT_TRUE(Shown(worker->mZapAnimation));
        ASSERT_EQ(sounds.Definitions().size(), 2u);
        EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[39]);
        EXPECT_EQ(sounds.Definitions()[0].left, 70);
        EXPECT_EQ(sounds.Definitions()[1].def, &sTallek_sfx_table[9]);
        EXPECT_EQ(sounds.Definitions()[1].left, 127);
        EXPECT_EQ(sounds.Definitions()[1].pitchMin, pitch);
        // Flashes are counted after each update, so the old one has to go before the next count.
        Destroy(flashes[0]);

        // Held on frame 6 through the next animation pass: no second zap, and no flicker even
        // when its draw would give one.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ASSERT_EQ(worker->mAnimation.mCurrentFrame, 6);
        // The first draw, 0 out of 0 to 2, is the one that let the zap through before. A worker
        // that acted again on a held frame would therefore zap here and be caught.
        SeedFor({{0, 2, 0}, {0, 10, 0}});
        worker->vUpdate();
        EXPECT_TRUE(Flashes().empty());

        // From frame 7 on, one draw in eleven flickers.
        StepOnto(worker, 7);
        // Past the zap frame there is no jump or cry to decide, so the flicker's draw is the first
        // of the update.
        SeedFor({{0, 10, 0}});
        worker->vUpdate();
        ASSERT_EQ(Flashes().size(), 1u) << "frame 7 flickers";
        Destroy(Flashes()[0]);
        StepOnto(worker, 8);
        SeedFor({{0, 10, 0}});
        worker->vUpdate();
        flashes = Flashes();
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0]->mRed, c.tint + 10);
        EXPECT_EQ(flashes[0]->mGreen, c.tint + 10);
        EXPECT_EQ(flashes[0]->mBlue, c.tint + 50);
        Destroy(flashes[0]);
        SeedFor({{0, 10, 3}});
        worker->vUpdate();
        EXPECT_TRUE(Flashes().empty());
        Destroy(worker);
    }
}

TEST_F(TorturedTallekTest, OnTheZapTheWorkerCriesVoiceNineOrSixteenTwoDrawsInFour)
{
    struct Case
    {
        s16 cry;
        s32 voice; // -1: silent
    };
    World();
    TorturedTallek* worker = Enter();
    // A cry draw of 0 or 3 is silent, 1 gives voice 9 and 2 gives voice 16. One worker serves all
    // four cases, because StepOnto brings frame 6 round anew each time.
    for (const Case& c : {Case{0, -1}, Case{1, 9}, Case{2, 16}, Case{3, -1}})
    {
        SCOPED_TRACE(c.cry);
        Fixtures::SoundCalls sounds;
        StepOnto(worker, 6);
        SeedFor({{0, 2, 0}, {0, 3, c.cry}});
        const s16 pitch = VoicePitch(worker, {{0, 2, 0}, {0, 3, c.cry}});
        worker->vUpdate();
        ASSERT_EQ(sounds.Definitions().size(), c.voice < 0 ? 1u : 2u);
        EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[39]) << "the zap itself";
        if (c.voice >= 0)
        {
            EXPECT_EQ(sounds.Definitions()[1].def, &sTallek_sfx_table[c.voice]);
            EXPECT_EQ(sounds.Definitions()[1].left, 127);
            EXPECT_EQ(sounds.Definitions()[1].pitchMin, pitch);
        }
        // Flashes() hands back a vector of its own, so destroying the objects does not disturb the
        // loop.
        for (Flash* flash : Flashes())
        {
            Destroy(flash);
        }
    }
}

TEST_F(TorturedTallekTest, OnTheZapFrameTwoDrawsInThreeJumpBackWithoutAZap)
{
    World();
    TorturedTallek* worker = Enter();
    for (const s16 jump : {1, 2})
    {
        SCOPED_TRACE(jump);
        StepOnto(worker, 6);
        // One draw is enough to seed: 1 or 2 sends the animation back before a cry or its pitch is
        // drawn.
        SeedFor({{0, 2, jump}});
        worker->vUpdate();
        EXPECT_TRUE(Flashes().empty());
        EXPECT_EQ(worker->mAnimation.mCurrentFrame, -1) << "frame 0 comes next";
    }
}

TEST_F(TorturedTallekTest, TheLastFrameHidesTheZapAndOneTimeInNineTheWorkerSobs)
{
    World();
    TorturedTallek* worker = Enter();
    struct Case
    {
        s16 draw;
        bool sobs;
    };
    for (const Case& c : {Case{0, true}, Case{4, false}})
    {
        SCOPED_TRACE(c.draw);
        Fixtures::SoundCalls sounds;
        StepOnto(worker, Fixtures::kTorturedFrames - 1);
        // On the last frame the sob is decided first, 0 out of 0 to 8, and its pitch is drawn
        // next, ahead of the flicker's draw. That order is what lets VoicePitch foretell the
        // pitch.
        SeedFor({{0, 8, c.draw}, {worker->mVoicePitchBase, static_cast<s16>(worker->mVoicePitchBase + 100), -1}});
        const s16 pitch = VoicePitch(worker, {{0, 8, c.draw}});
        worker->vUpdate();
        EXPECT_FALSE(Shown(worker->mZapAnimation));
        ASSERT_EQ(sounds.Definitions().size(), c.sobs ? 1u : 0u);
        if (c.sobs)
        {
            EXPECT_EQ(sounds.Definitions()[0].def, &sTallek_sfx_table[22]);
            EXPECT_EQ(sounds.Definitions()[0].left, 100);
            EXPECT_EQ(sounds.Definitions()[0].pitchMin, pitch);
        }
        // The one-in-eleven flicker of the frames from 7 on may follow.
        for (Flash* flash : Flashes())
        {
            Destroy(flash);
        }
    }
}

TEST_F(TorturedTallekTest, TheKillSwitchKillsTheWorkerWhoComesBackWhenItsCameraIsEnteredAgain)
{
    World();
    TorturedTallek* worker = Enter();
    Frame(worker);
    SwitchStates_Set_465FF0(kKillSwitch, 1);
    Frame(worker);
    EXPECT_EQ(worker->mState, TorturedTallek::eKilled_1);
    EXPECT_EQ(worker->mAnimation.mFrameTableOffset, TableOf(857));
    s32 frames = 0;
    // The limit of 20 frames keeps a worker that fails to die from hanging the test.
    while (!worker->mFlags.Get(BaseGameObject::kDead) && frames < 20)
    {
        Frame(worker);
        ++frames;
    }
    EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead)) << "at the end of the killed animation";
    Destroy(worker);
    EXPECT_EQ(Record()->mFlags & Path_TLV::kFlagExists, 0);
    // A state of 0 leaves the record free to build a worker again, unlike the 1 that a release
    // writes.
    EXPECT_EQ(Record()->mTlvState, 0);

    // With its kill switch still on it dies again at once.
    worker = Enter();
    ASSERT_NE(worker, nullptr);
    Frame(worker);
    EXPECT_EQ(worker->mState, TorturedTallek::eKilled_1);
}

TEST_F(TorturedTallekTest, BothSwitchesInOneFrameFreeTheWorkerForGood)
{
    World();
    TorturedTallek* worker = Enter();
    // With both switches on, release has to win over the kill, whose check would otherwise leave
    // the worker in eKilled_1.
    SwitchStates_Set_465FF0(kKillSwitch, 1);
    SwitchStates_Set_465FF0(kReleaseSwitch, 1);
    Frame(worker);
    EXPECT_EQ(worker->mState, TorturedTallek::eFreed_2);
    EXPECT_EQ(worker->mAnimation.mFrameTableOffset, TableOf(856));
    EXPECT_FALSE(Shown(worker->mTearsAnimation));
    EXPECT_FALSE(Shown(worker->mZapAnimation));
    // Written in the update that frees the worker, well before it is destroyed, so the release is
    // already on record if the camera is left at once.
    EXPECT_EQ(Record()->mTlvState, 1);

    // Freed, it does nothing more, and leaving the camera does not bring it back.
    for (s32 i = 0; i < 30; ++i)
    {
        Frame(worker);
    }
    EXPECT_EQ(worker->mState, TorturedTallek::eFreed_2);
    EXPECT_FALSE(Shown(worker->mZapAnimation));
    worker->vScreenChanged();
    EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead));
    Destroy(worker);
    EXPECT_EQ(Record()->mTlvState, 1);
    // With the flags cleared, and the exists flag set again by Enter(), the state of 1 is what is
    // left to keep the factory from building.
    Record()->mFlags = 0;
    EXPECT_EQ(Enter(), nullptr);
}

TEST_F(TorturedTallekTest, TheDeathResetRemovesTheWorker)
{
    World();
    TorturedTallek* worker = Enter();
    RaisedLastFrame(kEventDeathReset, worker);
    worker->vUpdate();
    EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead));
    // The reset marks the worker dead directly, without passing through the killed state and its
    // animation.
    EXPECT_EQ(worker->mState, TorturedTallek::eTortured_0);
}

TEST_F(TorturedTallekTest, ARecordTooShortForTheReleaseSwitchIsFatal)
{
    Fixtures::PathRecordDesc record = Fixtures::TorturedTallekRecord(kX1, kY1, kX1 + 20, kY1 + 20, 1, 2);
    // The fields after the common part of the record start at offset 16. With no payload the
    // record ends there, so the first field read already lies past its end.
    record.payload.resize(0);
    UseWorld({}, {{}, {record}});
    auto* bare = mivo_new<TorturedTallek>();
    const std::string message = FatalOf([&] { bare->ctor_47BC60(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<TorturedTallek>(MivoTypes::eTorturedTallek_141).empty());
    // The constructor did not finish, so the memory is given back without running a destructor.
    mivo_delete_free_495540(bare);
}

class TorturedTallekWithoutFilesTest : public TorturedTallekTest
{
protected:
    // Calls the base set-up directly and passes over TorturedTallekTest's, which would put all the
    // files in the heap. A test then adds just the ones it wants.
    void SetUp() override { LivingWorldTest::SetUp(); }
};

TEST_F(TorturedTallekWithoutFilesTest, WithoutItsOwnFileTheWorkerIsGoneAtOnce)
{
    World();
    TorturedTallek* worker = Enter();
    // The factory still hands back an object; the failure shows in its flags, dead and not
    // drawable, rather than in a null result.
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDrawable));
}

TEST_F(TorturedTallekWithoutFilesTest, WithoutItsTearsAndZapTheWorkerStaysAndLeavesEveryListItJoined)
{
    PutFiles(true, false);
    World();
    TorturedTallek* worker = Enter();
    ASSERT_NE(worker, nullptr);
    EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead));
    // This flag records the failed set-up of the companions. It must not keep the worker from
    // being drawn, nor from leaving its lists when destroyed.
    EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_TRUE(InDrawables(worker));

    // The zap frame does not show a zap that was never set up.
    StepOnto(worker, 6);
    // A draw of 0 rules out the jump back, so the update does reach the point where the zap would
    // be shown.
    SeedFor({{0, 2, 0}});
    worker->vUpdate();
    EXPECT_FALSE(Shown(worker->mZapAnimation));

    // The address is taken while the worker lives and is afterwards only compared with the list's
    // entries. An entry left behind would have the animation pass step freed memory.
    const Animation* main = &worker->mAnimation;
    Destroy(worker);
    EXPECT_FALSE(InDrawables(worker));
    for (s32 i = 0; i < gObjList_animations_5C1A24->Size(); ++i)
    {
        EXPECT_NE(gObjList_animations_5C1A24->ItemAt(i), main) << "its animation left the list";
    }
}

} // namespace

} // namespace TorturedTallekTests
