/*
 * Draws debug lines, rectangles and queued rays into an ordering table of its own, then walks a
 * layer of that table to read back coordinates, colours and counts. The camera is pinned at world
 * (375, 260), so a world x comes out as (x - 375) / 0.575. The line pool, quad pool and ray queue
 * are global and outlive a test, so the fixture flushes them through DebugDraw_QueuedLines before
 * and after each one.
 */
#include "Menus/DebugDraw.hpp"

#include "Map/Map.hpp"
#include "Menus/DebugConsoleCommands.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace DebugDrawTests {

namespace {

constexpr s32 kLayers = 43;
constexpr s16 kLayer = 5;

class DebugDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedMap = gMap_5C3030;
        savedScreen = pScreenManager_5BB5F4;
        pScreenManager_5BB5F4 = nullptr;
        gMap_5C3030.cameraWorldX = FP_FromInteger(375);
        gMap_5C3030.cameraWorldY = FP_FromInteger(260);
        // A fresh frame: the pools start again and the queue is empty.
        sDebugConsole_RaycastDisplay = 0;
        DebugDraw_QueuedLines(ot.data());
        // Refilled after the flush, so nothing the flush may have linked is counted by a test.
        ot.assign(kLayers, kOrderingTableEnd);
    }
    void TearDown() override
    {
        sDebugConsole_RaycastDisplay = 0;
        // Flushed while ot still exists and with the display off, so no ray queued here is left
        // for the next test.
        DebugDraw_QueuedLines(ot.data());
        gMap_5C3030 = savedMap;
        pScreenManager_5BB5F4 = savedScreen;
    }

    // The layer's primitives, first added last.
    std::vector<PrimHeader*> InLayer(s16 layer) const
    {
        std::vector<PrimHeader*> prims;
        // The walk ends at the end marker, or at null if a link was never set.
        for (PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    // Layer numbers index this directly, so it needs kLayers entries, each an empty chain to start
    // with.
    std::vector<PrimHeader*> ot = std::vector<PrimHeader*>(kLayers, kOrderingTableEnd);
    Map savedMap;
    ScreenManager* savedScreen = nullptr;
};

struct Ends
{
    s32 x1, y1, x2, y2;
    u8 r, g, b;
};

// Valid only for a two-point line: the second point sits in mVerts[0], and the colour is that of
// the first point.
Ends EndsOf(const PrimHeader* prim)
{
    const auto* line = reinterpret_cast<const Line_G2*>(prim);
    return {line->mX0, line->mY0, line->mVerts[0].mX, line->mVerts[0].mY, prim->mR0, prim->mG0, prim->mB0};
}

TEST_F(DebugDrawTest, WorldLinesAreShiftedByTheCameraAndNarrowedAcross)
{
    DebugDraw_Line(ot.data(), static_cast<Layer>(kLayer), 10, 20, 30, 40, 1, 2, 3, false, false);
    DebugDraw_Line(ot.data(), static_cast<Layer>(kLayer), 375 + 115, 300, 375 + 230, 260, 4, 5, 6, true, true);
    const std::vector<PrimHeader*> prims = InLayer(kLayer);
    ASSERT_EQ(2u, prims.size());
    // The line drawn last is at the head of the layer, so the world line is prims[0] and the
    // screen line prims[1].
    const Ends world = EndsOf(prims[0]);
    EXPECT_EQ(200, world.x1); // 115 / 0.575
    EXPECT_EQ(40, world.y1);
    EXPECT_EQ(400, world.x2);
    EXPECT_EQ(0, world.y2);
    EXPECT_EQ(4, world.r);
    const Ends screen = EndsOf(prims[1]);
    EXPECT_EQ(10, screen.x1);
    EXPECT_EQ(40, screen.y2);
    EXPECT_EQ(3, screen.b);
    EXPECT_EQ(2u, DebugDraw_LinesUsed());
}

TEST_F(DebugDrawTest, RectanglesAreFourLinesOrOneQuad)
{
    DebugDraw_Rect(ot.data(), static_cast<Layer>(kLayer), 10, 20, 30, 40, 9, 9, 9, false, false);
    EXPECT_EQ(4u, InLayer(kLayer).size());
    EXPECT_EQ(4u, DebugDraw_LinesUsed());

    // Unlike a line, the quad is narrowed down the screen as well as across: the top is 23 / 0.575
    // = 40 and the bottom (23 + 23) / 0.575 = 80.
    DebugDraw_FilledRect(ot.data(), static_cast<Layer>(kLayer + 1), 375 + 23, 260 + 23, 46, 23, 7, 8, 9, true, false);
    const std::vector<PrimHeader*> quads = InLayer(kLayer + 1);
    ASSERT_EQ(1u, quads.size());
    const auto* quad = reinterpret_cast<const Poly_F4*>(quads[0]);
    EXPECT_EQ(40, quad->mX0);
    EXPECT_EQ(40, quad->mY0);
    EXPECT_EQ(120, quad->mVerts[0].mX); // (x + width) across
    EXPECT_EQ(80, quad->mVerts[2].mY);  // (y + height) down
    EXPECT_EQ(1u, DebugDraw_QuadsUsed());
}

TEST_F(DebugDrawTest, APoolThatRunsOutDropsFurtherDraws)
{
    for (std::size_t i = 0; i < kDebugDrawLinePoolSize + 3; ++i)
    {
        DebugDraw_Line(ot.data(), static_cast<Layer>(kLayer), 0, 0, 1, 1, 0, 0, 0, false, false);
    }
    EXPECT_EQ(kDebugDrawLinePoolSize, InLayer(kLayer).size());
}

TEST_F(DebugDrawTest, QueuedRaysShowOnlyWithTheRaycastDisplay)
{
    const auto P = [](s32 x, s32 y) { return FP_Point{FP_FromInteger(x), FP_FromInteger(y)}; };
    DebugLineRecord hit{P(375, 260), P(375, 400), 1, P(375, 300)};
    // The hit point of a miss is not used: its line runs to the end point, 400 - 260 = 140 down.
    DebugLineRecord miss{P(400, 260), P(400, 400), 0, P(0, 0)};

    // With the display off the ray is neither drawn nor kept for a later frame.
    DebugDraw_QueueLine(hit);
    DebugDraw_QueuedLines(ot.data());
    EXPECT_TRUE(InLayer(kDebugDrawRayLayer).empty());
    EXPECT_EQ(0u, DebugDraw_QueuedLineCount());

    sDebugConsole_RaycastDisplay = 1;
    DebugDraw_QueueLine(hit);
    DebugDraw_QueueLine(miss);
    DebugDraw_QueuedLines(ot.data());
    std::vector<Ends> drawn;
    for (PrimHeader* p : InLayer(kDebugDrawRayLayer))
    {
        // InLayer gives the newest first, so inserting at the front restores the order of drawing.
        drawn.insert(drawn.begin(), EndsOf(p));
    }
    // The hit: yellow to the hit point, then a white cross on it; the miss: green to its end.
    ASSERT_EQ(4u, drawn.size());
    EXPECT_EQ(0, drawn[0].y1);
    EXPECT_EQ(40, drawn[0].y2);
    EXPECT_EQ(255, drawn[0].r);
    EXPECT_EQ(255, drawn[0].g);
    EXPECT_EQ(0, drawn[0].b);
    EXPECT_EQ(255, drawn[1].b);
    EXPECT_EQ(40, drawn[1].y1);
    EXPECT_EQ(255, drawn[2].b);
    EXPECT_EQ(0, drawn[3].r);
    EXPECT_EQ(255, drawn[3].g);
    EXPECT_EQ(43, drawn[3].x1); // 25 / 0.575
    EXPECT_EQ(140, drawn[3].y2);
    EXPECT_EQ(0u, DebugDraw_QueuedLineCount());
}

} // namespace

} // namespace DebugDrawTests
