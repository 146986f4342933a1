/*
 * Runs switch-driven meters through real frames and checks how they fill, drain, draw and end. The
 * fixture builds a meter from a level record, a test turns its switch on in the global switch
 * states, and the meter raises a count shared with the other meters before moving its bars one at
 * a time. Rendering goes into an ordering table, where layer 23 holds arc segments and layer 22
 * countdown glyphs. A meter must exist before its switch goes on, or the switch is not counted.
 * The last test needs a child process, because it expects the constructor to abort.
 */
#include "Screen/ColourfulMeter.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/MinesAlarm.hpp"
#include "Map/Map.hpp"
#include "Screen/FontAtlas.hpp"
#include "TessaroLibMivo/Screen/HudFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <csignal>

namespace ColourfulMeterTests {

namespace {

constexpr s16 kMeterX = 100;
constexpr s16 kMeterY = 200;
// Enough frames to fill or drain a whole meter.
constexpr s32 kLongWhile = 400;

class ColourfulMeterTest : public HudTest
{
protected:
    // The braces hold the record's own fields in stream order, so swapping two arguments here
    // would still compile and build a different meter. The defaults give an empty meter with a 10
    // second alarm.
    ColourfulMeter* MakeMeter(s16 switchId, s16 metersNeeded, s16 alarmSeconds = 10, s16 startsFull = 0)
    {
        mRecords.push_back(Record(TlvTypes::ColorfulMeter_91, kMeterX, kMeterY,
                                  {switchId, metersNeeded, alarmSeconds, startsFull}));
        return Make<ColourfulMeter>(mRecords.back(), &ColourfulMeter::ctor_43CE40);
    }

    void Frames(s32 n)
    {
        for (s32 i = 0; i < n; ++i)
        {
            Frame();
        }
    }

    // The segments the meter draws this frame.
    s32 Segments(ColourfulMeter* meter)
    {
        // Without the clear, segments linked by an earlier render would be counted again.
        ClearOt();
        meter->vRender(mOt);
        return static_cast<s32>(OnLayer(23).size());
    }

    // Keeps the record bytes alive as long as the fixture. When the outer vector grows, the inner
    // vectors are moved but their bytes stay where they are, so a pointer into an earlier record
    // remains valid.
    std::vector<std::vector<u8>> mRecords;
};

TEST_F(ColourfulMeterTest, EachSwitchAddsItsShareOfBars)
{
    struct Case
    {
        s16 metersNeeded;
        s16 barsPerSwitch;
    };
    // The expected share is 21 bars divided by the meters needed, rounded to nearest with halves
    // going up: 21 / 2 = 10.5 gives 11, 21 / 4 = 5.25 gives 5, and 21 / 6 = 3.5 gives 4.
    for (const Case c : {Case{1, 21}, Case{2, 11}, Case{3, 7}, Case{4, 5}, Case{5, 4}, Case{6, 4}})
    {
        SCOPED_TRACE(c.metersNeeded);
        // The count is global and outlives the meter, so each case has to start it from zero.
        gTotalMeterBars_5C1BFA = 0;
        ColourfulMeter* meter = MakeMeter(10, c.metersNeeded);
        SwitchStates_Set_465FF0(10, 1);
        // The longest fill here is 21 bars at 15 frames each plus the frame that sees the switch,
        // 316 frames, so 400 reach the end.
        Frames(kLongWhile);
        EXPECT_EQ(gTotalMeterBars_5C1BFA, 1);
        EXPECT_EQ(meter->mBarsFilled, c.barsPerSwitch);
        meter->mFlags.Set(BaseGameObject::kDead);
        RemoveDead();
        // Switched off again, because the next case's meter would ignore a switch that is already
        // on when it is made.
        SwitchStates_Set_465FF0(10, 0);
    }
}

TEST_F(ColourfulMeterTest, ThreeSwitchesFillTheArcAndStartTheAlarmOnce)
{
    ColourfulMeter* meters[] = {MakeMeter(10, 3, 12), MakeMeter(11, 3, 12), MakeMeter(12, 3, 12)};
    EXPECT_EQ(Segments(meters[0]), 0);

    // Each switch is worth 7 bars. The third brings the count to 21, but the arc has 19 segments,
    // so drawing stops there while mBarsFilled goes on to 21.
    const s32 expected[] = {7, 14, 19};
    for (s32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        SwitchStates_Set_465FF0(static_cast<u16>(10 + i), 1);
        Frame();
        if (i == 2)
        {
            // Started by the first meter to see the third switch with 12 seconds, and counted
            // once already: the new alarm is updated in the frame that made it.
            EXPECT_EQ(LiveOfType(MivoTypes::eMinesAlarm_25), 1);
            EXPECT_EQ(sTimerValue_5C1BFC, 12 * 30 - 1);
        }
        Frames(kLongWhile);
        EXPECT_EQ(gTotalMeterBars_5C1BFA, i + 1);
        for (ColourfulMeter* meter : meters)
        {
            // Every meter shows the shared count, not just the switch it watches: after the first
            // switch all three draw 7 segments.
            EXPECT_EQ(Segments(meter), expected[i]);
        }
        EXPECT_EQ(gbDrawMeterCountDown_5C1BF8, i == 2 ? 1 : 0);
    }
    EXPECT_EQ(meters[0]->mBarsFilled, 21);
    EXPECT_EQ(LiveOfType(MivoTypes::eMinesAlarm_25), 1) << "no meter starts a second alarm";
}

TEST_F(ColourfulMeterTest, BarsComeOneAFrameTimerApart)
{
    ColourfulMeter* meter = MakeMeter(10, 3);
    SwitchStates_Set_465FF0(10, 1);
    // One frame notices the switch and 15 more pass before the first bar, so bars land in frames
    // 16 and 31. The checks sit one frame before and exactly on each of these.
    Frames(15);
    EXPECT_EQ(meter->mBarsFilled, 0) << "the switch is seen in the first frame, the first bar in the 16th";
    Frame();
    EXPECT_EQ(meter->mBarsFilled, 1);
    Frames(14);
    EXPECT_EQ(meter->mBarsFilled, 1);
    Frame();
    EXPECT_EQ(meter->mBarsFilled, 2);
}

TEST_F(ColourfulMeterTest, ASwitchAlreadyOnIsNotCounted)
{
    SwitchStates_Set_465FF0(10, 1);
    ColourfulMeter* meter = MakeMeter(10, 3);
    Frames(kLongWhile);
    EXPECT_EQ(gTotalMeterBars_5C1BFA, 0);
    EXPECT_EQ(meter->mBarsFilled, 0);
}

TEST_F(ColourfulMeterTest, AFullMeterStaysFullOnAnOffSwitchAndEmptiesWhileItIsOn)
{
    ColourfulMeter* full = MakeMeter(10, 1, 10, 1);
    // A meter that starts full holds 20 bars, one fewer than the 21 a switch-filled one reaches;
    // both draw 19 segments.
    EXPECT_EQ(full->mBarsFilled, 20);
    Frames(kLongWhile);
    EXPECT_EQ(Segments(full), 19);
    EXPECT_EQ(gbDrawMeterCountDown_5C1BF8, 0);

    SwitchStates_Set_465FF0(10, 1);
    // The first bar leaves in frame 16 and the other 19 follow 15 frames apart, so the last goes
    // in frame 16 + 285 = 301. This stops at frame 300 with one bar left.
    Frames(16 + 19 * 15 - 1);
    EXPECT_EQ(full->mBarsFilled, 1);
    Frame();
    EXPECT_EQ(full->mBarsFilled, 0);
    Frames(kLongWhile);
    EXPECT_EQ(full->mBarsFilled, 0);
    EXPECT_EQ(gTotalMeterBars_5C1BFA, 0) << "a draining meter counts no switch";

    // On a switch that was already on, it starts empty.
    EXPECT_EQ(MakeMeter(10, 1, 10, 1)->mBarsFilled, 0);
}

TEST_F(ColourfulMeterTest, SegmentsFollowTheArcFromGreenToRed)
{
    ColourfulMeter* meter = MakeMeter(10, 1, 10, 1);
    ClearOt();
    meter->vRender(mOt);
    const std::vector<PrimHeader*> quads = OnLayer(23);
    ASSERT_EQ(quads.size(), 19u);
    // Newest first: segment i is quads[18 - i].
    struct Case
    {
        s32 segment;
        s16 x[4];
        s16 y[4];
        u8 r0, g0, r1, g1;
    };
    // Corners run top left, bottom left, top right, bottom right. Each x is the meter-space x
    // times 40 / 23, rounded down: 100 gives 173 and 122 gives 212. Arc heights count down from 20
    // above the meter's Y, so 9 becomes 200 - 20 + 9 = 189.
    const Case cases[] = {
        // Arc points (0, 9) and (2, 7); the bottom edge at X + 2 and X + 4, 5 above Y.
        {0, {173, 177, 177, 180}, {189, 195, 187, 195}, 0, 127, 12, 127},
        // Arc points (22, 0) and (25, 0).
        {10, {212, 212, 217, 215}, {180, 195, 180, 195}, 127, 120, 127, 108},
        {18, {243, 240, 246, 243}, {187, 195, 189, 195}, 127, 24, 127, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.segment);
        const auto* quad = reinterpret_cast<const Poly_G4*>(quads[18 - c.segment]);
        EXPECT_EQ(quad, &meter->mPolys[0][c.segment]);
        EXPECT_EQ(quad->mX0, c.x[0]);
        EXPECT_EQ(quad->mY0, c.y[0]);
        // The first corner lives in the primitive's base, so mVerts[0] to mVerts[2] are corners 1
        // to 3, hence the v + 1.
        for (s32 v = 0; v < 3; ++v)
        {
            EXPECT_EQ(quad->mVerts[v].mX, c.x[v + 1]) << v;
            EXPECT_EQ(quad->mVerts[v].mY, c.y[v + 1]) << v;
        }
        // Colours belong to the segment's edges: corners 0 and 1 share the left colour and corners
        // 2 and 3 the right one, which gives a gradient along the arc.
        EXPECT_EQ(quad->mBase.mR0, c.r0);
        EXPECT_EQ(quad->mBase.mG0, c.g0);
        EXPECT_EQ(quad->mVerts[0].mR, c.r0);
        EXPECT_EQ(quad->mVerts[0].mG, c.g0);
        EXPECT_EQ(quad->mVerts[1].mR, c.r1);
        EXPECT_EQ(quad->mVerts[1].mG, c.g1);
        EXPECT_EQ(quad->mVerts[2].mR, c.r1);
        EXPECT_EQ(quad->mVerts[2].mG, c.g1);
        EXPECT_EQ(quad->mBase.mB0, 0);
    }
}

TEST_F(ColourfulMeterTest, TheAlarmCountdownIsDrawnAsMinutesAndSeconds)
{
    ColourfulMeter* meter = MakeMeter(10, 1);
    gbDrawMeterCountDown_5C1BF8 = 1;
    struct Case
    {
        s32 frames;
        u32 glyphs;
    };
    // "1:05" and "0:00": four glyphs each; font 2 has a glyph for the colon.
    for (const Case c : {Case{1800 + 5 * 30, 4}, Case{0, 4}})
    {
        sTimerValue_5C1BFC = c.frames;
        ClearOt();
        meter->vRender(mOt);
        EXPECT_EQ(OnLayer(22).size(), c.glyphs);
    }
    gbDrawMeterCountDown_5C1BF8 = 0;
    ClearOt();
    meter->vRender(mOt);
    EXPECT_TRUE(OnLayer(22).empty());
}

TEST_F(ColourfulMeterTest, ADeathResetEndsTheMetersAndTheirCount)
{
    ColourfulMeter* meter = MakeMeter(10, 3);
    gTotalMeterBars_5C1BFA = 2;
    RaiseEvent(kEventDeathReset, meter);
    Frame();
    EXPECT_TRUE(meter->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(gTotalMeterBars_5C1BFA, 0);
}

TEST_F(ColourfulMeterTest, ACameraChangeEndsTheMeterAndAPathChangeItsCountToo)
{
    struct Case
    {
        s16 nextPath;
        u8 countAfter;
    };
    // Level and current path are fixed so that nextPath alone decides between a camera change
    // within path 1 and a move to path 2.
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.nextLevel = 0;
    gMap_5C3030.currentPath = 1;
    for (const Case c : {Case{1, 2}, Case{2, 0}})
    {
        SCOPED_TRACE(c.nextPath);
        gMap_5C3030.nextPath = c.nextPath;
        gTotalMeterBars_5C1BFA = 2;
        ColourfulMeter* meter = MakeMeter(10, 3);
        meter->vScreenChanged();
        EXPECT_TRUE(meter->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(gTotalMeterBars_5C1BFA, c.countAfter);
    }
}

TEST_F(ColourfulMeterTest, DestructionGivesTheFontAndItsVideoMemoryBack)
{
    ColourfulMeter* meter = MakeMeter(10, 3);
    ASSERT_TRUE(meter->mFontContext.IsLoaded());
    const PSX_RECT taken = meter->mFontContext.mVramRect;
    ASSERT_NE(taken.x, 0);
    meter->mFlags.Set(BaseGameObject::kDead);
    RemoveDead();
    EXPECT_TRUE(gObjList_drawables_5C1124->Size() == 0);
    // The same rectangle is free again.
    PSX_RECT again{};
    // Asking for the font's size again must return the rectangle just released; had the meter kept
    // it, the allocator would have to place this one elsewhere.
    ASSERT_EQ(Vram_alloc_4956C0(kFont2ImageWidth, kFont2ImageHeight, 4, again), 1);
    EXPECT_EQ(again.x, taken.x);
    EXPECT_EQ(again.y, taken.y);
    Vram_free_495A60(PSX_Point{again.x, again.y}, PSX_Point{again.w, again.h});
}

TEST(ColourfulMeterRecordTest, AMeterNeedingNoSwitchIsFatal)
{
    Fixtures::TempDir dir;
    for (const s16 metersNeeded : {s16{0}, s16{-1}})
    {
        SCOPED_TRACE(metersNeeded);
        // The constructor ends the process, so it runs in a child and the parent inspects the
        // signal and the output. The message has to name the record's kind, its position and the
        // rejected count.
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [metersNeeded] {
            std::vector<u8> record = HudTest::Record(TlvTypes::ColorfulMeter_91, 40, 60, {5, metersNeeded, 10, 0});
            ColourfulMeter* meter = mivo_new<ColourfulMeter>();
            meter->ctor_43CE40(reinterpret_cast<Path_TLV*>(record.data()), 0);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_NE(child.output.find("Path record of kind 91 at (40, 60)"), std::string::npos) << child.output;
        EXPECT_NE(child.output.find("a colourful meter needs at least 1 meter switch, not " +
                                    std::to_string(metersNeeded)),
                  std::string::npos)
            << child.output;
    }
}

} // namespace

} // namespace ColourfulMeterTests
