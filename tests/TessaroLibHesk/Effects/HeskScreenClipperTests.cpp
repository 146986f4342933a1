/*
 * Takes one clipper through its life: construction, growth by further rectangles, one render and
 * destruction. The fixture swaps fresh object and drawable lists in for the global ones, so the
 * clipper is the only entry in them, and puts the old ones back afterwards. The test is a single
 * sequence: the primitive it reads at the end depends on the rectangles fed in before.
 */
#include "Effects/HeskScreenClipper.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"

#include <gtest/gtest.h>

#include <array>

namespace HeskScreenClipperTests {

namespace {

using namespace Hesk;

struct Rect
{
    s32 x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};

class HeskScreenClipperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedObjects = gBaseGameObject_list_9F2DF0;
        mSavedDrawables = gObjList_drawables_504618;
        gBaseGameObject_list_9F2DF0 = NewObjectList<BaseGameObject>(4);
        gObjList_drawables_504618 = NewObjectList<BaseGameObject>(4);
    }

    void TearDown() override
    {
        // The lists made in SetUp go before the globals are overwritten, as the globals are the
        // only pointers to them.
        DeleteObjectList(gBaseGameObject_list_9F2DF0);
        DeleteObjectList(gObjList_drawables_504618);
        gBaseGameObject_list_9F2DF0 = mSavedObjects;
        gObjList_drawables_504618 = mSavedDrawables;
    }

    DynamicArrayT<BaseGameObject>* mSavedObjects = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
};

TEST_F(HeskScreenClipperTest, GrowsToTakeInEachRectangleAndPutsItOnItsLayerEachFrame)
{
    auto* clipper = hesk_new<ScreenClipper>()->ctor_40BD60(PSX_Point{100, 50}, PSX_Point{200, 150},
                                                          static_cast<Layer>(5));
    EXPECT_EQ(clipper->mTypeId, Types::eScreenClipper_78);
    EXPECT_TRUE(clipper->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(clipper->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(gObjList_drawables_504618->ItemAt(0), clipper);

    struct Grow
    {
        PSX_Point topLeft, bottomRight;
        Rect after;
    };
    // From (100, 50)-(200, 150) the first rectangle extends only y, to 40 and 160, the second only
    // x, to 90 and 210, and the third lies inside and changes nothing: the clip rectangle grows
    // but does not shrink.
    for (const Grow& g : {Grow{{120, 40}, {180, 160}, {100, 40, 200, 160}},
                          Grow{{90, 60}, {210, 140}, {90, 40, 210, 160}},
                          Grow{{95, 45}, {205, 155}, {90, 40, 210, 160}}})
    {
        clipper->Update_Clip_Rect_40BE40(g.topLeft, g.bottomRight);
        EXPECT_EQ((Rect{clipper->mTopLeft.x, clipper->mTopLeft.y, clipper->mBottomRight.x, clipper->mBottomRight.y}),
                  g.after);
    }

    // Each layer starts null, so a non-null entry after the render marks a layer that was written.
    std::array<PrimHeader*, 43> ot{};
    clipper->VRender(ot.data());
    for (std::size_t layer = 0; layer < ot.size(); ++layer)
    {
        EXPECT_EQ(ot[layer] != nullptr, layer == 5) << layer;
    }
    ASSERT_NE(ot[5], nullptr);
    EXPECT_EQ(ot[5]->mCode, ePrimClipper);
    const auto* record = reinterpret_cast<const Prim_PrimClipper*>(ot[5]);
    EXPECT_EQ(record->mX, 90);
    EXPECT_EQ(record->mY, 40);
    // The getters give a size, not a corner: 210 - 90 = 120 and 160 - 40 = 120.
    EXPECT_EQ(Prim_PrimClipper_GetWidth(record), 120);
    EXPECT_EQ(Prim_PrimClipper_GetHeight(record), 120);

    gBaseGameObject_list_9F2DF0->Remove_Item(clipper);
    clipper->Vdtor(1);
    EXPECT_TRUE(gObjList_drawables_504618->IsEmpty()) << "it leaves the drawable list";
}

} // namespace

} // namespace HeskScreenClipperTests
