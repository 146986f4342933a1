// The laughing gas: its area and buffer from the record and the camera, the malformed areas it
// refuses, its own generator, the fade with its switch and the flag that makes workers laugh, the
// render gate and the primitive it adds, the pixels it evaluates, and its end.
#include "Effects/LaughingGas.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Math/Math.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PixelGroups.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace LaughingGasTests {

namespace {

// The switch written into each gas record and set by On, so the tests drive the gas through the
// same switch it reads.
constexpr s16 kSwitch = 11;
constexpr s16 kLayer = 39;
// The camera's cell starts at x 375.
constexpr s16 kCamX = 375;
constexpr s16 kLaughingKind = 1;
constexpr s16 kGreyKind = 0;

// Builds gas clouds from path records under fixed colour shifts and cleared gas globals. MakeGas
// replaces the world with one record and constructs the cloud from it; the tests then flip the
// switch with On, call vUpdate and look at the result through Draws or the pixel buffer.
class LaughingGasCloudTest : public MinesWorldTest
{
protected:
    void SetUp() override
    {
        MinesWorldTest::SetUp();
        // The shifts are globals shared with other tests, so they are kept here and put back in
        // TearDown.
        mShifts = {sRedShift_C215C4, sGreenShift_C1D180, sBlueShift_C19140};
        // Red at bit 11, green at bit 6 and blue at bit 0 place five-bit steps in a 5-6-5 pixel.
        // The expected colour units further down are built from these same shifts.
        sRedShift_C215C4 = 11;
        sGreenShift_C1D180 = 6;
        sBlueShift_C19140 = 0;
        gGasInstanceCount_5BC214 = 0;
        gLaughingGasOn_5C1BA4 = 0;
    }

    void TearDown() override
    {
        // The objects go first, because the two checks after this are about what their destruction
        // leaves behind: no instance counted and no laughter flag.
        ClearObjects();
        EXPECT_EQ(gGasInstanceCount_5BC214, 0);
        EXPECT_EQ(gLaughingGasOn_5C1BA4, 0);
        // The switch has to be off again for the next test, since a cloud reads it when it is made
        // and starts at full strength if it is on.
        SwitchStates_Set_465FF0(kSwitch, 0);
        sRedShift_C215C4 = mShifts[0];
        sGreenShift_C1D180 = mShifts[1];
        sBlueShift_C19140 = mShifts[2];
        MinesWorldTest::TearDown();
    }

    LaughingGas* MakeGas(s16 left, s16 top, s16 right, s16 bottom, s16 kind = kLaughingKind)
    {
        // The new world holds only this record, which is why it is record 0 here and in the tests
        // that look at its flags afterwards.
        World({Fixtures::LaughingGasRecord(left, top, right, bottom, kind, kSwitch)});
        return Build(RecordAt(0));
    }

    LaughingGas* MakeFullScreenGas(s16 kind = kLaughingKind) { return MakeGas(kCamX, 0, kCamX + 368, 240, kind); }

    LaughingGas* Build(Path_TLV* record)
    {
        // Marks the record as in use, as for a live object. Destroying the cloud is expected to
        // clear the flag again.
        record->mFlags |= Path_TLV::kFlagExists;
        auto* gas = mivo_new<LaughingGas>();
        gas->ctor_432400(static_cast<Layer>(kLayer), 2, record, InfoOf(record));
        return gas;
    }

    // Whether a render adds the gas primitive.
    bool Draws(LaughingGas* gas)
    {
        // Each call uses a fresh ordering table, so the head of the layer can only come from this
        // render. Rendering also fills mPixels, and some tests call this for that effect before
        // they read the pixels.
        std::vector<PrimHeader*> ot = EmptyOt();
        gas->vRender(ot.data());
        return ot[kLayer] == &gas->mGasPrim.mBase;
    }

    static void On(s8 value = 1) { SwitchStates_Set_465FF0(kSwitch, value); }

    std::array<s32, 3> mShifts{};
};

TEST_F(LaughingGasCloudTest, ItsOwnGeneratorGivesTheFirstValuesFromSeedZero)
{
    // The seed is a global, so it is put back after the test.
    const s32 saved = sLaughingGasSeed;
    sLaughingGasSeed = 0;
    std::vector<s32> values;
    for (s32 i = 0; i < 5; ++i)
    {
        values.push_back(LaughingGasRandom());
    }
    EXPECT_EQ(values, (std::vector<s32>{38, 7719, 21238, 2437, 8855}));
    sLaughingGasSeed = saved;
}

TEST_F(LaughingGasCloudTest, ItsAreaColumnsRowsAndPrimitiveComeFromTheRecordAndTheCamera)
{
    struct Case
    {
        std::array<s16, 4> record; // left, top, right, bottom in world units
        std::array<s16, 4> area;   // left, top, right, bottom on the screen
        s32 columns;
        s32 rows;
    };
    // Horizontally 368 world units span 640 screen pixels, so 23 units become 40; vertical values
    // stay as they are. A column covers 4 pixels and a row 2, with one row extra: 640 / 4 = 160
    // columns and 240 / 2 + 1 = 121 rows. That extra row is why a height of 0 still has one row
    // while a width of 0 has no column.
    const Case cases[] = {
        {{kCamX, 0, kCamX + 368, 240}, {0, 0, 640, 240}, 160, 121},
        {{kCamX + 23, 10, kCamX + 46, 20}, {40, 10, 80, 20}, 10, 6},
        // Left of the camera: negative screen x, the same sizes.
        {{kCamX - 23, 0, kCamX, 1}, {-40, 0, 0, 1}, 10, 1},
        // A rectangle of no width.
        {{kCamX, 5, kCamX, 5}, {0, 5, 0, 5}, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.record[0] << " " << c.record[2]);
        LaughingGas* gas = MakeGas(c.record[0], c.record[1], c.record[2], c.record[3]);
        EXPECT_EQ(gas->Type(), MivoTypes::eLaughingGas_31);
        EXPECT_EQ((std::array<s16, 4>{gas->mLeft, gas->mTop, gas->mRight, gas->mBottom}), c.area);
        EXPECT_EQ(gas->mColumns, c.columns);
        EXPECT_EQ(gas->mRows, c.rows);
        EXPECT_EQ(gas->mGasPrim.mBase.mCode, 0x84);
        EXPECT_EQ(gas->mGasPrim.mLeft, c.area[0]);
        EXPECT_EQ(gas->mGasPrim.mTop, c.area[1]);
        EXPECT_EQ(gas->mGasPrim.mRight, c.area[2]);
        EXPECT_EQ(gas->mGasPrim.mBottom, c.area[3]);
        // The primitive points at the cloud's own buffer, so it must not be drawn once the cloud
        // is gone.
        EXPECT_EQ(gas->mGasPrim.mPixels, gas->mPixels);
        EXPECT_EQ(gGasInstanceCount_5BC214, 1);
        Destroy(gas);
        EXPECT_EQ(gGasInstanceCount_5BC214, 0);
        // Both flags clear means the record can produce the cloud again.
        EXPECT_EQ(RecordAt(0)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0) << "made again later";
    }
}

TEST_F(LaughingGasCloudTest, AnAreaOfNegativeSizeOrBeyondTheWeightTablesIsFatalAndNamesTheRecord)
{
    // The width limit follows from the scaling: 741 units are 1288 pixels, or 322 columns, and are
    // refused, while the 739 units accepted below are 1285 pixels, or 321 columns. The last case
    // has a width of 64000, which does not fit in an s16.
    const std::array<s16, 4> cases[] = {
        {kCamX + 100, 0, kCamX + 50, 10},  // right of its left
        {kCamX, 100, kCamX + 10, 97},      // bottom three above the top
        {kCamX, 0, kCamX + 741, 10},       // 322 columns
        {kCamX, 0, kCamX + 10, 242},       // 122 rows
        {-32000, 0, 32000, 10},            // far beyond any screen
    };
    for (const auto& r : cases)
    {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " " << r[2] << " " << r[3]);
        World({Fixtures::LaughingGasRecord(r[0], r[1], r[2], r[3], kLaughingKind, kSwitch)});
        // Constructed by hand because the constructor is expected to fail. The memory is then
        // freed directly and not through Destroy, as there is no finished object to destroy.
        auto* bare = mivo_new<LaughingGas>();
        const std::string message =
            Fixtures::FatalOf([&] { bare->ctor_432400(static_cast<Layer>(kLayer), 2, RecordAt(0), 0); });
        EXPECT_NE(message.find("Laughing gas record"), std::string::npos) << message;
        // The message has to quote the rectangle in the record's world units, not in screen
        // pixels, so that the record can be found in the level data.
        EXPECT_NE(message.find("(" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ") to (" +
                               std::to_string(r[2]) + ", " + std::to_string(r[3]) + ")"),
                  std::string::npos)
            << message;
        mivo_delete_free_495540(bare);
        // A refused cloud must not stay in the instance count.
        EXPECT_EQ(gGasInstanceCount_5BC214, 0);
    }

    // The largest areas the tables hold are accepted.
    Destroy(MakeGas(kCamX, 0, kCamX + 739, 241));

    // The rectangle itself is valid here, so only the missing payload can bring on the fatal
    // error.
    Fixtures::PathRecordDesc cut = Fixtures::LaughingGasRecord(kCamX, 0, kCamX + 10, 10, kLaughingKind, kSwitch);
    cut.payload.clear();
    World({cut});
    auto* bare = mivo_new<LaughingGas>();
    const std::string message =
        Fixtures::FatalOf([&] { bare->ctor_432400(static_cast<Layer>(kLayer), 2, RecordAt(0), 0); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    mivo_delete_free_495540(bare);
}

TEST_F(LaughingGasCloudTest, SwitchedOffAtCreationItIsDrawnFromTheEleventhUpdateAfterItsSwitchTurnsOn)
{
    LaughingGas* gas = MakeFullScreenGas();
    EXPECT_EQ(gas->mSwitchOn, 0);
    EXPECT_EQ(gas->mStrength.fpValue, 0);
    EXPECT_FALSE(Draws(gas));
    gas->vUpdate();
    EXPECT_FALSE(Draws(gas)) << "no strength while the switch is off";

    On();
    for (s32 update = 1; update <= 12; ++update)
    {
        gas->vUpdate();
        EXPECT_EQ(gas->mSwitchOn, 1);
        // Each update adds 655. Ten give 6550, just under a tenth of 0x10000, and eleven give
        // 7205, so the limit for drawing lies between the two.
        EXPECT_EQ(Draws(gas), update >= 11) << update;
    }
}

TEST_F(LaughingGasCloudTest, FromZeroTheStrengthTakes101UpdatesToRaw66155AndMakesWorkersLaughFromThirtyOne)
{
    LaughingGas* gas = MakeFullScreenGas();
    On();
    for (s32 update = 1; update <= 105; ++update)
    {
        gas->vUpdate();
        // The strength grows by 655 while it is below 0x10000. After 100 updates it is 65500,
        // still short of 65536, so one more step takes it to 66155, where it stays.
        const s32 expected = 655 * std::min(update, 101);
        EXPECT_EQ(gas->mStrength.fpValue, expected) << update;
        // The flag turns on between 30 * 655 = 19650 and 31 * 655 = 20305; three tenths of 0x10000
        // is about 19661.
        EXPECT_EQ(gLaughingGasOn_5C1BA4, update >= 31 ? 1 : 0) << update;
    }

    // Off: it fades by the same step while above 0, here to 0 exactly.
    On(0);
    // Counts the fading updates. 66155 is exactly 101 * 655, so the strength meets 0 without
    // passing it.
    s32 updates = 0;
    while (gas->mStrength.fpValue > 0 && updates < 200)
    {
        gas->vUpdate();
        ++updates;
    }
    EXPECT_EQ(updates, 101);
    EXPECT_EQ(gas->mStrength.fpValue, 0);
    gas->vUpdate();
    EXPECT_EQ(gas->mStrength.fpValue, 0);
    EXPECT_EQ(gLaughingGasOn_5C1BA4, 0);

    // Made with its switch on it starts at 1.0, and fading ends a little below 0.
    Destroy(gas);
    // The switch must be on before the cloud is made, because the starting strength is decided in
    // the constructor.
    On();
    LaughingGas* full = MakeFullScreenGas();
    EXPECT_EQ(full->mStrength.fpValue, 0x10000);
    On(0);
    // 65536 - 100 * 655 leaves 36, still above 0, so update 101 takes it to -619. The 102nd update
    // shows that it stops there.
    for (s32 update = 0; update < 102; ++update)
    {
        full->vUpdate();
    }
    EXPECT_EQ(full->mStrength.fpValue, 0x10000 - 101 * 655);
}

TEST_F(LaughingGasCloudTest, AGreyCloudKeepsItsStrengthNeverSetsTheFlagAndAtZeroStillAddsItsBlankPrimitive)
{
    On();
    LaughingGas* strong = MakeFullScreenGas(kGreyKind);
    EXPECT_EQ(strong->mLaughing, 0);
    EXPECT_EQ(strong->mStrength.fpValue, 0x10000);
    // Turning the switch off after creation makes no difference to a grey cloud: its strength is
    // fixed when it is made.
    On(0);
    strong->vUpdate();
    EXPECT_EQ(strong->mStrength.fpValue, 0x10000);
    EXPECT_EQ(gLaughingGasOn_5C1BA4, 0);
    Destroy(strong);

    // The switch is still off from above, so this cloud starts at 0 and keeps that strength. A
    // laughing cloud at 0 adds no primitive, but this one does.
    LaughingGas* blank = MakeFullScreenGas(kGreyKind);
    EXPECT_EQ(blank->mStrength.fpValue, 0);
    // Cleared first, so the dirty bits found at both corners of the screen afterwards must come
    // from this render.
    mScreen->UnsetDirtyBits_40EDE0(1);
    EXPECT_TRUE(Draws(blank));
    for (s32 i = 0; i < blank->mColumns * blank->mRows; ++i)
    {
        ASSERT_EQ(blank->mPixels[i], 0) << i;
    }
    EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, 0, 0));
    EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, 639, 239));
}

TEST_F(LaughingGasCloudTest, AnEvaluatedHeightGivesAnEvenIntensityBetweenThreeAndThirtyOne)
{
    // Values above 0 are truncated and made even, with 2 as the least and 30 as the most: 4.9
    // becomes 4, 17 becomes 16, and 0.5 is raised to 2. Zero and below give 0, which leaves the
    // pixel blank.
    const std::tuple<float, u16> cases[] = {
        {-5.0f, 0}, {0.0f, 0}, {0.5f, 2}, {2.5f, 2}, {3.0f, 2}, {4.9f, 4}, {17.0f, 16}, {31.5f, 30}, {40.0f, 30},
    };
    for (const auto& [value, intensity] : cases)
    {
        EXPECT_EQ(LaughingGas::Intensity(value), intensity) << value;
    }
}

TEST_F(LaughingGasCloudTest, ItsPixelsAreYellowOrGreyStepsFadingToNothingAtTheAreasTopLeft)
{
    On();
    // One step of yellow is 2048 + 64 = 2112, red and green; grey adds blue for 2113. The largest
    // step, 30, gives at most 63390, so the product fits in a u16 and dividing by the unit gets
    // the step back.
    for (const auto& [kind, unit] : {std::tuple{kLaughingKind, (1 << 11) + (1 << 6)},
                                     std::tuple{kGreyKind, (1 << 11) + (1 << 6) + 1}})
    {
        SCOPED_TRACE(kind);
        LaughingGas* gas = MakeFullScreenGas(kind);
        // The render is what fills mPixels, so it has to come before any pixel is read. With the
        // switch on at creation the cloud is at full strength without an update.
        ASSERT_TRUE(Draws(gas));
        EXPECT_EQ(gas->mPixels[0], 0) << "the border weights only";
        s32 lit = 0;
        for (s32 i = 0; i < gas->mColumns * gas->mRows; ++i)
        {
            const u16 pixel = gas->mPixels[i];
            ASSERT_EQ(pixel % unit, 0) << i;
            const s32 step = pixel / unit;
            ASSERT_TRUE(step == 0 || (step >= 2 && step <= 30 && step % 2 == 0)) << i << " " << step;
            lit += step != 0;
        }
        EXPECT_GT(lit, gas->mColumns * gas->mRows / 2) << "a full-strength cloud covers most of its area";
        Destroy(gas);
    }
}

TEST_F(LaughingGasCloudTest, EveryPixelIsTheIntensityOfItsColumnsEvaluatedHeightInTheKindsColour)
{
    // The columns come from the same scaling as above: 368 units are 640 pixels or 160 columns, 23
    // are 40 or 10, and 104 are 180 or 45.
    On();
    // 160, 10 and 45 columns: whole groups, none, and groups with columns left over.
    for (const s16 width : {s16{368}, s16{23}, s16{104}})
    {
        for (const s16 kind : {kLaughingKind, kGreyKind})
        {
            SCOPED_TRACE(testing::Message() << width << " " << kind);
            LaughingGas* gas = MakeGas(kCamX, 0, static_cast<s16>(kCamX + width), 240, kind);
            for (s32 i = 0; i < 7; ++i)
            {
                gas->vUpdate();
            }
            const std::size_t count = static_cast<std::size_t>(gas->mColumns * gas->mRows);
            // The one-by-one fill is the reference. It is copied out because the wider fills below
            // write over the same buffer.
            gas->FillPixels(PixelGroupWidth::ePixelByPixel);
            const std::vector<u16> one(gas->mPixels, gas->mPixels + count);
            const u32 unit = (1u << 11) + (1u << 6) + (kind == kGreyKind ? 1u : 0u);
            float rowHeights[LaughingGas::kGrid];
            s32 mismatches = 0;
            for (s32 row = 0; row < gas->mRows; ++row)
            {
                // Runs once a row, before the columns: it puts the row's heights into rowHeights,
                // and Calc_X then evaluates each column from them.
                gas->Calc_Y_4326F0(rowHeights, row);
                for (s32 column = 0; column < gas->mColumns; ++column)
                {
                    const u16 expected =
                        static_cast<u16>(unit * LaughingGas::Intensity(gas->Calc_X_4326A0(rowHeights, column)));
                    // Counted and checked once, because a full screen has 160 * 121 = 19360 pixels
                    // and a failure for each would swamp the output.
                    mismatches += one[static_cast<std::size_t>(row * gas->mColumns + column)] != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(mismatches, 0);
            for (const PixelGroupWidth groups : {PixelGroupWidth::eSse2, PixelGroupWidth::eWidest})
            {
                // 0xFFFF is more than the largest possible pixel, 63390, so one that a wider fill
                // skipped would show up in the comparison.
                std::fill(gas->mPixels, gas->mPixels + count, u16{0xFFFF});
                gas->FillPixels(groups);
                EXPECT_EQ(std::vector<u16>(gas->mPixels, gas->mPixels + count), one) << static_cast<int>(groups);
            }
            Destroy(gas);
        }
    }
}

TEST_F(LaughingGasCloudTest, ItTouchesNotTheGamesRandomStream)
{
    On();
    // Read before the cloud is made, so the check covers the constructor as well as the updates
    // and renders.
    const u8 seed = sRandomSeed_5D1E10;
    LaughingGas* gas = MakeFullScreenGas();
    for (s32 i = 0; i < 5; ++i)
    {
        gas->vUpdate();
        Draws(gas);
    }
    EXPECT_EQ(sRandomSeed_5D1E10, seed);
}

TEST_F(LaughingGasCloudTest, ACameraChangeOrADeathResetEndsItAndItsEndClearsTheLaughter)
{
    On();
    LaughingGas* gas = MakeFullScreenGas();
    // One update is enough to set the flag, as the cloud was made with its switch on and starts at
    // full strength.
    gas->vUpdate();
    ASSERT_EQ(gLaughingGasOn_5C1BA4, 1);
    gas->vScreenChanged();
    EXPECT_TRUE(Dead(gas));
    Destroy(gas);
    EXPECT_EQ(gLaughingGasOn_5C1BA4, 0);

    LaughingGas* reset = MakeFullScreenGas();
    // The event is broadcast and then made active by Events_Reset_Active, so the order matters:
    // the cloud looks for it in the update that follows.
    Event_Broadcast_422BC0(kEventDeathReset, reset);
    Events_Reset_Active_422DA0();
    reset->vUpdate();
    EXPECT_TRUE(Dead(reset));
}

} // namespace

} // namespace LaughingGasTests
