/*
 * Checks how an animated game object is built, set up, drawn, boxed, compared with others, tinted
 * and destroyed. The fixture swaps fresh lists, a map position and a screen manager into the
 * game's globals, and the tests then act on objects that find their surroundings through those
 * globals. An object passes through a fixed order: allocation, constructor, position and scale,
 * animation set-up, then the call under test. Objects are noted as they are made, so that teardown
 * can destroy them while the lists still exist. Most expectations are worked out by hand from one
 * boxed animation and one camera position.
 */
#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Effects/HeskShadow.hpp"
#include "Map/HeskLevelIds.hpp"
#include "Map/HeskMap.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "fixtures/Common/AnimationResource.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace HeskBaseAnimatedTests {

namespace {

using Hesk::AnimationBase;
using Hesk::BaseAnimatedWithPhysicsGameObject;
using Hesk::BaseGameObject;
using Hesk::CameraPos;
using Hesk::LevelIds;
using Hesk::TintEntry;
using Hesk::Types;

// Both the resource writer and Animation_Init_417FD0 get this offset, so the two must stay the
// same for the frame table to be found.
constexpr u32 kTableOffset = 16;
constexpr s32 kFrameWidth = 16;
constexpr s32 kFrameHeight = 20;
// The box of every test animation's frame: x -10 to 4, y -20 to 0.
constexpr s16 kBox[4] = {-10, -20, 4, 0};
// Level and path are not zero, because hesk_new zero-fills: a constructor that failed to copy them
// from the map would show up as 0.
constexpr s16 kLevel = 1;
constexpr s16 kPath = 2;
// The centre of camera cell (0, 0), which shows x 256 to 624 and y 120 to 360.
constexpr s32 kCameraX = 440;
constexpr s32 kCameraY = 240;
// Any layer but 0 will do, since the drawing test also checks that layer 0 stays unmarked.
constexpr s16 kDirtyLayer = 2;

// Scales are 16.16 fixed point, so raw 0x10000 is 1.0 and raw 0x8000 is 0.5.
constexpr FixedPoint kFull = FP_FromRaw(0x10000);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

FixedPoint At(s32 units)
{
    return FP_FromInteger(units);
}

// Adds nothing to the behaviour under test but a collision callback and its notes, so every other
// result comes from the base class.
class TestObject final : public BaseAnimatedWithPhysicsGameObject
{
public:
    // A collision callback: notes the other object, and ends the walk at stopAt.
    s16 Touch(BaseGameObject* other)
    {
        touched.push_back(other);
        // The walk goes on after 1 and ends after 0. With stopAt null no real object matches, so
        // the callback never ends the walk.
        return other == stopAt ? 0 : 1;
    }

    // Kept in the order of the calls, which lets a test compare the walk's order as well as its
    // hits.
    std::vector<BaseGameObject*> touched;
    BaseGameObject* stopAt = nullptr;
};

// A record-and-playback object in the mode asked for, reading nothing.
class ModeAutoPlayer final : public BaseGameAutoPlayer
{
public:
    // The mode is written straight into the base's field, so the object counts as recording or
    // playing without any input having been recorded.
    explicit ModeAutoPlayer(Mode mode) : BaseGameAutoPlayer(mRecorder, mPlayer) { mMode = mode; }
    u32 ReadInput(u32 /*pad*/) override { return 0; }

private:
    Hesk::Recorder mRecorder;
    Hesk::Player mPlayer;
};

// The map on level 1, path 2 at camera cell (0, 0), a screen manager that follows it, fresh object
// and drawable lists and no events; objects are made with hesk_new and their constructor, each
// with its own copy of the boxed animation in the heap.
class HeskAnimatedObjectTest : public HeskAnimationTest
{
protected:
    // The globals are saved before they are replaced, and TearDown puts them back, so no list of
    // one test reaches the next.
    void SetUp() override
    {
        HeskAnimationTest::SetUp();
        mSavedObjects = Hesk::gBaseGameObject_list_9F2DF0;
        mSavedDrawables = Hesk::gObjList_drawables_504618;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<BaseGameObject>(20);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<BaseGameObject>(20);
        Hesk::sEventPtrs_4FF9A8 = {};

        Hesk::gMap_507BA8.mCurrentLevel = kLevel;
        Hesk::gMap_507BA8.mCurrentPath = kPath;
        Hesk::gMap_507BA8.mCamPos = FP_Point{At(kCameraX), At(kCameraY)};
        // The screen manager holds a pointer to the map's own camera position, not a copy, so the
        // map and the screen cannot disagree about the camera. With half sizes of 184 and 120, the
        // camera at (440, 240) shows x 256 to 624 and y 120 to 360.
        mScreen.mCamPos = &Hesk::gMap_507BA8.mCamPos;
        mScreen.mCamXOff = Hesk::ScreenManager::kScreenHalfWidth;
        mScreen.mCamYOff = Hesk::ScreenManager::kScreenHalfHeight;
        mScreen.mCurrentLayer = kDirtyLayer;
        Hesk::pScreenManager_4FF7C8 = &mScreen;

        // The bytes are built once per test; each object later gets its own heap copy, so a change
        // to one object's resource cannot reach another's.
        mAnimationBytes = Fixtures::WriteAnimResource(
                              Fixtures::BoxedAnimation(kTableOffset, kFrameWidth, kFrameHeight, kBox, 0x1234),
                              Fixtures::EncodeSharedFramePixels)
                              .bytes;
    }

    void TearDown() override
    {
        // Objects go first, while both lists are still alive, because Destroy takes each one out
        // of the object list. The loop ends because Destroy also erases the object from mMade.
        while (!mMade.empty())
        {
            Destroy(mMade.back());
        }
        Hesk::pScreenManager_4FF7C8 = nullptr;
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::gBaseGameObject_list_9F2DF0 = mSavedObjects;
        Hesk::gObjList_drawables_504618 = mSavedDrawables;
        HeskAnimationTest::TearDown();
    }

    // Constructed at the position, without an animation resource.
    TestObject* MakeBare(s32 x, s32 y, FixedPoint scale = kFull)
    {
        // The order matters: the constructor resets position and scale, so they are written after
        // it, and the animation set-up chooses its layer from the scale, so Make calls that last.
        auto* object = Hesk::hesk_new<TestObject>();
        object->ctor_417C10();
        object->mPosX = At(x);
        object->mPosY = At(y);
        object->mSpriteScale = scale;
        mMade.push_back(object);
        return object;
    }

    // Constructed at the position with the boxed animation set up and drawable.
    TestObject* Make(s32 x, s32 y, FixedPoint scale = kFull)
    {
        TestObject* object = MakeBare(x, y, scale);
        // The final 1 asks for an entry in the drawables list; a test that passes 0 gets an
        // animation without one.
        object->Animation_Init_417FD0(static_cast<s32>(kTableOffset), kFrameWidth, kFrameHeight, NewResource(), 1);
        return object;
    }

    // Ids count up from 100, so no two objects of a test share a resource and a message can be
    // traced to one object by its id.
    u8** NewResource() { return PutInHeap(mAnimationBytes, mNextResourceId++); }

    // As the delete pass does: out of the object list, then the deleting destructor.
    void Destroy(TestObject* object)
    {
        // The object must be in mMade: erasing the end iterator, which find returns for a
        // stranger, is undefined. A test that allocates an object itself therefore has to add it
        // to mMade.
        mMade.erase(std::find(mMade.begin(), mMade.end(), object));
        // Removal comes before the destructor because the memory is freed there, and the list
        // would otherwise keep a dangling pointer.
        Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(object);
        object->Vdtor_4189C0(1);
    }

    // Point 1 is the default because the box's two corners are points 1 and 2; point 0 is the
    // frame's offset. The check on the return value holds the method to handing back the rectangle
    // it was given.
    static PSX_RECT Box(BaseAnimatedWithPhysicsGameObject* object, s32 pointIndex = 1)
    {
        PSX_RECT box{};
        EXPECT_EQ(object->VGetBoundingRect(&box, pointIndex), &box);
        return box;
    }

    // Compares addresses only, so one helper serves the object, drawable and animation lists
    // alike, and null gaps in a list do no harm.
    static bool Lists(Hesk::DynamicArray* list, const void* item)
    {
        for (s32 i = 0; i < list->mCount; ++i)
        {
            if (list->mItems[i] == item)
            {
                return true;
            }
        }
        return false;
    }

    Hesk::ScreenManager mScreen;
    std::vector<u8> mAnimationBytes;
    std::vector<TestObject*> mMade;
    // Drawing on layer n links a primitive at entry n, so a test sees that something was drawn by
    // looking for an entry that is no longer null.
    PrimHeader* mOt[48] = {};

private:
    u32 mNextResourceId = 100;
    Hesk::DynamicArrayT<BaseGameObject>* mSavedObjects = nullptr;
    Hesk::DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
};

void ExpectBox(const PSX_RECT& box, s16 x1, s16 y1, s16 x2, s16 y2)
{
    // The rectangle's w and h hold the right and bottom edges here, not a width and height: the
    // box of an object at (100, 50) has w 104 and h 50.
    EXPECT_EQ(box.x, x1);
    EXPECT_EQ(box.y, y1);
    EXPECT_EQ(box.w, x2);
    EXPECT_EQ(box.h, y2);
}

TEST_F(HeskAnimatedObjectTest, ANewObjectIsNearFullSizeGreyDrawnFiveLowerOnTheMapsLevelAndPath)
{
    // Allocated by hand instead of through MakeBare, so that fields can be dirtied before the
    // constructor runs; on zero-filled memory a missing reset would go unseen.
    auto* object = Hesk::hesk_new<TestObject>();
    mMade.push_back(object);
    // What the constructor must set or clear whatever the memory held.
    object->mFlags.Set(BaseGameObject::kBouncesThrowables);
    object->mFlags.Set(BaseGameObject::kCanBePickedUp);
    object->mPosX = At(7);
    object->mPosY = At(8);
    object->mSpeedX = At(9);
    object->mSpeedY = At(10);
    object->mRenderOffsetX = 11;
    object->ctor_417C10();

    EXPECT_EQ(object->mTintRed, 105);
    EXPECT_EQ(object->mTintGreen, 105);
    EXPECT_EQ(object->mTintBlue, 105);
    EXPECT_EQ(object->mSpriteScale.fpValue, kFull.fpValue);
    // Scale kind 1 goes with full size; the next test shows it turning 0 at other scales.
    EXPECT_EQ(object->mScaleKind, 1);
    EXPECT_EQ(object->mRenderOffsetX, 0);
    EXPECT_EQ(object->mRenderOffsetY, 5);
    EXPECT_EQ(object->mShadow, nullptr);
    EXPECT_EQ(object->mPosX.fpValue, 0);
    EXPECT_EQ(object->mPosY.fpValue, 0);
    EXPECT_EQ(object->mSpeedX.fpValue, 0);
    EXPECT_EQ(object->mSpeedY.fpValue, 0);
    EXPECT_EQ(object->mVisualFlags, BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour);
    EXPECT_EQ(object->mLevelId, kLevel);
    EXPECT_EQ(object->mPathNumber, kPath);
    EXPECT_TRUE(object->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(object->mFlags.Get(BaseGameObject::kIsAnimatedObject));
    EXPECT_FALSE(object->mFlags.Get(BaseGameObject::kBouncesThrowables));
    EXPECT_FALSE(object->mFlags.Get(BaseGameObject::kCanBePickedUp));
    EXPECT_TRUE(Lists(Hesk::gBaseGameObject_list_9F2DF0, object));
    EXPECT_FALSE(Lists(Hesk::gObjList_drawables_504618, object)) << "drawn only once its animation is set up";
}

TEST_F(HeskAnimatedObjectTest, TheAnimationGoesOnLayer27AtFullSizeAndOnLayer8AtAnyOtherScale)
{
    const struct
    {
        // Full size is matched exactly. Raw 0x10001, one step above 1.0, already counts as another
        // scale and lands on layer 8 with scale kind 0.
        FixedPoint scale;
        s16 layer;
        s16 scaleKind;
    } cases[] = {
        {kFull, 27, 1},
        {kHalf, 8, 0},
        {FP_FromRaw(0x10001), 8, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale.fpValue);
        TestObject* object = Make(300, 200, c.scale);
        EXPECT_EQ(object->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(object->mScaleKind, c.scaleKind);
        EXPECT_EQ(object->mAnimation.mRenderMode, 0);
        EXPECT_EQ(object->mAnimation.mFlags & AnimationBase::eBit16_Blending, 0u);
        EXPECT_NE(object->mAnimation.mFlags & AnimationBase::eBit15_SemiTrans, 0u);
        EXPECT_TRUE(Lists(Hesk::gObjList_drawables_504618, object));
        EXPECT_TRUE(Lists(Hesk::gObjList_animations_505564, &object->mAnimation));
        EXPECT_FALSE(object->mFlags.Get(BaseGameObject::kListAddFailed));
    }

    // Being animated and being drawn are separate: with a last argument of 0 the animation is
    // still listed for updating, but the object is not listed for drawing.
    TestObject* hidden = MakeBare(300, 200);
    hidden->Animation_Init_417FD0(static_cast<s32>(kTableOffset), kFrameWidth, kFrameHeight, NewResource(), 0);
    EXPECT_FALSE(Lists(Hesk::gObjList_drawables_504618, hidden)) << "not asked to be drawn";
    EXPECT_TRUE(Lists(Hesk::gObjList_animations_505564, &hidden->mAnimation));
}

TEST_F(HeskAnimatedObjectTest, AFailedSetUpKillsTheObjectSilentlyUnlessARecordingIsMadeOrPlayed)
{
    // The handle itself is valid and points to a null block, which is what makes the set-up fail.
    // FatalOf gives the fatal message, or an empty string if there was none.
    u8* noData = nullptr;
    TestObject* object = MakeBare(300, 200);
    EXPECT_EQ(Fixtures::FatalOf([&] { object->Animation_Init_417FD0(1234, 16, 20, &noData, 1); }), "");
    EXPECT_TRUE(object->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(object->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_FALSE(Lists(Hesk::gObjList_drawables_504618, object));

    // The previous auto player is put back at the end of each round, because the local one is gone
    // by the next round and the global pointer would dangle.
    BaseGameAutoPlayer* saved = GetGameAutoPlayer();
    for (const auto mode : {BaseGameAutoPlayer::eRecording, BaseGameAutoPlayer::ePlaying})
    {
        ModeAutoPlayer autoPlayer(mode);
        SetGameAutoPlayer(&autoPlayer);
        TestObject* recorded = MakeBare(300, 200);
        EXPECT_EQ(Fixtures::FatalOf([&] { recorded->Animation_Init_417FD0(1234, 16, 20, &noData, 1); }),
                  "Animation init failed! frame table offset 1234")
            << "mode " << mode;
        SetGameAutoPlayer(saved);
    }
}

TEST_F(HeskAnimatedObjectTest, AFailedDrawableEntryLeavesTheObjectListAndGivesItsAnimationBack)
{
    TestObject* object = MakeBare(300, 200);
    u8** resource = NewResource();
    // One reference more than the animation's, so that the block stays to be looked at.
    Hesk::ResourceManager::Get_Header_455620(resource)->mRefCount++;
    const s16 references = Hesk::ResourceManager::Get_Header_455620(resource)->mRefCount;
    // With no drawables list the append has to fail, although the animation itself was set up
    // properly. The list is put back before the checks, which read it, and before teardown deletes
    // it.
    Hesk::DynamicArrayT<BaseGameObject>* drawables = Hesk::gObjList_drawables_504618;
    Hesk::gObjList_drawables_504618 = nullptr;
    object->Animation_Init_417FD0(static_cast<s32>(kTableOffset), kFrameWidth, kFrameHeight, resource, 1);
    Hesk::gObjList_drawables_504618 = drawables;

    EXPECT_TRUE(object->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_FALSE(object->mFlags.Get(BaseGameObject::kDead));
    // This failure differs from a failed animation: the object is not marked dead but taken out of
    // the object list at once, so nothing else would clean up its animation later.
    EXPECT_FALSE(Lists(Hesk::gBaseGameObject_list_9F2DF0, object));
    EXPECT_FALSE(Lists(Hesk::gObjList_animations_505564, &object->mAnimation))
        << "destroying the object must not leave its animation listed";
    // The set-up takes over a reference the resource already had, so the count ends one below its
    // value before the call. A second release would take it to two below.
    EXPECT_EQ(Hesk::ResourceManager::Get_Header_455620(resource)->mRefCount, references - 1);
    // The object is still in mMade and its memory still has to be freed, even though it has
    // already left the object list.
    Destroy(object);
    EXPECT_EQ(Hesk::ResourceManager::Get_Header_455620(resource)->mRefCount, references - 1)
        << "the destructor skips an object whose list entry failed";
}

TEST_F(HeskAnimatedObjectTest, DestroyingADrawnObjectLeavesTheListsAndReleasesItsAnimationOnce)
{
    TestObject* object = MakeBare(300, 200);
    u8** resource = NewResource();
    // One reference more than the animation's, so that the block stays to be looked at.
    Hesk::ResourceManager::Get_Header_455620(resource)->mRefCount++;
    const s16 references = Hesk::ResourceManager::Get_Header_455620(resource)->mRefCount;
    object->Animation_Init_417FD0(static_cast<s32>(kTableOffset), kFrameWidth, kFrameHeight, resource, 1);
    // Gives the destruction something to release; the check for null below shows that the pointer
    // is cleared, so the second pass cannot delete the shadow again.
    object->mShadow = Hesk::hesk_new<Hesk::Shadow>();
    // A subclass's destructor may run the base's destruction before the destructor chain does.
    object->dtor_417D10();
    EXPECT_EQ(object->mShadow, nullptr);
    Destroy(object);

    EXPECT_FALSE(Lists(Hesk::gObjList_drawables_504618, object));
    EXPECT_TRUE(Hesk::gObjList_animations_505564->IsEmpty());
    // The destruction ran twice, once directly and once through Destroy, yet the count fell by one
    // only.
    EXPECT_EQ(Hesk::ResourceManager::Get_Header_455620(resource)->mRefCount, references - 1);
}

TEST_F(HeskAnimatedObjectTest, TheBoxIsThePointPairMirroredByExchangeAndNegationThenScaledThenPlaced)
{
    const struct
    {
        // The object stands at (100, 50) and its points are -10 to 4 and -20 to 0. Mirrored, x
        // becomes -4 to 10, so 96 to 110: negated and exchanged, so that the smaller value stays
        // first. Half size mirrored gives -2 to 5, so 98 to 105. The last case ends with x1 92
        // greater than x2 90, which shows that the corners are not sorted.
        const char* what;
        u32 flips;
        FixedPoint scale;
        s32 pointIndex;
        s16 x1, y1, x2, y2;
    } cases[] = {
        {"as it is", 0, kFull, 1, 90, 30, 104, 50},
        {"mirrored", AnimationBase::eBit5_FlipX, kFull, 1, 96, 30, 110, 50},
        {"upside down", AnimationBase::eBit6_FlipY, kFull, 1, 90, 50, 104, 70},
        {"half size", 0, kHalf, 1, 95, 40, 102, 50},
        {"half size mirrored", AnimationBase::eBit5_FlipX, kHalf, 1, 98, 40, 105, 50},
        // Point 0 is the frame's offset (-8, -20), point 1 the box's first corner.
        {"points 0 and 1", 0, kFull, 0, 92, 30, 90, 30},
    };
    TestObject* object = Make(100, 50);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one object, so the flips of the case before have to be cleared first.
        object->mAnimation.mFlags &= ~(AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY);
        object->mAnimation.mFlags |= c.flips;
        object->mSpriteScale = c.scale;
        ExpectBox(Box(object, c.pointIndex), c.x1, c.y1, c.x2, c.y2);
    }

    // Without an animation there are no points to read, and the box shrinks to the object's
    // position.
    TestObject* bare = MakeBare(-7, 9);
    ExpectBox(Box(bare), -7, 9, -7, 9);
}

TEST_F(HeskAnimatedObjectTest, PointsOutsideTheResourceAreFatalAndNameTheResource)
{
    TestObject* object = Make(100, 50);
    const u32 bytes = object->mAnimation.ResourceSize();
    // Points i and i + 1 take 8 bytes from byte 8 + 4i of the frame record.
    const u32 record = Hesk::ResourceManager::Get_Header_455620(object->mAnimation.mAnimRes)->mResourceId;
    const std::string resource = "Animation resource " + std::to_string(record);
    // Index 1 << 30 times 4 is 2^32, which wraps to 0 in 32 bits. A bounds check done in 32 bits
    // would take it for index 0 and let it through.
    for (const s32 index : {-1, 1000, 1 << 30})
    {
        SCOPED_TRACE(index);
        const std::string fatal = Fixtures::FatalOf([&] { Box(object, index); });
        EXPECT_NE(fatal.find(resource), std::string::npos) << fatal;
        EXPECT_NE(fatal.find("too short for points " + std::to_string(index)), std::string::npos) << fatal;
    }
    // The last pair that fits is read without a fault.
    const u32 recordOffset = static_cast<u32>(
        reinterpret_cast<const u8*>(object->mAnimation.Get_FrameHeader_403A00(-1)) - *object->mAnimation.mAnimRes);
    // The pair for index i ends at byte 8 + 4i + 8 of the record, so the last index is the bytes
    // left from the record on, less 16, divided by 4. With 40 bytes left that is 6, since 8 + 24 +
    // 8 is 40; index 7 would need 44.
    const s32 lastFitting = static_cast<s32>((bytes - recordOffset - 8 - 8) / 4);
    EXPECT_EQ(Fixtures::FatalOf([&] { Box(object, lastFitting); }), "");
    EXPECT_NE(Fixtures::FatalOf([&] { Box(object, lastFitting + 1); }), "");
}

TEST_F(HeskAnimatedObjectTest, TheCameraTestUsesTheBoxAgainstTheVisiblePartFrom256To624)
{
    // The box spans x - 10 to x + 4 and y - 20 to y.
    const struct
    {
        s32 x, y;
        CameraPos where;
    } cases[] = {
        {634, 200, CameraPos::eCamCurrent_0}, // left edge at 624
        {635, 200, CameraPos::eCamRight_4},   // left edge at 625, still inside a wide view
        {252, 200, CameraPos::eCamCurrent_0}, // right edge at 256
        {251, 200, CameraPos::eCamLeft_3},
        {400, 380, CameraPos::eCamCurrent_0}, // top at 360
        {400, 381, CameraPos::eCamBottom_2},
        {400, 120, CameraPos::eCamCurrent_0}, // bottom at 120
        {400, 119, CameraPos::eCamTop_1},
    };
    // The starting position does not matter, as each case writes its own.
    TestObject* object = Make(0, 0);
    for (const auto& c : cases)
    {
        object->mPosX = At(c.x);
        object->mPosY = At(c.y);
        // A box that merely touches the edge is still in the current camera. At y 380 the top is
        // 360 and counts as inside; at 381 it is 361 and belongs to the camera below.
        EXPECT_EQ(object->Is_In_Current_Camera_417CC0(), c.where) << c.x << ", " << c.y;
    }
}

TEST_F(HeskAnimatedObjectTest, AnObjectIsDrawnOnlyWithItsRenderBitOnTheMapsLevelAndPathInsideTheCamera)
{
    const struct
    {
        // Each case after the first breaks one condition and keeps the rest, so a failure names
        // the check that went wrong. At x 700 the box starts at 690, well beyond the right edge at
        // 624.
        const char* what;
        bool render;
        s16 level;
        s16 path;
        s32 x;
        bool drawn;
    } cases[] = {
        {"everything holds", true, kLevel, kPath, 500, true},
        {"no render bit", false, kLevel, kPath, 500, false},
        {"another level", true, kLevel + 1, kPath, 500, false},
        {"another path", true, kLevel, kPath + 1, 500, false},
        {"right of the camera", true, kLevel, kPath, 700, false},
    };
    TestObject* object = Make(500, 300);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the entry left by an earlier drawing would pass for a new one.
        std::fill(std::begin(mOt), std::end(mOt), nullptr);
        object->mAnimation.mFlags &= ~AnimationBase::eBit3_Render;
        object->mAnimation.mFlags |= c.render ? AnimationBase::eBit3_Render : 0u;
        object->mLevelId = c.level;
        object->mPathNumber = c.path;
        object->mPosX = At(c.x);
        object->VRender(mOt);
        EXPECT_EQ(mOt[27] != nullptr, c.drawn);
    }
}

TEST_F(HeskAnimatedObjectTest, TheDrawingStandsAtTheScreenHalfSizeAndOffsetsFromTheCameraTintedAndMarked)
{
    TestObject* object = Make(500, 300);
    object->mTintRed = 10;
    object->mTintGreen = 20;
    object->mTintBlue = 30;
    object->VRender(mOt);
    // A reference into the animation, so the same quad shows the new corners after the second
    // VRender.
    const Poly_FT4& quad = object->mAnimation.mOtData[0];
    ASSERT_EQ(mOt[27], &quad.mBase);
    // Screen x 500 + 184 - 440 = 244 and y 300 + 120 + 5 - 240 = 185; the frame's corner lies
    // 8 left and 20 up, 7 and 19 after the animation's rounding; x times 40 / 23 on screen.
    EXPECT_EQ(Prim_GetX0(&quad), 237 * 40 / 23);
    EXPECT_EQ(Prim_GetY0(&quad), 166);
    EXPECT_EQ(quad.mBase.mR0, 10);
    EXPECT_EQ(quad.mBase.mG0, 20);
    EXPECT_EQ(quad.mBase.mB0, 30);
    EXPECT_EQ(object->mAnimation.mSpriteScale.fpValue, kFull.fpValue);
    // Dirty tiles are 32 wide and 16 high. The quad's corner at x 237 * 40 / 23 = 412 and y 166
    // falls in tile (12, 10).
    EXPECT_TRUE(mScreen.mDirtyBits[kDirtyLayer].GetTile(Prim_GetX0(&quad) / 32, 166 / 16));
    EXPECT_FALSE(mScreen.mDirtyBits[kDirtyLayer].GetTile(0, 0));
    EXPECT_FALSE(mScreen.mDirtyBits[0].GetTile(Prim_GetX0(&quad) / 32, 166 / 16)) << "only the current layer";

    // The offsets are added before the widening to the screen: x 244 + 3 = 247 less 7 gives 240,
    // and without the usual 5 in y, 180 less 19 gives 161.
    object->mRenderOffsetX = 3;
    object->mRenderOffsetY = 0;
    object->VRender(mOt);
    EXPECT_EQ(Prim_GetX0(&quad), 240 * 40 / 23);
    EXPECT_EQ(Prim_GetY0(&quad), 161);
}

TEST_F(HeskAnimatedObjectTest, TheTintReachesTheAnimationClampedThroughTheShadowZonesOrAsItsLowByte)
{
    const struct
    {
        bool zones;
        // The tint set below is 300, -1 and 7. Through the zones it is clamped to 255, 0 and 7;
        // without them it is cut to its low byte, so 300 becomes 44 and -1 becomes 255.
        u8 r, g, b;
    } cases[] = {
        {true, 255, 0, 7},
        {false, 300 & 0xFF, 0xFF, 7},
    };
    TestObject* object = Make(500, 300);
    for (const auto& c : cases)
    {
        object->mTintRed = 300;
        object->mTintGreen = -1;
        object->mTintBlue = 7;
        object->mVisualFlags = c.zones ? BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour : 0;
        object->VRender(mOt);
        EXPECT_EQ(object->mAnimation.mRed, c.r) << c.zones;
        EXPECT_EQ(object->mAnimation.mGreen, c.g) << c.zones;
        EXPECT_EQ(object->mAnimation.mBlue, c.b) << c.zones;
    }
}

TEST_F(HeskAnimatedObjectTest, TheOverlapWalkTestsAnimatedDrawnEntriesEdgesIncludedUntilACallbackOrAGapStopsIt)
{
    // Boxes x 90 to 104, y 30 to 50 at (100, 50); the plane does not matter.
    TestObject* first = Make(100, 50);
    TestObject* notAnimated = Make(100, 50);
    notAnimated->mFlags.Clear(BaseGameObject::kIsAnimatedObject);
    TestObject* notDrawn = Make(100, 50);
    notDrawn->mFlags.Clear(BaseGameObject::kDrawable);
    // Half size puts this one on layer 8 with scale kind 0, the other plane from the rest. Its box
    // is x 95 to 102 and y 40 to 50.
    TestObject* far = Make(100, 50, kHalf);
    TestObject* last = Make(100, 50);
    Hesk::DynamicArrayT<BaseGameObject>* list = Hesk::gObjList_drawables_504618;
    // The gap below relies on the drawables keeping the order in which the objects were made; this
    // stops the test if index 3 is not the object meant.
    ASSERT_EQ(list->ItemAt(3), far);
    list->mItems[3] = nullptr;

    // Made without an animation, so it is not among the drawables and cannot meet itself in the
    // walk.
    TestObject* asker = MakeBare(0, 0);
    // A member pointer of the derived class may be cast to one of its base, but may then be called
    // only on a TestObject, which asker is.
    const auto touch = static_cast<Hesk::TCollisionCallBack>(&TestObject::Touch);
    const struct
    {
        const char* what;
        // The box of the first object ends at (104, 50) and starts at (90, 30). Areas that share
        // just one of these corners count as overlapping, while one unit further, x 105 or y 51,
        // does not.
        PSX_Point topLeft, bottomRight;
        BaseGameObject* stopAt;
        std::vector<BaseGameObject*> touched;
    } cases[] = {
        {"the corner touches", {104, 50}, {200, 200}, nullptr, {first}},
        {"the other corner touches", {0, 0}, {90, 30}, nullptr, {first}},
        {"one right of the box", {105, 30}, {200, 200}, nullptr, {}},
        {"one below the box", {0, 51}, {200, 200}, nullptr, {}},
        {"the first callback ends the walk", {0, 0}, {200, 200}, first, {first}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        asker->touched.clear();
        asker->stopAt = c.stopAt;
        asker->VOnCollisionWith(c.topLeft, c.bottomRight, list, 1, touch);
        EXPECT_EQ(asker->touched, c.touched);
    }
    // A null list is allowed; the call must simply come back.
    asker->VOnCollisionWith({0, 0}, {200, 200}, nullptr, 1, touch);

    // Without the gap the walk reaches both planes.
    list->mItems[3] = far;
    asker->touched.clear();
    asker->stopAt = nullptr;
    asker->VOnCollisionWith({0, 0}, {200, 200}, list, 1, touch);
    EXPECT_EQ(asker->touched, (std::vector<BaseGameObject*>{first, far, last}));
}

TEST_F(HeskAnimatedObjectTest, BeyondFourHundredApartTheGapOf656BetweenCamerasDoesNotCount)
{
    const struct
    {
        s32 apart;
        FixedPoint scale;
        // At 400 the distance is used as it is. Above that, 25 times the asker's scale is added
        // and 656 taken off: 500 + 25 - 656 = -131, and at half size the 25 becomes 13, giving
        // -143. The distance is absolute, so -500 gives the same as 500.
        s32 compared; // the distance the radius is compared with
    } cases[] = {
        {400, kFull, 400},
        {401, kFull, 401 + 25 - 656},
        {500, kFull, -131},
        {500, kHalf, 500 + 13 - 656},
        {-500, kFull, -131},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.apart);
        TestObject* self = MakeBare(1000, 0, c.scale);
        TestObject* other = MakeBare(1000 + c.apart, 0);
        EXPECT_EQ(self->VIsObjNearby(At(c.compared), other), 1);
        // The radius is included, and one raw step less no longer reaches, which pins the compared
        // distance exactly. It can be negative, so beyond 400 apart even a radius of 0 may count
        // as near.
        EXPECT_EQ(self->VIsObjNearby(FP_FromRaw(At(c.compared).fpValue - 1), other), 0);
    }
}

TEST_F(HeskAnimatedObjectTest, ApproachFacingAndHeightCompareTheTwoObjects)
{
    TestObject* self = Make(100, 50);
    TestObject* other = Make(100, 50);
    const struct
    {
        // What counts is the other's speed relative to the asker's. At x 90, to the left, it nears
        // with speeds 0 and 1, but with 2 and 1 the asker moves away faster than it follows. At
        // the same x the answer is 0 whatever the speeds.
        s32 otherX;
        s32 selfSpeed, otherSpeed;
        s16 near;
    } approaches[] = {
        {90, 0, 1, 1}, {90, 0, 0, 0}, {90, 2, 1, 0}, {110, 0, -1, 1}, {110, -2, -1, 0}, {100, 0, 5, 0},
    };
    for (const auto& c : approaches)
    {
        other->mPosX = At(c.otherX);
        self->mSpeedX = At(c.selfSpeed);
        other->mSpeedX = At(c.otherSpeed);
        EXPECT_EQ(self->VIsObj_GettingNear_On_X(other), c.near) << c.otherX << " " << c.otherSpeed;
    }

    const struct
    {
        // At the same x neither object is on a side of the other, and there the answer is 1
        // exactly when the two flips differ.
        s32 otherX;
        bool selfFlipped, otherFlipped;
        s16 facing;
    } facings[] = {
        {110, false, true, 1}, {110, true, false, 0}, {90, true, true, 1},   {90, false, false, 0},
        {100, false, true, 1}, {100, true, false, 1}, {100, false, false, 0}, {100, true, true, 0},
    };
    for (const auto& c : facings)
    {
        other->mPosX = At(c.otherX);
        self->mAnimation.mFlags &= ~AnimationBase::eBit5_FlipX;
        self->mAnimation.mFlags |= c.selfFlipped ? AnimationBase::eBit5_FlipX : 0u;
        other->mAnimation.mFlags &= ~AnimationBase::eBit5_FlipX;
        other->mAnimation.mFlags |= c.otherFlipped ? AnimationBase::eBit5_FlipX : 0u;
        EXPECT_EQ(self->VIsFacingMe(other), c.facing) << c.otherX << " " << c.selfFlipped << c.otherFlipped;
    }

    // Full size y 30 to 50 (middle 40) against half size y - 10 to y (middle y - 5), both ways.
    TestObject* small = Make(100, 0, kHalf);
    const struct
    {
        // At y 35 the small box's middle is 30, the top edge of the large box, and at 55 it is 50,
        // the bottom edge; both count, while 34 and 56 miss by one. At 35 the large middle, 40,
        // lies outside the small box 25 to 35, so one middle inside the other's box is enough,
        // whichever object asks.
        s32 smallY;
        s16 same;
    } heights[] = {{34, 0}, {35, 1}, {40, 1}, {55, 1}, {56, 0}};
    for (const auto& c : heights)
    {
        small->mPosY = At(c.smallY);
        EXPECT_EQ(self->VOnSameYLevel(small), c.same) << c.smallY;
        EXPECT_EQ(small->VOnSameYLevel(self), c.same) << c.smallY;
    }
}

TEST_F(HeskAnimatedObjectTest, StackingStepsThroughTheOffsetsForEachOtherObjectOfTheTypeUnscaled)
{
    // Indexed by how many others of the type exist. With six others the offset is 0 again. The
    // asker is half size, yet the offsets come out whole, as they are not scaled.
    const s16 expected[] = {0, 3, -3, 6, -6, 2, 0};
    TestObject* self = MakeBare(0, 0, kHalf);
    self->mTypeId = Types::eDove_22;
    // An object of another type in the same list, which must not add to the count.
    MakeBare(0, 0)->mTypeId = Types::eBat_6;
    for (s32 others = 0; others < 7; ++others)
    {
        self->VStackOnObjectsOfType(Types::eDove_22);
        EXPECT_EQ(self->mRenderOffsetX, expected[others]) << others << " others";
        // Added after the check, so the round for n others sees exactly n of them.
        MakeBare(0, 0)->mTypeId = Types::eDove_22;
    }

    // A gap in the list ends the count.
    Hesk::DynamicArrayT<BaseGameObject>* list = Hesk::gBaseGameObject_list_9F2DF0;
    // The list holds the asker, the bat and then the doves, so index 3 is the second dove and only
    // the one at index 2 lies before the gap.
    BaseGameObject* third = list->ItemAt(3);
    list->mItems[3] = nullptr;
    self->VStackOnObjectsOfType(Types::eDove_22);
    EXPECT_EQ(self->mRenderOffsetX, 3) << "only the dove before the gap counts";
    // Put back so that teardown finds the object in the list when it removes it.
    list->mItems[3] = third;
}

TEST_F(HeskAnimatedObjectTest, BetweenCamerasAreTheOddBandsOf512FromX256)
{
    const struct
    {
        // The results fit (x - 256) / 512 rounded toward zero, with odd bands lying between
        // cameras. So 768 gives 1 and is between, 1280 gives 2 and is not. Rounding toward zero
        // makes band 0 reach down to -255, where -511 / 512 is 0; only at -256 does it become -1.
        s32 x;
        bool between;
    } cases[] = {
        {0, false}, {255, false}, {256, false}, {767, false}, {768, true}, {1279, true}, {1280, false},
        {-255, false}, {-256, true},
    };
    TestObject* object = MakeBare(0, 0);
    for (const auto& c : cases)
    {
        object->mPosX = At(c.x);
        EXPECT_EQ(object->BetweenCameras_418500(), c.between ? BaseAnimatedWithPhysicsGameObject::BetweenCamPos::eBetween_1
                                                             : BaseAnimatedWithPhysicsGameObject::BetweenCamPos::eNotBetween_0)
            << c.x;
    }
}

// Each row is a level followed by its red, green and blue. The row for level -1 ends the table,
// and its colours also serve SetTint_418750 as the default, so a table needs that row.
constexpr TintEntry kTints[] = {
    {1, 10, 20, 30},
    {5, 50, 60, 70},
    {-1, 1, 2, 3},
};

TEST_F(HeskAnimatedObjectTest, TheTintIsTheLevelsRowOrTheEndRow)
{
    const struct
    {
        // Level 257 has the low byte 1 but still gets the end row, so the whole value is compared
        // here, unlike in the palette tint below.
        s32 level;
        s16 r, g, b;
    } cases[] = {{1, 10, 20, 30}, {5, 50, 60, 70}, {3, 1, 2, 3}, {257, 1, 2, 3}};
    TestObject* object = MakeBare(0, 0);
    for (const auto& c : cases)
    {
        object->SetTint_418750(kTints, static_cast<LevelIds>(c.level));
        EXPECT_EQ(object->mTintRed, c.r) << c.level;
        EXPECT_EQ(object->mTintGreen, c.g) << c.level;
        EXPECT_EQ(object->mTintBlue, c.b) << c.level;
    }
}

TEST_F(HeskAnimatedObjectTest, ThePaletteTintTakesOnlyAListedLevelAndLoadsTheLoadedPalette)
{
    // An 8-bit frame: its animation has a palette of 64 colours to replace.
    Fixtures::AnimResourceDesc desc;
    Fixtures::AnimFrame frame = Fixtures::CentredFrame(4, 4, 8, 0);
    // One byte per texel for the 4 by 4 frame.
    frame.texels.assign(16, 1);
    desc.frames.push_back(frame);
    desc.tables.push_back(Fixtures::AnimFrameTable{kTableOffset, 1, 0, false, {0}});
    desc.palette.assign(64, 0x0101);
    TestObject* object = MakeBare(0, 0);
    object->Animation_Init_417FD0(static_cast<s32>(kTableOffset), 4, 4,
                                  PutInHeap(Fixtures::WriteAnimResource(desc, Fixtures::EncodeSharedFramePixels).bytes),
                                  1);
    ASSERT_EQ(object->mAnimation.mPalDepth, 64);

    constexpr s32 kPaletteId = 333;
    // A value found in no row of the table, so any write to the tint shows.
    object->mTintRed = 99;
    EXPECT_EQ(object->SetBaseAnimPaletteTint_4187C0(kTints, LevelIds::eLevel3_3, kPaletteId), 0);
    EXPECT_EQ(object->mTintRed, 99) << "an unlisted level changes nothing";

    // The result is 0 because no palette with this id is loaded yet, though the colours have
    // already been set.
    EXPECT_EQ(object->SetBaseAnimPaletteTint_4187C0(kTints, LevelIds::eLevel5_5, kPaletteId), 0);
    EXPECT_EQ(object->mTintRed, 50) << "the row is taken even without the palette";

    // Reds only: video memory holds a console red r as r << 11.
    const auto red = [](u32 i) { return static_cast<u8>(i % 31 + 1); };
    // Four header bytes, the first of them the colour count, then two bytes per colour.
    std::vector<u8> palette(4 + 64 * 2);
    palette[0] = 64;
    for (u32 i = 0; i < 64; ++i)
    {
        // Only the low byte is written; red is 1 to 31 and fits the five low bits of a colour,
        // which leaves green and blue at 0.
        palette[4 + 2 * i] = red(i);
    }
    u8** loaded = Hesk::ResourceManager::Alloc_New_Resource_454F20(Hesk::ResourceManager::Resource_Palt, kPaletteId,
                                                                   static_cast<u32>(palette.size()));
    ASSERT_NE(loaded, nullptr);
    std::copy(palette.begin(), palette.end(), *loaded);
    // Taken before the call, so that a reference kept by the palette look-up would show as a
    // higher count afterwards.
    const s16 references = Hesk::ResourceManager::Get_Header_455620(loaded)->mRefCount;

    // Compared as bytes: 257 is level 1 here.
    EXPECT_EQ(object->SetBaseAnimPaletteTint_4187C0(kTints, static_cast<LevelIds>(257), kPaletteId), 1);
    EXPECT_EQ(object->mTintRed, 10);
    EXPECT_EQ(object->mTintBlue, 30);
    // The first, a middle and the last colour: reds 1, 10 and 2, since 40 % 31 + 1 is 10 and 63 %
    // 31 + 1 is 2. None is 0, so an entry that was never loaded cannot match by being empty.
    for (const u32 i : {0u, 40u, 63u})
    {
        EXPECT_EQ(Pixel(object->mAnimation.mPalX + static_cast<s32>(i), object->mAnimation.mPalY), red(i) << 11) << i;
    }
    EXPECT_EQ(Hesk::ResourceManager::Get_Header_455620(loaded)->mRefCount, references) << "the look-up's reference";
}

} // namespace

} // namespace HeskBaseAnimatedTests
