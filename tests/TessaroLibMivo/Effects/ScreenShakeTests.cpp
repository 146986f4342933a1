#include "Effects/ScreenShake.hpp"

#include "Events/Events.hpp"
#include "Renderer/Tiles.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace ScreenShakeTests {

namespace {

using Offset = std::pair<s16, s16>;

constexpr u16 kGrey = 0x4210;

class ScreenShakeTest : public AnimatedObjectTest
{
protected:
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
    }

    void TearDown() override
    {
        DestroyMadeObjects();
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
        AnimatedObjectTest::TearDown();
    }

    static ScreenShake* Make(s16 raiseEvent, s16 softer)
    {
        auto* shake = mivo_new<ScreenShake>();
        shake->ctor_4ACF70(raiseEvent, softer);
        return shake;
    }

    // What one render puts at layer 0 of a fresh table, if anything.
    static const Prim_ScreenOffset* RenderOffset(ScreenShake* shake)
    {
        std::array<PrimHeader*, kOtLayers> ot{};
        shake->vRender(ot.data());
        for (s32 layer = 1; layer < kOtLayers; ++layer)
        {
            EXPECT_EQ(ot[static_cast<std::size_t>(layer)], nullptr) << layer;
        }
        if (!ot[0])
        {
            return nullptr;
        }
        EXPECT_EQ(ot[0]->mCode, eScreenOffset);
        return reinterpret_cast<const Prim_ScreenOffset*>(ot[0]);
    }

    // Frames as the main loop runs them (the shake's update, then its render) until it is dead or
    // 20 frames have passed: the offsets it drew and whether the event was raised in each frame.
    static std::vector<Offset> Run(ScreenShake* shake, std::vector<bool>* events = nullptr)
    {
        std::vector<Offset> drawn;
        for (s32 frame = 0; frame < 20 && !shake->mFlags.Get(BaseGameObject::kDead); ++frame)
        {
            Events_Reset_Active_422DA0();
            if (events)
            {
                events->push_back(Event_Get_422C00(kEventScreenShake) == shake);
            }
            shake->vUpdate();
            if (const Prim_ScreenOffset* offset = RenderOffset(shake))
            {
                drawn.emplace_back(offset->mX, offset->mY);
            }
        }
        return drawn;
    }

    void FillDisplay() { FillVram(PSX_RECT{0, 0, 640, 240}, kGrey); }

    // Black as a clear leaves it in video memory's pixel format.
    static u16 Black()
    {
        const PSX_RECT one{0, 0, 1, 1};
        PSX_ClearImage_4F5BD0(&one, 0, 0, 0);
        return Pixel(0, 0);
    }
};

TEST_F(ScreenShakeTest, AFullShakeDrawsItsFourteenOffsetsHardestFirstAndRaisesTheEventThroughout)
{
    ScreenShake* shake = Make(1, 0);
    EXPECT_EQ(shake->Type(), MivoTypes::eScreenShake_118);
    EXPECT_EQ(static_cast<s32>(shake->Type()), 118);
    EXPECT_TRUE(shake->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(shake->mShakeNumber, 16);
    ASSERT_EQ(gObjList_drawables_5C1124->Size(), 1);
    EXPECT_EQ(gObjList_drawables_5C1124->ItemAt(0), shake);

    std::vector<bool> events;
    const std::vector<Offset> drawn = Run(shake, &events);
    // Only x is scaled to the 640-wide screen: (-3, 3) is drawn as (-5, 3), (-2, 2) as (-3, 2).
    const std::vector<Offset> expected = {{-15, 0}, {0, -9}, {-5, 3}, {5, -3}, {-5, 0}, {0, -3}, {-3, 2},
                                          {3, -2},  {-3, 0}, {0, -2}, {-1, 1}, {1, -1}, {-1, 0}, {0, -1}};
    EXPECT_EQ(drawn, expected);
    // Two frames of 15 and 14 draw nothing before the 14 offsets; the render of the last kills it.
    EXPECT_EQ(events.size(), 16u);
    EXPECT_TRUE(shake->mFlags.Get(BaseGameObject::kDead));
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_TRUE(events[i]) << "frame " << i;
    }

    // A shake that does not ask for the event never raises it.
    ScreenShake* quiet = Make(0, 0);
    std::vector<bool> quietEvents;
    EXPECT_EQ(Run(quiet, &quietEvents), expected);
    for (bool raised : quietEvents)
    {
        EXPECT_FALSE(raised);
    }
}

TEST_F(ScreenShakeTest, ASofterShakeHalvesTowardsZeroAndNeverRaisesTheEvent)
{
    ScreenShake* shake = Make(1, 1);
    std::vector<bool> events;
    const std::vector<Offset> drawn = Run(shake, &events);
    const std::vector<Offset> expected = {{-6, 0}, {0, -4}, {-1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, 1},
                                          {1, -1}, {-1, 0}, {0, -1}, {0, 0},  {0, 0},  {0, 0},  {0, 0}};
    EXPECT_EQ(drawn, expected);
    for (bool raised : events)
    {
        EXPECT_FALSE(raised);
    }

    // The +-1 entries move nothing and clear nothing.
    ScreenShake* last = Make(0, 1);
    for (s16 counter = 0; counter <= 3; ++counter)
    {
        FillDisplay();
        last->mShakeNumber = counter;
        const Prim_ScreenOffset* offset = RenderOffset(last);
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(offset->mX, 0);
        EXPECT_EQ(offset->mY, 0);
        for (const auto& [x, y] : std::vector<Offset>{{0, 0}, {639, 0}, {0, 239}, {639, 239}, {320, 120}})
        {
            EXPECT_EQ(Pixel(x, y), kGrey) << counter << " at " << x << ", " << y;
        }
    }
}

struct StripCase
{
    s16 counter;
    // The black rows and columns, first to last; -1 when none.
    s32 firstRow;
    s32 lastRow;
    s32 firstColumn;
    s32 lastColumn;
};

TEST_F(ScreenShakeTest, TheUncoveredStripsAreClearedToBlack)
{
    const StripCase cases[] = {
        {13, -1, -1, 625, 639}, // (-15, 0)
        {12, 231, 239, -1, -1}, // (0, -9)
        {11, 0, 2, 635, 639},   // (-5, 3)
        {10, 237, 239, 0, 4},   // (5, -3)
    };
    const u16 black = Black();
    ScreenShake* shake = Make(0, 0);
    for (const StripCase& c : cases)
    {
        SCOPED_TRACE(c.counter);
        FillDisplay();
        shake->mShakeNumber = c.counter;
        ASSERT_NE(RenderOffset(shake), nullptr);
        for (s32 y = 0; y < 240; ++y)
        {
            const bool row = c.firstRow >= 0 && y >= c.firstRow && y <= c.lastRow;
            // The middle column, and the columns at the two edges of a cleared column strip.
            EXPECT_EQ(Pixel(320, y), row ? black : kGrey) << "row " << y;
            if (c.firstColumn >= 0)
            {
                EXPECT_EQ(Pixel(c.firstColumn, y), black) << "row " << y;
                EXPECT_EQ(Pixel(c.lastColumn, y), black) << "row " << y;
                const s32 outside = c.firstColumn == 0 ? c.lastColumn + 1 : c.firstColumn - 1;
                EXPECT_EQ(Pixel(outside, y), row ? black : kGrey) << "row " << y;
            }
        }
    }
}

TEST_F(ScreenShakeTest, EveryRenderRepaintsTheWholeScreenAndEachShakeAddsItsOwnOffset)
{
    ScreenShake* shake = Make(0, 0);
    ScreenShake* other = Make(0, 0);
    DirtyBits& dirty = mScreenManager->field_64_20x16_dirty_bits[kCurrentLayer];
    for (s16 counter : {16, 15, 14, 5})
    {
        mScreenManager->UnsetDirtyBits_40EDE0(kCurrentLayer);
        shake->mShakeNumber = counter;
        RenderOffset(shake);
        EXPECT_TRUE(dirty.GetTile(0, 0)) << counter;
        EXPECT_TRUE(dirty.GetTile(19, 14)) << counter;
        EXPECT_TRUE(dirty.GetTile(10, 7)) << counter;
    }

    other->mShakeNumber = 13;
    std::array<PrimHeader*, kOtLayers> ot{};
    shake->vRender(ot.data());
    other->vRender(ot.data());
    ASSERT_EQ(ot[0], &other->mScreenOffset[0].mBase);
    EXPECT_EQ(ot[0]->mNext, &shake->mScreenOffset[0].mBase);

    // Gone, it leaves the drawable list.
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(other);
    delete other;
    ASSERT_EQ(gObjList_drawables_5C1124->Size(), 1);
    EXPECT_EQ(gObjList_drawables_5C1124->ItemAt(0), shake);
}

} // namespace

} // namespace ScreenShakeTests
