/*
 * Builds one clipper over a private drawable list, renders it once into an empty ordering table
 * and reads back the single primitive it linked there. The object list, the swapped global
 * drawable list and the table are the only state involved, so construction, render and deletion
 * can each be checked by what they leave behind.
 */
#include "Effects/ScreenClipper.hpp"

#include "Core/GameLists.hpp"
#include "Psx/PsxDisplay.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <array>

namespace ScreenClipperTests {

namespace {

TEST(ScreenClipperTest, EachFrameItPutsItsClipRectangleOnItsLayer)
{
    Fixtures::ScopedObjectList objects;
    DynamicArrayT<BaseGameObject>* savedDrawables = gObjList_drawables_5C1124;
    // A fresh list in the global's place makes the clipper item 0, whatever was registered before.
    gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(4);

    auto* clipper = mivo_new<ScreenClipper>();
    clipper->ctor_416D60(PSX_Point{356, 0}, PSX_Point{640, 240}, static_cast<Layer>(29));
    EXPECT_EQ(clipper->Type(), MivoTypes::eScreenClipper_114);
    EXPECT_TRUE(clipper->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(clipper->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(gObjList_drawables_5C1124->ItemAt(0), clipper);

    // A layer changed after construction is the one drawn to.
    clipper->mLayer = 31;
    std::array<PrimHeader*, 43> ot{};
    clipper->vRender(ot.data());
    for (s32 layer = 0; layer < 43; ++layer)
    {
        if (layer != 31)
        {
            EXPECT_EQ(ot[static_cast<std::size_t>(layer)], nullptr) << layer;
        }
    }
    // Fatal on failure, since the lines below dereference this entry.
    ASSERT_NE(ot[31], nullptr);
    EXPECT_EQ(ot[31]->mCode, ePrimClipper);
    const auto* record = reinterpret_cast<const Prim_PrimClipper*>(ot[31]);
    EXPECT_EQ(record->mX, 356);
    EXPECT_EQ(record->mY, 0);
    // The second point is the opposite corner, not a size: 640 - 356 = 284.
    EXPECT_EQ(Prim_PrimClipper_GetWidth(record), 284);
    EXPECT_EQ(Prim_PrimClipper_GetHeight(record), 240);

    // Gone with its owner: it leaves the drawable list.
    objects.list()->Remove_Item_40CB60(clipper);
    delete clipper;
    // Only the pointer's value is compared, as the object no longer exists.
    for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
    {
        EXPECT_NE(gObjList_drawables_5C1124->ItemAt(i), clipper);
    }
    Fixtures::DeleteList(gObjList_drawables_5C1124);
    gObjList_drawables_5C1124 = savedDrawables;
}

} // namespace

} // namespace ScreenClipperTests
