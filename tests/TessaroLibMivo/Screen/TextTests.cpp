/*
 * Builds Text objects and checks which lists they join, where and in what colour their glyph quads
 * land, how their frame count ends them, and what shadows and long messages do. The fixture loads
 * font 1 into the game's shared font context and swaps the global drawables list for an empty one.
 * Tests create a Text through MakeText, render it into mOt, then read the quads at layer 42 along
 * with the object's flags and counters.
 */
#include "Screen/Text.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include "FontFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TextTests {

namespace {

// Font 1 in the game's own context, fresh object and drawable lists.
class TextTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        PutFontInHeap(Fixtures::BuiltInFontImage(1), 1);
        sFont1Context_5BC5C8.LoadFontType_433400(1);
        mSavedDrawables = gObjList_drawables_5C1124;
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(10);
    }

    void TearDown() override
    {
        // Objects must go while the test's drawables list is still installed: a Text takes itself
        // out of that global list when destroyed, so deleting the list first would leave it
        // working on freed memory.
        mObjects.reset();
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        gObjList_drawables_5C1124 = mSavedDrawables;
        sFont1Context_5BC5C8.dtor_433510();
        FontTest::TearDown();
    }

    // A frame count of 0 means no time limit, and a nonzero shadow asks for the two extra copies.
    Text* MakeText(const char* message, s32 frames, s32 shadow)
    {
        Text* text = mObjects->Adopt(mivo_new<Text>());
        text->ctor_46ADA0(message, frames, shadow);
        return text;
    }

    static bool InDrawables(const BaseGameObject* obj)
    {
        for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
        {
            if (gObjList_drawables_5C1124->ItemAt(i) == obj)
            {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<Fixtures::ScopedObjectList> mObjects = std::make_unique<Fixtures::ScopedObjectList>();

private:
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
};

TEST_F(TextTest, ConstructionJoinsBothListsAndMeasuresTheText)
{
    Text* text = MakeText("AA", 0, 0);
    EXPECT_EQ(text->Type(), MivoTypes::eText_87);
    EXPECT_TRUE(text->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(text->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_EQ(mObjects->list()->Size(), 1);
    EXPECT_TRUE(InDrawables(text));
    EXPECT_EQ(text->mTextWidth, 21);
    EXPECT_EQ(text->mFont.mMaxChars, 2);
    EXPECT_STREQ(text->mText, "AA");

    // It survives camera changes.
    text->vScreenChanged();
    EXPECT_FALSE(text->mFlags.Get(BaseGameObject::kDead));

    // The checks after this call still read the object, so the destructor must leave its memory in
    // place.
    text->dtor_46AF80();
    EXPECT_FALSE(InDrawables(text));
    EXPECT_FALSE(text->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(text->mFont.mFntpResource, nullptr);
}

TEST_F(TextTest, IsCentredInTheTitleColourAtTheLayerOfText)
{
    Text* text = MakeText("AA", 0, 0);
    // The 99 has no effect on the result: x comes from the text width alone, while the 30 moves y.
    text->SetYPos_46AFB0(99, 30);
    text->vRender(mOt);
    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, 42);
    ASSERT_EQ(quads.size(), 2u);
    // x = 184 - 21 / 2 = 174, / 0.575 = 302; y = 30 + 100.
    EXPECT_EQ(Prim_GetX0(quads[0]), 302);
    EXPECT_EQ(Prim_GetY0(quads[0]), 130);
    EXPECT_EQ(quads[0]->mBase.mR0, 210);
    EXPECT_EQ(quads[0]->mBase.mG0, 150);
    EXPECT_EQ(quads[0]->mBase.mB0, 80);
    EXPECT_EQ(quads[0]->mBase.mCode, ePolyFT4 | 2);
}

TEST_F(TextTest, AOneFrameTextIsDrawnOnceThenDeadAndAZeroFrameOneStays)
{
    Text* once = MakeText("A", 1, 0);
    Text* always = MakeText("A", 0, 0);
    once->vRender(mOt);
    EXPECT_TRUE(once->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(QuadsAt(mOt, 42).size(), 1u);
    for (s32 i = 0; i < 5; ++i)
    {
        always->vRender(mOt);
    }
    EXPECT_FALSE(always->mFlags.Get(BaseGameObject::kDead));
    // The counter stays at 0 instead of running below it, which is what keeps an unlimited text
    // alive.
    EXPECT_EQ(always->mFramesLeft, 0);

    Text* three = MakeText("A", 3, 0);
    three->vRender(mOt);
    three->vRender(mOt);
    // The flag is set by the render that uses up the last frame, so a count of 3 survives two
    // renders and dies in the third.
    EXPECT_FALSE(three->mFlags.Get(BaseGameObject::kDead));
    three->vRender(mOt);
    EXPECT_TRUE(three->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(TextTest, AShadowedTextDrawsTwoBlackCopiesAfterTheText)
{
    Text* text = MakeText("AA", 0, 1);
    // Two characters drawn in three passes need room for six.
    EXPECT_EQ(text->mFont.mMaxChars, 6);
    text->vRender(mOt);
    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, 42);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0]->mBase.mR0, 210);
    EXPECT_EQ(quads[2]->mBase.mR0, 0);
    EXPECT_EQ(quads[4]->mBase.mR0, 0);
    EXPECT_EQ(Prim_GetY0(quads[2]), 102);
    // Without a SetYPos call the base line is 100, so the copies sit 2 below and 1 above it.
    EXPECT_EQ(Prim_GetY0(quads[4]), 99);
    // (174 + 2) / 0.575 and (174 - 1) / 0.575.
    EXPECT_EQ(Prim_GetX0(quads[2]), 306);
    EXPECT_EQ(Prim_GetX0(quads[4]), 300);
    // Each copy continues at the slots the one before left.
    EXPECT_EQ(quads[2], &text->mFont.mPolys[4]);
    // Two glyphs advance the index by 4, so each character takes two entries of mPolys and one
    // render links one of them.
    EXPECT_EQ(quads[4], &text->mFont.mPolys[8]);
}

TEST_F(TextTest, KeepsAtMost63Characters)
{
    const std::string longMessage(80, 'A');
    Text* text = MakeText(longMessage.c_str(), 0, 0);
    EXPECT_EQ(std::string(text->mText), std::string(63, 'A'));
    // Room is made for the 63 characters kept, not the 80 passed in.
    EXPECT_EQ(text->mFont.mMaxChars, 63);
    text->vRender(mOt);
    // Limited by the 640-unit width, not by the slots: 63 glyphs of 19 would not fit.
    EXPECT_LE(QuadsAt(mOt, 42).size(), 63u);
}

TEST_F(TextTest, WithoutFontOneItDrawsNothing)
{
    sFont1Context_5BC5C8.dtor_433510();
    Text* text = MakeText("AA", 1, 0);
    EXPECT_EQ(text->mTextWidth, 0);
    text->vRender(mOt);
    EXPECT_EQ(mOt[42], kOrderingTableEnd);
    // The frame is counted even though no quad was made, so a text without a font still expires.
    EXPECT_TRUE(text->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace TextTests
