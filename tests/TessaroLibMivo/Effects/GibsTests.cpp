/*
 * Builds bursts of flying body pieces from animation resources made in memory and checks what
 * construction, update and drawing leave in the head and its four parts. The fixture loads the
 * hero's, workers' and guards' pieces and one extra palette, then sets the globals that the
 * results hang on: the spread value, the index into the random numbers and the frame counter.
 * Expected speeds come from replaying the same draws in the same order, so that order is itself
 * under test. Tests that loop over cases destroy the burst at the end of every pass, which keeps
 * one case's objects out of the next.
 */
#include "Effects/Gibs.hpp"

#include "Animation/AnimResources.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/GibFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace GibsTests {

namespace {

constexpr u32 kSecondColouringPalette = 533;
// In the resource's 16-bit form red fills the low five bits and blue bits 10 to 14, so 0x0011 is
// red 17 and 0x7C00 is blue 31. The two colours share no channel, so a single pixel tells which
// palette a piece took.
constexpr u16 kOwnColour = 0x0011;
constexpr u16 kPaletteColour = 0x7C00;
// As video memory holds them: red in the top five bits, blue in the low five.
constexpr u16 kOwnColourInVram = 17 << 11;
constexpr u16 kPaletteColourInVram = 31;

class GibsTest : public AnimatedObjectTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the values given to the globals below are the ones the
        // test starts with.
        AnimatedObjectTest::SetUp();
        // 13 marks the first burst of a run and gives twice the reach of 12. Building a burst
        // leaves 12 here, so a test that wants the wide spread again has to put 13 back.
        sGibRandom_550E80 = 13;
        sRandomSeed_5D1E10 = 0;
        // A round start value makes the end frame easy to follow: a burst made now ends by 1000 +
        // 91.
        sGnFrame_5C1B84 = 1000;
        // The hero's and workers' pieces (head 1 shares its table with head 4), the guards'.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({1, 2, 3, 5, 6}, kOwnColour)).bytes,
                  Fixtures::kJexGibsResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({27, 28, 29}, kOwnColour)).bytes,
                  Fixtures::kGroxGibsResourceId);
        // Four header bytes and 64 two-byte colours, 132 bytes in all. The header's first byte
        // holds the number of colours and the others stay zero.
        std::vector<u8> palette(4 + 64 * 2, 0);
        palette[0] = 64;
        for (s32 i = 0; i < 64; ++i)
        {
            // Every entry gets the same colour, so it does not matter which entry a test reads
            // back.
            std::memcpy(palette.data() + 4 + i * 2, &kPaletteColour, 2);
        }
        u8** pal = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Palt, kSecondColouringPalette,
                                                              static_cast<u32>(palette.size()));
        // The allocation returns a handle, a pointer to the pointer, hence the single dereference
        // to reach the bytes.
        std::memcpy(*pal, palette.data(), palette.size());
    }

    void TearDown() override
    {
        // Bursts refer to resources and lists that the base fixture set up, so they go before it
        // is torn down.
        DestroyMadeObjects();
        AnimatedObjectTest::TearDown();
    }

    // Deleted by the test's end or DestroyMadeObjects.
    Gibs* Make(GibType type, FixedPoint scale = FP(1), s16 makeSmaller = 0, FixedPoint vx = FP(0),
               FixedPoint vy = FP(0), FixedPoint x = FP(300), FixedPoint y = FP(150))
    {
        // Allocation and construction are separate steps here, and the object may be used only
        // after the second. A failed construction still returns the object, so callers look at its
        // flags and not for null.
        Gibs* gibs = mivo_new<Gibs>();
        gibs->ctor_40FB40(type, x, y, vx, vy, scale, makeSmaller);
        return gibs;
    }

    static u16 PaletteColourOf(const Animation& anim)
    {
        // Reads the first colour of the palette at the place in video memory where the animation
        // has it, so the result is in the video memory form of the constants above.
        return DisplayPixelAt(anim.mPalX, anim.mPalY);
    }
};

// The count of draws is 17 at full size: one for the head's x, two thrown away, one each for its y
// and depth, and three for each of four parts. With the smaller flag the two discarded draws do
// not happen, which leaves 15.
TEST_F(GibsTest, DrawsInTheirOrderTheFirstWithTheWideSpreadAndTheRestWithTheNarrowOne)
{
    struct Case
    {
        const char* what;
        FixedPoint scale;
        s16 makeSmaller;
        u8 draws;
    };
    const Case cases[] = {
        {"full size", FP(1), 0, 17},
        {"background, smaller", FP_FromDouble(0.5), 1, 15},
        {"full size, smaller", FP(1), 1, 15},
    };
    const FixedPoint vx = FP(3);
    const FixedPoint vy = FP(-5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const bool first : {true, false})
        {
            sGibRandom_550E80 = first ? 13 : 12;
            // The index is not reset between cases, so every burst reads on from where the last
            // one stopped.
            const u8 seed = sRandomSeed_5D1E10;
            Gibs* gibs = Make(GibType::eJex_0, c.scale, c.makeSmaller, vx, vy);
            // The index is a byte and wraps at 256. Casting the difference back to a byte keeps
            // the count right: from 250 to 11 is still 17 draws.
            EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), c.draws);
            EXPECT_EQ(sGibRandom_550E80, 12);

            // A second index walks the same numbers as the constructor did. The checks below must
            // stay in the constructor's order, because each i++ uses up one draw; moving a line
            // would shift all the expected values after it.
            u8 i = seed;
            EXPECT_EQ(gibs->mVelocityX, vx + Fixtures::GibSpread(i++, first ? 13 : 12, c.scale));
            if (!c.makeSmaller)
            {
                i += 2; // drawn and replaced
            }
            // The head's vertical speed is halved in all the cases, whereas a part's is halved
            // only with the smaller flag. Before any spread, -5 becomes -2.5 for the head.
            EXPECT_EQ(gibs->mVelocityY, FP_Divide(vy + Fixtures::GibSpread(i++, 12, c.scale), FP(2)));
            EXPECT_EQ(gibs->mDz, FP_Abs(FP_Divide(Fixtures::GibSpread(i++, 12, c.scale), FP(4))));
            ASSERT_EQ(gibs->mPartCount, 4);
            for (s32 p = 0; p < 4; ++p)
            {
                const GibPart& part = gibs->mParts[p];
                EXPECT_EQ(part.mDx, vx + Fixtures::GibSpread(i++, 12, c.scale));
                const FixedPoint dy = vy + Fixtures::GibSpread(i++, 12, c.scale);
                const FixedPoint dz = Fixtures::GibSpread(i++, 12, c.scale);
                EXPECT_EQ(part.mDy, c.makeSmaller ? FP_Divide(dy, FP(2)) : dy);
                // The absolute value makes the depth speed zero or more, so pieces start out
                // moving away from the near depth. Parts take half of their spread, or a quarter
                // when made smaller, as the head does in both cases.
                EXPECT_EQ(part.mDz, FP_Abs(FP_Divide(dz, FP(c.makeSmaller ? 4 : 2))));
                EXPECT_EQ(part.mX, gibs->mPosX);
                EXPECT_EQ(part.mY, gibs->mPosY);
            }
            // The first burst of a run spreads x from -16 to 15.875 times the scale, later ones
            // from -8 to 7.9375.
            const FixedPoint reach = FP_Multiply(FP(first ? 16 : 8), c.scale);
            EXPECT_GE(gibs->mVelocityX - vx, -reach);
            EXPECT_LT(gibs->mVelocityX - vx, reach);
            DestroyMadeObjects();
        }
    }
}

// The layer and size seen at construction can differ from those after a draw. A full-size burst
// made smaller starts on layer 37, and drawing moves its parts to layer 17 at half size. A scale
// of 0.75 marks the burst dead, yet it is built in full, on layer 27, and drawn as a full-size
// one.
TEST_F(GibsTest, DepthLayerAndDrawnSizeFollowTheScaleAndTheMakeSmallerFlag)
{
    struct Case
    {
        const char* what;
        FixedPoint scale;
        s16 makeSmaller;
        s32 z;
        s16 plane;
        s16 layer;
        FixedPoint headScale;
        FixedPoint partScale;
        s16 partLayer;
        bool dead;
    };
    const Case cases[] = {
        {"full size", FP(1), 0, 0, 1, 37, FP(1), FP(1), 37, false},
        {"background at depth 100", FP_FromDouble(0.5), 0, 100, 0, 17, FP_FromDouble(0.5), FP_FromDouble(0.5), 17,
         false},
        {"full size made smaller", FP(1), 1, 0, 1, 37, FP_FromDouble(0.5), FP_FromDouble(0.5), 17, false},
        {"a scale of neither plane", FP_FromDouble(0.75), 0, 0, 1, 27, FP(1), FP(1), 37, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Gibs* gibs = Make(GibType::eJex_0, c.scale, c.makeSmaller);
        // A dead burst can be inspected and drawn here because the test calls it directly and
        // nothing has removed it yet.
        EXPECT_EQ(gibs->mFlags.Get(BaseGameObject::kDead), c.dead);
        EXPECT_EQ(gibs->mPartCount, 4) << "complete either way";
        EXPECT_EQ(gibs->mZ, FP(c.z));
        EXPECT_EQ(gibs->mScale, c.plane);
        EXPECT_EQ(gibs->mAnimation.mRenderLayer, c.layer);
        // Must be read before vRender, which sets the parts' layer anew.
        EXPECT_EQ(gibs->mParts[0].mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(gibs->mEndFrame, 1000 + 91);
        // The default height of 150 plus 2, which the constructor adds.
        EXPECT_EQ(gibs->mPosY, FP(152));

        gibs->vRender(mOt);
        EXPECT_EQ(gibs->mSpriteScale, c.headScale);
        for (s32 p = 0; p < 4; ++p)
        {
            EXPECT_EQ(gibs->mParts[p].mAnimation.mSpriteScale, c.partScale);
            EXPECT_EQ(gibs->mParts[p].mAnimation.mRenderLayer, c.partLayer);
        }
        DestroyMadeObjects();
    }
}

// Only the hero's tint depends on the level. Levels 0, 15 and 16 lie outside the range of 1 to 14
// and give the plain 102 grey, while the workers keep their tint on both levels tried.
TEST_F(GibsTest, TintsByTypeAndLevelGoToEveryPiece)
{
    struct Case
    {
        GibType type;
        s16 level;
        s16 r;
        s16 g;
        s16 b;
    };
    const Case cases[] = {
        {GibType::eJex_0, 14, 120, 90, 80},       {GibType::eJex_0, 0, 102, 102, 102},
        {GibType::eJex_0, 15, 102, 102, 102},     {GibType::eJex_0, 16, 102, 102, 102},
        {GibType::eJex_0, 2, 102, 102, 80},       {GibType::eTallek_3, 14, 87, 103, 67},
        {GibType::eTallek_3, 0, 87, 103, 67},     {GibType::eTallekSecondColouring_4, 14, 63, 63, 63},
        {GibType::eGrox_1, 14, 127, 127, 127},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<s32>(c.type) << " level " << c.level);
        // Has to be set before the burst is made, since the tint is read straight after
        // construction.
        gMap_5C3030.currentLevel = c.level;
        Gibs* gibs = Make(c.type);
        EXPECT_EQ(gibs->mRed, c.r);
        EXPECT_EQ(gibs->mGreen, c.g);
        EXPECT_EQ(gibs->mBlue, c.b);
        for (s32 p = 0; p < 4; ++p)
        {
            EXPECT_EQ(gibs->mParts[p].mAnimation.mRed, c.r);
            EXPECT_EQ(gibs->mParts[p].mAnimation.mGreen, c.g);
            EXPECT_EQ(gibs->mParts[p].mAnimation.mBlue, c.b);
        }
        DestroyMadeObjects();
    }
}

// Of the four parts, the first two are arms and the last two body pieces. Types with fewer shapes
// repeat one: the metal type uses 25 for the head and all the parts.
TEST_F(GibsTest, EachTypeFliesItsOwnHeadArmsAndBodyPieces)
{
    // The other types' files; the hero's, the workers' and the guards' are in the heap already.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({30, 31})).bytes, 576);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({25})).bytes, Fixtures::kMetalGibsResourceId);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({7, 8, 9})).bytes, 801);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({10, 11, 12})).bytes, 803);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({13, 14, 15})).bytes, 805);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({16, 17, 18})).bytes, 807);
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({19, 20})).bytes, 580);
    struct Case
    {
        GibType type;
        s32 head;
        s32 arms;
        s32 body;
    };
    const Case cases[] = {
        {GibType::eJex_0, 1, 2, 3},     {GibType::eGrox_1, 27, 28, 29},   {GibType::eDurg_2, 30, 31, 31},
        {GibType::eTallek_3, 1, 2, 3},  {GibType::eTallekSecondColouring_4, 4, 5, 6},
        {GibType::eMetal_5, 25, 25, 25},           {GibType::eBostrelFirst_6, 7, 8, 9},
        {GibType::eBostrelSecond_7, 10, 11, 12},   {GibType::eBostrelThird_8, 13, 14, 15},
        {GibType::eBostrelFourth_9, 16, 17, 18},   {GibType::eWurmel_10, 19, 20, 20},
    };
    // A piece is recognised by the offset of its frame table, taken from the same animation record
    // that the burst should have used.
    const auto tableOf = [](s32 animId) { return static_cast<u32>(AnimRec_Mivo(animId).mFrameTableOffset); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.type));
        Gibs* gibs = Make(c.type);
        // Checked first, because a burst whose resource is not in the heap has no parts, and the
        // loop below would then index pieces that were not built.
        ASSERT_FALSE(gibs->mFlags.Get(BaseGameObject::kDead));
        ASSERT_EQ(gibs->mPartCount, 4);
        EXPECT_EQ(gibs->mAnimation.mFrameTableOffset, tableOf(c.head));
        for (s32 p = 0; p < 4; ++p)
        {
            EXPECT_EQ(gibs->mParts[p].mAnimation.mFrameTableOffset, tableOf(p < 2 ? c.arms : c.body)) << p;
        }
        DestroyMadeObjects();
    }
}

TEST_F(GibsTest, EveryLevelHasItsHeroAndWorkerTint)
{
    struct Case
    {
        s16 level;
        std::array<s16, 3> hero;
    };
    const Case cases[] = {
        {1, {102, 102, 102}}, {2, {102, 102, 80}},   {3, {120, 90, 120}},   {4, {102, 70, 90}},
        {5, {120, 102, 82}},  {6, {102, 102, 102}},  {7, {102, 70, 90}},    {8, {102, 102, 102}},
        {9, {102, 102, 102}}, {10, {102, 102, 102}}, {11, {120, 90, 120}},  {12, {120, 102, 82}},
        {13, {102, 102, 102}}, {14, {120, 90, 80}},  {0, {102, 102, 102}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        gMap_5C3030.currentLevel = c.level;
        Gibs* hero = Make(GibType::eJex_0);
        // The outer parentheses are needed: without them the macro would split its arguments at
        // the commas in the template list and the braces.
        EXPECT_EQ((std::array<s16, 3>{hero->mRed, hero->mGreen, hero->mBlue}), c.hero);
        Gibs* worker = Make(GibType::eTallek_3);
        EXPECT_EQ((std::array<s16, 3>{worker->mRed, worker->mGreen, worker->mBlue}), (std::array<s16, 3>{87, 103, 67}));
        DestroyMadeObjects();
    }
}

TEST_F(GibsTest, TheSecondColouringsPartsTakePaletteOneAndItsHeadItsOwn)
{
    Gibs* gibs = Make(GibType::eTallekSecondColouring_4);
    ASSERT_EQ(gibs->mPartCount, 4);
    EXPECT_EQ(gibs->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(4).mFrameTableOffset));
    // The head is expected to keep the resource's own colour although the parts, made by the same
    // constructor, switch to the loaded palette.
    EXPECT_EQ(PaletteColourOf(gibs->mAnimation), kOwnColourInVram);
    const s32 tables[] = {5, 5, 6, 6};
    for (s32 p = 0; p < 4; ++p)
    {
        EXPECT_EQ(gibs->mParts[p].mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(tables[p]).mFrameTableOffset));
        EXPECT_EQ(PaletteColourOf(gibs->mParts[p].mAnimation), kPaletteColourInVram);
        EXPECT_FALSE(gibs->mParts[p].mAnimation.mAnimFlags &
                     (AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending));
    }

    // The hero's parts keep the resource's palette.
    Gibs* hero = Make(GibType::eJex_0);
    EXPECT_EQ(PaletteColourOf(hero->mParts[0].mAnimation), kOwnColourInVram);
}

// 11 is one past the last type, 10, and -1 is just below the first, so both ends of the range
// check are covered as well as a value far outside.
TEST_F(GibsTest, ATypeOutsideTheTableMakesNothingAndSaysSo)
{
    for (const s32 type : {11, -1, 1000})
    {
        SCOPED_TRACE(type);
        // The capture has to exist before the burst is made, or the message would be missed.
        Fixtures::LogCapture log;
        const u8 seed = sRandomSeed_5D1E10;
        const s32 animations = gObjList_animations_5C1A24->Size();
        Gibs* gibs = Make(static_cast<GibType>(type));
        EXPECT_TRUE(gibs->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(gibs->mPartCount, 0);
        // An unchanged index and animation list show that the type is refused before any random
        // number is used or animation registered.
        EXPECT_EQ(sRandomSeed_5D1E10, seed) << "no draws";
        EXPECT_EQ(gObjList_animations_5C1A24->Size(), animations);
        EXPECT_TRUE(log.Contains(" [E] "));
        EXPECT_TRUE(log.Contains("Gibs of type " + std::to_string(type)));
        DestroyMadeObjects();
    }
}

TEST_F(GibsTest, WithoutItsResourceTheBurstIsDeadWithNoParts)
{
    // The tongue-grabber's file is not loaded.
    Gibs* gibs = Make(GibType::eWurmel_10);
    EXPECT_TRUE(gibs->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(gibs->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_EQ(gibs->mPartCount, 0);
}

// A step in depth that would bring a piece to less than 15 from the near depth at -100 is not
// taken: the piece stays where it is and its depth speed turns positive.
TEST_F(GibsTest, PiecesFallBounceOffTheNearDepthAndTheBurstEndsAfter91Frames)
{
    Gibs* gibs = Make(GibType::eJex_0, FP(1), 0, FP(2), FP(-4));
    gibs->mDz = FP(-90);
    GibPart& part = gibs->mParts[1];
    part.mZ = FP(-80);
    part.mDz = FP(-10);
    // Onto -85, 15 from the near depth itself, and onto -86, nearer.
    GibPart& atFifteen = gibs->mParts[2];
    atFifteen.mZ = FP(-75);
    atFifteen.mDz = FP(-10);
    GibPart& nearer = gibs->mParts[3];
    nearer.mZ = FP(-76);
    nearer.mDz = FP(-10);
    // Saved before the update, which moves the head by its old speed and only then adds the fall
    // of 0x4000, a quarter of a pixel per frame.
    const FixedPoint headY = gibs->mPosY;
    const FixedPoint headVy = gibs->mVelocityY;
    const FixedPoint partX = part.mX;

    gibs->vUpdate();
    EXPECT_EQ(gibs->mPosY, headY + headVy);
    EXPECT_EQ(gibs->mVelocityY, headVy + FP_FromRaw(0x4000));
    EXPECT_EQ(gibs->mDz, FP(90)) << "-90 + 100 is below 15: it turns";
    EXPECT_EQ(gibs->mZ, FP(0));
    EXPECT_EQ(part.mX, partX + part.mDx);
    EXPECT_EQ(part.mDz, FP(10));
    // From -80 a step of -10 would reach -90, only 10 from the near depth, so the part keeps -80
    // and leaves with +10 on the next update.
    EXPECT_EQ(part.mZ, FP(-80));
    EXPECT_EQ(atFifteen.mDz, FP(-10)) << "-85 + 100 is not below 15";
    EXPECT_EQ(nearer.mDz, FP(10)) << "-86 + 100 is";

    gibs->vUpdate();
    EXPECT_EQ(part.mDz, FP(10)) << "-70 + 100 is not below 15";
    EXPECT_EQ(part.mZ, FP(-70));

    // The end frame itself is still part of the burst's life; it dies on the first update with the
    // counter past it.
    sGnFrame_5C1B84 = 1000 + 91;
    gibs->vUpdate();
    EXPECT_FALSE(gibs->mFlags.Get(BaseGameObject::kDead));
    sGnFrame_5C1B84 = 1000 + 92;
    gibs->vUpdate();
    EXPECT_TRUE(gibs->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(GibsTest, APartLeavingTheWindowIsNotDrawnButFliesOnAndIsDrawnWhenBack)
{
    Gibs* gibs = Make(GibType::eJex_0);
    Animation& anim = gibs->mParts[2].mAnimation;
    GibPart& part = gibs->mParts[2];
    part.mX = FP(kCameraX + 20);
    part.mY = FP(kCameraY + 30);
    gibs->vRender(mOt);
    PSX_RECT inside{};
    anim.Get_Frame_Rect_409E10(&inside);

    // Past the 640-wide window: not drawn again.
    for (const FP_Point away : {FP_Point{FP(kCameraX + 641), FP(kCameraY + 30)},
                                FP_Point{FP(kCameraX - 1), FP(kCameraY + 30)},
                                FP_Point{FP(kCameraX + 20), FP(kCameraY + 241)}})
    {
        part.mX = away.x;
        part.mY = away.y;
        // A marker value. Drawing a part writes its sprite scale, so finding 3 afterwards proves
        // that the part was skipped, even if the rectangle happened to match.
        anim.mSpriteScale = FP(3);
        gibs->vRender(mOt);
        PSX_RECT rect{};
        anim.Get_Frame_Rect_409E10(&rect);
        EXPECT_EQ(rect.x, inside.x);
        EXPECT_EQ(rect.y, inside.y);
        EXPECT_EQ(anim.mSpriteScale, FP(3)) << "untouched";
    }
    const FixedPoint before = part.mX;
    gibs->vUpdate();
    EXPECT_EQ(part.mX, before + part.mDx);

    // Its edges count as inside: drawn again there.
    part.mX = FP(kCameraX + 640);
    part.mY = FP(kCameraY + 240);
    // The update above moved the part in depth too, so this puts it back at a known one.
    part.mZ = FP(0);
    gibs->vRender(mOt);
    PSX_RECT back{};
    anim.Get_Frame_Rect_409E10(&back);
    EXPECT_NE(back.x, inside.x);
    EXPECT_EQ(anim.mSpriteScale, FP(1));

    // Nothing while a camera swap runs.
    part.mX = FP(kCameraX + 100);
    // The part has just been moved 540 to the left, so a draw would change its rectangle. The
    // counter is a global and goes back to zero before the checks.
    sNum_CamSwappers_5C1B66 = 1;
    gibs->vRender(mOt);
    sNum_CamSwappers_5C1B66 = 0;
    PSX_RECT swapped{};
    anim.Get_Frame_Rect_409E10(&swapped);
    EXPECT_EQ(swapped.x, back.x);
}

} // namespace

} // namespace GibsTests
