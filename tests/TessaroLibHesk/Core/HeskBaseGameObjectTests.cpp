/*
 * Checks the base of all game objects: what its constructor resets, how it joins the object list,
 * when a map change kills it, and that its allocator zero-fills. The tests work directly on the
 * global list and map, without a fixture, so each one sets up the globals it needs. The list test
 * must delete its list again, because the test after it depends on there being none. A last test
 * pins the numeric values of object types.
 */
#include "Core/HeskBaseGameObject.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskTypes.hpp"
#include "Map/HeskMap.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace HeskBaseGameObjectTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::Types;

// Adds nothing, so what the tests see is the base class alone.
class Plain final : public BaseGameObject
{
};

TEST(HeskBaseGameObjectTest, TheConstructorResetsItsCountersAndFlagsAndJoinsTheList)
{
    Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<BaseGameObject>(2);
    Plain* obj = Hesk::hesk_new<Plain>();
    ASSERT_NE(obj, nullptr);
    // What an earlier life of the memory would have left, but for the zero fill of hesk_new.
    obj->mFlags.mRaw = 0xFFFF;
    obj->mUpdateDelay = 5;
    obj->mRefCount = 3;
    // The argument 1 asks for an entry in the object list; with 0 no entry is tried.
    obj->ctor_487E10(1);

    // The cleared flag bits add up to 0x3F5, so of 0xFFFF the value 0xFC0A remains.
    EXPECT_EQ(obj->mUpdateDelay, 0);
    EXPECT_EQ(obj->mRefCount, 0);
    EXPECT_EQ(obj->mTypeId, Types::eNone_0);
    // kDrawable and kBeingDrawn stay as the memory had them; the flags above 0x400 too.
    EXPECT_EQ(obj->mFlags.mRaw, 0xFFFF & ~(0x1 | 0x4 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200));
    EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0), obj);

    // Taken out of the list before the destructor frees it, so that the list does not keep a dead
    // pointer.
    Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
    obj->Vdtor(1);
    Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
}

TEST(HeskBaseGameObjectTest, AFailedAppendMarksTheObject)
{
    // The append fails because there is no list at all.
    ASSERT_EQ(Hesk::gBaseGameObject_list_9F2DF0, nullptr);
    Plain obj;
    obj.ctor_487E10(1);
    EXPECT_TRUE(obj.mFlags.Get(BaseGameObject::kListAddFailed));
    // Without a request to join there is no append, so the missing list is no failure.
    Plain unlisted;
    unlisted.ctor_487E10(0);
    EXPECT_FALSE(unlisted.mFlags.Get(BaseGameObject::kListAddFailed));
}

TEST(HeskBaseGameObjectTest, ALevelOrPathChangeKillsAnObjectAndACameraChangeKeepsIt)
{
    const struct
    {
        s16 nextLevel, nextPath, nextCamera;
        // An object dies when the next level or path differs from the current one; either alone is
        // enough.
        bool dead;
    } cases[] = {
        {0, 1, 11, false},
        {0, 2, 10, true},
        {1, 1, 10, true},
    };
    for (const auto& c : cases)
    {
        Hesk::gMap_507BA8.mCurrentLevel = 0;
        Hesk::gMap_507BA8.mCurrentPath = 1;
        Hesk::gMap_507BA8.mCurrentCamera = 10;
        Hesk::gMap_507BA8.mNextLevel = 0;
        Hesk::gMap_507BA8.mNextPath = 1;
        Hesk::gMap_507BA8.mNextLevel = c.nextLevel;
        Hesk::gMap_507BA8.mNextPath = c.nextPath;
        Hesk::gMap_507BA8.mNextCamera = c.nextCamera;
        Plain obj;
        obj.ctor_487E10(0);
        obj.VScreenChanged();
        EXPECT_EQ(obj.IsDead(), c.dead) << c.nextLevel << " " << c.nextPath << " " << c.nextCamera;
    }
}

TEST(HeskBaseGameObjectTest, HeskNewZeroFillsTheObject)
{
    struct Filled final : BaseGameObject
    {
        // Nothing but the allocator sets these bytes, so zeros here can only come from its fill.
        u8 mBytes[64];
    };
    Filled* obj = Hesk::hesk_new<Filled>();
    ASSERT_NE(obj, nullptr);
    const u8 zeros[64] = {};
    EXPECT_EQ(std::memcmp(obj->mBytes, zeros, sizeof(zeros)), 0);
    EXPECT_EQ(obj->mFlags.mRaw, 0);
    Hesk::hesk_delete(obj);
}

// The recorded object states carry these numbers, and objects test each other's types by them.
TEST(HeskTypesTest, TheNumbersThatRecordingsAndTypeTestsUse)
{
    const struct
    {
        // The ids are written out as numbers, so a new or moved enumerator that shifts one of
        // these fails the test.
        Types type;
        s16 id;
    } cases[] = {
        {Types::eNone_0, 0},         {Types::eQwCheat_12, 12},  {Types::eVoxcall_24, 24},
        {Types::eLoadingFile_39, 39}, {Types::eJex_43, 43},      {Types::eGrox_88, 88},
        {Types::eFlash_81, 81},       {Types::eTallekWorker_75, 75}, {Types::eTallek_52, 52},
        {Types::eElectrocute_103, 103},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(static_cast<s16>(c.type), c.id);
    }
}

} // namespace

} // namespace HeskBaseGameObjectTests
