/*
 * Checks the lift itself: where it hangs, how it is drawn, how it moves, settles and stops, whom
 * it carries, when it ends and how it is saved. Shaft lays out a top floor in the camera's cell
 * and a middle and a bottom floor in the cell below, Build makes a lift from one of these records,
 * and vMove sets the speed that Frame then plays out. Progress is read from the lift's collision
 * line, which lies at a floor's y when the lift stands there, and from the state that the lift
 * writes into the floor records. Shaft must come before Build and before any use of Top, Middle or
 * Bottom. The map's level, the frame counter, the screen manager and the hero are globals, so
 * tests that change the level, the screen manager or the hero put the old value back.
 */
#include "Mechanisms/LiftPoint.hpp"

#include "Core/ObjectIds.hpp"
#include "Effects/Rope.hpp"
#include "Events/Events.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/LiftFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace LiftPointTests {

namespace {

using LivingWorld::Half;

// The shaft: its records span x 494 to 630, whose middle (562) is on the full-size grid. The top
// floor is in the camera's cell (1, 0), the middle and bottom floors in the cell below.
constexpr s16 kLeft = 494;
constexpr s16 kRight = 630;
// The middle of the records: (494 + 630) / 2.
constexpr s32 kX = 562;
constexpr s16 kTopY = 100;
constexpr s16 kMiddleY = 300;
constexpr s16 kBottomY = 450;
// Only the low byte ties a lift to its records.
constexpr s16 kRecordLiftId = 0x0105;
// The low byte of 0x0105; a lift that kept the whole value would fail the id checks.
constexpr u8 kLiftId = 5;
// Cells are numbered row by row, three to a row, so (1, 0) is cell 1 and the cell below it is 1 +
// 3 = 4.
constexpr std::size_t kUpperCell = 1;
constexpr std::size_t kLowerCell = 4;

constexpr s32 kStopSound = 30;
constexpr s32 kWheelSound = 31;

// Adds the lift's resources and the shaft to the living world, along with helpers that read the
// lift through its line, its ropes and its events.
class LiftPointTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        // The heap has to be there before the resources below are put into it.
        LivingWorldTest::SetUp();
        mFiles = std::make_unique<Fixtures::LiftResourcesInHeap>();
        // The hero's lift motions, which a lift holds while he is near.
        mHeroLiftMotions = PutInHeap(std::vector<u8>(64, 0), 53);
    }

    void TearDown() override
    {
        // The heap's references go before the heap does; the lifts give theirs back as they go.
        mFiles.reset();
        // The reference taken in SetUp is given back here, before the base tears the heap down.
        ResourceManager::FreeResource_49C330(mHeroLiftMotions);
        LivingWorldTest::TearDown();
    }

    // The shaft's three floors, at the scale given (1 half), with more records for the upper cell.
    void Shaft(s16 scale = 0, std::vector<Fixtures::PathRecordDesc> upper = {}, s16 topStop = LiftPoint::kStopTop)
    {
        // Put in front of the extra records, so the top floor is record 0 of its cell and the
        // first extra one is record 1, where the save test looks for the pulley.
        upper.insert(upper.begin(), Fixtures::LiftPointRecord(kLeft, kTopY, kRight, kTopY + 30, kRecordLiftId, 1,
                                                              topStop, scale));
        // The whole map of three by three cells; those not filled below stay empty.
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
        cells[kUpperCell] = upper;
        // The order matters: Middle and Bottom find their records by index 0 and 1.
        cells[kLowerCell] = {
            Fixtures::LiftPointRecord(kLeft, kMiddleY, kRight, kMiddleY + 30, kRecordLiftId, 0, LiftPoint::kStopMiddle,
                                      scale),
            Fixtures::LiftPointRecord(kLeft, kBottomY, kRight, kBottomY + 30, kRecordLiftId, 0, LiftPoint::kStopBottom,
                                      scale),
        };
        UseWorld({}, cells);
        *mLevelEntry = mData;
    }

    // Works the address out from the layout through the resource handle on each call, so the
    // pointer belongs to the shaft set last.
    Path_TLV* RecordAt(std::size_t cell, std::size_t index)
    {
        return reinterpret_cast<Path_TLV*>(*mPath.pathResource + mLayout.RecordStart(cell, index));
    }
    Path_TLV* Top() { return RecordAt(kUpperCell, 0); }
    Path_TLV* Middle() { return RecordAt(kLowerCell, 0); }
    Path_TLV* Bottom() { return RecordAt(kLowerCell, 1); }
    u32 InfoOf(Path_TLV* tlv) { return mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv); }

    // The lift is allocated and then constructed from the record and its packed reference, which
    // must both belong to the current shaft.
    LiftPoint* Build(Path_TLV* record)
    {
        auto* lift = mivo_new<LiftPoint>();
        lift->ctor_461030(record, static_cast<s32>(InfoOf(record)));
        return lift;
    }

    // Goes by object id and type instead of a kept pointer, so a rope can still be asked for after
    // its lift is gone.
    static Rope* RopeOf(s32 id) { return static_cast<Rope*>(sObjectIds_5C1B70.Find(id, MivoTypes::eRope_108)); }

    // The lift moved to a line y, as a rider would find it.
    static void PutLineAt(LiftPoint* lift, FixedPoint lineY)
    {
        // The offset from position to line is subtracted. At full size it is -31, so a line at 140
        // puts the lift at 171.
        lift->mPosY = FP_Subtract(lineY, FP(lift->mPlatformLineY1Offset));
        // Setting the position does not move the line; this call brings the line after it.
        lift->SyncCollisionLinePosition_4974E0();
    }

    static s32 LineY(const LiftPoint* lift) { return lift->mPlatformCollisionLine->mRect.y; }

    // One game frame for the lift: its update, the animations' step, and its events readable as
    // the last frame's.
    static void Frame(LiftPoint* lift)
    {
        // The update comes before the animations' step, so the lift sees the wheel frame left by
        // the frame before. The events are turned over last, which is why RaisedStopEvents is
        // asked after Frame.
        lift->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        Events_Reset_Active_422DA0();
        sGnFrame_5C1B84++;
    }

    static bool RaisedStopEvents(const LiftPoint* lift)
    {
        // Each event must come from this very lift; one raised by something else does not count.
        return Event_Get_422C00(kEventNoise) == lift && Event_Get_422C00(kEventSuspiciousNoise) == lift;
    }

    // Counts the sound definitions played that are the table entry of the given effect, compared
    // by address. A stop adds two of them, as the tests below expect.
    static s32 Heard(const Fixtures::SoundCalls& sounds, s32 effect)
    {
        s32 count = 0;
        for (const Fixtures::SoundCalls::Definition& d : sounds.Definitions())
        {
            count += d.def == &sSfxEntries_55C2A0[effect] ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<Fixtures::LiftResourcesInHeap> mFiles;
    // The handle is kept both to give the reference back and to compare with what a lift holds.
    u8** mHeroLiftMotions = nullptr;
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(LiftPointTest, ItHangsBelowItsRecordOnTheGridWithItsLineRopesAndWheelAtItsScale)
{
    // One row for each size. Position, ropes, segment length, line type and layer all change with
    // the scale, while the line stays at the record's edges.
    struct Case
    {
        const char* what;
        s16 scale;
        s32 y; // the platform's box reaches 31 above its position, 15 at half size
        s16 layer;
        // The line's type goes with the scale, 32 at full size and 36 at half size.
        u8 lineType;
        s32 leftRopeX;
        s32 rightRopeX;
        s32 ropeBottom;
        s16 segment;
    };
    // At half size x 562 is off the grid ((562 mod 375) - 6 = 181, 181 mod 13 = 12): it snaps to
    // 563, and the line stays over the record. The ropes hang at x - 5 and x + 6.5, 12.5 below.
    const Case cases[] = {
        {"full size", 0, kTopY + 31, 25, 32, kX - 10, kX + 13, kTopY + 25, 15},
        {"half size", 1, kTopY + 15, 6, 36, 563 - 5, 563 + 6, kTopY + 12, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Shaft(c.scale);
        LiftPoint* lift = Build(Top());
        ASSERT_FALSE(lift->mFlags.Get(BaseGameObject::kDead));
        const s32 x = c.scale ? 563 : kX;
        EXPECT_EQ(lift->mPosX, FP(x));
        EXPECT_EQ(lift->mPosY, FP(c.y));
        EXPECT_EQ(lift->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(lift->mWheelAnimation.mRenderLayer, c.layer);
        EXPECT_TRUE(lift->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_FALSE(lift->mWheelAnimation.mAnimFlags & AnimationBase::eBit2_Animate) << "still until it moves";
        const PSX_RECT line = lift->mPlatformCollisionLine->mRect;
        EXPECT_EQ(line.x, kLeft);
        // The rectangle's w holds the right end of the line, not its width.
        EXPECT_EQ(line.w, kRight);
        EXPECT_EQ(line.y, kTopY);
        EXPECT_EQ(lift->mPlatformCollisionLine->mLineType, c.lineType);
        EXPECT_EQ(lift->mLiftPointId, kLiftId);
        EXPECT_EQ(lift->mTlvInfo, static_cast<s32>(InfoOf(Top())));
        // State 3 marks the floor at which a lift stands; once the lift has left, the record reads
        // 1.
        EXPECT_EQ(Top()->mTlvState, 3);
        EXPECT_EQ(lift->mCurrentStopTlvInfo, static_cast<s32>(InfoOf(Top())));
        EXPECT_TRUE(lift->mLiftFlags & LiftPoint::kPassingChangedFloor);

        // No pulley in the shaft: the ropes reach the top of the map.
        EXPECT_FALSE(lift->mLiftFlags & LiftPoint::kHasPulley);
        Rope* left = RopeOf(lift->mRope1Id);
        Rope* right = RopeOf(lift->mRope2Id);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(left->mPosX, FP(c.leftRopeX));
        EXPECT_EQ(right->mPosX, FP(c.rightRopeX));
        for (const Rope* rope : {left, right})
        {
            EXPECT_EQ(rope->mTop, 0);
            EXPECT_EQ(rope->mBottom, c.ropeBottom);
            EXPECT_EQ(rope->mRopeSegmentLength, c.segment);
        }

        // Gone, it takes its ropes along and its record is looked at again.
        const s32 leftId = lift->mRope1Id;
        // Set by hand so that its clearing by the lift's end can be seen.
        Top()->mFlags |= Path_TLV::kFlagExists;
        Destroy(lift);
        // The rope is marked dead but can still be found by its id at this point.
        EXPECT_TRUE(RopeOf(leftId)->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(Top()->mFlags & Path_TLV::kFlagExists);
    }
}

// Levels 2, 3, 4, 7 and 11 use the tables 714 to 716, the others in the loop 711 to 713. The tint
// is 107 in level 6 and 127 elsewhere.
TEST_F(LiftPointTest, EachLevelHasItsPlatformWheelAndPulleyArtAndLevelSixADarkerTint)
{
    for (s16 level = 0; level <= 14; ++level)
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        const bool cinder = level == 2 || level == 3 || level == 4 || level == 7 || level == 11;
        const s16 grey = level == 6 ? 107 : 127;
        // The pulley at 560 is well inside the line, so the lift takes it and its art can be
        // checked too.
        Shaft(0, {Fixtures::PulleyRecord(560, 20, 570, 30)});
        LiftPoint* lift = Build(Bottom());
        ASSERT_TRUE(lift->mLiftFlags & LiftPoint::kHasPulley);
        EXPECT_EQ(lift->mAnimation.mFrameTableOffset, LivingWorld::TableOf(cinder ? 714 : 711));
        EXPECT_EQ(lift->mWheelAnimation.mFrameTableOffset, LivingWorld::TableOf(cinder ? 715 : 712));
        EXPECT_EQ(lift->mPulleyAnimation.mFrameTableOffset, LivingWorld::TableOf(cinder ? 716 : 713));
        EXPECT_EQ((std::array<s16, 3>{lift->mRed, lift->mGreen, lift->mBlue}), (std::array<s16, 3>{grey, grey, grey}));
        Destroy(lift);
    }
}

// The place of the animation's quad in the layer's chain of the ordering table (-1 when absent),
// and the quad.
std::pair<s32, const Poly_FT4*> InChain(PrimHeader** ot, s32 layer, const Animation& anim)
{
    s32 place = 0;
    // The chain ends at a null pointer or at the table's end marker, so both stop the walk.
    for (PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd; p = p->mNext, ++place)
    {
        // An animation has two quads of its own, and either may be the one linked in this frame.
        if (p == &anim.mOtData[0].mBase || p == &anim.mOtData[1].mBase)
        {
            return {place, reinterpret_cast<const Poly_FT4*>(p)};
        }
    }
    return {-1, nullptr};
}

// Renders the lift into an ordering table of its own and compares the places of the two quads in
// the layer's chain. The wheel's position is then checked by drawing the wheel alone at the
// expected spot, which avoids repeating the drawing arithmetic here.
TEST_F(LiftPointTest, TheWheelIsDrawnThreeRightAndFiveUpOfTheLiftBehindThePlatformButInFrontInLevelTwo)
{
    auto* screen = mivo_new<ScreenManager>();
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    // Gives the screen the map's own camera position, which the expected coordinates below are
    // taken from as well.
    screen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
    screen->mCurrentLayer = 1;
    // The global is swapped for the length of the test and put back at its end.
    ScreenManager* saved = pScreenManager_5BB5F4;
    pScreenManager_5BB5F4 = screen;

    struct Case
    {
        s16 level;
        s16 scale;
        bool wheelInFront;
    };
    // The chain of a layer holds the last primitive added first.
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {3, 0, false}, {2, 0, true}, {2, 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " scale " << c.scale);
        gMap_5C3030.currentLevel = c.level;
        Shaft(c.scale);
        LiftPoint* lift = Build(Top());
        lift->mLevelId = gMap_5C3030.currentLevel;
        lift->mPathId = gMap_5C3030.currentPath;
        const s16 layer = c.scale ? 6 : 25;
        PrimHeader* ot[43];
        // Each layer starts out empty, so that only what this lift draws is found in it.
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        lift->vRender(ot);
        const auto [wheel, quad] = InChain(ot, layer, lift->mWheelAnimation);
        const s32 platform = InChain(ot, layer, lift->mAnimation).first;
        // InChain gives -1 and no quad when the animation is absent, so this has to stop the test
        // before the quad is read.
        ASSERT_GE(wheel, 0);
        ASSERT_GE(platform, 0);
        // wheelInFront is true when the wheel's quad comes earlier in the chain than the
        // platform's.
        EXPECT_EQ(wheel < platform, c.wheelInFront);

        // Where the wheel went: as if drawn alone at the lift's place on the screen, moved by
        // (3, -5) at full size and half that at half size.
        const std::pair<s16, s16> drawn = {quad->mX0, quad->mY0};
        const FP_Point& camera = *screen->mCameraOffset;
        const FixedPoint s = lift->mSpriteScale;
        // The offset is scaled before the fraction is cut: 3 at full size, 1.5 at half size, added
        // to the lift's place relative to the camera.
        const s32 sx = FP_GetExponent(FP_Add(FP_Subtract(lift->mPosX, camera.x), FP_Multiply(s, FP(3))));
        const s32 sy = FP_GetExponent(FP_Subtract(FP_Subtract(lift->mPosY, camera.y), FP_Multiply(s, FP(5))));
        // Emptied again so that the layer's head below can only be the wheel.
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        lift->mWheelAnimation.vRender_40B820(sx, sy, ot, 0, 0);
        ASSERT_NE(ot[layer], kOrderingTableEnd);
        const Poly_FT4* alone = reinterpret_cast<const Poly_FT4*>(ot[layer]);
        EXPECT_EQ(drawn, (std::pair<s16, s16>{alone->mX0, alone->mY0}));
        Destroy(lift);
    }
    gMap_5C3030.currentLevel = 0;
    // The old screen is back in place before the test's own one is destroyed.
    pScreenManager_5BB5F4 = saved;
    Destroy(screen);
}

// Stop types 0, 1 and 2 are top, bottom and middle. Type 3 is none of them: the lift then reports
// no floor and keeps 4 as its stop type.
TEST_F(LiftPointTest, TheRecordsStopTypeSaysWhichFloorItStandsAt)
{
    struct Case
    {
        s16 stopType;
        s16 top;
        s16 middle;
        s16 bottom;
        s16 kept;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0},
        {1, 0, 0, 1, 1},
        {2, 0, 1, 0, 2},
        {3, 0, 0, 0, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stopType);
        // Only the first record gets the type under test; the middle and bottom records keep their
        // own.
        Shaft(0, {}, c.stopType);
        LiftPoint* lift = Build(Top());
        EXPECT_EQ(lift->vOnTopFloor_461890(), c.top);
        EXPECT_EQ(lift->vOnMiddleFloor_4618C0(), c.middle);
        EXPECT_EQ(lift->vOnBottomFloor_4618F0(), c.bottom);
        // The answers are 0 or 1, so or-ing them gives 1 when the lift is at one of the floors.
        EXPECT_EQ(lift->vOnAnyFloor_461920(), c.top | c.middle | c.bottom);
        EXPECT_EQ(lift->mLiftPointStopType, c.kept);
        Destroy(lift);
    }
}

TEST_F(LiftPointTest, ARecordTooShortForItsFieldsIsAClearError)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    Fixtures::PathRecordDesc shortRecord = Fixtures::LiftPointRecord(kLeft, kTopY, kRight, kTopY + 30, 1, 1, 0);
    // After the 16 bytes before the payload, 4 more end the record at 20, short of the field at 24
    // that the message has to name.
    shortRecord.payload.resize(4);
    cells[kUpperCell] = {shortRecord};
    UseWorld({}, cells);
    *mLevelEntry = mData;
    const std::string fatal = Fixtures::FatalOf([&] { Build(Top()); });
    EXPECT_NE(fatal.find("24"), std::string::npos) << fatal;
}

// ---- Moving and stopping -----------------------------------------------------------------------

TEST_F(LiftPointTest, OnlyASpeedWithAWholePartSetsItMoving)
{
    // Speeds are given before scaling; the lift keeps them multiplied by its scale, so 2 at half
    // size is stored as 1.
    struct Case
    {
        double x;
        double y;
        bool halfScale;
        bool moving;
    };
    // -0.9 must count as standing still just as 0.9 does, although rounding it down would give -1.
    const Case cases[] = {
        {0, 0.9, false, false}, {0, -0.9, false, false}, {0, 1, false, true},
        {-1.5, 0, false, true}, {0, 2, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        Shaft(c.halfScale ? 1 : 0);
        LiftPoint* lift = Build(Top());
        const FixedPoint y = lift->mPosY;
        lift->vMove_4626A0(FP_FromDouble(c.x), FP_FromDouble(c.y), 0);
        const FixedPoint scale = c.halfScale ? Half() : FP(1);
        EXPECT_EQ(lift->mVelocityX, FP_Multiply(FP_FromDouble(c.x), scale));
        EXPECT_EQ(lift->mVelocityY, FP_Multiply(FP_FromDouble(c.y), scale));
        EXPECT_EQ((lift->mPlatformFlags & PlatformBase::kMoving) != 0, c.moving);
        // The speed of 0.9 is stored all the same, so this shows that an update without the moving
        // flag leaves the position alone.
        if (!c.moving)
        {
            Frame(lift);
            EXPECT_EQ(lift->mPosY, y) << "at rest it does not move";
        }
        // A stop does not clear the flag: the update does once it stands.
        lift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
        EXPECT_EQ((lift->mPlatformFlags & PlatformBase::kMoving) != 0, c.moving);
        Destroy(lift);
    }
}

// Sends the lift up from 40 below the top floor and writes down the line's y after each frame. It
// must land on the floor exactly, stop by itself and raise its noises in the frame of arrival.
TEST_F(LiftPointTest, GoingUpItStopsAtTheTopFloorTheFrameItWouldReachItAndSoundsOnce)
{
    Shaft();
    LiftPoint* lift = Build(Top());
    // Between floors, with nothing under the line.
    PutLineAt(lift, FP(140));
    // Created after the lift, so that nothing from its construction is counted.
    Fixtures::SoundCalls sounds;

    std::vector<s32> lines;
    // The first pass runs before the moving flag can be set, hence the test for frame 0. The limit
    // of 20 keeps a lift that never stops from hanging the test.
    for (s32 frame = 0; frame < 20 && (lift->mPlatformFlags & PlatformBase::kMoving || frame == 0); ++frame)
    {
        lift->vMove_4626A0(FixedPoint{}, FP(-3), 0);
        Frame(lift);
        lines.push_back(LineY(lift));
    }
    // From 140 by 3 a frame; at 101 the next step would pass 100: it snaps to the floor instead.
    const std::vector<s32> expected = {137, 134, 131, 128, 125, 122, 119, 116, 113, 110, 107, 104, 101, 100};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lift->mPosY, FP(kTopY + 31));
    EXPECT_EQ(lift->mVelocityY, FixedPoint{});
    EXPECT_TRUE(lift->vOnTopFloor_461890());
    EXPECT_EQ(Top()->mTlvState, 3);
    EXPECT_EQ(lift->mCurrentStopTlvInfo, static_cast<s32>(InfoOf(Top())));
    EXPECT_TRUE(RaisedStopEvents(lift));
    EXPECT_EQ(Heard(sounds, kStopSound), 2);
    // Of the two stop sounds only one is also recorded as an effect with its own settings, and
    // those are compared next.
    ASSERT_EQ(sounds.Effects().size(), 1u);
    EXPECT_EQ(sounds.Effects()[0], (Fixtures::SoundCalls::Effect{kStopSound, 80, -2000, 0x10000}));

    // Pushed on against the end, it stays, silent, and raises the noises every frame.
    sounds.Clear();
    for (s32 frame = 0; frame < 3; ++frame)
    {
        lift->vMove_4626A0(FixedPoint{}, FP(-3), 0);
        Frame(lift);
        EXPECT_TRUE(RaisedStopEvents(lift)) << frame;
        EXPECT_EQ(LineY(lift), kTopY);
    }
    EXPECT_EQ(Heard(sounds, kStopSound), 0);
}

// Runs the same trip twice, with and without the request to keep to the middle floor. The request
// serves one stop: its flag is gone once the lift stands.
TEST_F(LiftPointTest, GoingDownItPassesTheMiddleFloorUnlessToldToKeepToItAndStopsAtTheBottom)
{
    for (const bool keep : {false, true})
    {
        SCOPED_TRACE(keep);
        Shaft();
        LiftPoint* lift = Build(Top());
        if (keep)
        {
            lift->vKeepOnMiddleFloor_461870();
        }
        // Sent down once, it runs until it stops by itself.
        lift->vMove_4626A0(FixedPoint{}, FP(4), 0);
        // At 4 a frame the 200 pixels to the middle take 50 frames and the 350 to the bottom 88,
        // well under the limit.
        for (s32 frame = 0; frame < 200 && (lift->mPlatformFlags & PlatformBase::kMoving); ++frame)
        {
            Frame(lift);
        }
        EXPECT_EQ(LineY(lift), keep ? kMiddleY : kBottomY);
        EXPECT_EQ(lift->vOnMiddleFloor_4618C0(), keep ? 1 : 0);
        EXPECT_EQ(lift->vOnBottomFloor_4618F0(), keep ? 0 : 1);
        EXPECT_EQ(lift->vOnTopFloor_461890(), 0);
        EXPECT_FALSE(lift->mLiftFlags & LiftPoint::kKeepOnMiddleFloor);
        EXPECT_EQ(Top()->mTlvState, 1) << "passed";
        // Passed, the middle floor reads 1 like the top; only the floor stopped at reads 3.
        EXPECT_EQ(Middle()->mTlvState, keep ? 3 : 1);
        // The id field at offset 16 was written as 0x0105 and reads 5 after the stop, so the lift
        // writes its own id into the floor it stands at.
        EXPECT_EQ(ReadRecordField<s16>(keep ? Middle() : Bottom(), 16), kLiftId) << "the lift's own id";
        Destroy(lift);
    }
}

// Puts the lift a distance d above the floor, below it when d is negative, and leaves it there
// with no speed. Inside the window it creeps to the floor and stops as from a trip; on the edges
// of the window it stays away.
TEST_F(LiftPointTest, ALiftLeftAtRestNearAFloorSettlesOntoItTwoPixelsAFrameScaled)
{
    struct Case
    {
        bool halfScale;
        double d; // the floor's y minus the lift's
        bool settles;
    };
    // The near window is -25 < d < 30, -12.5 < d < 15 at half size.
    const Case cases[] = {
        {true, 14.5, true}, {true, -12, true}, {true, 15, false}, {true, -12.5, false},
        {false, 29, true},  {false, -24.5, true}, {false, -25, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.d);
        Shaft(c.halfScale ? 1 : 0);
        LiftPoint* lift = Build(Top());
        const FixedPoint floorY = lift->mPosY;
        // The floor's y is the larger one when d is positive, so d is subtracted to place the lift
        // above it.
        lift->mPosY = FP_Subtract(floorY, FP_FromDouble(c.d));
        lift->SyncCollisionLinePosition_4974E0();
        // The first call sets the moving flag and the second takes the speed away but leaves the
        // flag, so the next update still looks for a floor. A single call with speed 0 would not
        // do that.
        lift->vMove_4626A0(FixedPoint{}, FP(2), 0);
        lift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
        Fixtures::SoundCalls sounds;

        Frame(lift);
        EXPECT_EQ(lift->vMovingToFloorLevel_4619B0(), c.settles ? 1 : 0);
        if (!c.settles)
        {
            // Out of reach of any floor, the record it was built from is marked as left.
            EXPECT_EQ(Top()->mTlvState, 1) << "left";
            EXPECT_FALSE(lift->vOnAnyFloor_461920());
            Destroy(lift);
            continue;
        }
        // Two pixels times the scale, so one pixel at half size.
        const FixedPoint step = c.halfScale ? FP(1) : FP(2);
        for (s32 frame = 0; frame < 40 && lift->vMovingToFloorLevel_4619B0(); ++frame)
        {
            const FixedPoint before = lift->mPosY;
            Frame(lift);
            // The last step may be shorter because it ends on the floor, so the step is checked
            // only while the lift is still settling.
            if (lift->vMovingToFloorLevel_4619B0())
            {
                EXPECT_EQ(FP_Abs(FP_Subtract(lift->mPosY, before)), step);
            }
        }
        EXPECT_EQ(lift->mPosY, floorY);
        EXPECT_FALSE(lift->mPlatformFlags & PlatformBase::kMoving);
        EXPECT_TRUE(lift->vOnTopFloor_461890());
        EXPECT_TRUE(RaisedStopEvents(lift));
        EXPECT_EQ(Heard(sounds, kStopSound), 2);
        Destroy(lift);
    }
}

// Calls the carrying step on its own, with position and speed set by hand. A rider is known by its
// platform id, so the bystander on the same line must stay where it is.
TEST_F(LiftPointTest, ItCarriesItsRidersAndGivesThoseThatCanBePickedUpTheirRectangle)
{
    for (const bool halfScale : {false, true})
    {
        SCOPED_TRACE(halfScale);
        Shaft(halfScale ? 1 : 0);
        LiftPoint* lift = Build(Top());
        const FixedPoint scale = halfScale ? Half() : FP(1);
        LivingWorld::Living* rider = Make(FP(540), FP(kTopY), scale);
        LivingWorld::Living* item = Make(FP(580), FP(kTopY), scale);
        LivingWorld::Living* bystander = Make(FP(600), FP(kTopY), scale);
        rider->mPlatformId = lift->mObjectId;
        item->mPlatformId = lift->mObjectId;
        // This flag is what makes the item get a rectangle; the rider without it keeps an empty
        // one.
        item->mFlags.Set(BaseGameObject::kInteractive);

        lift->mVelocityY = FP(3);
        // The lift is moved first and its line after it, since riders are placed at the line's new
        // y, here 103.
        lift->mPosY = FP_Add(lift->mPosY, FP(3));
        lift->SyncCollisionLinePosition_4974E0();
        // The argument is the sideways shift given to the riders: 540 becomes 542.
        lift->MoveObjectsOnLift_497600(FP(2));

        EXPECT_EQ(rider->mPosX, FP(542));
        EXPECT_EQ(rider->mPosY, FP(kTopY + 3));
        EXPECT_EQ(item->mPosX, FP(582));
        EXPECT_EQ(bystander->mPosX, FP(600));
        EXPECT_EQ(bystander->mPosY, FP(kTopY));
        // g is 25 at full size, 13 at half.
        const FixedPoint g = halfScale ? FP(13) : FP(25);
        // Half of g is taken from the raw value to keep the fraction. At full size the rectangle
        // runs from 569.5 to 594.5 and from y 78 to 103, at half size from 575.5 to 588.5.
        EXPECT_EQ(item->mInteractionRectX1, FP_Subtract(FP(582), FP_FromRaw(g.fpValue / 2)));
        EXPECT_EQ(item->mInteractionRectX2, FP_Add(FP(582), FP_FromRaw(g.fpValue / 2)));
        EXPECT_EQ(item->mInteractionRectY1, FP_Subtract(FP(kTopY + 3), g));
        EXPECT_EQ(item->mInteractionRectY2, FP(kTopY + 3));
        EXPECT_EQ(rider->mInteractionRectX1, FixedPoint{}) << "no rectangle for others";

        // The lift goes last, after those that refer to it by id.
        for (BaseGameObject* obj : std::vector<BaseGameObject*>{rider, item, bystander, lift})
        {
            Destroy(obj);
        }
    }
}

// Either reason ends an empty lift, and one rider is enough to keep it alive.
TEST_F(LiftPointTest, ADeathResetOrAnotherPathEndsALiftOnlyWhenNoOneRidesIt)
{
    struct Case
    {
        const char* what;
        bool deathReset;
        bool otherPath;
        s32 riders;
        bool dies;
    };
    const Case cases[] = {
        {"death reset", true, false, 0, true},       {"death reset, a rider", true, false, 1, false},
        {"other path", false, true, 0, true},        {"other path, a rider", false, true, 1, false},
        {"neither", false, false, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Shaft();
        LiftPoint* lift = Build(Top());
        // The rider count is set directly; no object really stands on the lift.
        lift->mCount = c.riders;
        if (c.deathReset)
        {
            RaisedLastFrame(kEventDeathReset, lift);
        }
        if (c.otherPath)
        {
            lift->mPathId = 2;
        }
        // Called without Frame, so the event stays readable for exactly this update.
        lift->vUpdate();
        EXPECT_EQ(lift->mFlags.Get(BaseGameObject::kDead), c.dies);
        // Clears the death reset, which would otherwise reach the lift of the next row.
        Events_Reset_422D70();
        // Back on the map's path before it is destroyed, so that the lift ends like one of the
        // current path.
        lift->mPathId = gMap_5C3030.currentPath;
        Destroy(lift);
    }
}

// Near means at most 375 away sideways on either side: at 375 the motions are held, at 376 they
// are given back. The choice is made at construction and again at each camera change.
TEST_F(LiftPointTest, ItHoldsTheHerosLiftMotionsOnlyWhileHeIsNear)
{
    Shaft();
    u8** motions = mHeroLiftMotions;
    Jex* hero = sActiveHero_5C1B68;
    const FixedPoint heroX = hero->mPosX;
    hero->mPosX = FP(kX + 375);
    LiftPoint* lift = Build(Top());
    EXPECT_EQ(lift->mLiftResources, motions) << "taken at construction when loaded";

    // Level and path stay the same at first, so these camera changes test the distance and do not
    // end the lift.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    hero->mPosX = FP(kX + 376);
    lift->vScreenChanged();
    EXPECT_EQ(lift->mLiftResources, nullptr);
    hero->mPosX = FP(kX - 375);
    lift->vScreenChanged();
    EXPECT_EQ(lift->mLiftResources, motions);
    EXPECT_FALSE(lift->mFlags.Get(BaseGameObject::kDead)) << "a camera of the same path";

    gMap_5C3030.nextPath = 2;
    lift->vScreenChanged();
    EXPECT_TRUE(lift->mFlags.Get(BaseGameObject::kDead));
    Destroy(lift);
    // The hero is shared with the rest of the world, so his place is restored.
    hero->mPosX = heroX;
}

// ---- Ropes, wheel and pulley -------------------------------------------------------------------

TEST_F(LiftPointTest, APulleyIsTakenUpTheShaftOnlyWhenItIsHalfAGridInsideTheLine)
{
    struct Case
    {
        s16 pulleyX;
        bool taken;
    };
    // The line runs from 494 to 630; half a grid is 12.5.
    const Case cases[] = {{506, false}, {507, true}, {617, true}, {618, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pulleyX);
        // The pulley is in the cell above the bottom floor's.
        Shaft(0, {Fixtures::PulleyRecord(c.pulleyX, 20, c.pulleyX + 10, 30)});
        LiftPoint* lift = Build(Bottom());
        EXPECT_EQ((lift->mLiftFlags & LiftPoint::kHasPulley) != 0, c.taken);
        // With a pulley the ropes end 19 above its y, here at 1; without one they reach the map's
        // top at 0.
        const s16 top = c.taken ? 20 - 19 : 0;
        EXPECT_EQ(RopeOf(lift->mRope1Id)->mTop, top);
        EXPECT_EQ(RopeOf(lift->mRope2Id)->mTop, top);
        if (c.taken)
        {
            // The pulley's x comes from the lift, not from the record, so it is 563 for a record
            // at 507 and for one at 617.
            EXPECT_EQ(lift->mPulleyXPos, kX + 1);
            EXPECT_EQ(lift->mPulleyYPos, 20);
            EXPECT_EQ(lift->mPulleyAnimation.mRenderLayer, lift->mAnimation.mRenderLayer);
        }
        Destroy(lift);
    }
}

// Going down, the wheel turns forward and the pulley backward; going up, the other way round. At
// speed 0 both stand still.
TEST_F(LiftPointTest, TheWheelAndPulleyTurnOppositeWaysWhileItMovesAndTheRopesFollow)
{
    struct Case
    {
        s32 speed;
        bool animate;
        bool wheelBackward;
        bool pulleyBackward;
    };
    const Case cases[] = {{3, true, false, true}, {-3, true, true, false}, {0, false, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        Shaft(0, {Fixtures::PulleyRecord(560, 20, 570, 30)});
        LiftPoint* lift = Build(Top());
        PutLineAt(lift, FP(180));
        lift->vMove_4626A0(FixedPoint{}, FP(c.speed), 0);
        // Set by hand for the row with speed 0, where vMove leaves the flag unset and the update
        // would not treat the lift as moving.
        lift->mPlatformFlags |= PlatformBase::kMoving;
        Frame(lift);
        for (const Animation* anim : {&lift->mWheelAnimation, &lift->mPulleyAnimation})
        {
            EXPECT_EQ((anim->mAnimFlags & AnimationBase::eBit2_Animate) != 0, c.animate);
        }
        if (c.animate)
        {
            EXPECT_EQ((lift->mWheelAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards) != 0, c.wheelBackward);
            EXPECT_EQ((lift->mPulleyAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards) != 0,
                      c.pulleyBackward);
        }

        // The ropes: bottoms 25 below the line, tops 19 above the pulley, and the left rope's y a
        // fraction t / 65536 of a pixel (t = y * 1.5) below y + 25 + 15, the right one's above.
        const s32 line = LineY(lift);
        const FixedPoint y = lift->mPosY;
        // Used as a raw value, so it is a tiny fraction of a pixel that only tips the rounding. At
        // speed 3 the lift is at 214 and t is 321: the left rope's y becomes 254 and the right
        // one's 253.
        const s32 t = FP_GetExponent(FP_Multiply(y, FP_FromDouble(1.5)));
        Rope* left = RopeOf(lift->mRope1Id);
        Rope* right = RopeOf(lift->mRope2Id);
        EXPECT_EQ(left->mBottom, line + 25);
        EXPECT_EQ(right->mBottom, line + 25);
        EXPECT_EQ(left->mTop, 1);
        EXPECT_EQ(left->mPosY, FP_Floor(FP_Add(FP_FromRaw(t), FP_Add(y, FP(40)))));
        EXPECT_EQ(right->mPosY, FP_Floor(FP_Subtract(FP_Add(y, FP(40)), FP_FromRaw(t))));
        Destroy(lift);
    }
}

// In levels 2 and 11 the wheel sounds on even and odd game frames, in level 1 on odd ones only.
// The wheel must be at its second frame and the lift must have a speed.
TEST_F(LiftPointTest, TheWheelSoundsOnItsSecondFrameOnOddFramesOnlyOutsideTheCinderLevels)
{
    struct Case
    {
        s16 level;
        u32 gameFrame;
        s16 wheelFrame;
        s32 speed;
        s32 heard;
    };
    const Case cases[] = {
        {1, 10, 1, 3, 0}, {1, 11, 1, 3, 1}, {2, 10, 1, 3, 1}, {2, 11, 1, 3, 1},
        {11, 10, 1, 3, 1}, {1, 11, 2, 3, 0}, {1, 11, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " frame " << c.gameFrame);
        // The shaft is set while the level is still 0; the level under test comes after it and
        // before the lift is built.
        Shaft();
        gMap_5C3030.currentLevel = c.level;
        LiftPoint* lift = Build(Top());
        ASSERT_FALSE(lift->mFlags.Get(BaseGameObject::kDead));
        PutLineAt(lift, FP(180));
        lift->vMove_4626A0(FixedPoint{}, FP(c.speed), 0);
        lift->mPlatformFlags |= PlatformBase::kMoving;
        // Frames count from 0, so 1 is the second.
        lift->mWheelAnimation.mCurrentFrame = c.wheelFrame;
        sGnFrame_5C1B84 = c.gameFrame;
        Fixtures::SoundCalls sounds;
        // The bare update is used because Frame would also step the animations and the game's
        // frame counter.
        lift->vUpdate();
        EXPECT_EQ(Heard(sounds, kWheelSound), c.heard);
        Destroy(lift);
        // Put back in each round, because the next one sets its shaft up on level 0.
        gMap_5C3030.currentLevel = 0;
    }
}

// ---- Saves -------------------------------------------------------------------------------------

TEST_F(LiftPointTest, ALoadedLiftStandsWhereItWasSavedWithItsFlagsAndTheRecordsSayWhere)
{
    // Only the floor records are set up; the lift itself comes from the save record.
    Shaft();
    // The record names the top floor as the one the lift was built from and the bottom floor as
    // its current stop, so that mixing them up shows.
    const u32 top = InfoOf(Top());
    const u32 bottom = InfoOf(Bottom());
    // Saved standing at the bottom floor, having passed a changed floor on the way.
    const std::vector<u8> record =
        Fixtures::LiftPointSaveRecord(FP(kX).fpValue, FP(kBottomY + 31).fpValue, top, static_cast<s32>(bottom),
                                      FP(kBottomY + 31).fpValue, LiftPoint::kStopBottom, 0x08 | 0x20);
    // The return value is the record's length in bytes, all of it consumed.
    EXPECT_EQ(LiftPoint::CreateFromSaveState_4630F0(record.data(), record.size()), 28);

    const std::vector<LiftPoint*> lifts = Fixtures::ObjectsOfType<LiftPoint>(MivoTypes::eLiftPoint_78);
    ASSERT_EQ(lifts.size(), 1u);
    LiftPoint* lift = lifts[0];
    EXPECT_EQ(lift->mPosY, FP(kBottomY + 31));
    EXPECT_EQ(LineY(lift), kBottomY);
    // Masked to the floor, settling and passing flags, so flags set by the construction itself do
    // not matter.
    EXPECT_EQ(lift->mLiftFlags & (LiftPoint::kTopFloor | LiftPoint::kMiddleFloor | LiftPoint::kBottomFloor |
                                  LiftPoint::kSettling | LiftPoint::kPassingChangedFloor),
              LiftPoint::kBottomFloor | LiftPoint::kPassingChangedFloor);
    EXPECT_FALSE(lift->mPlatformFlags & PlatformBase::kMoving);
    EXPECT_TRUE(lift->vOnBottomFloor_4618F0());
    EXPECT_EQ(lift->mCurrentStopTlvInfo, static_cast<s32>(bottom));
    // The lift was built from this record but does not stand there, so loading must mark the top
    // as left and the bottom as occupied.
    EXPECT_EQ(Top()->mTlvState, 1);
    EXPECT_EQ(Bottom()->mTlvState, 3);
    // The ropes follow the loaded position as well, 25 below the line.
    EXPECT_EQ(RopeOf(lift->mRope1Id)->mBottom, kBottomY + 25);
}

// Loads a record and saves it at once. The positions 563.5 and 200.25 have fractions and lie off
// the floors, so rounding or snapping while loading would change the bytes.
TEST_F(LiftPointTest, ASavedRecordComesBackByteForByte)
{
    struct Case
    {
        s16 stopType;
        u16 flags;
        s32 currentStop; // -1, or the top record's reference
    };
    // The rows cover the stop types 0, 1, 2 and 4 and, in the last one, all seven low flag bits
    // together. A current stop of 0 is replaced below by the top record's reference.
    const Case cases[] = {{4, 0x01, -1}, {0, 0x02 | 0x20, 0}, {2, 0x01 | 0x04 | 0x10 | 0x40, 0}, {1, 0x7F, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        Shaft();
        const u32 top = InfoOf(Top());
        const std::vector<u8> record =
            Fixtures::LiftPointSaveRecord(FP_FromDouble(563.5).fpValue, FP_FromDouble(200.25).fpValue, top,
                                          c.currentStop == -1 ? -1 : static_cast<s32>(top), FP(131).fpValue,
                                          c.stopType, c.flags);
        ASSERT_EQ(LiftPoint::CreateFromSaveState_4630F0(record.data(), record.size()), 28);
        LiftPoint* lift = Fixtures::ObjectsOfType<LiftPoint>(MivoTypes::eLiftPoint_78).at(0);
        std::vector<u8> out(28, 0);
        EXPECT_EQ(lift->vGetSaveState(out.data()), 28);
        EXPECT_EQ(out, record);
        Destroy(lift);
    }
}

// Values outside the allowed ones are refused before a lift exists, and the message gives the
// field, its offset and the value found.
TEST_F(LiftPointTest, ASaveRecordOutOfRangeIsFatalNamingItsField)
{
    struct Case
    {
        const char* what;
        s16 stopType;
        u16 flags;
        std::size_t length;
        bool otherKind;
        const char* named;
    };
    // In 0x101 the low byte alone would pass, so this row shows that the flags are checked at
    // their full width. Stop type 4 is allowed, which is why 3 is the value tried between the
    // valid ones.
    const Case cases[] = {
        {"stop type 3", 3, 0, 28, false, "stop type (offset 24) is 3"},
        {"stop type -1", -1, 0, 28, false, "stop type (offset 24) is -1"},
        {"flag 128", 0, 0x80, 28, false, "flags (offset 26) is 128"},
        {"flag 256", 0, 0x101, 28, false, "flags (offset 26) is 257"},
        {"cut short", 0, 0, 27, false, "length"},
        {"another kind", 0, 0, 28, true, "names a record of kind 21"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Shaft(0, {Fixtures::PulleyRecord(560, 20, 570, 30)});
        // Record 1 of the upper cell is the pulley, a real record of the wrong kind.
        const u32 builtFrom = c.otherKind ? InfoOf(RecordAt(kUpperCell, 1)) : InfoOf(Top());
        const std::vector<u8> record =
            Fixtures::LiftPointSaveRecord(FP(kX).fpValue, FP(131).fpValue, builtFrom, -1, 0, c.stopType, c.flags);
        // c.length is passed instead of the record's size, so the row that is cut short claims 27
        // of the 28 bytes.
        const std::string fatal =
            Fixtures::FatalOf([&] { LiftPoint::CreateFromSaveState_4630F0(record.data(), c.length); });
        EXPECT_NE(fatal.find("Lift save record"), std::string::npos) << fatal;
        EXPECT_NE(fatal.find(c.named), std::string::npos) << fatal;
        EXPECT_TRUE(Fixtures::ObjectsOfType<LiftPoint>(MivoTypes::eLiftPoint_78).empty()) << "nothing half built";
    }
}

// Such a record is not an error: it is consumed in full, so reading can go on behind it, and no
// lift appears.
TEST_F(LiftPointTest, ASaveRecordOfAnotherPathBuildsNothing)
{
    Shaft();
    // The added bit makes the reference name a record outside the path that is loaded.
    const u32 elsewhere = InfoOf(Top()) + (1u << 24);
    const std::vector<u8> record = Fixtures::LiftPointSaveRecord(FP(kX).fpValue, FP(131).fpValue, elsewhere, -1, 0, 4, 0);
    EXPECT_EQ(LiftPoint::CreateFromSaveState_4630F0(record.data(), record.size()), 28);
    EXPECT_TRUE(Fixtures::ObjectsOfType<LiftPoint>(MivoTypes::eLiftPoint_78).empty());
    // Ties the loader to the quicksave table: records of type 78 must be read by this function.
    EXPECT_EQ(Quicksave_LoadEntryFor(78)->reader, &LiftPoint::CreateFromSaveState_4630F0);
}

} // namespace

} // namespace LiftPointTests
