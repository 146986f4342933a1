/*
 * Builds platforms in the shared living world and checks what they do to two shared places: the
 * platform list and the table of collision lines. Each test gets its platforms from MakePlatform,
 * which yields a position, a list entry and a line, then moves, boards or destroys them and reads
 * the result back. The helpers at the top search the list and compare a line's rectangle.
 */
#include "Mechanisms/PlatformBase.hpp"

#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

namespace PlatformBaseTests {

namespace {

using LivingWorld::Half;

using PlatformBaseTest = LivingWorldTest;

bool InPlatformList(const BaseGameObject* obj)
{
    for (s32 i = 0; i < ObjList_5C1B78->Size(); ++i)
    {
        if (ObjList_5C1B78->ItemAt(i) == obj)
        {
            return true;
        }
    }
    return false;
}

PSX_RECT LineRect(const PathLine* line)
{
    return line->mRect;
}

// The rectangle holds two corners rather than a size: w and h are compared with x2 and y2, so a
// flat line from 400 to 451 at height 100 reads 400, 100, 451, 100.
void ExpectRect(const PSX_RECT& rect, s16 x1, s16 y1, s16 x2, s16 y2, const char* what)
{
    EXPECT_EQ(rect.x, x1) << what;
    EXPECT_EQ(rect.y, y1) << what;
    EXPECT_EQ(rect.w, x2) << what;
    EXPECT_EQ(rect.h, y2) << what;
}

TEST_F(PlatformBaseTest, APlatformStandsOnTheTopOfItsRecordWithALineAlongIt)
{
    struct Case
    {
        const char* what;
        FixedPoint scale;
        s16 x1;
        s16 x2;
        s32 x;
        s32 y; // the frame's box reaches 20 above the position, 10 at half size
        s16 layer;
        s16 plane;
        u8 lineType;
    };
    const Case cases[] = {
        {"full size", FP(1), 400, 451, 425, 120, 25, 1, 32},
        {"half size", Half(), 400, 451, 425, 110, 6, 0, 36},
        {"x1 + x2 negative and odd is rounded toward zero", FP(1), -31, 0, -15, 120, 25, 1, 32},
    };
    // With x1 400 and x2 451 the middle is 425.5, cut to 425; -31 and 0 give -15.5, cut to -15,
    // where rounding down would give -16.
    for (const Case& c : cases)
    {
        LivingWorld::Platform* platform = MakePlatform(c.x1, 100, c.x2, 130, c.scale);
        EXPECT_EQ(platform->mPosX.fpValue, FP(c.x).fpValue) << c.what;
        EXPECT_EQ(platform->mPosY.fpValue, FP(c.y).fpValue) << c.what;
        EXPECT_EQ(platform->mAnimation.mRenderLayer, c.layer) << c.what;
        EXPECT_EQ(platform->mScale, c.plane) << c.what;
        EXPECT_EQ(platform->mCount, 0) << c.what;
        EXPECT_TRUE(InPlatformList(platform)) << c.what;
        ASSERT_NE(platform->mPlatformCollisionLine, nullptr) << c.what;
        EXPECT_GE(platform->mPlatformCollisionLine - mCollisions.mPathLines, mCollisions.mFirstDynamicSlot)
            << "a dynamic slot";
        ExpectRect(LineRect(platform->mPlatformCollisionLine), c.x1, 100, c.x2, 100, c.what);
        EXPECT_EQ(platform->mPlatformCollisionLine->mLineType, c.lineType) << c.what;
        // Offsets run from the position to the line's ends: 400 - 425 = -25 and 451 - 425 = 26,
        // uneven because the middle was cut. At full size both heights give 100 - 120 = -20.
        EXPECT_EQ(platform->mPlatformLineX1Offset, c.x1 - c.x) << c.what;
        EXPECT_EQ(platform->mPlatformLineX2Offset, c.x2 - c.x) << c.what;
        EXPECT_EQ(platform->mPlatformLineY1Offset, 100 - c.y) << c.what;
        EXPECT_EQ(platform->mPlatformLineY2Offset, 100 - c.y) << c.what;

        Destroy(platform);
        EXPECT_FALSE(InPlatformList(platform)) << c.what;
    }
}

TEST_F(PlatformBaseTest, RidersAreCountedAndTheLineFollowsThePlatformWhenOneBoards)
{
    LivingWorld::Platform* platform = MakePlatform(400, 100, 450, 130);
    LivingWorld::Living* rider = Make(FP(420), FP(100));
    platform->mPosX = FP_Add(platform->mPosX, FP(10));
    platform->mPosY = FP_Add(platform->mPosY, FP_FromDouble(5.5));

    platform->vAddCount(rider);
    EXPECT_EQ(platform->mCount, 1);
    // Both ends shift by the platform's move of 10 and 5.5: 400 to 410, 450 to 460, and 100 to
    // 105.5, whose fraction is dropped.
    ExpectRect(LineRect(platform->mPlatformCollisionLine), 410, 105, 460, 105, "moved with the platform");

    platform->vRemoveCount(rider);
    platform->vRemoveCount(rider);
    EXPECT_EQ(platform->mCount, -1) << "never clamped";

    // An open trap door has no line: it only counts.
    platform->mPlatformCollisionLine = nullptr;
    platform->vAddCount(rider);
    EXPECT_EQ(platform->mCount, 0);
}

TEST_F(PlatformBaseTest, DestructionFreesTheLineOnlyWhileItsPathIsCurrent)
{
    LivingWorld::Platform* current = MakePlatform(400, 100, 450, 130);
    LivingWorld::Platform* stale = MakePlatform(500, 100, 550, 130);
    // The lines live in the collision table, not in the platforms, so these pointers can still be
    // read after Destroy.
    PathLine* currentLine = current->mPlatformCollisionLine;
    PathLine* staleLine = stale->mPlatformCollisionLine;

    Destroy(current);
    ExpectRect(LineRect(currentLine), 0, 0, 0, 0, "freed");

    // The path changed since: the slot belongs to the new path's lines now.
    stale->mPathId = 2;
    Destroy(stale);
    ExpectRect(LineRect(staleLine), 500, 100, 550, 100, "left alone");
}

TEST_F(PlatformBaseTest, APlatformThatCannotBeFoundByRidersGoes)
{
    // The list is hidden just while the platform is built, so there is nothing to add it to. The
    // pointer is kept because the global has to be put back for whatever uses the list afterwards.
    DynamicArrayT<BaseGameObject>* platforms = ObjList_5C1B78;
    ObjList_5C1B78 = nullptr;
    LivingWorld::Platform* platform = MakePlatform(400, 100, 450, 130);
    ObjList_5C1B78 = platforms;

    EXPECT_TRUE(platform->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(platform->mFlags.Get(BaseGameObject::kListAddFailed)) << "it is drawable and must leave that list";
}

} // namespace

} // namespace PlatformBaseTests
