// The water stream: its states and their sounds, the drops it adds, splashes and draws, its freeze
// outside the camera, the state it leaves in its record, and its malformed records.
#include "Effects/Water.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Particle.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/WaterFiles.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace WaterTests {

namespace {

using LivingWorld::ListedOf;

// Every stream built by Make hangs on this one switch. TearDown turns it off again, so a test that
// leaves it on does not change how the next one starts.
constexpr u16 kSwitch = 11;
// In the current camera's cell (375 to 743 across): the area is 75 to 115 across and 20 to 200
// down relative to the camera.
constexpr s16 kLeft = 450;
constexpr s16 kTop = 20;
// Make works out the same right and bottom from its own arguments (450 + 40 = 490, 20 + 180 =
// 200). These two serve the malformed records, which are laid out without it.
constexpr s16 kRight = 490;
constexpr s16 kBottom = 200;
// Sound ids as Heard gives them: indexes into sSfxEntries_55C2A0.
constexpr s32 kStart = 94;
constexpr s32 kStream = 95;
constexpr s32 kStop = 96;

// Each test lays out a world with one water record, builds the stream from it and drives it by
// hand through Step. Nothing else advances the frame counter here, so frame-dependent results can
// be worked out exactly.
class WaterTest : public MinesWorldTest
{
protected:
    void SetUp() override
    {
        MinesWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WaterDropAnimation()).bytes, Fixtures::kWaterDropResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SplashAnimation()).bytes, Fixtures::kSplashResourceId);
    }

    void TearDown() override
    {
        ClearObjects();
        SwitchStates_Set_465FF0(kSwitch, 0);
        MinesWorldTest::TearDown();
    }

    // Takes the fields by value because it overwrites their switch id, so a caller's own switchId
    // has no effect. The area has a fixed size of 40 by 180: a left of 800 and a top of 560 give
    // 840 and 740. The record is the only one in its world, hence index 0 here and in RecordAt.
    Water* Make(Fixtures::WaterFields fields, s16 left = kLeft, s16 top = kTop)
    {
        fields.switchId = kSwitch;
        World({Fixtures::WaterRecord(left, top, static_cast<s16>(left + 40), static_cast<s16>(top + 180), fields)});
        return BuildFrom<Water, &Water::ctor_4E02C0>(0);
    }

    // The update runs in the current frame and the counter moves on afterwards. A test that needs
    // the frame an update saw must read the counter before calling this.
    static void Step(Water* water)
    {
        water->vUpdate();
        ++sGnFrame_5C1B84;
    }

    // Counts falling and splashing drops alike. With a drop count of zero or less the loop never
    // reaches Drops(), so this also works for a stream that has no drop block.
    static s32 Enabled(const Water* water)
    {
        s32 n = 0;
        for (s32 i = 0; i < water->mDropCount; ++i)
        {
            n += water->Drops()[i].enabled ? 1 : 0;
        }
        return n;
    }

    // The quads the stream put into its layer of the ordering table.
    static std::vector<const Poly_FT4*> DrawnQuads(std::vector<PrimHeader*>& ot)
    {
        std::vector<const Poly_FT4*> quads;
        for (PrimHeader* p = ot[39]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            // The cast takes for granted that the stream puts nothing but textured quads on this
            // layer; BothDisplayBuffersDrawTheDropImageOnLayer39 checks their primitive code.
            quads.push_back(reinterpret_cast<const Poly_FT4*>(p));
        }
        return quads;
    }
};

// Turns each recorded definition pointer into its index by subtracting the start of the table. The
// order of the calls is kept, so the last element is the latest sound.
std::vector<s32> Heard(const Fixtures::SoundCalls& sounds)
{
    std::vector<s32> ids;
    for (const auto& d : sounds.Definitions())
    {
        ids.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
    }
    return ids;
}

bool Has(const std::vector<s32>& ids, s32 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The record holds world positions and the stream camera ones: 450 - 375 = 75 on the left and 490
// - 375 = 115 on the right, so the half width is 20 and the centre 95. A speed of 512 is expected
// as a drift of 2. No update has run, so no drop is enabled yet.
TEST_F(WaterTest, ItTakesItsAreaRelativeToTheCameraAndItsSettingsFromTheRecord)
{
    Fixtures::WaterFields fields;
    fields.dropCount = 300;
    fields.smallSplashTime = 7;
    fields.speed = 512;
    fields.duration = 50;
    Water* water = Make(fields);
    EXPECT_FALSE(Dead(water));
    EXPECT_EQ(water->mAreaX1, kLeft - 375);
    EXPECT_EQ(water->mAreaY1, kTop);
    EXPECT_EQ(water->mAreaX2, kLeft + 40 - 375);
    EXPECT_EQ(water->mAreaY2, kTop + 180);
    EXPECT_EQ(water->mDropCount, 128) << "more than 128 drops are 128";
    EXPECT_EQ(water->mHalfWidth.fpValue, FP(20).fpValue);
    EXPECT_EQ(water->mCentreX.fpValue, FP(kLeft - 375 + 20).fpValue);
    EXPECT_EQ(water->mDropDrift.fpValue, FP(2).fpValue);
    EXPECT_EQ(water->mSplashDrift.fpValue, FP(2).fpValue);
    EXPECT_EQ(water->mFrameWidth, Fixtures::kWaterDropWidth);
    EXPECT_EQ(water->mFrameHeight, Fixtures::kWaterDropHeight);
    EXPECT_EQ(water->mState, Water::kStart);
    EXPECT_EQ(Enabled(water), 0);
}

TEST_F(WaterTest, AFreshStreamFlowsAtOnceWhenItsSwitchIsOnAndIsOffOtherwise)
{
    struct Case
    {
        s32 switchState;
        s16 state;
        bool streamSound;
    };
    for (const Case c : {Case{1, Water::kFlowing, true}, Case{0, Water::kOff, false}})
    {
        SwitchStates_Set_465FF0(kSwitch, static_cast<u8>(c.switchState));
        Fixtures::WaterFields fields;
        fields.duration = 30;
        Water* water = Make(fields);
        // Recording begins after the stream is built, so only the sounds of the one update below
        // count.
        Fixtures::SoundCalls sounds;
        // Read before Step, which moves the counter on. In frame 1000 with a duration of 30 the
        // end is 1030, although the counter already shows 1001 when it is checked.
        const u32 frame = sGnFrame_5C1B84;
        Step(water);
        EXPECT_EQ(water->mState, c.state) << c.switchState;
        EXPECT_EQ(Has(Heard(sounds), kStream), c.streamSound);
        if (c.streamSound)
        {
            EXPECT_EQ(water->mEndFrame, static_cast<s32>(frame) + 30);
        }
        ClearObjects();
    }
}

TEST_F(WaterTest, ASavedFlowingStateFlowsAtOnceWithAFreshEndAndNoStartSound)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::WaterFields fields;
    fields.state = Water::kFlowing;
    fields.duration = 100;
    // Recording begins before the stream is built here, so a start sound made by the constructor
    // would be caught too. The end frame is likewise checked before the first update: for a saved
    // flowing state the constructor sets it.
    Fixtures::SoundCalls sounds;
    Water* water = Make(fields);
    EXPECT_EQ(water->mEndFrame, static_cast<s32>(sGnFrame_5C1B84) + 100);
    for (s32 i = 0; i < 10; ++i)
    {
        Step(water);
        EXPECT_EQ(water->mState, Water::kFlowing);
    }
    EXPECT_FALSE(Has(Heard(sounds), kStart));
    EXPECT_GT(Enabled(water), 0);
}

TEST_F(WaterTest, StartUpGrowsEveryFourthFrameToFourWith128DropsThenFlowingAddsUpToSeven)
{
    Water* water = Make({});
    // One update with the switch off takes the fresh stream to kOff. Without it, turning the
    // switch on would make it flow at once and skip the start-up tested here.
    Step(water);
    ASSERT_EQ(water->mState, Water::kOff);

    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::SoundCalls sounds;
    Step(water);
    EXPECT_EQ(water->mState, Water::kStartingUp);
    EXPECT_EQ(Heard(sounds), std::vector<s32>{kStart});
    EXPECT_EQ(sounds.Definitions().at(0).left, 40);

    // The guard bounds the loop, so a stream that never leaves start-up fails the check after it
    // instead of hanging the run.
    s32 guard = 0;
    while (water->mState == Water::kStartingUp && guard++ < 100)
    {
        const s16 emitBefore = water->mEmitCount;
        const s32 before = Enabled(water);
        // Worked out before Step because the update goes by the frame it runs in: frame 8 raises
        // the emit count, frames 9 to 11 leave it alone.
        const bool grows = (sGnFrame_5C1B84 % 4) == 0;
        Step(water);
        EXPECT_EQ(water->mEmitCount, emitBefore + (grows ? 1 : 0));
        if (water->mState == Water::kStartingUp)
        {
            EXPECT_GE(Enabled(water), before) << "start-up adds its emit count of drops";
        }
    }
    EXPECT_EQ(water->mState, Water::kFlowing);
    EXPECT_EQ(water->mEmitCount, 4) << "128 / 32";
    EXPECT_TRUE(Has(Heard(sounds), kStream)) << "the stream sound starts once the emit count passes 3";

    // A bit for each emit count met: a count of 5 sets bit 5, which is 0x20. The mask 0xF0 covers
    // counts 4 to 7, so one of them is enough to show that flowing goes beyond the 4 that start-up
    // ended with.
    s32 seen = 0;
    for (s32 i = 0; i < 60; ++i)
    {
        Step(water);
        EXPECT_GE(water->mEmitCount, 0);
        EXPECT_LE(water->mEmitCount, 7);
        seen |= 1 << water->mEmitCount;
    }
    EXPECT_GT(seen & 0xF0, 0) << "emit counts above 3 come up";
}

TEST_F(WaterTest, AStreamWhoseTimeRunsOutStopsWithItsSoundDiesAfterItsLastSplashAndIsNotMadeAgain)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::WaterFields fields;
    fields.duration = 20;
    Water* water = Make(fields);
    Fixtures::SoundCalls sounds;
    // The guard is shared by the three loops and never reset, so their limits of 100, 200 and 400
    // are totals over the whole test.
    s32 guard = 0;
    while (!(water->mWaterFlags & Water::kDone) && guard++ < 100)
    {
        Step(water);
    }
    ASSERT_TRUE(water->mWaterFlags & Water::kDone);
    EXPECT_EQ(water->mState, Water::kRunningDown);
    EXPECT_EQ(water->mEmitCount, 128 / 32);

    while (water->mState == Water::kRunningDown && guard++ < 200)
    {
        Step(water);
    }
    EXPECT_EQ(water->mState, Water::kOff);
    EXPECT_EQ(Heard(sounds).back(), kStop);
    EXPECT_EQ(water->mSoundChannels, 0);

    // Reaching kOff does not end the stream while drops are still in the air. Only when the last
    // one is gone may the next update mark it dead, which is why one more Step follows the loop.
    while (Enabled(water) > 0 && guard++ < 400)
    {
        EXPECT_FALSE(Dead(water)) << "it waits for its drops";
        Step(water);
    }
    Step(water);
    EXPECT_TRUE(Dead(water));
    // Fetched before Destroy, because the checks read what the stream leaves in its record once
    // the object is gone. Used up is set and exists is cleared, which together keep it from being
    // made again.
    Path_TLV* record = RecordAt(0);
    Destroy(water);
    EXPECT_EQ(record->mFlags & Path_TLV::kFlagUsedUp, Path_TLV::kFlagUsedUp);
    EXPECT_EQ(record->mFlags & Path_TLV::kFlagExists, 0);
    EXPECT_EQ(record->mTlvState, Water::kOff);
}

// The two passing states are saved as the steady ones they lead to: starting up as flowing (2),
// running down as off (4). The state is set by hand and no update runs, so the record is not used
// up either, unlike that of a stream whose time ran out.
TEST_F(WaterTest, TheRecordKeepsTheStateASteadyOneWouldComeBackIn)
{
    struct Case
    {
        s16 state;
        u8 saved;
    };
    for (const Case c : {Case{Water::kStart, 0}, Case{Water::kStartingUp, 2}, Case{Water::kFlowing, 2},
                         Case{Water::kRunningDown, 4}, Case{Water::kOff, 4}})
    {
        Water* water = Make({});
        water->mState = c.state;
        Path_TLV* record = RecordAt(0);
        Destroy(water);
        EXPECT_EQ(record->mTlvState, c.saved) << c.state;
        EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    }
}

// The area starts at 100 - 375 = -275 relative to the camera. Updates 1 to 90 must still move the
// stream, and the ninety-first must change neither the drops, the emit count nor the random seed.
TEST_F(WaterTest, OutsideTheCameraItRunsNinetyUpdatesThenFreezesDrawsNothingAndMakesNoSplashSprites)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::WaterFields fields;
    fields.state = Water::kFlowing;
    // In the camera to the left: its sounds have a direction, its drops are not drawn.
    Water* water = Make(fields, 100, 0);
    for (s32 i = 0; i < 90; ++i)
    {
        Step(water);
    }
    // Live drops are needed for the checks below: with none in the air, unchanged heights would
    // not show a freeze, nor an empty layer that drawing is skipped.
    EXPECT_GT(Enabled(water), 0);
    EXPECT_TRUE(ListedOf<Particle>().empty()) << "no splash sprites are made outside the camera";
    std::vector<FixedPoint> ys;
    for (s32 i = 0; i < water->mDropCount; ++i)
    {
        ys.push_back(water->Drops()[i].y);
    }
    const s16 emit = water->mEmitCount;
    const u8 seed = sRandomSeed_5D1E10;
    Step(water);
    for (s32 i = 0; i < water->mDropCount; ++i)
    {
        EXPECT_EQ(water->Drops()[i].y.fpValue, ys[static_cast<std::size_t>(i)].fpValue) << "frozen";
    }
    EXPECT_EQ(water->mEmitCount, emit);
    EXPECT_EQ(sRandomSeed_5D1E10, seed);

    std::vector<PrimHeader*> ot = EmptyOt();
    water->vRender(ot.data());
    EXPECT_TRUE(DrawnQuads(ot).empty());
}

// Sixty updates stay under the ninety after which a stream outside the camera freezes, so it still
// gets through start-up to flowing, only without a sound.
TEST_F(WaterTest, FarFromTheCameraNoSoundPlays)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Water* water = Make({}, 800, 560);
    Fixtures::SoundCalls sounds;
    for (s32 i = 0; i < 60; ++i)
    {
        Step(water);
    }
    EXPECT_EQ(water->mState, Water::kFlowing);
    EXPECT_TRUE(sounds.Definitions().empty());
    EXPECT_EQ(water->mSoundChannels, 0) << "it tries again while flowing";
}

TEST_F(WaterTest, DropsSplashOnTheLineEveryFourthSplashMakesASpriteAndNoFallingDropIsDrawnBelowIt)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::WaterFields fields;
    fields.state = Water::kFlowing;
    Water* water = Make(fields);
    bool sawSplash = false;
    bool sawFallingNearLine = false;
    for (s32 i = 0; i < 120; ++i)
    {
        const s16 splashesBefore = water->mSplashCounter;
        const std::size_t spritesBefore = ListedOf<Particle>().size();
        Step(water);
        // The sprites due are found from the splash numbers passed in this update: with the
        // counter going from 3 to 6 these are 3, 4 and 5, and only 4 gives a sprite. Step updates
        // the stream alone, not the particles, so their number can be compared before and after.
        s32 expectedSprites = 0;
        for (s32 n = splashesBefore; n < water->mSplashCounter; ++n)
        {
            expectedSprites += (n % 4) == 0 ? 1 : 0;
        }
        EXPECT_EQ(ListedOf<Particle>().size() - spritesBefore, static_cast<std::size_t>(expectedSprites));

        std::vector<PrimHeader*> ot = EmptyOt();
        water->vRender(ot.data());
        const std::vector<const Poly_FT4*> quads = DrawnQuads(ot);
        EXPECT_EQ(static_cast<s32>(quads.size()), Enabled(water));
        for (s32 d = 0; d < water->mDropCount; ++d)
        {
            const WaterDrop& drop = water->Drops()[d];
            if (!drop.enabled)
            {
                continue;
            }
            // Each drop has two quads, one for each display buffer, and the render fills the one
            // for the current buffer. The other may still hold an earlier position, so the index
            // matters.
            const Poly_FT4& quad = drop.quads[gPsxDisplay_5C1130.mBufferIndex & 1];
            if (drop.kind == WaterDrop::kFalling)
            {
                // The corners run top left, top right, lower left, lower right, with the first
                // held in mX0 and mY0. So mVerts[1] is the lower left one and its y is the bottom
                // edge of the drop.
                EXPECT_LE(quad.mVerts[1].mY, water->mAreaY2) << "drawn below the splash line";
                sawFallingNearLine = sawFallingNearLine || quad.mVerts[1].mY == water->mAreaY2;
            }
            else
            {
                sawSplash = true;
            }
            EXPECT_EQ(quad.mVerts[0].mX - quad.mX0, Fixtures::kWaterDropWidth - 1);
        }
    }
    EXPECT_TRUE(sawSplash);
    EXPECT_TRUE(sawFallingNearLine) << "a long drop is cut at the line";
    // More than 4 means that splash number 4 has passed, so the rule of every fourth was met
    // beyond the very first splash.
    EXPECT_GT(water->mSplashCounter, 4);
}

// Compares each drop before and after an update and sorts the results by the kind it became. A big
// splash is a matter of chance, so the loop runs until one turns up, with a limit of 400 updates.
TEST_F(WaterTest, DropsSpeedUpByAHalfAndSplashBackAtAQuarterForTheRecordsTimeOrOnceInThirtyTwoAtAHalfForFifteen)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::WaterFields fields;
    fields.state = Water::kFlowing;
    fields.smallSplashTime = 7;
    Water* water = Make(fields);
    std::set<s16> smallTimes;
    std::set<s16> bigTimes;
    for (s32 i = 0; i < 400 && bigTimes.empty(); ++i)
    {
        // Copies, not pointers: the update changes the drops in place and the old speeds are
        // needed afterwards.
        std::vector<WaterDrop> before;
        for (s32 d = 0; d < water->mDropCount; ++d)
        {
            before.push_back(water->Drops()[d]);
        }
        Step(water);
        for (s32 d = 0; d < static_cast<s32>(before.size()); ++d)
        {
            const WaterDrop& was = before[static_cast<std::size_t>(d)];
            const WaterDrop& drop = water->Drops()[d];
            // Keeps the drops that were falling before the update and are still alive after it. A
            // slot filled in this update has no earlier speed to compare with.
            if (!was.enabled || was.kind != WaterDrop::kFalling || !drop.enabled)
            {
                continue;
            }
            // Half a unit more of fall each update; a splash throws it back up a quarter of that
            // speed, a big one half.
            const FixedPoint fall = FP_Add(was.dy, FP_FromDouble(0.5));
            if (drop.kind == WaterDrop::kFalling)
            {
                EXPECT_EQ(drop.dy, fall);
                // The shift is part of the expected value, as it rounds down for negative speeds:
                // a raw -9 loses -2 and becomes -7, where a division by 8 would leave -8.
                EXPECT_EQ(drop.dx, FP_FromRaw(was.dx.fpValue - (was.dx.fpValue >> 3))) << "an eighth less across";
            }
            else if (drop.kind == WaterDrop::kSmallSplash)
            {
                smallTimes.insert(drop.timer);
                // The half unit of fall is added before the bounce. A drop falling at 4 reaches
                // 4.5 and goes back up at 1.125 from a small splash or 2.25 from a big one.
                EXPECT_EQ(drop.dy, FP_Multiply(FP_FromRaw(-fall.fpValue), FP_FromDouble(0.25)));
            }
            else if (drop.kind == WaterDrop::kBigSplash)
            {
                bigTimes.insert(drop.timer);
                EXPECT_EQ(drop.dy, FP_Multiply(FP_FromRaw(-fall.fpValue), FP_FromDouble(0.5)));
            }
        }
    }
    // As the update that splashes the drop leaves them.
    EXPECT_EQ(smallTimes, (std::set<s16>{7}));
    // An exact set, so it fails both when another time was seen and when no big splash came up in
    // the 400 updates.
    EXPECT_EQ(bigTimes, (std::set<s16>{15}));
}

TEST_F(WaterTest, BothDisplayBuffersDrawTheDropImageOnLayer39)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::WaterFields fields;
    fields.state = Water::kFlowing;
    Water* water = Make(fields);
    for (s32 i = 0; i < 10; ++i)
    {
        Step(water);
    }
    // The display is global, so its buffer index is put back at the end. Between the two renders
    // no update runs: the same drops are drawn, first from one set of quads and then from the
    // other.
    const u16 savedBuffer = gPsxDisplay_5C1130.mBufferIndex;
    for (const u16 buffer : {u16{0}, u16{1}})
    {
        gPsxDisplay_5C1130.mBufferIndex = buffer;
        std::vector<PrimHeader*> ot = EmptyOt();
        water->vRender(ot.data());
        const std::vector<const Poly_FT4*> quads = DrawnQuads(ot);
        ASSERT_FALSE(quads.empty());
        for (const Poly_FT4* quad : quads)
        {
            // The mask drops the two low bits of the code, which hold the semi-transparency and
            // shading flags and do not change the type of primitive.
            EXPECT_EQ(quad->mBase.mCode & 0xFC, ePolyFT4) << buffer;
            EXPECT_EQ(quad->mClut, water->Drops()[0].quads[0].mClut) << buffer;
            EXPECT_EQ(quad->mVerts[0].mWord, water->Drops()[0].quads[0].mVerts[0].mWord) << "texture page";
            EXPECT_EQ(quad->mVerts[0].mU - quad->mU0, Fixtures::kWaterDropWidth - 1);
        }
    }
    gPsxDisplay_5C1130.mBufferIndex = savedBuffer;
}

// The quads get their texture coordinates when the stream is built, since no update runs before
// they are read. They are right only as long as the image keeps its place in video memory, so a
// pixel is read back after two animation passes.
TEST_F(WaterTest, TheDropImageStaysInVideoMemoryWhereItsQuadsLookForIt)
{
    Water* water = Make({});
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    const PSX_RECT& at = water->mAnimation.mVramRect;
    ASSERT_TRUE(at.x != 0 || at.y != 0) << "the drop image has no place in video memory";
    const PSX_RECT pixel{at.x, at.y, 1, 1};
    u16 colour = 0;
    PSX_StoreImage_4F5E90(&pixel, &colour);
    EXPECT_EQ(colour, Fixtures::kWaterDropColour);
    // 16-bit texels: the quads' left texel is the image's column within its page.
    EXPECT_EQ(water->Drops()[0].quads[0].mU0, at.x & 63);
    EXPECT_EQ(water->Drops()[0].quads[0].mV0, at.y & 255);
}

// Unlike a stream whose time has run out, one turned off by its switch is not done. It runs down
// from an emit count of 4, whatever the flowing count was, then stays alive in kOff and can start
// again.
TEST_F(WaterTest, TheSwitchGoingOffRunsTheStreamDownAndBackOnStartsItUp)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    Fixtures::WaterFields fields;
    fields.state = Water::kFlowing;
    Water* water = Make(fields);
    Step(water);
    SwitchStates_Set_465FF0(kSwitch, 0);
    Step(water);
    EXPECT_EQ(water->mState, Water::kRunningDown);
    EXPECT_EQ(water->mEmitCount, 4);
    s32 guard = 0;
    while (water->mState != Water::kOff && guard++ < 100)
    {
        Step(water);
    }
    EXPECT_EQ(water->mState, Water::kOff);
    Step(water);
    EXPECT_FALSE(Dead(water)) << "not done: it waits for its switch";
    SwitchStates_Set_465FF0(kSwitch, 1);
    Step(water);
    EXPECT_EQ(water->mState, Water::kStartingUp);
}

TEST_F(WaterTest, FewDropsNeitherDivideByZeroNorMakeABlock)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    // All three counts give 0 when divided by 32, where 128 drops give 4. Only 8 is above zero, so
    // it alone must get a drop block, and all three streams must still end within the 60 updates.
    for (const s16 count : {s16{0}, s16{-3}, s16{8}})
    {
        Fixtures::WaterFields fields;
        fields.dropCount = count;
        fields.state = Water::kFlowing;
        fields.duration = 10;
        Water* water = Make(fields);
        EXPECT_EQ(water->mDropBlock == nullptr, count <= 0) << count;
        for (s32 i = 0; i < 60 && !Dead(water); ++i)
        {
            Step(water);
            EXPECT_LE(Enabled(water), std::max<s16>(count, 0));
        }
        EXPECT_TRUE(Dead(water)) << count << ": a finished stream without drops ends";
        ClearObjects();
    }
}

TEST_F(WaterTest, MalformedRecordsAreFatalAndNameTheRecord)
{
    Fixtures::WaterFields badState;
    // One above 4, the highest state that TheRecordKeepsTheStateASteadyOneWouldComeBackIn finds
    // saved.
    badState.state = 5;
    World({Fixtures::WaterRecord(kLeft, kTop, kRight, kBottom, badState)});
    auto* water = mivo_new<Water>();
    // The constructor is called directly, not through Make, so that its fatal error is raised
    // inside FatalOf and comes back as text. The stream is never fully built, so the test frees
    // its memory itself.
    std::string message = Fixtures::FatalOf([&] { water->ctor_4E02C0(RecordAt(0), 0); });
    EXPECT_NE(message.find("Water record"), std::string::npos) << message;
    EXPECT_NE(message.find("state 5"), std::string::npos) << message;
    mivo_delete_free_495540(water);

    Fixtures::PathRecordDesc cut = Fixtures::WaterRecord(kLeft, kTop, kRight, kBottom, {});
    // Leaves 8 bytes of payload, and the message has to give the offset of the field that no
    // longer fits.
    cut.payload.resize(8);
    World({cut});
    water = mivo_new<Water>();
    message = Fixtures::FatalOf([&] { water->ctor_4E02C0(RecordAt(0), 0); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    mivo_delete_free_495540(water);
}

} // namespace

} // namespace WaterTests
