/*
 * Drives an unexploded bomb through flashing, defusing, going off, saving and loading. World lays
 * its record and the floors, Build runs the constructor, and Step plays a frame and moves on
 * sGnFrame_5C1B84, the clock for the bomb's delays. An armed bomb changes between resting and
 * flashing by itself; a press then defuses it or, like a touch, starts a blast two frames later.
 * What it leaves behind is read from its record's flags and state byte, which decide how it is
 * built next time. Bombs and blasts are counted from the object list, so cases have to clear it.
 */
#include "Hazards/UXB.hpp"

#include "Animation/AnimResources.hpp"
#include "Hazards/BaseBomb.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Renderer/DisplayType.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/BaseBombFiles.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/MineFiles.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/UXBFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace UXBTests {

namespace {

using LivingWorld::ListedOf;
using LivingWorld::TableOf;

// The record, in the camera's cell (1, 0): the bomb stands at x 560 on the floor below its top.
constexpr s16 kX1 = 540;
// A ray 24 long from here ends at 124, so it reaches both the floor at 120 and the half-size one
// at 116.
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 580;
constexpr s16 kY2 = 140;
constexpr s32 kX = 560;
constexpr s32 kFloorY = 120;
constexpr s32 kHalfFloorY = 116;
constexpr u32 kStartFrame = 10;

// Loads the resources a bomb takes hold of and lays worlds for it. The handles are kept as members
// so that tests can compare reference counts before a bomb is built, while it lives and after it
// is destroyed.
class UXBTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mBody = PutInHeap(Fixtures::WriteAnimResource(Fixtures::UXBBodyAnimation()).bytes, Fixtures::kUXBBodyResourceId);
        mLight =
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::BombLightAnimation()).bytes, Fixtures::kBombLightResourceId);
        const std::vector<u8> green = Fixtures::UXBGreenPalette();
        // The palette is not an animation resource, so its block is allocated by size and type and
        // then filled by hand.
        mGreen = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Palt, Fixtures::kUXBGreenPaletteId,
                                                            static_cast<u32>(green.size()));
        std::memcpy(*mGreen, green.data(), green.size());
        mBlast = PutInHeap(Fixtures::WriteAnimResource(Fixtures::BombBlastAnimation()).bytes,
                           Fixtures::kBombBlastResourceId);
        // Both blocks are loaded for each test, including those whose record turns them off. A
        // count that does not rise then means that the bomb left the block alone.
        mJexBlow = PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(25)).bytes, 25);
        mDogBlow = PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(576)).bytes, 576);
        sGnFrame_5C1B84 = kStartFrame;
        // The toggle is global and would carry over from one test to the next, so its value is
        // kept here and put back in TearDown.
        mSavedToggle = sBombBlastSequenceToggle;
    }

    void TearDown() override
    {
        // The base goes first, so a change made to the toggle while the world is cleared is undone
        // as well.
        LivingWorldTest::TearDown();
        sBombBlastSequenceToggle = mSavedToggle;
    }

    // Where a ray down from the record's top middle meets the floor of the plane.
    static FixedPoint FloorBelow(bool halfSize)
    {
        PathLine* line = nullptr;
        FixedPoint x;
        // Starts at the record's top, which is the answer when the ray meets no line. A bomb
        // without a floor is expected at that same height.
        FixedPoint y = FP(kY1);
        // The last argument picks the lines of one plane: 16 for the half-size floor and 1 for the
        // full-size one. With the wrong one the ray would answer with the other floor's height.
        sCollisions_DArray_5C1128->Raycast_417A60(FP(kX), FP(kY1), FP(kX), FP(kY1 + 24), &line, &x, &y,
                                                  halfSize ? 16 : 1);
        return y;
    }

    void World(const Fixtures::UXBFields& fields, std::vector<Fixtures::PathRecordDesc> more = {}, bool floors = true)
    {
        // The bomb's record goes in front of any others. The whole list belongs to the second
        // camera cell, and the first cell stays empty.
        more.insert(more.begin(), Fixtures::UnexplodedBombRecord(kX1, kY1, kX2, kY2, fields));
        std::vector<Fixtures::PathLineDesc> lines;
        if (floors)
        {
            lines = {LivingWorld::Floor(400, 700, kFloorY), LivingWorld::Floor(400, 700, kHalfFloorY, true)};
        }
        UseWorld(lines, {{}, more});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    // Looked up anew on each call. World replaces the path's data, so a pointer or info kept from
    // before it would belong to the old world.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::UXB_25, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Builds from the record and level as they stand, so a test can change either between World
    // and Build and see the effect.
    UXB* Build()
    {
        auto* bomb = mivo_new<UXB>();
        bomb->ctor_4DE9A0(Record(), static_cast<s32>(Info()));
        return bomb;
    }

    // Lays the world again on each call, so flags and a state byte left in the record by an
    // earlier bomb do not reach this one.
    UXB* MakeBomb(const Fixtures::UXBFields& fields = {})
    {
        World(fields);
        return Build();
    }

    // One frame of the main loop for the bomb, then the frame counter moves on.
    static void Step(UXB* bomb)
    {
        Frame(bomb);
        ++sGnFrame_5C1B84;
    }

    // Steps until the bomb starts to flash; the steps taken, or -1 past the limit.
    static s32 StepToFlash(UXB* bomb, s32 limit = 30)
    {
        // Flashes start 12 frames apart, so an armed bomb that is still flashing never gets near
        // the limit of 30. The steps are counted from 1, which keeps the answer apart from the -1
        // for none.
        for (s32 i = 1; i <= limit; ++i)
        {
            Step(bomb);
            if (bomb->mState == UXB::eArmedFlashing_1)
            {
                return i;
            }
        }
        return -1;
    }

    // A living object that sets off explosives, standing at the point.
    LivingWorld::Victim* MakeToucher(s32 x, s32 y, FixedPoint scale = FP(1))
    {
        auto* toucher = mivo_new<LivingWorld::Victim>();
        toucher->Make(mAnim, FP(x), FP(y), scale, MivoTypes::eNone_0);
        // The object has type eNone_0, so it is this flag and not the kind of object that lets it
        // set off the bomb.
        toucher->mLivingFlags |= BaseZaduzGameObject::kCanSetOffExplosives;
        return toucher;
    }

    // The sound effects heard, with their volumes.
    static std::vector<std::pair<s32, s16>> HeardOf(const Fixtures::SoundCalls& calls)
    {
        std::vector<std::pair<s32, s16>> heard;
        for (const auto& d : calls.Definitions())
        {
            // The sound's number is its place in the table, found by subtracting the table's
            // start. Only the left volume is kept.
            heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left);
        }
        return heard;
    }

    static std::vector<BaseBomb*> Blasts() { return ListedOf<BaseBomb>(); }

    // How the light looks: 'R' red, 'G' green, 'g' red but counting as green (a zero digit).
    static char FlashLook(const UXB* bomb)
    {
        // Video memory holds the colours in the renderer's pixel format.
        const u16 colour = Pixel(bomb->mFlashAnimation.mPalX + 1, bomb->mFlashAnimation.mPalY);
        // The shifts belong to the renderer's pixel format, so the test does not depend on where
        // that format puts red and green. Each channel has five bits, which makes 0x1F full
        // strength.
        const u16 red = (colour >> sRedShift_C215C4) & 0x1F;
        const u16 green = (colour >> sGreenShift_C1D180) & 0x1F;
        if (green == 0x1F && red == 0)
        {
            return 'G';
        }
        // A light that is not pure green has to be pure red, so a palette that was switched only
        // in part fails here.
        EXPECT_EQ(red, 0x1F);
        EXPECT_EQ(green, 0);
        // The colour cannot tell these two apart. A zero digit lights up red with no red flash
        // left to count, and a press at that moment defuses the bomb.
        return bomb->mRedBlinkCount != 0 ? 'R' : 'g';
    }

    static s16 RefCount(u8** handle) { return ResourceManager::Get_Header_49C410(handle)->mRefCount; }

    u8** mBody = nullptr;
    u8** mLight = nullptr;
    u8** mGreen = nullptr;
    u8** mBlast = nullptr;
    u8** mJexBlow = nullptr;
    u8** mDogBlow = nullptr;

private:
    bool mSavedToggle = false;
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(UXBTest, ABombStandsOnTheFloorUnderItsRecordOnItsPlaneArmedAndPressable)
{
    struct Case
    {
        const char* what;
        u16 scale;
        bool floors;
        s32 spriteScaleRaw;
        s16 plane;
        s16 layer;
        s32 y;
        s32 grid;
    };
    // A scale of 2 gives the size and plane of scale 0 but puts the bomb on layer 27 instead of
    // 35.
    const Case cases[] = {
        {"full size", 0, true, 0x10000, 1, 35, kFloorY, 25},
        {"half size", 1, true, 0x8000, 0, 16, kHalfFloorY, 13},
        {"another scale value", 2, true, 0x10000, 1, 27, kFloorY, 25},
        {"no floor below", 0, false, 0x10000, 1, 35, kY1, 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::UXBFields f;
        f.scale = c.scale;
        World(f, {}, c.floors);
        UXB* bomb = Build();

        EXPECT_EQ(bomb->Type(), MivoTypes::eUXB_143);
        EXPECT_FALSE(bomb->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(bomb->mFlags.Get(BaseGameObject::kInteractive));
        EXPECT_FALSE(bomb->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_NE(bomb->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget, 0);
        EXPECT_EQ(bomb->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(bomb->mState, UXB::eArmedResting_0);
        EXPECT_EQ(bomb->mStartState, UXB::eArmedResting_0);
        // The next change is due on the very frame of building, so the first update already starts
        // a flash.
        EXPECT_EQ(bomb->mNextStateFrame, kStartFrame);
        EXPECT_EQ(bomb->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(bomb->mScale, c.plane);
        EXPECT_EQ(bomb->mPosX, FP(kX));
        const FixedPoint y = FloorBelow(c.plane == 0);
        // The ray may come out a fraction off the whole number, so half a unit (0x8000) is added
        // before the fraction is cut away. The bomb's own height is then compared with the ray's
        // result exactly.
        EXPECT_EQ(FP_GetExponent(FP_Add(y, FP_FromRaw(0x8000))), c.y) << "the floor's height, as the ray finds it";
        EXPECT_EQ(bomb->mPosY, y);
        // Without floors the bomb holds no line, and its height is simply that of the record's
        // top.
        EXPECT_EQ(bomb->mCollisionLine != nullptr, c.floors);

        EXPECT_EQ(bomb->mAnimation.mFrameTableOffset, TableOf(879));
        EXPECT_EQ(bomb->mAnimation.mRenderLayer, c.layer);
        EXPECT_NE(bomb->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
        EXPECT_EQ(bomb->mAnimation.mBlendMode, 0);

        const Animation& light = bomb->mFlashAnimation;
        EXPECT_EQ(light.mFrameTableOffset, TableOf(883));
        EXPECT_EQ(light.mRenderLayer, c.layer);
        EXPECT_EQ(light.mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_NE(light.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
        EXPECT_NE(light.mAnimFlags & AnimationBase::eBit16_Blending, 0u);
        EXPECT_EQ(light.mRed, 128);
        EXPECT_EQ(light.mGreen, 128);
        EXPECT_EQ(light.mBlue, 128);
        EXPECT_EQ(light.mBlendMode, 1);
        EXPECT_EQ(FlashLook(bomb), 'R');

        // Where the hero's press finds it: a grid block wide and high, over its feet.
        EXPECT_EQ(bomb->mInteractionRectX1, FP(kX) - FP(c.grid) / FP(2));
        EXPECT_EQ(bomb->mInteractionRectX2, FP(kX) + FP(c.grid) / FP(2));
        EXPECT_EQ(bomb->mInteractionRectY1, y - FP(c.grid));
        EXPECT_EQ(bomb->mInteractionRectY2, y);
        Destroy(bomb);
    }
}

TEST_F(UXBTest, ItsTintFollowsTheLevelAndItHoldsTheBlowUpArtItsRecordAsksFor)
{
    // Of the levels tried only 2 has a tint of its own, while 0 and 5 share 127. The same record
    // serves all three, as each bomb is destroyed before the next is built.
    const std::pair<s16, s16> tints[] = {{2, 137}, {0, 127}, {5, 127}};
    World({});
    for (const auto& [level, tint] : tints)
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        UXB* bomb = Build();
        EXPECT_EQ(bomb->mRed, tint);
        EXPECT_EQ(bomb->mGreen, tint);
        EXPECT_EQ(bomb->mBlue, tint);
        Destroy(bomb);
    }
    gMap_5C3030.currentLevel = 0;

    struct Case
    {
        u16 disabled;
        s16 jexBlowRefs;
        s16 dogBlowRefs;
    };
    // Bit 0 leaves out the first block and bit 1 the second, so 3 holds neither. The blast and the
    // green palette are held whatever the bits say.
    const Case cases[] = {{0, 1, 1}, {1, 0, 1}, {2, 1, 0}, {3, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.disabled);
        Fixtures::UXBFields f;
        f.disabledResources = c.disabled;
        // The counts are taken before building and compared as differences, so references held by
        // others do not matter.
        const s16 jexBefore = RefCount(mJexBlow);
        const s16 dogBefore = RefCount(mDogBlow);
        const s16 blastBefore = RefCount(mBlast);
        const s16 greenBefore = RefCount(mGreen);
        UXB* bomb = MakeBomb(f);
        EXPECT_EQ(bomb->mDisabledResources, c.disabled);
        EXPECT_EQ(RefCount(mJexBlow), jexBefore + c.jexBlowRefs);
        EXPECT_EQ(RefCount(mDogBlow), dogBefore + c.dogBlowRefs);
        EXPECT_EQ(RefCount(mBlast), blastBefore + 1);
        EXPECT_EQ(RefCount(mGreen), greenBefore + 1);
        Destroy(bomb);
        // The bomb has to give back the references it took, no more and no fewer, or a block would
        // stay loaded too long or be let go while in use.
        EXPECT_EQ(RefCount(mJexBlow), jexBefore);
        EXPECT_EQ(RefCount(mDogBlow), dogBefore);
    }
}

// The state byte holds a change and not a state: 0 means as laid, 1 means the opposite. Laid armed
// (0) with byte 1 gives state 3, and laid defused (3) with byte 1 gives state 0. The start state
// comes from the record alone, with 7 taken as 3.
TEST_F(UXBTest, TheRecordsStateByteAndStartStateSayWhetherItIsArmedOrDefused)
{
    struct Case
    {
        const char* what;
        u8 stateByte;
        u16 startState;
        s16 state;
        s16 start;
        s32 body;
        char look;
    };
    const Case cases[] = {
        {"armed as laid", 0, 0, 0, 0, 879, 'R'},
        {"defused as laid", 0, 1, 3, 3, 880, 'G'},
        {"any other start state is defused", 0, 7, 3, 3, 880, 'G'},
        {"armed when laid, defused when left", 1, 0, 3, 0, 880, 'G'},
        {"defused when laid, re-armed when left", 1, 3, 0, 3, 879, 'R'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::UXBFields f;
        f.state = c.stateByte;
        f.startState = c.startState;
        UXB* bomb = MakeBomb(f);
        EXPECT_EQ(bomb->mState, c.state);
        EXPECT_EQ(bomb->mStartState, c.start);
        // A bomb built defused shows body 880, while one defused by a press shows 881.
        EXPECT_EQ(bomb->mAnimation.mFrameTableOffset, TableOf(c.body));
        EXPECT_EQ(bomb->mFlashAnimation.mFrameTableOffset, TableOf(883));
        EXPECT_EQ(FlashLook(bomb), c.look);
        EXPECT_EQ(bomb->mBombFlags & UXB::kRedPhase, 0);
        Destroy(bomb);
    }
}

// ---- The light ----------------------------------------------------------------------------------

TEST_F(UXBTest, TheLightFlashesEachDigitsRedFlashesThenAGreenOneWithItsSoundsInTheCameraOnly)
{
    struct Case
    {
        const char* what;
        u16 length;
        u16 pattern;
        bool inCamera;
        std::string flashes;
        // The sound does not follow the colour alone. In the row for 321 the first three reds give
        // 2, 2, 2, but when the digit 3 comes round again its reds give 3, 3, 2.
        std::vector<s32> sounds; // after each flash
    };
    // Digits are read from the left over the given length. For 321 that is three reds and a green,
    // two and a green, one and a green, and then the 3 again. A length outside 1 to 4 counts as
    // one digit, and that is the last one: 21 of length 7 flashes as 1.
    const Case cases[] = {
        {"no digits and no pattern are 11111 of one digit", 0, 0, true, "RGRGRG", {2, 3, 2, 3, 2, 3}},
        {"more than four digits are one", 7, 21, true, "RGRG", {2, 3, 2, 3}},
        {"three, two, one", 3, 321, true, "RRRGRRGRGRRRG", {2, 2, 2, 3, 3, 2, 3, 2, 3, 3, 3, 2, 3}},
        {"a zero digit flashes red but counts as green", 3, 102, true, "RGgRRGR", {2, 3, 3, 3, 2, 3, 2}},
        {"out of the camera it is not heard", 3, 321, false, "RRRGRRG", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::UXBFields f;
        f.patternLength = c.length;
        f.pattern = c.pattern;
        UXB* bomb = MakeBomb(f);
        if (!c.inCamera)
        {
            // The camera moves away only after the bomb is built. The flashes go on as before out
            // of view, and only the sounds fall away.
            SetCamera(0, 0);
        }
        Fixtures::SoundCalls sounds;
        std::string flashes;
        std::vector<u32> starts;
        const u32 first = sGnFrame_5C1B84;
        for (std::size_t n = 0; n < c.flashes.size(); ++n)
        {
            ASSERT_NE(StepToFlash(bomb), -1);
            // StepToFlash has already moved the counter on, so the flash began one frame before
            // the number it shows now.
            starts.push_back(sGnFrame_5C1B84 - 1 - first);
            EXPECT_EQ(bomb->mFlashAnimation.mFrameTableOffset, TableOf(882));
            flashes += FlashLook(bomb);
            // Two frames of flashing, then the light rests.
            Step(bomb);
            EXPECT_EQ(bomb->mState, UXB::eArmedFlashing_1);
            Step(bomb);
            EXPECT_EQ(bomb->mState, UXB::eArmedResting_0);
            EXPECT_EQ(bomb->mFlashAnimation.mFrameTableOffset, TableOf(883));
        }
        EXPECT_EQ(flashes, c.flashes);
        // The light flashes on frames 0 and 1, rests from 2 to 11 and flashes again on 12. A
        // single frame gained or lost would add up over the rounds.
        for (std::size_t n = 0; n < starts.size(); ++n)
        {
            EXPECT_EQ(starts[n], 12 * n) << "a rest of 10 and a flash of 2";
        }
        std::vector<std::pair<s32, s16>> expected;
        for (s32 id : c.sounds)
        {
            expected.emplace_back(id, 35);
        }
        EXPECT_EQ(HeardOf(sounds), expected);
        // Moves the camera back to the bomb's cell, since the next case expects its bomb in view.
        SetCamera(1, 0);
        Destroy(bomb);
    }
}

TEST_F(UXBTest, TheLightIsDrawnAboveTheBodyInTheCameraOnly)
{
    // Drawing needs a screen manager placed at the camera, so one is made for this test and put in
    // the global. The old pointer is kept to be put back at the end.
    auto* screen = mivo_new<ScreenManager>();
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    screen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
    screen->mCurrentLayer = 1;
    ScreenManager* saved = pScreenManager_5BB5F4;
    pScreenManager_5BB5F4 = screen;

    // A drawn animation is linked into its layer's chain through its own primitive, so finding
    // that address there shows both that it was drawn and on which layer. The chain ends at
    // kOrderingTableEnd.
    const auto drawn = [](PrimHeader** ot, s32 layer, const Animation& anim) {
        for (PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            if (p == &anim.mOtData[0].mBase)
            {
                return true;
            }
        }
        return false;
    };
    struct Case
    {
        u16 scale;
        s16 layer;
        s32 lift; // 17 at the bomb's size, rounded down
    };
    const Case cases[] = {{0, 35, 17}, {1, 16, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Fixtures::UXBFields f;
        f.scale = c.scale;
        UXB* bomb = MakeBomb(f);
        PrimHeader* ot[43];
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        bomb->vRender(ot);
        EXPECT_TRUE(drawn(ot, c.layer, bomb->mFlashAnimation));
        EXPECT_TRUE(drawn(ot, c.layer, bomb->mAnimation));
        PSX_RECT light{};
        // The rectangle is that of the last draw, so it has to be read before the light is drawn a
        // second time below.
        bomb->mFlashAnimation.Get_Frame_Rect_409E10(&light);

        // The same frame drawn where the light belongs covers the same rectangle.
        const s32 sx = kX - FP_GetExponent(gMap_5C3030.cameraWorldX);
        const s32 sy = FP_GetExponent(bomb->mPosY - gMap_5C3030.cameraWorldY);
        PrimHeader* other[43];
        std::fill(std::begin(other), std::end(other), kOrderingTableEnd);
        bomb->mFlashAnimation.vRender_40B820(sx, sy - c.lift, other, 0, 0);
        PSX_RECT expected{};
        bomb->mFlashAnimation.Get_Frame_Rect_409E10(&expected);
        EXPECT_EQ(light.x, expected.x);
        EXPECT_EQ(light.y, expected.y);
        EXPECT_EQ(light.w, expected.w);
        EXPECT_EQ(light.h, expected.h);

        // Out of the camera, or with its body hidden, neither is drawn.
        SetCamera(0, 0);
        // The table still holds the first draw, so it is emptied before looking for nothing.
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        bomb->vRender(ot);
        EXPECT_EQ(ot[c.layer], kOrderingTableEnd);
        SetCamera(1, 0);
        // Hiding the body is enough to keep the light off as well, although the light's own render
        // flag is not touched.
        bomb->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        bomb->vRender(ot);
        EXPECT_EQ(ot[c.layer], kOrderingTableEnd);
        Destroy(bomb);
    }
    // The old pointer goes back first, so the global does not point at a destroyed manager.
    pScreenManager_5BB5F4 = saved;
    Destroy(screen);
}

// ---- Presses, touches, throws and damage ------------------------------------------------------------

TEST_F(UXBTest, APressDuringRedSetsItOffTwoFramesLaterAndDuringGreenDefusesIt)
{
    struct Case
    {
        const char* what;
        u16 pattern;
        s32 flashes; // flashes seen before the press
        bool midFlash;
        bool goesOff;
    };
    // Pattern 1: red, green. Pattern 102: red, green, then the zero digit's red-looking flash.
    const Case cases[] = {
        {"during the first, red flash", 1, 1, true, true},
        {"resting after the red flash: the next one is green", 1, 1, false, false},
        {"before any flash", 1, 0, false, true},
        {"during the green flash", 1, 2, true, false},
        {"resting after the green flash", 1, 2, false, true},
        {"during a zero digit's flash", 102, 3, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::UXBFields f;
        f.patternLength = c.pattern == 1 ? 1 : 3;
        f.pattern = c.pattern;
        UXB* bomb = MakeBomb(f);
        for (s32 n = 0; n < c.flashes; ++n)
        {
            ASSERT_NE(StepToFlash(bomb), -1);
            // Two more steps end a flash. The last flash is left running when the press has to
            // come in the middle of it.
            if (n + 1 < c.flashes || !c.midFlash)
            {
                Step(bomb);
                Step(bomb);
            }
        }
        Fixtures::SoundCalls sounds;
        const u32 pressed = sGnFrame_5C1B84;
        bomb->vOnPickUpOrSlapped();
        if (c.goesOff)
        {
            EXPECT_EQ(bomb->mState, UXB::eGoingOff_2);
            EXPECT_EQ(bomb->mNextStateFrame, pressed + 2);
            EXPECT_TRUE(HeardOf(sounds).empty());
            // Pressed on frame p, the blast is due on p + 2. The steps for p and p + 1 bring
            // nothing, and the third step runs p + 2 and makes the blast.
            Step(bomb);
            Step(bomb);
            EXPECT_TRUE(Blasts().empty());
            Step(bomb);
            ASSERT_EQ(Blasts().size(), 1u);
            EXPECT_TRUE(bomb->mFlags.Get(BaseGameObject::kDead));
            EXPECT_EQ(Blasts()[0]->mPosX, FP(kX));
            EXPECT_EQ(Blasts()[0]->mPosY, bomb->mPosY);
            EXPECT_EQ(Blasts()[0]->mBombScale, FP(1));
            // A press while it goes off changes nothing.
            bomb->vOnPickUpOrSlapped();
            EXPECT_EQ(bomb->mState, UXB::eGoingOff_2);
        }
        else
        {
            EXPECT_EQ(bomb->mState, UXB::eDefused_3);
            // These ten frames only hold off a re-arming press. Nothing happens by itself when
            // they are over, as the thirty steps below show.
            EXPECT_EQ(bomb->mNextStateFrame, pressed + 10);
            EXPECT_EQ(bomb->mAnimation.mFrameTableOffset, TableOf(881));
            EXPECT_EQ(bomb->mFlashAnimation.mFrameTableOffset, TableOf(883));
            EXPECT_EQ(HeardOf(sounds), (std::vector<std::pair<s32, s16>>{{2, 35}}));
            // Defused, it stays so.
            for (s32 i = 0; i < 30; ++i)
            {
                Step(bomb);
            }
            EXPECT_EQ(bomb->mState, UXB::eDefused_3);
            EXPECT_TRUE(Blasts().empty());
        }
        // Takes away the blast along with the bomb, or the next case would count it as its own.
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }
}

// A press on a defused bomb has two outcomes. Before the ten frames are over it defuses the bomb
// once more and starts them anew; from the tenth frame on it arms the bomb. Someone pressing again
// and again in quick succession therefore never arms it.
TEST_F(UXBTest, ADefusedBombIsReArmedOnlyByAPressTenFramesAfterItsDefuse)
{
    UXB* bomb = MakeBomb();
    ASSERT_NE(StepToFlash(bomb), -1);
    Step(bomb);
    Step(bomb);
    // Green now: defused.
    u32 defused = sGnFrame_5C1B84;
    bomb->vOnPickUpOrSlapped();
    ASSERT_EQ(bomb->mState, UXB::eDefused_3);

    // Nine frames on it is only defused again, and the ten frames start anew.
    sGnFrame_5C1B84 = defused + 9;
    // Listening starts after the first defuse, and Clear below drops what the early press made, so
    // only the sound of the re-arming is compared.
    Fixtures::SoundCalls sounds;
    bomb->vOnPickUpOrSlapped();
    EXPECT_EQ(bomb->mState, UXB::eDefused_3);
    EXPECT_EQ(bomb->mNextStateFrame, defused + 19);
    EXPECT_EQ(bomb->mAnimation.mFrameTableOffset, TableOf(881));
    EXPECT_EQ(bomb->UpdateDelay(), 0);
    // The ten frames run from the latest defuse, so the base moves to the second press.
    defused += 9;

    // Nine frames were too few and ten are enough. Counted from the first defuse this is 9 + 10 =
    // 19, the frame the early press had set.
    sGnFrame_5C1B84 = defused + 10;
    sounds.Clear();
    bomb->vOnPickUpOrSlapped();
    EXPECT_EQ(bomb->mState, UXB::eArmedResting_0);
    EXPECT_EQ(bomb->UpdateDelay(), 6);
    EXPECT_EQ(bomb->mAnimation.mFrameTableOffset, TableOf(879));
    EXPECT_EQ(HeardOf(sounds), (std::vector<std::pair<s32, s16>>{{3, 35}}));
    // It flashes again at once: its last green is still shown.
    Step(bomb);
    EXPECT_EQ(bomb->mState, UXB::eArmedFlashing_1);
    EXPECT_EQ(FlashLook(bomb), 'G');
}

TEST_F(UXBTest, ALivingObjectThatSetsOffExplosivesWalkingIntoItMakesItGoOffTwoFramesLater)
{
    // The body's box runs from 548 to 572 and from 110 to 120; the toucher's is 10 wide and 20 high
    // over its feet.
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool half;
        bool setsOff;
        bool drawn;
        bool touches;
    };
    // Sideways the toucher's own x has to lie strictly between 548 and 572. At 572 its box would
    // still reach in from 567, yet it does not touch. For the height the top edge counts: feet at
    // 110 touch and feet at 109 do not. Below the floor there are four units of play, so 124
    // touches and 125 does not.
    const Case cases[] = {
        {"on it", kX, kFloorY, false, true, true, true},
        {"just inside the right edge", 571, kFloorY, false, true, true, true},
        {"on the right edge", 572, kFloorY, false, true, true, false},
        {"just inside the left edge", 549, kFloorY, false, true, true, true},
        {"on the left edge", 548, kFloorY, false, true, true, false},
        {"feet four below", kX, kFloorY + 4, false, true, true, true},
        {"feet five below", kX, kFloorY + 5, false, true, true, false},
        {"standing on its top", kX, 110, false, true, true, true},
        {"above it", kX, 109, false, true, true, false},
        {"of the other plane", kX, kFloorY, true, true, true, false},
        {"that does not set off explosives", kX, kFloorY, false, false, true, false},
        {"not drawn", kX, kFloorY, false, true, false, false},
    };
    for (const Case& c : cases)
    {
        // Both armed states look for a toucher, so each row is run once resting and once flashing.
        for (const bool flashing : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (flashing ? ", flashing" : ", resting"));
            UXB* bomb = MakeBomb();
            // Right on the floor line, so that its box's edges are whole numbers.
            bomb->mPosY = FP(kFloorY);
            if (flashing)
            {
                ASSERT_NE(StepToFlash(bomb), -1);
            }
            else
            {
                // Puts the next flash far off, so the bomb is still resting when the toucher
                // arrives.
                bomb->mNextStateFrame = kStartFrame + 100;
            }
            LivingWorld::Victim* toucher = MakeToucher(c.x, c.y, c.half ? LivingWorld::Half() : FP(1));
            if (!c.setsOff)
            {
                toucher->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kCanSetOffExplosives);
            }
            if (!c.drawn)
            {
                toucher->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
            }
            // Asks the collision check directly before the step, so a wrong box can be told from a
            // wrong reaction to it.
            EXPECT_EQ(bomb->IsColliding_4DF630(), c.touches);
            const u32 touched = sGnFrame_5C1B84;
            Step(bomb);
            if (c.touches)
            {
                EXPECT_EQ(bomb->mState, UXB::eGoingOff_2);
                // The delay runs from the frame of the touch: touched on t, nothing on t + 1, and
                // the blast on t + 2.
                EXPECT_EQ(bomb->mNextStateFrame, touched + 2);
                Step(bomb);
                EXPECT_TRUE(Blasts().empty());
                Step(bomb);
                EXPECT_EQ(Blasts().size(), 1u);
                EXPECT_TRUE(bomb->mFlags.Get(BaseGameObject::kDead));
            }
            else
            {
                EXPECT_NE(bomb->mState, UXB::eGoingOff_2);
            }
            for (BaseGameObject* obj : ListedOf<BaseGameObject>())
            {
                Destroy(obj);
            }
        }
    }

    // A defused bomb is walked over.
    Fixtures::UXBFields defused;
    defused.startState = 3;
    UXB* bomb = MakeBomb(defused);
    MakeToucher(kX, kFloorY);
    // The toucher stands where the first row set the bomb off, so only the defused state keeps it
    // quiet here.
    Step(bomb);
    EXPECT_EQ(bomb->mState, UXB::eDefused_3);
}

TEST_F(UXBTest, DamageSetsItOffByWhoDealtItAndAThrownItemAlways)
{
    struct Case
    {
        MivoTypes attacker;
        bool defused;
        s16 answer;
    };
    // The hero and the worker set off an armed bomb but get 0 from a defused one. The mine car,
    // the ability ring and the explosion set off even a defused one. A blast, a mine, another bomb
    // and the greeter leave an armed bomb as it is.
    const Case cases[] = {
        {MivoTypes::eJex_69, false, 1},        {MivoTypes::eJex_69, true, 0},
        {MivoTypes::eTallek_110, false, 1},    {MivoTypes::eTallek_110, true, 0},
        {MivoTypes::eMineCar_89, true, 1},     {MivoTypes::eAbilityRing_104, true, 1},
        {MivoTypes::eExplosion_109, true, 1},  {MivoTypes::eVortaal_121, false, 1},
        {MivoTypes::eBaseBomb_46, false, 0},   {MivoTypes::eMine_88, false, 0},
        {MivoTypes::eUXB_143, false, 0},       {MivoTypes::eGreeter_64, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.attacker));
        Fixtures::UXBFields f;
        f.startState = c.defused ? 3 : 0;
        UXB* bomb = MakeBomb(f);
        // The attacker stands far from the bomb, since its kind decides the answer and not its
        // place.
        LivingWorld::Living* attacker = Make(FP(100), FP(100), FP(1), c.attacker);
        const s16 stateBefore = bomb->mState;
        EXPECT_EQ(bomb->vTakeDamage(attacker), c.answer);
        if (c.answer)
        {
            EXPECT_TRUE(bomb->mFlags.Get(BaseGameObject::kDead));
            EXPECT_EQ(bomb->mState, UXB::eGoingOff_2);
            // Damage has no delay of two frames: the due frame is the current one, and the blast
            // is there when the call returns.
            EXPECT_EQ(bomb->mNextStateFrame, kStartFrame);
            ASSERT_EQ(Blasts().size(), 1u);
            EXPECT_EQ(Blasts()[0]->mPosX, FP(kX));
            EXPECT_EQ(Blasts()[0]->mPosY, bomb->mPosY);
            // Dead already: no second blast.
            EXPECT_EQ(bomb->vTakeDamage(attacker), 0);
            EXPECT_EQ(Blasts().size(), 1u);
        }
        else
        {
            EXPECT_FALSE(bomb->mFlags.Get(BaseGameObject::kDead));
            EXPECT_EQ(bomb->mState, stateBefore);
            EXPECT_TRUE(Blasts().empty());
        }
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }

    for (const u16 startState : {0, 3})
    {
        SCOPED_TRACE(startState);
        Fixtures::UXBFields f;
        f.startState = startState;
        UXB* bomb = MakeBomb(f);
        // The bomb goes off whether armed or defused and needs nothing from the thrown object, so
        // null serves here.
        bomb->vOnThrowableHit(nullptr);
        EXPECT_TRUE(bomb->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(bomb->mState, UXB::eGoingOff_2);
        EXPECT_EQ(Blasts().size(), 1u);
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }
}

TEST_F(UXBTest, AnotherBombsBlastLeavesItButAnExplosionSetsItOff)
{
    UXB* bomb = MakeBomb();
    auto* blast = mivo_new<BaseBomb>();
    blast->ctor_423E70(FP(kX), FP(kFloorY), 0, FP(1));
    // The animation is set to frame 3 by hand, so that one update stands for a moment within the
    // blast and not for its start.
    blast->mAnimation.mCurrentFrame = 3;
    blast->vUpdate();
    EXPECT_FALSE(bomb->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Blasts().size(), 1u);

    LivingWorld::Living* explosion = Make(FP(kX), FP(kFloorY), FP(1), MivoTypes::eExplosion_109);
    EXPECT_EQ(bomb->vTakeDamage(explosion), 1);
    // Two blasts are listed now: the one made above and the bomb's own.
    EXPECT_EQ(Blasts().size(), 2u);
}

// ---- Ends and the record ------------------------------------------------------------------------

TEST_F(UXBTest, EachEndLeavesTheRecordToBuildItAgainAsLeftAndOnlyARealBlastKeepsItGone)
{
    // The ways a bomb can end, which differ in what they leave in the record. A death reset or a
    // distant character makes the bomb write its state byte, a change of path does not, and only a
    // blast that took place uses the record up.
    enum class End
    {
        DeathReset,
        CharacterAt,
        NoCharacter,
        OtherPath,
        Touched,
        TouchedThenOtherPath,
        Thrown,
    };
    struct Case
    {
        const char* what;
        u16 startState;
        bool press; // pressed during the first green flash
        End end;
        s32 dx;
        s32 dy;
        bool dies;
        u8 stateByte; // the record's state byte afterwards
        bool destroyed;
    };
    // A character has to be more than 520 away in height or 750 in width: 521 and 751 end the
    // bomb, 520 and 750 do not. The state byte becomes 1 if the bomb is not as it was laid and 0
    // if it is, and stays 9 where the bomb did not write it.
    const Case cases[] = {
        {"death reset, as laid", 0, false, End::DeathReset, 0, 0, true, 0, false},
        {"death reset, defused though laid armed", 0, true, End::DeathReset, 0, 0, true, 1, false},
        {"death reset, defused as laid", 3, false, End::DeathReset, 0, 0, true, 0, false},
        {"character 521 above", 0, true, End::CharacterAt, 0, -521, true, 1, false},
        {"character 520 above", 0, true, End::CharacterAt, 0, -520, false, 9, false},
        {"character 751 to the left", 3, false, End::CharacterAt, -751, 0, true, 0, false},
        {"character 750 to the right", 0, false, End::CharacterAt, 750, 0, false, 9, false},
        {"no controlled character", 0, true, End::NoCharacter, 0, 0, false, 9, false},
        {"another path keeps the state byte", 0, true, End::OtherPath, 0, 0, true, 9, false},
        {"gone off after a touch", 0, false, End::Touched, 0, 0, true, 9, true},
        {"touched, then another path before it went off", 0, false, End::TouchedThenOtherPath, 0, 0, true, 9, false},
        {"hit by a thrown item", 3, false, End::Thrown, 0, 0, true, 9, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::UXBFields f;
        f.startState = c.startState;
        UXB* bomb = MakeBomb(f);
        // Whatever the record holds stays unless the bomb writes its state byte.
        Record()->mTlvState = 9;
        ASSERT_EQ(bomb->mState, c.startState);
        if (c.press)
        {
            ASSERT_NE(StepToFlash(bomb), -1);
            Step(bomb);
            Step(bomb);
            bomb->vOnPickUpOrSlapped();
            ASSERT_EQ(bomb->mState, UXB::eDefused_3);
        }

        // Next is set to current, so a screen change counts as one within the path unless the case
        // sets another path below.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        switch (c.end)
        {
            case End::DeathReset:
                RaisedLastFrame(kEventDeathReset, bomb);
                bomb->vUpdate();
                break;
            case End::CharacterAt:
                sControlledCharacter_5C1B8C = Make(FP(kX + c.dx), FP(kFloorY + c.dy));
                bomb->vScreenChanged();
                break;
            case End::NoCharacter:
                sControlledCharacter_5C1B8C = nullptr;
                bomb->vScreenChanged();
                break;
            case End::OtherPath:
                sControlledCharacter_5C1B8C = Make(FP(kX), FP(kFloorY));
                gMap_5C3030.nextPath = 2;
                bomb->vScreenChanged();
                break;
            case End::Touched:
                MakeToucher(kX, kFloorY);
                // One step for the touch, one to wait and one for the blast.
                for (s32 i = 0; i < 3; ++i)
                {
                    Step(bomb);
                }
                break;
            case End::TouchedThenOtherPath:
                MakeToucher(kX, kFloorY);
                Step(bomb);
                ASSERT_EQ(bomb->mState, UXB::eGoingOff_2);
                // The bomb was about to go off but is ended before the blast, so its record is not
                // used up and the bomb can come back.
                gMap_5C3030.nextPath = 2;
                bomb->vScreenChanged();
                break;
            case End::Thrown:
                bomb->vOnThrowableHit(nullptr);
                break;
        }
        EXPECT_EQ(bomb->mFlags.Get(BaseGameObject::kDead), c.dies);
        Destroy(bomb);
        // The record is read after Destroy, when bombs that died and bombs that lived on have both
        // let go of it.
        Path_TLV* record = Record();
        EXPECT_EQ(record->mFlags & Path_TLV::kFlagExists, 0) << "built again when its camera is loaded";
        EXPECT_EQ((record->mFlags & Path_TLV::kFlagUsedUp) != 0, c.destroyed);
        EXPECT_EQ(record->mTlvState, c.stateByte);
        // The loop below destroys the character too, so the global is emptied first and does not
        // point at a dead object.
        sControlledCharacter_5C1B8C = nullptr;
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }
}

// A death reset ends a bomb in the other states tried above, but one that is already going off
// stays alive to finish.
TEST_F(UXBTest, ADeathResetLeavesABombThatIsGoingOff)
{
    UXB* bomb = MakeBomb();
    MakeToucher(kX, kFloorY);
    Step(bomb);
    ASSERT_EQ(bomb->mState, UXB::eGoingOff_2);
    RaisedLastFrame(kEventDeathReset, bomb);
    bomb->vUpdate();
    EXPECT_FALSE(bomb->mFlags.Get(BaseGameObject::kDead));
    // The record's exists flag is clear although the bomb itself is still alive.
    EXPECT_EQ(Record()->mFlags & Path_TLV::kFlagExists, 0);
}

// ---- The save record ------------------------------------------------------------------------------

TEST_F(UXBTest, TheSaveRecordRoundTripsByteForByte)
{
    struct Case
    {
        const char* what;
        s16 state;
        s16 startState;
        u16 index;
        u16 red;
        u16 redPhase;
        u32 next;
        u16 disabled;
        s32 body; // the animations it comes back with
        char look;
    };
    // One row for each of the four states. The value 0xFFFFFFF0 near the top of the 32-bit range
    // shows that the due frame is stored whole and not as a distance from the current frame.
    const Case cases[] = {
        {"armed, resting", 0, 0, 0, 3, 0, 22, 0, 879, 'R'},
        {"armed, flashing, in red", 1, 3, 2, 1, 1, 0xFFFFFFF0u, 1, 879, 'R'},
        {"going off", 2, 0, 1, 2, 1, 40, 2, 879, 'R'},
        {"defused", 3, 0, 0, 0, 0, 17, 3, 880, 'G'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::UXBFields f;
        f.patternLength = 3;
        f.pattern = 321;
        f.disabledResources = c.disabled;
        UXB* bomb = MakeBomb(f);
        // The fields are set by hand to reach mixtures that play would take long to bring about,
        // such as a bomb laid defused that is flashing on its third digit.
        bomb->mState = c.state;
        bomb->mStartState = c.startState;
        bomb->mPatternIndex = c.index;
        bomb->mRedBlinkCount = c.red;
        bomb->mBombFlags = c.redPhase ? UXB::kRedPhase : 0;
        bomb->mNextStateFrame = c.next;
        // The filler makes bytes that the bomb does not write visible. The expected record gets
        // the same filler at 2 and 3, so writing there would fail the comparison.
        std::vector<u8> saved(24, 0xEE);
        EXPECT_EQ(bomb->vGetSaveState(saved.data()), 24);
        Fixtures::UXBSaveFields fields;
        fields.tlvInfo = Info();
        fields.nextStateFrame = c.next;
        fields.state = c.state;
        fields.startState = c.startState;
        fields.disabledResources = c.disabled;
        fields.patternIndex = c.index;
        fields.redBlinkCount = c.red;
        fields.redPhase = c.redPhase;
        std::vector<u8> expected = Fixtures::UnexplodedBombSaveRecord(fields);
        expected[2] = 0xEE;
        expected[3] = 0xEE;
        EXPECT_EQ(saved, expected) << "bytes 2 and 3 are left alone";
        // The bomb goes with the save's quick load, its record's state byte as it was.
        bomb->mState = UXB::eArmedResting_0;
        Destroy(bomb);

        // Loading goes through the table of readers. The key 143 is the bomb's type number, and
        // the entry has to give the same length that saving returned.
        const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(143);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->reader, &UXB::CreateFromSaveState_4DFAE0);
        EXPECT_EQ(entry->bytes, 24);
        EXPECT_EQ(entry->reader(saved.data(), saved.size()), 24);
        const std::vector<UXB*> bombs = Fixtures::ObjectsOfType<UXB>(MivoTypes::eUXB_143);
        // The saved bomb is already destroyed, so the single one in the list has to be the loaded
        // one.
        ASSERT_EQ(bombs.size(), 1u);
        UXB* loaded = bombs[0];
        EXPECT_EQ(loaded->mState, c.state);
        EXPECT_EQ(loaded->mStartState, c.startState);
        EXPECT_EQ(loaded->mPatternIndex, c.index);
        EXPECT_EQ(loaded->mRedBlinkCount, c.red);
        EXPECT_EQ(loaded->mNextStateFrame, c.next);
        EXPECT_EQ(loaded->mDisabledResources, c.disabled);
        EXPECT_EQ(loaded->mBombFlags & UXB::kRedPhase, c.redPhase ? UXB::kRedPhase : 0);
        // Animations are not saved but chosen again from the state. The defused bomb gets body 880
        // and the other three states 879, and the light starts at rest, even for a bomb saved
        // during a flash.
        EXPECT_EQ(loaded->mAnimation.mFrameTableOffset, TableOf(c.body));
        EXPECT_EQ(loaded->mFlashAnimation.mFrameTableOffset, TableOf(883));
        EXPECT_EQ(FlashLook(loaded), c.look);
        std::vector<u8> again(24, 0xEE);
        loaded->vGetSaveState(again.data());
        // Saving the loaded bomb into a buffer with the same filler has to give the same 24 bytes,
        // which also covers fields not compared one by one above.
        EXPECT_EQ(again, saved);
        loaded->mState = UXB::eArmedResting_0;
        Destroy(loaded);
    }
}

// Any value but 0 is read as set, and the bomb writes back its own 1. A 7 goes in and a 1 comes
// out at byte 22.
TEST_F(UXBTest, TheSaveRecordWithASetRedPhaseFlagOfAnyValueComesBackInRed)
{
    World({});
    Fixtures::UXBSaveFields fields;
    fields.tlvInfo = Info();
    fields.redPhase = 7;
    const std::vector<u8> record = Fixtures::UnexplodedBombSaveRecord(fields);
    EXPECT_EQ(UXB::CreateFromSaveState_4DFAE0(record.data(), record.size()), 24);
    const std::vector<UXB*> bombs = Fixtures::ObjectsOfType<UXB>(MivoTypes::eUXB_143);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->mBombFlags & UXB::kRedPhase, UXB::kRedPhase);
    std::vector<u8> again(24, 0);
    bombs[0]->vGetSaveState(again.data());
    EXPECT_EQ(again[22], 1);
}

TEST_F(UXBTest, MalformedSaveRecordsAreFatalAndARecordOfNoPathRecordBuildsNothing)
{
    Fixtures::UXBFields f;
    f.patternLength = 3;
    f.pattern = 321;
    // The death drop supplies a real record of another kind. A save that names it is fatal, while
    // one that names no record at all is only logged.
    World(f, {Fixtures::DeathDropRecord(600, 100, 620, 140)});
    const u32 info = Info();
    const u32 dropInfo =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DeathDrop_4, 0));
    // Starts from a valid save record for the bomb and changes what the caller asks for, so each
    // refusal below has a single cause.
    const auto with = [&](auto change) {
        Fixtures::UXBSaveFields fields;
        fields.tlvInfo = info;
        change(fields);
        return Fixtures::UnexplodedBombSaveRecord(fields);
    };

    // Nothing of the current path: nothing is built, the 24 bytes are read, and it says so.
    for (const u32 elsewhere : {info + 0x10000u, info + 2u})
    {
        SCOPED_TRACE(elsewhere);
        const std::vector<u8> gone = with([&](Fixtures::UXBSaveFields& s) { s.tlvInfo = elsewhere; });
        Fixtures::LogCapture log;
        // The full 24 is returned although nothing was built, so the record counts as read and
        // what follows it in a save keeps its place.
        EXPECT_EQ(UXB::CreateFromSaveState_4DFAE0(gone.data(), gone.size()), 24);
        EXPECT_TRUE(Fixtures::ObjectsOfType<UXB>(MivoTypes::eUXB_143).empty());
        EXPECT_TRUE(log.Contains("[W] UXB save record names no record of the current path"));
    }

    // The last digit of three is kept.
    const std::vector<u8> lastDigit = with([](Fixtures::UXBSaveFields& s) { s.patternIndex = 2; });
    EXPECT_EQ(UXB::CreateFromSaveState_4DFAE0(lastDigit.data(), lastDigit.size()), 24);
    ASSERT_EQ(Fixtures::ObjectsOfType<UXB>(MivoTypes::eUXB_143).size(), 1u);
    // Destroyed before the refusals below, since they check that no bomb is in the list.
    Destroy(Fixtures::ObjectsOfType<UXB>(MivoTypes::eUXB_143)[0]);

    // Each row has to stop with a message that holds its words and must leave no bomb behind. A
    // state may be 0 to 3, but a start state only 0 or 3, since a bomb is laid either armed or
    // defused. With three digits the indexes are 0 to 2, so 3 is the first one too far.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", with([](auto&) {}), 23, {"length", "23 bytes"}},
            {"state 4", with([](auto& s) { s.state = 4; }), 24, {"state (offset 12)", "is 4"}},
            {"state -1", with([](auto& s) { s.state = -1; }), 24, {"state (offset 12)", "is -1"}},
            {"start state 1", with([](auto& s) { s.startState = 1; }), 24, {"start state (offset 14)", "is 1"}},
            {"start state 2", with([](auto& s) { s.startState = 2; }), 24, {"start state (offset 14)", "is 2"}},
            {"digit index past the digits", with([](auto& s) { s.patternIndex = 3; }), 24,
             {"digit index (offset 18)", "is 3", "digit count 3"}},
            {"a death drop's record", with([&](auto& s) { s.tlvInfo = dropInfo; }), 24, {"record", "kind 4"}},
        },
        "UXB save record", &UXB::CreateFromSaveState_4DFAE0,
        [] { return Fixtures::ObjectsOfType<UXB>(MivoTypes::eUXB_143).empty(); });

    // The digit count is the record's as the bomb takes it: outside 1 to 4 it is one digit.
    Fixtures::UXBFields many;
    // Five lies outside 1 to 4, so the bomb has one digit, and index 1, which was fine with three
    // digits, is now past the end.
    many.patternLength = 5;
    World(many);
    // The world is new, so the info is taken again; the one that the helper fills in belongs to
    // the world before.
    const std::vector<u8> second = with([&](auto& s) {
        s.tlvInfo = Info();
        s.patternIndex = 1;
    });
    const std::string message = Fixtures::FatalOf([&] { UXB::CreateFromSaveState_4DFAE0(second.data(), 24); });
    EXPECT_NE(message.find("digit count 1"), std::string::npos) << message;
}

TEST_F(UXBTest, ARecordTooShortForItsFieldsIsFatalBeforeAnythingIsBuilt)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::UnexplodedBombRecord(kX1, kY1, kX2, kY2, {});
    // Eight bytes of payload end where the field at offset 24 would begin, so that is the field
    // the message names.
    shortRecord.payload.resize(8);
    // UseWorld is called directly because World would lay a full record. No floor is needed, since
    // the constructor stops at the record before it looks for one.
    UseWorld({}, {{}, {shortRecord}});
    auto* bare = mivo_new<UXB>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_4DE9A0(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<UXB>(MivoTypes::eUXB_143).empty()) << "nothing was built";
    // The constructor did not finish and the bomb is in no list, so the memory is given back
    // directly and not through Destroy.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace UXBTests
