/*
 * Checks the animated base class from construction to rendering, on small resources whose boxes
 * are easy to work out by hand. AnimatedBaseTest puts a resource with a short and a tall frame in
 * the heap, and Make builds objects over it for the tests to place, flip, scale and query. The box
 * read is compared with PlainBox, a direct reading of the frame record, and the quick pre-test is
 * compared with that box read over random cases. Tests that point an object at another resource
 * hand it back its own handle before it is destroyed. The fatal reads run in a child process,
 * since they abort.
 */
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObjectSelfCheck.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Effects/Shadow.hpp"
#include "Events/Events.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace BaseAnimatedWithPhysicsGameObjectTests {

namespace {

// Offsets of the two frame tables inside the resource, used both to start an animation and as
// mFrameTableOffset. The table at 16 holds just the 8-high frame, the one at 32 just the 80-high
// frame, so frame 0 is the sole valid index in either.
constexpr u32 kShortTable = 16;
constexpr u32 kTallTable = 32;

// Records what a collision walk hands to its callback, and can end the walk at a chosen object.
class TestAnimated : public BaseAnimatedWithPhysicsGameObject
{
public:
    s16 Touch(BaseGameObject* pOther)
    {
        // Recorded before the answer is worked out, so the object that stops the walk appears in
        // the list as well. With mStopAt left null, a real object gives 1 and the walk goes on.
        mTouched.push_back(pOther);
        return pOther == mStopAt ? 0 : 1;
    }

    std::vector<BaseGameObject*> mTouched;
    BaseGameObject* mStopAt = nullptr;
};

// Notes who dealt the damage and changes nothing else, so one victim can be hit again in later
// cases.
class Victim : public BaseZaduzGameObject
{
public:
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        mAttackers.push_back(pFrom);
        return 1;
    }

    std::vector<BaseGameObject*> mAttackers;
};

// Two 8-pixel-wide raw frames standing on the object's position: one 8 high (box -4, -8 to 4, 0),
// one 80 high (box -4, -80 to 4, 0).
Fixtures::AnimResourceDesc StandingFrames()
{
    Fixtures::AnimResourceDesc desc;
    for (const u8 height : {u8{8}, u8{80}})
    {
        Fixtures::AnimFrame frame;
        frame.width = 8;
        frame.height = height;
        frame.depth = 16;
        frame.compression = 0;
        frame.xOffset = -4;
        // The u8 height is promoted to int before it is negated, so 80 becomes -80 and fits the
        // s16.
        frame.yOffset = static_cast<s16>(-height);
        frame.boundingBox[0] = -4;
        frame.boundingBox[1] = static_cast<s16>(-height);
        frame.boundingBox[2] = 4;
        frame.boundingBox[3] = 0;
        frame.colours.assign(static_cast<std::size_t>(8) * height, 0x7C1F);
        desc.frames.push_back(frame);
    }
    Fixtures::AnimFrameTable shortTable;
    shortTable.offset = kShortTable;
    shortTable.frames = {0};
    Fixtures::AnimFrameTable tallTable;
    tallTable.offset = kTallTable;
    tallTable.frames = {1};
    desc.tables = {shortTable, tallTable};
    return desc;
}

// Holds the heap handle that the objects and shadows made here share. The fixture's own reference
// is one count, so RefCount reads 1 while no shadow is alive.
class AnimatedBaseTest : public AnimatedObjectTest
{
protected:
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        mHandle = PutInHeap(Fixtures::WriteAnimResource(StandingFrames()).bytes);
    }

    // Constructed, at the position, with the animation of a table (full or half size).
    TestAnimated* Make(s32 x, s32 y, u32 table = kShortTable, FixedPoint spriteScale = FP_FromInteger(1),
                       bool adopt = true)
    {
        // With adopt the scoped object list destroys the object. Without it the test must take the
        // object out of the object list and delete it itself, as the destruction tests do.
        TestAnimated* obj = mivo_new<TestAnimated>();
        if (adopt)
        {
            mObjects->Adopt(obj);
        }
        obj->BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        // Belongs between the two calls: the constructor sets the scale to full size and would
        // overwrite an earlier value, while Animation_Init_424E10 derives the render layer and
        // mScale from it, 27 and 1 at full size, 8 and 0 at half.
        obj->mSpriteScale = spriteScale;
        obj->Animation_Init_424E10(static_cast<s32>(table), 8, table == kShortTable ? 8 : 80, mHandle, 1, 1);
        obj->mPosX = FP_FromInteger(x);
        obj->mPosY = FP_FromInteger(y);
        return obj;
    }

    Victim* MakeVictim(s32 x, s32 y, FixedPoint spriteScale)
    {
        Victim* victim = mObjects->Adopt(mivo_new<Victim>());
        victim->ctor_408240(0);
        victim->mPosX = FP_FromInteger(x);
        victim->mPosY = FP_FromInteger(y);
        victim->mSpriteScale = spriteScale;
        return victim;
    }

    // A shadow over the same resource holding its own reference, as its construction leaves it.
    Shadow* MakeShadow()
    {
        // Taken by hand so that the count goes from 1 to 2. The shadow's destruction gives it
        // back, and the destruction test reads exactly that change.
        ResourceManager::Inc_Ref_Count_49C310(mHandle);
        Shadow* shadow = mivo_new<Shadow>();
        shadow->mAnimation.Init_40A030(kShortTable, gObjList_animations_5C1A24, nullptr, 8, 8, mHandle, 1, 0, 0);
        shadow->mFlags = Shadow::kEnabled;
        shadow->mAnimation.mAnimFlags |= AnimationBase::eBit20_NoFrameOffsets;
        return shadow;
    }

    s16 RefCount() const { return ResourceManager::Get_Header_49C410(mHandle)->mRefCount; }

    // The w and h that come back are the right and bottom edges, not sizes: the short frame at
    // (100, 200) in full size gives 96, 192, 104, 200. By default the pair starting at point 1 is
    // read, which is the frame's bounding box.
    static PSX_RECT Rect(BaseAnimatedWithPhysicsGameObject& obj, s32 pointIdx = 1)
    {
        PSX_RECT rect{};
        obj.GetBoundingRect_424FD0(&rect, pointIdx);
        return rect;
    }

    u8** mHandle = nullptr;
};

// ---- Start-up check, construction and destruction ----------------------------------------------

TEST_F(AnimatedBaseTest, SelfCheckPassesWithThrowOnFailureAndLeavesTheObjectListAsItWas)
{
    // With this flag on, a failed gtest assertion throws, which lets the catch below notice a
    // failure inside the self-check. The old value goes back before the expectations, so that
    // these report in the usual way.
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        BaseAnimatedWithPhysicsGameObject_RunTests();
        BaseAnimatedWithPhysicsGameObject_ForceLink();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
    EXPECT_EQ(mObjects->list()->Size(), 1) << "only the fixture's screen manager";
}

TEST_F(AnimatedBaseTest, ConstructionTakesTheMapsPlaceAndTheDefaults)
{
    TestAnimated* obj = mObjects->Adopt(mivo_new<TestAnimated>());
    // A different flag is planted before construction, so the comparison below shows that the
    // constructor writes the whole field and doesn't merely add its default to what was there.
    obj->mVisualFlags = BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget;
    obj->BaseAnimatedWithPhysicsGameObject_ctor_424930(0);

    EXPECT_EQ(obj->mVisualFlags, BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour);
    EXPECT_EQ(obj->mLevelId, kLevel);
    EXPECT_EQ(obj->mPathId, kPath);
    EXPECT_TRUE(obj->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(obj->mFlags.Get(BaseGameObject::kIsAnimatedObject));
    EXPECT_FALSE(obj->mFlags.Get(BaseGameObject::kInteractive));
    EXPECT_FALSE(obj->mFlags.Get(BaseGameObject::kHitByThrowables));
    EXPECT_EQ(obj->mRed, 127);
    EXPECT_EQ(obj->mGreen, 127);
    EXPECT_EQ(obj->mBlue, 127);
    EXPECT_EQ(obj->mSpriteScale.fpValue, 0x10000);
    EXPECT_EQ(obj->mScale, 1);
    EXPECT_EQ(obj->mDrawOffsetX, 0);
    EXPECT_EQ(obj->mDrawOffsetY, 0);
    EXPECT_EQ(obj->mShadow, nullptr);
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0) << "drawable only once its animation is set up";

    // The scale alone decides these: 0x10000 puts the sprite on layer 27 with mScale 1, and 0x8000
    // puts it on layer 8 with mScale 0.
    TestAnimated* full = Make(0, 0);
    EXPECT_EQ(full->mAnimation.mRenderLayer, 27);
    EXPECT_EQ(full->mScale, 1);
    TestAnimated* half = Make(0, 0, kShortTable, FP_FromRaw(0x8000));
    EXPECT_EQ(half->mAnimation.mRenderLayer, 8);
    EXPECT_EQ(half->mScale, 0);
}

TEST_F(AnimatedBaseTest, DestructionDestroysTheShadowAlsoAfterAFailedListEntry)
{
    for (const bool listAddFailed : {false, true})
    {
        SCOPED_TRACE(listAddFailed ? "list entry failed" : "in the lists");
        TestAnimated* obj = Make(0, 0, kShortTable, FP_FromInteger(1), false);
        obj->mShadow = MakeShadow();
        // One reference is the fixture's, the other the shadow's. After the delete just the
        // fixture's may be left, whichever way the object ended up.
        EXPECT_EQ(RefCount(), 2);
        if (listAddFailed)
        {
            // As a failed set-up leaves it: in no list, only the shadow to give back.
            obj->mAnimation.vCleanUp_40C630();
            gObjList_drawables_5C1124->Remove_Item_40CB60(obj);
            obj->mFlags.Set(BaseGameObject::kListAddFailed);
        }
        // The object wasn't adopted, so the list has to forget it before the delete or it would
        // keep a pointer to freed memory.
        mObjects->list()->Remove_Item_40CB60(obj);
        delete obj;
        EXPECT_EQ(RefCount(), 1) << "the shadow's reference; the object's own resources are its subclass's";
        EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
        EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0);
    }
}

TEST_F(AnimatedBaseTest, DestructionOfAnObjectNoLongerDrawableLeavesBothLists)
{
    // A save record's flags, or the object itself, may have cleared the drawable flag.
    TestAnimated* obj = Make(0, 0, kShortTable, FP_FromInteger(1), false);
    obj->mFlags.Clear(BaseGameObject::kDrawable);
    // Both entries are confirmed first; otherwise the zero sizes at the end would also hold for an
    // object that had never been listed. The flag is already clear here, so the destructor can't
    // rely on it to decide whether to leave the lists.
    ASSERT_EQ(gObjList_animations_5C1A24->Size(), 1);
    ASSERT_EQ(gObjList_drawables_5C1124->Size(), 1);
    mObjects->list()->Remove_Item_40CB60(obj);
    delete obj;
    EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0);
}

// ---- Bounding rectangles -----------------------------------------------------------------------

TEST_F(AnimatedBaseTest, BoundingRectScalesTowardZeroAndWithoutAResourceIsThePosition)
{
    TestAnimated* obj = Make(100, 200);
    obj->mSpriteScale = FP_FromRaw(0x8000);
    // -4 x 0.5 = -2, -8 x 0.5 = -4; at 0.75: -3, -6 and 3.
    PSX_RECT half = Rect(*obj);
    EXPECT_EQ(half.x, 98);
    EXPECT_EQ(half.y, 196);
    EXPECT_EQ(half.w, 102);
    EXPECT_EQ(half.h, 200);
    obj->mSpriteScale = FP_FromRaw(0xC000);
    // This box runs from -4 to 4, so mirroring leaves its edges where they were and just the 0.75
    // scale shows. Boxes that aren't symmetric are left to the random test below.
    obj->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    PSX_RECT mirrored = Rect(*obj);
    EXPECT_EQ(mirrored.x, 97);
    EXPECT_EQ(mirrored.y, 194);
    EXPECT_EQ(mirrored.w, 103);
    EXPECT_EQ(mirrored.h, 200);

    // The clean-up runs while the animation still has its resource, and the handle is cleared
    // after it. The rectangle then collapses to the position, with both corners at (100, 200).
    obj->mAnimation.vCleanUp_40C630();
    obj->mAnimation.mAnimRes = nullptr;
    PSX_RECT none = Rect(*obj);
    EXPECT_EQ(none.x, 100);
    EXPECT_EQ(none.y, 200);
    EXPECT_EQ(none.w, 100);
    EXPECT_EQ(none.h, 200);
}

// The box as the record plainly gives it: the two points read as they lie, mirrored by swapping
// and negating, every point scaled (also at full size), the position's whole part added.
PSX_RECT PlainBox(const u8* record, s32 pointIdx, u32 flags, FixedPoint scale, FixedPoint x, FixedPoint y)
{
    s16 p[4] = {};
    // The points start 8 bytes into the record and take two 16-bit values each, so pair 1 covers
    // bytes 12 to 19. Copying avoids reading through a pointer that may not be aligned.
    std::memcpy(p, record + 8 + pointIdx * 4, sizeof(p));
    if (flags & AnimationBase::eBit5_FlipX)
    {
        // Swapping before negating keeps left before right: -4 to 10 becomes -10 to 4. A corner of
        // -32768 stays -32768, because 32768 doesn't fit back into 16 bits.
        std::swap(p[0], p[2]);
        p[0] = static_cast<s16>(-p[0]);
        p[2] = static_cast<s16>(-p[2]);
    }
    if (flags & AnimationBase::eBit6_FlipY)
    {
        std::swap(p[1], p[3]);
        p[1] = static_cast<s16>(-p[1]);
        p[3] = static_cast<s16>(-p[3]);
    }
    for (s16& v : p)
    {
        // Each corner is cut to a whole number by itself, before the position joins it. At half
        // size a corner of 3 becomes 1, so at x 10.5 the edge is 10 + 1 = 11, not the 12 that
        // adding first would give.
        v = static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(v), scale)));
    }
    const auto px = static_cast<s16>(FP_GetExponent(x));
    const auto py = static_cast<s16>(FP_GetExponent(y));
    // The sums are cut back to 16 bits, so an edge past 32767 comes out negative. The box read has
    // to wrap in the same way to match.
    return PSX_RECT{static_cast<s16>(p[0] + px), static_cast<s16>(p[1] + py), static_cast<s16>(p[2] + px),
                    static_cast<s16>(p[3] + py)};
}

// Random frames, mirrorings, scales and positions (positions whose whole part leaves 16 bits, and
// negative ones, which truncate toward zero): the read gives the plain box, through the virtual call
// too.
TEST_F(AnimatedBaseTest, BoundingRectIsThePlainBoxOverRandomFramesFlipsScalesAndPositions)
{
    constexpr u32 kTable = 16;
    constexpr s32 kFrames = 6;
    // The seed is fixed, so the case number in a failure message leads back to the same values on
    // the next run.
    std::mt19937 random(1207);
    const auto any = [&random](s32 least, s32 most) { return std::uniform_int_distribution<s32>(least, most)(random); };

    Fixtures::AnimResourceDesc desc;
    Fixtures::AnimFrameTable table;
    table.offset = kTable;
    for (s32 i = 0; i < kFrames; ++i)
    {
        Fixtures::AnimFrame frame = Fixtures::StandingFrame(2, 2, 0x7C1F);
        frame.xOffset = static_cast<s16>(any(-32768, 32767));
        frame.yOffset = static_cast<s16>(any(-32768, 32767));
        for (s16& corner : frame.boundingBox)
        {
            // Frame 0 may have corners anywhere in 16 bits, in any order, which makes sums wrap.
            // The other frames keep to sizes where an ordinary mistake in scaling or mirroring
            // shows.
            corner = static_cast<s16>(i == 0 ? any(-32768, 32767) : any(-200, 200));
        }
        desc.frames.push_back(frame);
        // The table names the frames backwards, entry 0 naming frame 5, so a read that took the
        // table index for the record index would give the wrong box.
        table.frames.push_back(static_cast<u32>(kFrames - 1 - i));
    }
    desc.tables = {table};
    const Fixtures::AnimResourceLayout layout = Fixtures::WriteAnimResource(desc);
    u8** handle = PutInHeap(layout.bytes);

    TestAnimated* obj = Make(0, 0);
    obj->mAnimation.mAnimRes = handle;
    obj->mAnimation.mFrameTableOffset = kTable;
    // Full, half and three quarter size, 2.75 (180224 / 65536), minus one, and the smallest step
    // above zero, at which positive corners come to 0.
    const FixedPoint scales[] = {FP_FromInteger(1), FP_FromRaw(0x8000), FP_FromRaw(0xC000), FP_FromRaw(180224),
                                 FP_FromRaw(-0x10000), FP_FromRaw(1)};
    const u32 flips[] = {0, AnimationBase::eBit5_FlipX, AnimationBase::eBit6_FlipY,
                         AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY};
    const u32 otherFlags = obj->mAnimation.mAnimFlags & ~(AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY);
    std::string mismatch;
    for (s32 n = 0; n < 4000; ++n)
    {
        const s32 frame = any(-1, kFrames - 1);
        const s32 pointIdx = any(0, 1);
        const u32 flip = flips[any(0, 3)];
        const FixedPoint scale = any(0, 3) == 0 ? FP_FromRaw(any(-0x30000, 0x30000)) : scales[any(0, 5)];
        const FixedPoint x = FP_FromRaw(any(0, 3) == 0 ? any(INT32_MIN, INT32_MAX) : any(-0x2000000, 0x2000000));
        const FixedPoint y = FP_FromRaw(any(-0x2000000, 0x2000000));
        obj->mAnimation.mCurrentFrame = static_cast<s16>(frame);
        obj->mAnimation.mAnimFlags = otherFlags | flip;
        obj->mSpriteScale = scale;
        obj->mPosX = x;
        obj->mPosY = y;

        // A current frame of -1 is expected to read table entry 0, hence the max. So -1 and 0 both
        // lead to the record of frame 5, and 2 leads to that of frame 3.
        const u32 recordOffset = layout.frameInfoOffsets[table.frames[static_cast<std::size_t>(std::max(frame, 0))]];
        const PSX_RECT expected = PlainBox(*handle + recordOffset, pointIdx, flip, scale, x, y);
        PSX_RECT direct{};
        obj->GetBoundingRect_424FD0(&direct, pointIdx);
        PSX_RECT virtualRead{};
        // Called through the base type, so the call is dispatched as the game's own code would do
        // it and not bound to TestAnimated.
        static_cast<BaseAnimatedWithPhysicsGameObject*>(obj)->vGetBoundingRect(&virtualRead, pointIdx);
        if (std::memcmp(&direct, &expected, sizeof(direct)) != 0 || std::memcmp(&virtualRead, &expected, sizeof(direct)) != 0)
        {
            // The first mismatch is kept as text and ends the loop. It is reported after the
            // object has its own resource back, so a failure doesn't skip that step.
            mismatch = "case " + std::to_string(n) + ": frame " + std::to_string(frame) + ", point " +
                       std::to_string(pointIdx) + ", flags " + std::to_string(flip) + ", scale " +
                       std::to_string(scale.fpValue) + ", position " + std::to_string(x.fpValue) + ", " +
                       std::to_string(y.fpValue);
            break;
        }
    }
    // The object cleans up the animation it was made with.
    obj->mAnimation.mAnimRes = mHandle;
    obj->mAnimation.mFrameTableOffset = kShortTable;
    EXPECT_EQ(mismatch, "");
}

// Whether the box holds the point and the span from top to bottom, as the searches that use the
// pre-test ask it.
bool BoxHolds(const PSX_RECT& rect, s32 x, s32 top, s32 bottom)
{
    // Edges count as inside, and w and h are the right and bottom edges. The short box at the
    // origin holds x 4 with a span of -8 to 0, but not a span that starts at -9.
    return rect.y <= top && rect.h >= bottom && rect.x <= x && x <= rect.w;
}

// Random frames (one of them with corners anywhere in 16 bits), flips, scales (inside and outside
// 0 to 1) and positions (near both ends of the 16-bit range too): where the pre-test rules a point
// out, the box read does not hold it; and it does rule points out.
TEST_F(AnimatedBaseTest, BoxPreTestNeverRulesOutWhatTheBoxHolds)
{
    constexpr u32 kTable = 16;
    constexpr s32 kFrames = 5;
    std::mt19937 random(2211);
    const auto any = [&random](s32 least, s32 most) { return std::uniform_int_distribution<s32>(least, most)(random); };

    std::string mismatch;
    s32 ruledOut = 0;
    s32 held = 0;
    // Resources 1, 3 and 5 have an extreme first frame, and in resource 4 the left corner of every
    // frame is the lowest 16-bit value, whose negation under a flip doesn't fit.
    for (s32 resource = 0; resource < 6 && mismatch.empty(); ++resource)
    {
        Fixtures::AnimResourceDesc desc;
        Fixtures::AnimFrameTable table;
        table.offset = kTable;
        for (s32 i = 0; i < kFrames; ++i)
        {
            Fixtures::AnimFrame frame = Fixtures::StandingFrame(2, 2, 0x7C1F);
            // Corners in order, left of and above the position's, as figures have them; anywhere
            // for the extreme frame.
            const bool extreme = i == 0 && resource % 2 == 1;
            frame.boundingBox[0] = static_cast<s16>(extreme ? any(-32768, 32767) : any(-120, 0));
            frame.boundingBox[1] = static_cast<s16>(extreme ? any(-32768, 32767) : any(-120, 0));
            frame.boundingBox[2] = static_cast<s16>(extreme ? any(-32768, 32767) : any(0, 120));
            frame.boundingBox[3] = static_cast<s16>(extreme ? any(-32768, 32767) : any(0, 120));
            if (resource == 4)
            {
                frame.boundingBox[0] = -32768;
            }
            desc.frames.push_back(frame);
            table.frames.push_back(static_cast<u32>(i));
        }
        desc.tables = {table};
        u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);

        TestAnimated* obj = Make(0, 0);
        // Without this flag the pre-test rules nothing out, and the comparison below would pass
        // without testing anything.
        obj->mBoxIsFrameBox = true;
        obj->mAnimation.mAnimRes = handle;
        obj->mAnimation.mFrameTableOffset = kTable;
        const u32 otherFlags = obj->mAnimation.mAnimFlags & ~(AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY);
        // 0xFFFF and 0x10001 lie one step on either side of full size, and 0 and -0x8000 lie at
        // and below the lower bound, where the pre-test's range of scales ends.
        const FixedPoint scales[] = {FP_FromInteger(1), FP_FromRaw(0x8000), FP_FromRaw(0xFFFF), FP_FromRaw(0),
                                     FP_FromRaw(0x10001), FP_FromRaw(-0x8000)};
        const u32 flips[] = {0, AnimationBase::eBit5_FlipX, AnimationBase::eBit6_FlipY,
                             AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY};
        for (s32 n = 0; n < 3000; ++n)
        {
            const s32 frame = any(-1, kFrames - 1);
            const u32 flip = flips[any(0, 3)];
            const FixedPoint scale = any(0, 3) == 0 ? FP_FromRaw(any(-0x20000, 0x20000)) : scales[any(0, 5)];
            const s32 wide = any(0, 4) == 0 ? 32767 : 400;
            // The largest whole and fractional parts together give 32767 * 65536 + 65535, which is
            // exactly the 32-bit maximum, so the sum can't overflow. Opposite signs are possible
            // too, for instance a whole part of 3 with a fraction of -0.5.
            const FixedPoint x = FP_FromRaw(any(-wide, wide) * 0x10000 + any(-0xFFFF, 0xFFFF));
            const FixedPoint y = FP_FromRaw(any(-wide, wide) * 0x10000 + any(-0xFFFF, 0xFFFF));
            obj->mAnimation.mCurrentFrame = static_cast<s16>(frame);
            obj->mAnimation.mAnimFlags = otherFlags | flip;
            obj->mSpriteScale = scale;
            obj->mPosX = x;
            obj->mPosY = y;
            const s32 px = FP_GetExponent(x);
            const s32 py = FP_GetExponent(y);
            // Half of the points close to the position, where boxes hold them.
            const bool close = any(0, 1) == 1;
            const s32 probeX = std::clamp(px + (close ? any(-60, 60) : any(-300, 300)), -32768, 32767);
            const s32 top = std::clamp(py + (close ? any(-60, 0) : any(-300, 300)), -32768, 32767);
            // A close probe starts at or above the position and ends at or below it, and any other
            // probe adds its length to top. So top stays at or above bottom, also after clamping.
            const s32 bottom = std::clamp(close ? py + any(0, 60) : top + any(0, 200), -32768, 32767);

            PSX_RECT rect{};
            obj->GetBoundingRect_424FD0(&rect, 1);
            const bool holds = BoxHolds(rect, probeX, top, bottom);
            const bool cannot = obj->BoxCannotHold(probeX, top, bottom);
            held += holds ? 1 : 0;
            ruledOut += cannot ? 1 : 0;
            // Just one direction is an error. The pre-test may fail to rule out a point that the
            // box doesn't hold, which costs a full read, but ruling out a held point would make a
            // search miss an object.
            if (holds && cannot)
            {
                mismatch = "resource " + std::to_string(resource) + ", case " + std::to_string(n) + ": frame " +
                           std::to_string(frame) + ", flags " + std::to_string(flip) + ", scale " +
                           std::to_string(scale.fpValue) + ", position " + std::to_string(x.fpValue) + ", " +
                           std::to_string(y.fpValue) + ", point " + std::to_string(probeX) + " " +
                           std::to_string(top) + " to " + std::to_string(bottom);
                break;
            }
        }
        obj->mAnimation.mAnimRes = mHandle;
        obj->mAnimation.mFrameTableOffset = kShortTable;
    }
    EXPECT_EQ(mismatch, "");
    // Of the 18000 cases enough must fall on each side, or a pre-test that rules nothing out, or
    // probes that never hit a box, would pass unnoticed.
    EXPECT_GT(held, 700);
    EXPECT_GT(ruledOut, 800);
}

// Random searches, each with its own memo, over random objects between which their handles, the
// blocks those name, tables, frames (inside and outside the table, and -1), scales and words change:
// the memo answers as each object's own reach does, every time.
TEST_F(AnimatedBaseTest, BoxPreTestThroughAMemoAnswersAsEachObjectsOwnReach)
{
    // The same table offset leads to the tall frame here and to the short frame under mHandle. A
    // memo that went by the offset and ignored the handle would therefore answer wrongly.
    Fixtures::AnimResourceDesc tall = StandingFrames();
    tall.tables[0].frames = {1};
    u8** other = PutInHeap(Fixtures::WriteAnimResource(tall).bytes);
    u8* const tallBlock = *other;
    u8** const handles[] = {mHandle, other};
    const FixedPoint scales[] = {FP_FromInteger(1), FP_FromRaw(0x8000), FP_FromRaw(0x10001), FP_FromRaw(-0x8000)};

    std::vector<TestAnimated*> objects;
    for (s32 i = 0; i < 8; ++i)
    {
        objects.push_back(Make(i * 3, 0));
        objects.back()->mBoxIsFrameBox = true;
    }
    std::mt19937 random(7405);
    const auto any = [&random](s32 least, s32 most) { return std::uniform_int_distribution<s32>(least, most)(random); };

    std::string mismatch;
    s32 ruledOut = 0;
    for (s32 n = 0; n < 20000 && mismatch.empty(); ++n)
    {
        TestAnimated* obj = objects[static_cast<std::size_t>(any(0, 7))];
        // A search: only queries, one memo.
        if (any(0, 2) == 0)
        {
            // A memo lives for one run of twelve queries, during which no object changes. The
            // changes are made in the rounds between, so the test doesn't ask a memo to notice a
            // change made after it was filled.
            BaseAnimatedWithPhysicsGameObject::BoxReachMemo memo;
            for (s32 q = 0; q < 12; ++q)
            {
                TestAnimated* asked = objects[static_cast<std::size_t>(any(0, 7))];
                const s32 x = any(-10, 30);
                const s32 top = any(-90, 0);
                // The answer without a memo comes first and serves as the reference for the same
                // question asked with one.
                const bool plain = asked->BoxCannotHold(x, top, 0);
                if (asked->BoxCannotHold(x, top, 0, memo) != plain)
                {
                    mismatch = "case " + std::to_string(n) + ": frame " +
                               std::to_string(asked->mAnimation.mCurrentFrame) + ", table " +
                               std::to_string(asked->mAnimation.mFrameTableOffset) + ", point " + std::to_string(x) +
                               " " + std::to_string(top);
                    break;
                }
                ruledOut += plain ? 1 : 0;
            }
            continue;
        }
        switch (any(0, 4))
        {
            case 0:
                obj->mAnimation.mAnimRes = handles[any(0, 1)];
                break;
            case 1:
                obj->mAnimation.mFrameTableOffset = any(0, 1) ? kShortTable : kTallTable;
                break;
            case 2:
                // The tables have one entry, so 0 is inside, 1 and -2 are outside, and -1 stands
                // for the first entry. A handle cleared here stays null until case 0 picks a new
                // one for the object.
                obj->mAnimation.mCurrentFrame = static_cast<s16>(any(-2, 1));
                obj->mAnimation.mAnimRes = any(0, 3) == 0 ? nullptr : obj->mAnimation.mAnimRes;
                break;
            case 3:
                obj->mSpriteScale = scales[any(0, 3)];
                obj->mBoxIsFrameBox = any(0, 7) != 0;
                break;
            // Changes the block that the second handle names while the handle stays the same, so
            // an answer that went by the handle's address would be out of date.
            default:
                *other = any(0, 1) ? *mHandle : tallBlock;
                break;
        }
    }
    *other = tallBlock;
    // Objects may still have a null or foreign handle from the last change, so each gets the
    // handle it was made with before the fixture destroys it.
    for (TestAnimated* obj : objects)
    {
        obj->mAnimation.mAnimRes = mHandle;
        obj->mAnimation.mFrameTableOffset = kShortTable;
    }
    EXPECT_EQ(mismatch, "");
    EXPECT_GT(ruledOut, 1000);
}

// The reach follows the table, the handle and the block it names; it is not used without the class's
// word, a frame outside the table, or a box that lies past the resource's end (whose read is fatal).
TEST_F(AnimatedBaseTest, BoxPreTestFollowsTheTableAndHandleAndStandsBackWhereUnproven)
{
    // At 0, 0 the short table's box is -4, -8 to 4, 0, the tall table's -4, -80 to 4, 0.
    TestAnimated* obj = Make(0, 0);
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "without the class's word";
    obj->mBoxIsFrameBox = true;
    // The short box starts at y -8, so it can't hold a span from -50. The next line asks for -8
    // itself, which lies on the edge and counts as held.
    EXPECT_TRUE(obj->BoxCannotHold(0, -50, 0));
    EXPECT_FALSE(obj->BoxCannotHold(0, -8, 0));

    obj->mAnimation.Set_Animation_Data_409C80(static_cast<s32>(kTallTable), nullptr);
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "after a switch of table";
    // The field is written directly here, with no call that could announce the change, and the
    // pre-test must still follow it.
    obj->mAnimation.mFrameTableOffset = kShortTable;
    EXPECT_TRUE(obj->BoxCannotHold(0, -50, 0)) << "after a table written in place";

    // Another handle whose block has the tall frame at the short table's offset.
    Fixtures::AnimResourceDesc tall = StandingFrames();
    tall.tables[0].frames = {1};
    u8** other = PutInHeap(Fixtures::WriteAnimResource(tall).bytes);
    obj->mAnimation.mAnimRes = other;
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "after a change of handle";
    // The same handle naming another block.
    u8* const tallBlock = *other;
    *other = *mHandle;
    EXPECT_TRUE(obj->BoxCannotHold(0, -50, 0)) << "the short block under the other handle";
    *other = tallBlock;
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "the tall block again";
    obj->mAnimation.mAnimRes = mHandle;

    // The table holds one frame, so index 1 is already past its end.
    obj->mAnimation.mCurrentFrame = 1;
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "a frame outside the table";
    obj->mAnimation.mCurrentFrame = -2;
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "a negative frame";
    obj->mAnimation.mCurrentFrame = 0;
    obj->mSpriteScale = FP_FromRaw(0x10001);
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "a scale above full size";
    obj->mSpriteScale = FP_FromInteger(1);
    // The box would be 32757 to 32765 and doesn't hold 32700, so ruling it out would be true.
    // Close to the end of the 16-bit range the pre-test gives no verdict and leaves it to the full
    // read.
    obj->mPosY = FP_FromInteger(32765);
    EXPECT_FALSE(obj->BoxCannotHold(0, 32700, 32765)) << "a box that may wrap";
    obj->mPosY = FP_FromInteger(0);
    // With everything put back the point is ruled out again, which shows that the refusals above
    // came from each change and didn't stick.
    EXPECT_TRUE(obj->BoxCannotHold(0, -50, 0));

    // A frame record whose box runs past the end of the block.
    Fixtures::AnimResourceDesc cut = StandingFrames();
    std::vector<u8> bytes = Fixtures::WriteAnimResource(cut).bytes;
    const Fixtures::AnimResourceLayout layout = Fixtures::WriteAnimResource(cut);
    // The box needs bytes 12 to 19 of the record. Ending the block at byte 16 keeps its first
    // corner and cuts off the second.
    bytes.resize(layout.frameInfoOffsets[0] + 16);
    u8** shortBlock = PutInHeap(bytes);
    obj->mAnimation.mAnimRes = shortBlock;
    EXPECT_FALSE(obj->BoxCannotHold(0, -50, 0)) << "a box past the resource";
    obj->mAnimation.mAnimRes = mHandle;
}

// One read past the ends of the point list: pointIdx is the first of the two points read, and
// fault is the text expected in the child's output.
struct ShortRecordCase
{
    const char* what;
    s32 pointIdx;
    const char* fault;
};

// A frame record that ends the resource: its box is the last thing in it, so only points 0 to 2
// exist.
TEST(AnimatedBaseFatalTest, PointsPastTheResourceAreFatalAndNameIt)
{
    const ShortRecordCase cases[] = {
        {"point 3", 2, "is too short for points 2 and 3"},
        {"a negative point", -1, "is too short for points -1 and 0"},
    };
    for (const ShortRecordCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::TempDir dir;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&c] {
            ResourceManager::Init_49BCE0();
            // Table at 16, frame header at 28, the frame's record at 36 up to the end at 56.
            std::vector<u8> bytes(56, 0);
            FrameTableHeader table{};
            table.mNumFrames = 1;
            table.mFrameInfoOffsets[0] = 36;
            std::memcpy(bytes.data() + 16, &table, sizeof(table));
            FrameInfoHeader info{};
            info.mFrameHeaderOffset = 28;
            std::memcpy(bytes.data() + 36, &info, sizeof(info));
            u8** handle = AnimationTest::PutInHeap(bytes, 91);

            TestAnimated obj;
            obj.mAnimation.mAnimRes = handle;
            obj.mAnimation.mFrameTableOffset = 16;
            obj.mAnimation.mCurrentFrame = 0;
            obj.mSpriteScale = FP_FromInteger(1);
            PSX_RECT rect{};
            // This read ends exactly at the resource's end and must succeed. Were it the one to
            // fail, the message would name points 1 and 2 and the search for the fault text would
            // miss.
            obj.GetBoundingRect_424FD0(&rect, 1);
            obj.GetBoundingRect_424FD0(&rect, c.pointIdx);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        const int line = Fixtures::FindLine(child.Lines(), "Animation resource 91 (56 bytes): frame record at 36");
        // Asserted rather than expected, because the next line uses the result as an index.
        ASSERT_GE(line, 0) << child.output;
        EXPECT_NE(child.Lines()[line].find(c.fault), std::string::npos) << child.Lines()[line];
    }
}

// ---- Predicates --------------------------------------------------------------------------------

struct PairCase
{
    const char* what;
    s32 selfX;
    s32 otherX;
    s32 selfVelocity;
    s32 otherVelocity;
    bool selfFlipped;
    bool otherFlipped;
    s16 expected;
};

TEST_F(AnimatedBaseTest, NearbyGettingNearAndFacingAtTheirBounds)
{
    TestAnimated* self = Make(0, 0);
    TestAnimated* other = Make(0, 0);
    // Both flip bits are cleared before the row's are set, since the same two objects serve every
    // row and would otherwise keep the flips of an earlier one.
    const auto place = [&](const PairCase& c) {
        self->mPosX = FP_FromInteger(c.selfX);
        other->mPosX = FP_FromInteger(c.otherX);
        self->mVelocityX = FP_FromInteger(c.selfVelocity);
        other->mVelocityX = FP_FromInteger(c.otherVelocity);
        self->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        other->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        self->mAnimation.mAnimFlags |= c.selfFlipped ? u32{AnimationBase::eBit5_FlipX} : 0u;
        other->mAnimation.mAnimFlags |= c.otherFlipped ? u32{AnimationBase::eBit5_FlipX} : 0u;
    };

    // With a radius of 50 around x 100, the bounds 50 and 150 still count as near and 151 doesn't.
    const PairCase nearby[] = {
        {"right at the radius", 100, 150, 0, 0, false, false, 1},
        {"left at the radius", 100, 50, 0, 0, false, false, 1},
        {"one past it", 100, 151, 0, 0, false, false, 0},
    };
    for (const PairCase& c : nearby)
    {
        SCOPED_TRACE(c.what);
        place(c);
        EXPECT_EQ(self->vIsObjNearby(FP_FromInteger(50), other), c.expected);
    }

    // What counts is whether the gap closes: from 50, a velocity of 2 gains on a target at 100
    // moving at 1, while equal velocities keep the distance. At the same x there is no gap to
    // close, so the answer is 0 even with different velocities.
    const PairCase gettingNear[] = {
        {"left of me, faster to the right", 100, 50, 1, 2, false, false, 1},
        {"left of me, as fast", 100, 50, 2, 2, false, false, 0},
        {"right of me, slower", 100, 150, 1, -1, false, false, 1},
        {"right of me, faster away", 100, 150, 1, 2, false, false, 0},
        {"same x", 100, 100, 0, 5, false, false, 0},
    };
    for (const PairCase& c : gettingNear)
    {
        SCOPED_TRACE(c.what);
        place(c);
        EXPECT_EQ(self->vIsObj_GettingNear_On_X(other), c.expected);
    }

    // An unflipped object looks right and a flipped one left, and at different x the answer
    // follows self's flip. At the same x neither is ahead, and they count as facing when their
    // flips differ.
    const PairCase facing[] = {
        {"same x, both unflipped", 100, 100, 0, 0, false, false, 0},
        {"same x, both flipped", 100, 100, 0, 0, true, true, 0},
        {"same x, flips differ", 100, 100, 0, 0, true, false, 1},
        {"ahead on the right", 100, 101, 0, 0, false, true, 1},
        {"behind on the right", 100, 101, 0, 0, true, false, 0},
        {"ahead on the left", 100, 99, 0, 0, true, true, 1},
        {"behind on the left", 100, 99, 0, 0, false, false, 0},
    };
    for (const PairCase& c : facing)
    {
        SCOPED_TRACE(c.what);
        place(c);
        EXPECT_EQ(self->vIsFacingMe(other), c.expected);
    }
}

struct LevelCase
{
    const char* what;
    u32 selfTable;
    u32 otherTable;
    s32 otherY;
    s16 expected;
};

// Rows with two different heights show that one middle is enough. A tall object at 176 spans 96 to
// 176 with its middle at 136, outside self's 92 to 100, yet self's middle of 96 touches its top.
// At 177 both tests fail.
TEST_F(AnimatedBaseTest, SameYLevelWhenEitherMiddleIsInsideTheOther)
{
    // Self stands at y 100. Short frames span y - 8 to y (middle y - 4), tall ones y - 80 to y
    // (middle y - 40).
    const LevelCase cases[] = {
        {"short: other's middle on my top", kShortTable, kShortTable, 96, 1},
        {"short: one above", kShortTable, kShortTable, 95, 0},
        {"short: other's middle on my bottom", kShortTable, kShortTable, 104, 1},
        {"short: one below", kShortTable, kShortTable, 105, 0},
        {"tall other: my middle on its top", kShortTable, kTallTable, 176, 1},
        {"tall other: one below that", kShortTable, kTallTable, 177, 0},
        {"tall self: other's middle on my top", kTallTable, kShortTable, 24, 1},
        {"tall self: one above", kTallTable, kShortTable, 23, 0},
    };
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestAnimated* self = Make(0, 100, c.selfTable);
        TestAnimated* other = Make(0, c.otherY, c.otherTable);
        EXPECT_EQ(self->vOnSameYLevel(other), c.expected);
    }
}

// ---- Stacking, collisions, damage, tint ---------------------------------------------------------

TEST_F(AnimatedBaseTest, StackingTakesTheNextOffsetPerOtherObjectOfTheType)
{
    constexpr MivoTypes kFullType = MivoTypes::eParticle_134;
    constexpr MivoTypes kHalfType = MivoTypes::eAlarm_1;
    // Indexed by the number of other objects of the type. The offsets repeat after six, so the
    // seventh value is 0 again and the eighth 3. At half size they are halved: 6 gives 3 and 2
    // gives 1.
    const s16 fullSize[] = {0, 3, -3, 6, -6, 2, 0, 3};
    // 1.5 and -1.5 round toward zero.
    const s16 halfSize[] = {0, 1, -1, 3, -3, 1, 0, 1};
    TestAnimated* full = Make(0, 0);
    full->SetType(kFullType);
    TestAnimated* half = Make(0, 0, kShortTable, FP_FromRaw(0x8000));
    half->SetType(kHalfType);
    // The other objects of the list (untyped) never count, nor the object itself.
    for (s32 others = 0; others < 8; ++others)
    {
        SCOPED_TRACE(testing::Message() << others << " others");
        // Asked before this round's new pair is made, so the objects see exactly as many others as
        // the index says. The offset is set afresh on each call and doesn't add up over the
        // rounds.
        full->vStackOnObjectsOfType(kFullType);
        half->vStackOnObjectsOfType(kHalfType);
        EXPECT_EQ(full->mDrawOffsetX, fullSize[others]);
        EXPECT_EQ(half->mDrawOffsetX, halfSize[others]);
        Make(0, 0)->SetType(kFullType);
        Make(0, 0)->SetType(kHalfType);
    }
}

TEST_F(AnimatedBaseTest, CollisionWalkSkipsWhatItMustAndStopsAtAZero)
{
    TestAnimated* self = Make(500, 500);
    // Rectangles x - 4 .. x + 4, y - 8 .. y; the area asked for is 100..200 x 100..200.
    TestAnimated* touchingLeftEdge = Make(96, 150);
    TestAnimated* justOutside = Make(95, 150);
    TestAnimated* notDrawable = Make(150, 150);
    notDrawable->mFlags.Clear(BaseGameObject::kDrawable);
    TestAnimated* otherPlane = Make(150, 150);
    // Self has mScale 1, so this object is on the other plane and is passed over although its
    // rectangle lies inside the area.
    otherPlane->mScale = 0;
    TestAnimated* touchingBottom = Make(150, 208);
    TestAnimated* stopper = Make(150, 150);
    TestAnimated* afterStop = Make(150, 150);
    // The object made after the stopper has the same rectangle and would be touched as well, so
    // its absence from the result shows that the walk ended.
    self->mStopAt = stopper;

    self->vOnCollisionWith(PSX_Point{100, 100}, PSX_Point{200, 200}, mObjects->list(), 1,
                           static_cast<TCollisionCallBack>(&TestAnimated::Touch));
    // In the order the objects were made. 96 + 4 = 100 touches the left edge and 208 - 8 = 200 the
    // bottom one, and both count; 95 + 4 = 99 falls short. Self stands at 500 and is outside.
    const std::vector<BaseGameObject*> expected = {touchingLeftEdge, touchingBottom, stopper};
    EXPECT_EQ(self->mTouched, expected);
    (void)justOutside;
    (void)afterStop;

    self->mTouched.clear();
    self->vOnCollisionWith(PSX_Point{100, 100}, PSX_Point{200, 200}, nullptr, 1,
                           static_cast<TCollisionCallBack>(&TestAnimated::Touch));
    EXPECT_TRUE(self->mTouched.empty());
}

// The scale is the raw 16.16 value, so 180224 is 2.75, 90112 is 1.375 and 163840 is 2.5. The
// rectangle is relative to the explosion's position.
struct DamageCase
{
    const char* what;
    s32 explosionScaleRaw;
    PSX_RECT rect;
};

TEST_F(AnimatedBaseTest, DamageReachesOnlyTheExplosionsOwnPlaneInsideTheRectangle)
{
    TestAnimated* explosion = Make(500, 500);
    const FixedPoint full = FP_FromInteger(1);
    const FixedPoint half = FP_FromRaw(0x8000);
    // Around (500, 500) the rectangle covers x 450 to 550 and y 480 to 520, edges included. A
    // victim is judged by its position, so 550 and the corner (450, 480) are hit, while 551 and
    // 521 are missed.
    Victim* fullOnRightEdge = MakeVictim(550, 500, full);
    Victim* fullPastRight = MakeVictim(551, 500, full);
    Victim* fullOnTopLeft = MakeVictim(450, 480, full);
    Victim* fullPastBottom = MakeVictim(500, 521, full);
    Victim* halfInside = MakeVictim(500, 500, half);
    const std::vector<Victim*> victims = {fullOnRightEdge, fullPastRight, fullOnTopLeft, fullPastBottom, halfInside};

    const DamageCase cases[] = {
        {"2.75 reaches the full-size plane", 180224, {-50, -20, 50, 20}},
        {"corners in any order", 180224, {50, 20, -50, -20}},
        {"1.375 reaches the half-size plane", 90112, {-50, -20, 50, 20}},
        {"a scale of 2.5 reaches nothing", 163840, {-50, -20, 50, 20}},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (Victim* victim : victims)
        {
            victim->mAttackers.clear();
        }
        explosion->mSpriteScale = FP_FromRaw(c.explosionScaleRaw);
        explosion->DealDamageRect_4247A0(&c.rect);
        const bool fullPlane = c.explosionScaleRaw == 180224;
        const bool halfPlane = c.explosionScaleRaw == 90112;
        const std::vector<BaseGameObject*> hit = {explosion};
        const std::vector<BaseGameObject*> none;
        EXPECT_EQ(fullOnRightEdge->mAttackers, fullPlane ? hit : none);
        EXPECT_EQ(fullOnTopLeft->mAttackers, fullPlane ? hit : none);
        EXPECT_EQ(fullPastRight->mAttackers, none);
        EXPECT_EQ(fullPastBottom->mAttackers, none);
        EXPECT_EQ(halfInside->mAttackers, halfPlane ? hit : none);
    }

    DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_5C1B7C;
    // The list is taken away for one call and put back before the expectation, because TearDown
    // deletes it through this global. The last row above hit nobody, so the victims' records are
    // still empty when the call is made.
    gBaseZaduzGameObjects_5C1B7C = nullptr;
    explosion->mSpriteScale = FP_FromRaw(180224);
    const PSX_RECT rect{-50, -20, 50, 20};
    explosion->DealDamageRect_4247A0(&rect);
    gBaseZaduzGameObjects_5C1B7C = living;
    EXPECT_TRUE(fullOnRightEdge->mAttackers.empty()) << "no living-object list, no damage";
}

TEST_F(AnimatedBaseTest, TintFromTheLevelsRowOrTheEndRow)
{
    // The -1 row ends the search and also supplies the colour for levels without a row. The row
    // for 5 lies behind it and isn't reached, so level 5 gets 70, 80, 90 just as level 2 does.
    const TintEntry table[] = {{1, 10, 20, 30}, {3, 40, 50, 60}, {-1, 70, 80, 90}, {5, 1, 1, 1}};
    struct Case
    {
        LevelIds level;
        s16 r, g, b;
    };
    const Case cases[] = {
        {LevelIds::eLevel1_1, 10, 20, 30},
        {LevelIds::eLevel3_3, 40, 50, 60},
        {LevelIds::eLevel2_2, 70, 80, 90},
        {LevelIds::eLevel5_5, 70, 80, 90},
    };
    TestAnimated* obj = Make(0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.level));
        obj->SetTint_425600(table, c.level);
        EXPECT_EQ(obj->mRed, c.r);
        EXPECT_EQ(obj->mGreen, c.g);
        EXPECT_EQ(obj->mBlue, c.b);
    }
    obj->SetRGB(1, 2, 3);
    EXPECT_EQ(obj->mRed, 1);
    EXPECT_EQ(obj->mGreen, 2);
    EXPECT_EQ(obj->mBlue, 3);
}

// ---- Camera and render -------------------------------------------------------------------------

TEST_F(AnimatedBaseTest, WhereTheBoundingRectangleLiesAgainstTheCamera)
{
    // The camera shows x 100 to 468 and y 50 to 290; rectangles touching its edge are inside.
    struct Case
    {
        s32 x;
        s32 y;
        CameraPos expected;
    };
    // The box is 4 to each side and 8 up. At x 472 its left edge is 468, still on the camera's
    // edge, and at 473 it is 469, past it. Likewise 298 - 8 = 290 touches the bottom and 299 gives
    // 291. At y 50 the box's own bottom touches the top edge.
    const Case cases[] = {
        {472, 100, CameraPos::eCamCurrent_0}, {473, 100, CameraPos::eCamRight_4},
        {96, 100, CameraPos::eCamCurrent_0},  {95, 100, CameraPos::eCamLeft_3},
        {200, 298, CameraPos::eCamCurrent_0}, {200, 299, CameraPos::eCamBottom_2},
        {200, 50, CameraPos::eCamCurrent_0},  {200, 49, CameraPos::eCamTop_1},
    };
    TestAnimated* obj = Make(0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        obj->mPosX = FP_FromInteger(c.x);
        obj->mPosY = FP_FromInteger(c.y);
        EXPECT_EQ(obj->Is_In_Current_Camera_424A70(), c.expected);
    }
}

TEST_F(AnimatedBaseTest, RenderDrawsTheFrameCameraRelativeInTheZoneColourAndMarksIt)
{
    TestAnimated* obj = Make(200, 150);
    obj->mRed = 100;
    obj->mGreen = 110;
    obj->mBlue = 120;
    obj->mDrawOffsetX = 23;
    obj->mDrawOffsetY = -2;
    obj->mSpriteScale = FP_FromRaw(0x10000);
    // Covers the object's x and the middle of its rectangle (y 146).
    AddZone(150, 140, 250, 152, 20, -10, 0);

    obj->vRender(mOt);

    // Layer 27 is the full-size sprite layer. This is asserted because the quad's fields read
    // below mean little if it was not the one linked in.
    ASSERT_EQ(mOt[27], &obj->mAnimation.mOtData[0].mBase);
    const Poly_FT4& quad = obj->mAnimation.mOtData[0];
    // Screen (200 + 23 - 100, 150 - 2 - 50) = (123, 98); x to 640 wide is 213; the offsets -4 and -8
    // are drawn as int(offset + 0.499).
    EXPECT_EQ(Prim_GetX0(&quad), 123 * 40 / 23 - 3);
    EXPECT_EQ(Prim_GetY0(&quad), 98 - 7);
    // The zone's colour is added to the object's own: 100 + 20, 110 - 10 and 120 + 0. The zone is
    // centred on (200, 146), exactly the tested point, so its colour arrives in full.
    EXPECT_EQ(quad.mBase.mR0, 120);
    EXPECT_EQ(quad.mBase.mG0, 100);
    EXPECT_EQ(quad.mBase.mB0, 120);
    EXPECT_EQ(obj->mAnimation.mSpriteScale.fpValue, 0x10000);

    // Here too w and h are the right and bottom edges, so the second check is of the opposite
    // corner. The last two show that marking stops beyond the right edge and doesn't reach the
    // next layer.
    PSX_RECT frame{};
    obj->mAnimation.Get_Frame_Rect_409E10(&frame);
    EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, frame.x, frame.y), 1);
    EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, frame.w, frame.h), 1);
    EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, frame.w + 32, frame.y), 0);
    EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer + 1, frame.x, frame.y), 0);

    // Without the zone colour flag the own tint is used as it is.
    mOt[27] = kOrderingTableEnd;
    // The same object is drawn again into the slot just emptied, and its quad now carries 100 and
    // 110 without the zone's share.
    obj->mVisualFlags = 0;
    obj->vRender(mOt);
    EXPECT_EQ(obj->mAnimation.mOtData[0].mBase.mR0, 100);
    EXPECT_EQ(obj->mAnimation.mOtData[0].mBase.mG0, 110);
}

TEST_F(AnimatedBaseTest, RenderDrawsNothingOffItsLevelPathOrCamera)
{
    struct Case
    {
        const char* what;
        void (*spoil)(TestAnimated& obj);
    };
    // Each row spoils one condition of an object that would otherwise be drawn. At x 473 the box
    // starts at 469, one past the camera's right edge at 468.
    const Case cases[] = {
        {"render flag clear", [](TestAnimated& obj) { obj.mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render; }},
        {"another level", [](TestAnimated& obj) { obj.mLevelId = kLevel + 1; }},
        {"another path", [](TestAnimated& obj) { obj.mPathId = kPath + 1; }},
        {"right of the camera", [](TestAnimated& obj) { obj.mPosX = FP_FromInteger(473); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestAnimated* obj = Make(200, 150);
        c.spoil(*obj);
        obj->vRender(mOt);
        EXPECT_EQ(mOt[27], kOrderingTableEnd);
        // Every column of the current layer is looked at, since a render that skipped the sprite
        // could still have marked its area as dirty.
        for (s32 column = 0; column < DirtyBits::kColumns; ++column)
        {
            EXPECT_EQ(mScreenManager->field_64_20x16_dirty_bits[kCurrentLayer].mData[column], 0);
        }
    }
}

TEST_F(AnimatedBaseTest, RenderPlacesAndDrawsTheShadowAfterTheSprite)
{
    // A level floor at y 200, right under the object's feet, gives the shadow a line to lie on.
    // With the camera at y 50 that floor is at 150 on the screen.
    SetLines({Line(0, 200, 1000, 200)});
    TestAnimated* obj = Make(200, 200);
    obj->mShadow = MakeShadow();
    obj->vRender(mOt);

    ASSERT_EQ(mOt[27], &obj->mAnimation.mOtData[0].mBase);
    // The shadow takes the slot one below the sprite's, 26 against 27.
    ASSERT_EQ(mOt[26], &obj->mShadow->mAnimation.mOtData[0].mBase);
    PSX_RECT frame{};
    obj->mAnimation.Get_Frame_Rect_409E10(&frame);
    // The frame rectangle is in the 640-wide display's pixels and the shadow's edges are in the
    // 368-wide camera's, hence 23 / 40, the inverse of the factor applied to a sprite's x.
    EXPECT_EQ(obj->mShadow->mLeft, frame.x * 23 / 40);
    EXPECT_EQ(obj->mShadow->mRight, frame.w * 23 / 40);
    // Standing: 6 lines around the floor's screen y 150.
    EXPECT_EQ(obj->mShadow->mTop, 147);
    EXPECT_EQ(obj->mShadow->mBottom, 153);
}

} // namespace

} // namespace BaseAnimatedWithPhysicsGameObjectTests
