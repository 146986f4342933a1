// The death gas: the 100 random bytes of its construction, its rise to full and when it is done,
// the sloping wobbling grid it draws below or over the screen, its greens and black bottom edge,
// the texture page after the quads and the repainted screen.
#include "Effects/DeathGas.hpp"

#include "Events/Events.hpp"
#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace DeathGasTests {

namespace {

// Builds a death gas by hand in a living world with its own screen manager, steps it with direct
// vUpdate and vRender calls, and compares the results with numbers worked out here. Expected
// vertex positions come from WobbleX and WobbleY, expected greens from Swing, and Render returns
// the primitives linked on the gas's layer. The phases, speeds, greens and polygons are globals,
// so a test can overwrite them between construction and render. A render also advances the phases,
// so a test that needs the old ones copies them first.
constexpr s32 kOtLayers = 43;
constexpr s16 kLayer = 39;

class DeathGasTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedScreen = pScreenManager_5BB5F4;
        mScreen = mivo_new<ScreenManager>();
        // The manager is built and given the map's camera position and layer 1 before it becomes
        // the global one, because the last check of the grid test asks it for dirty areas on that
        // layer.
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;
        // Starting from zero lets a test expect exactly 1 after one construction, and lets
        // TearDown expect the count to be back at 0.
        gDeathGasCount_5BD24C = 0;
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    }

    void TearDown() override
    {
        // The base teardown comes first: the tests never delete their gas, so the count can be
        // back at zero only after the world has been cleaned up.
        LivingWorldTest::TearDown();
        pScreenManager_5BB5F4 = mSavedScreen;
        EXPECT_EQ(gDeathGasCount_5BD24C, 0);
    }

    // Allocation and construction are separate steps here, and the gas goes on kLayer, which is
    // the slot Render reads.
    static DeathGas* MakeGas(s16 riseSpeed = 2)
    {
        auto* gas = mivo_new<DeathGas>();
        gas->ctor_43C030(static_cast<Layer>(kLayer), riseSpeed);
        return gas;
    }

    std::vector<PrimHeader*> Render(DeathGas* gas)
    {
        // The table is emptied before each render, so the chain holds this frame's primitives and
        // none from an earlier call.
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        gas->vRender(mOt);
        std::vector<PrimHeader*> chain;
        // Walks from the head of the layer's list, where the primitive added last stands. The
        // limit of 100, well above the 33 expected, ends the walk if the links ever form a loop.
        for (PrimHeader* p = mOt[kLayer]; p && p != kOrderingTableEnd && chain.size() < 100; p = p->mNext)
        {
            chain.push_back(p);
        }
        return chain;
    }

    PrimHeader* mOt[kOtLayers] = {};
    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
};

// The wobble of a vertex at a phase, in whole pixels.
s32 WobbleX(u8 phase)
{
    return FP_GetExponent(FP_Multiply(FP_FromInteger(10), Math_Cosine_496CD0(phase)));
}

s32 WobbleY(u8 phase)
{
    return FP_GetExponent(FP_Multiply(FP_FromInteger(10), Math_Sine_496DD0(phase)));
}

// The sign is dropped, so a green pulses twice per turn of its phase. With the base of 20 added by
// the caller, the result stays between 20 and 40.
s32 Swing(FixedPoint wave)
{
    return std::abs(FP_GetExponent(FP_Multiply(FP_FromInteger(20), wave)));
}

TEST_F(DeathGasTest, ItDrawsAPhaseAndASpeedForEachOfItsFiftyVerticesFromOneHundredRandomBytes)
{
    // The index must be read before the gas is made, since construction moves it on by 100: 2
    // layers of 5 by 5 vertices, two bytes each. It is a u8 and wraps, so a seed of 200 ends at
    // 44.
    const u8 seed = sRandomSeed_5D1E10;
    DeathGas* gas = MakeGas(2);
    EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 100));
    EXPECT_EQ(gas->Type(), MivoTypes::eDeathGas_116);
    EXPECT_EQ(gDeathGasCount_5BD24C, 1);
    EXPECT_EQ(gas->mLevel, 0);
    EXPECT_EQ(gas->mRiseSpeed, 2);
    EXPECT_EQ(static_cast<s16>(gas->mLayer), kLayer);
    EXPECT_TRUE(gas->mFlags.Get(BaseGameObject::kDrawable));
    // A u8 as well, so that it wraps at 256 in step with the generator's own index.
    u8 at = seed;
    for (s32 i = 0; i < 2; ++i)
    {
        for (s32 j = 0; j < 5; ++j)
        {
            for (s32 k = 0; k < 5; ++k)
            {
                // The order of the bytes matters: layer, row, column, and for each vertex the
                // phase before the speed. The speed keeps two bits of its byte and adds 2, giving
                // 2 to 5.
                EXPECT_EQ(gDeathGasPhases[i][j][k], sRandomBytes_546744[at++]) << i << j << k;
                EXPECT_EQ(gDeathGasSpeeds[i][j][k], (sRandomBytes_546744[at++] & 3) + 2) << i << j << k;
            }
        }
    }
}

TEST_F(DeathGasTest, TheRiseIsFullHeightAtLevelZeroAndNoneAtFull)
{
    // 268 is the height of 240 plus the 28 by which the grid's first vertex stands above the
    // screen. The offset shrinks with the level and drops its fraction: at 128 it is 268 * 127 /
    // 255 = 133.47, so 133, and at 254 it is 1.05, so 1.
    const std::array<std::array<s32, 2>, 4> cases = {{{0, 268}, {128, 133}, {254, 1}, {255, 0}}};
    for (const auto& [level, d] : cases)
    {
        EXPECT_EQ(DeathGas::RiseOffset(level, 240), d) << level;
    }
}

TEST_F(DeathGasTest, AtSpeedTwoItRisesFor128UpdatesAndIsDoneInTheRenderThatSeesFull)
{
    DeathGas* gas = MakeGas(2);
    std::vector<s16> levels;
    for (s32 i = 0; i < 130; ++i)
    {
        // The update raises the level and the render after it sets mDone, so both are needed in
        // this order for the flag to match the level in the same pass.
        gas->vUpdate();
        levels.push_back(gas->mLevel);
        Render(gas);
        EXPECT_EQ(gas->mDone != 0, gas->mLevel == 255) << i;
    }
    for (s32 i = 0; i < 127; ++i)
    {
        EXPECT_EQ(levels[static_cast<std::size_t>(i)], 2 * (i + 1));
    }
    // Update 127 reaches 254, and the next would give 256, so the level is held at 255. The later
    // updates leave it there.
    EXPECT_EQ(levels[127], 255);
    EXPECT_EQ(levels[129], 255);

    // A death reset ends it.
    Event_Broadcast_422BC0(kEventDeathReset, gas);
    // The broadcast and this call both come before the update that has to notice the event.
    Events_Reset_Active_422DA0();
    gas->vUpdate();
    EXPECT_TRUE(gas->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(DeathGasTest, ItsQuadsSlopeAndWobbleOverTheScreenWithTheirGreensAndABlackBottomEdge)
{
    DeathGas* gas = MakeGas(2);
    // Distinct phases show which vertex each corner takes.
    for (s32 i = 0; i < 2; ++i)
    {
        for (s32 j = 0; j < 5; ++j)
        {
            for (s32 k = 0; k < 5; ++k)
            {
                // The largest value is 40 + 64 + 12 = 116, so nothing wraps and no two vertices
                // share a phase.
                gDeathGasPhases[i][j][k] = static_cast<u8>(40 * i + 16 * j + 3 * k);
                gDeathGasSpeeds[i][j][k] = static_cast<u8>(2 + (j + k) % 4);
            }
        }
    }
    u8 before[2][5][5];
    // Positions are drawn from the phases as they were before the render, which then steps them,
    // so the old values are kept. The 50 entries are copied as one flat run.
    std::copy(&gDeathGasPhases[0][0][0], &gDeathGasPhases[0][0][0] + 50, &before[0][0][0]);

    // Full height comes first, then level 0 with its offset of 268. The second pass goes on from
    // the phases the first one left.
    for (const auto& [level, d] : {std::array<s32, 2>{255, 0}, std::array<s32, 2>{0, 268}})
    {
        SCOPED_TRACE(level);
        gas->mLevel = static_cast<s16>(level);
        const std::vector<PrimHeader*> chain = Render(gas);
        // 2 layers of 4 by 4 quads make 32, and the texture page is the 33rd.
        ASSERT_EQ(chain.size(), 33u);
        EXPECT_EQ(chain[0], &gGasTPages_5BC6C8[0].mBase) << "the page is processed before the quads";
        EXPECT_EQ(chain[32], &gasPolys_5BC6E8[0][0][0][0].mBase) << "the first quad added";

        for (s32 i = 0; i < 2; ++i)
        {
            for (s32 r = 0; r < 4; ++r)
            {
                for (s32 c = 0; c < 4; ++c)
                {
                    SCOPED_TRACE(testing::Message() << i << r << c);
                    const Poly_G4& q = gasPolys_5BC6E8[i][r][c][0];
                    // Rows are 74 apart and each column to the right sits 8 lower, which gives the
                    // slope. For r = 3 and c = 3 the corner is at 222 - 28 + 24 = 218 down and 504
                    // - 16 = 488 across.
                    const s32 top = 74 * r - 28 + 8 * c;
                    const s32 left = 168 * c - 16;
                    // The corners run upper left, upper right, lower left, lower right. Each takes
                    // the phase of its own grid vertex, so neighbouring quads share their edge and
                    // no gap opens as they wobble.
                    EXPECT_EQ(q.mX0, left + WobbleX(before[i][r][c]));
                    EXPECT_EQ(q.mY0, top + WobbleY(before[i][r][c]) + d);
                    EXPECT_EQ(q.mVerts[0].mX, left + 168 + WobbleX(before[i][r][c + 1]));
                    EXPECT_EQ(q.mVerts[0].mY, top + 8 + WobbleY(before[i][r][c + 1]) + d);
                    EXPECT_EQ(q.mVerts[1].mX, left + WobbleX(before[i][r + 1][c]));
                    EXPECT_EQ(q.mVerts[1].mY, top + 74 + WobbleY(before[i][r + 1][c]) + d);
                    EXPECT_EQ(q.mVerts[2].mX, left + 168 + WobbleX(before[i][r + 1][c + 1]));
                    EXPECT_EQ(q.mVerts[2].mY, top + 82 + WobbleY(before[i][r + 1][c + 1]) + d);
                    EXPECT_EQ(q.mBase.mR0, 0);
                    EXPECT_EQ(q.mBase.mB0, 0);
                    EXPECT_EQ(q.mBase.mG0, gDeathGasGreens[i][r][c]);
                    EXPECT_EQ(q.mVerts[0].mG, gDeathGasGreens[i][r][c + 1]);
                    // The lower corners of the last row are vertex row 4. They are drawn black
                    // although the green table still holds at least 20 for them, so the row index
                    // decides here and not the table.
                    EXPECT_EQ(q.mVerts[1].mG, r == 3 ? 0 : gDeathGasGreens[i][r + 1][c]);
                    EXPECT_EQ(q.mVerts[2].mG, r == 3 ? 0 : gDeathGasGreens[i][r + 1][c + 1]);
                }
            }
        }
        // The greens follow the phases after this frame's step.
        for (s32 j = 0; j < 5; ++j)
        {
            for (s32 k = 0; k < 5; ++k)
            {
                SCOPED_TRACE(testing::Message() << j << k);
                const u8 p0 = gDeathGasPhases[0][j][k];
                const u8 p1 = gDeathGasPhases[1][j][k];
                EXPECT_EQ(p0, static_cast<u8>(before[0][j][k] + gDeathGasSpeeds[0][j][k]));
                // In the first layer the odd rows pulse, by cosine in odd columns and by sine in
                // even ones, while even rows stay at 20. The second layer pulses in the odd
                // columns of even rows, so no vertex pulses in both layers.
                const s32 green0 = (j % 2 && k % 2) ? Swing(Math_Cosine_496CD0(p0)) + 20
                                   : (j % 2)        ? Swing(Math_Sine_496DD0(p0)) + 20
                                                    : 20;
                const s32 green1 = (j % 2 == 0 && k % 2) ? Swing(Math_Cosine_496CD0(p1)) + 20 : 20;
                EXPECT_EQ(gDeathGasGreens[0][j][k], green0);
                EXPECT_EQ(gDeathGasGreens[1][j][k], green1);
            }
        }
        // The stepped phases become the starting point for the next level's expected positions.
        std::copy(&gDeathGasPhases[0][0][0], &gDeathGasPhases[0][0][0] + 50, &before[0][0][0]);
    }
    // The whole screen is repainted.
    EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, 0, 0));
    // The far corner of a 640 by 240 area, checked along with the near one to show that the dirty
    // area spans the whole of it.
    EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, 639, 239));
}

TEST_F(DeathGasTest, WithPhasesAtZeroTheGridSitsAtKnownPlaces)
{
    DeathGas* gas = MakeGas(2);
    // With one phase for every vertex the whole grid shifts by the same x and y, so plain numbers
    // can be expected.
    std::fill(&gDeathGasPhases[0][0][0], &gDeathGasPhases[0][0][0] + 50, u8{0});
    std::fill(&gDeathGasSpeeds[0][0][0], &gDeathGasSpeeds[0][0][0] + 50, u8{2});
    gas->mLevel = 255;
    Render(gas);
    const s32 x = WobbleX(0);
    const s32 y = WobbleY(0);
    // One of the two is the full radius (one 65536th short, so 9) and the other none.
    EXPECT_EQ(std::abs(x) + std::abs(y), 9);
    const Poly_G4& last = gasPolys_5BC6E8[1][3][3][0];
    EXPECT_EQ(last.mX0, 488 + x);
    EXPECT_EQ(last.mY0, 218 + y);
    // The last quad's lower right corner is 168 across and 82 down from its upper left one: 488 +
    // 168 = 656 and 218 + 82 = 300.
    EXPECT_EQ(last.mVerts[2].mX, 656 + x);
    EXPECT_EQ(last.mVerts[2].mY, 300 + y);

    // At level 0 the whole grid lies below the screen, but for its wobble.
    gas->mLevel = 0;
    // The render at 255 has marked the gas done, so the flag is cleared to put it back at the
    // start of its rise.
    gas->mDone = 0;
    Render(gas);
    for (const auto& gasLayer : gasPolys_5BC6E8)
    {
        for (const auto& row : gasLayer)
        {
            for (const auto& cell : row)
            {
                const Poly_G4& q = cell[0];
                for (const s16 vy : {q.mY0, q.mVerts[0].mY, q.mVerts[1].mY, q.mVerts[2].mY})
                {
                    // The highest vertex stands at -28 + 268 = 240, and the wobble's radius of 10
                    // is the most it can rise above that.
                    EXPECT_GE(vy, 240 - 10);
                }
            }
        }
    }
}

} // namespace

} // namespace DeathGasTests
