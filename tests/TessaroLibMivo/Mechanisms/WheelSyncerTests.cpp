/*
 * Checks an object that each frame combines up to six input switches into one output switch, by a
 * function its record's mode selects. Make lays out a world with one record and builds the syncer
 * from it, a test sets the inputs, Step runs a frame and the output is read back. The switch
 * states are global and outlast a syncer, so a test that reuses the output presets it or counts on
 * the syncer overwriting it.
 */
#include "Mechanisms/WheelSyncer.hpp"

#include "Core/SwitchStates.hpp"
#include "TessaroLibMivo/Mechanisms/SwitchLogicTest.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace WheelSyncerTests {

namespace {

constexpr TlvTypes kKind = TlvTypes::WheelSyncer_65;
constexpr u16 kOutput = 20;
constexpr std::array<u16, 6> kInputs = {10, 11, 12, 13, 14, 15};

class WheelSyncerTest : public SwitchLogicTest
{
protected:
    // Each call lays out a new world, so tests that build a second syncer end the first one
    // beforehand.
    WheelSyncer* Make(s16 mode, std::array<u16, 6> inputs = kInputs)
    {
        Fixtures::WheelSyncerFields fields;
        fields.outputSwitchId = kOutput;
        fields.mode = mode;
        fields.inputSwitchIds = inputs;
        World(Fixtures::WheelSyncerRecord(500, 100, 525, 125, fields));
        return Build(kKind, &WheelSyncer::ctor_466090);
    }

    // Values go by position to switches 10 to 15, so the first is input 1. A syncer built with
    // other inputs has its switches set directly instead.
    static void SetInputs(const std::array<s8, 6>& values)
    {
        for (std::size_t i = 0; i < kInputs.size(); ++i)
        {
            SwitchStates_Set_465FF0(kInputs[i], values[i]);
        }
    }
};

TEST_F(WheelSyncerTest, ItIsBuiltFromItsRecord)
{
    WheelSyncer* syncer = Make(3);
    EXPECT_FALSE(syncer->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(syncer->Type(), MivoTypes::eNone_0);
    EXPECT_EQ(syncer->mTlvInfo, Info(kKind));
    EXPECT_EQ(syncer->mMode, 3);
    EXPECT_EQ(syncer->mOutputSwitchId, kOutput);
    // Gathered in order so that the loop can tell a swapped pair of inputs from a correct read.
    const u16 read[] = {syncer->mInputSwitchId1, syncer->mInputSwitchId2, syncer->mInputSwitchId3,
                        syncer->mInputSwitchId4, syncer->mInputSwitchId5, syncer->mInputSwitchId6};
    for (std::size_t i = 0; i < kInputs.size(); ++i)
    {
        EXPECT_EQ(read[i], kInputs[i]) << "input " << i + 1;
    }
}

TEST_F(WheelSyncerTest, EachModeWritesItsFunctionOfTheInputs)
{
    struct Case
    {
        s16 mode;
        std::array<s8, 6> inputs;
        s32 output;
    };
    const Case cases[] = {
        // All six on; any non-zero value is on.
        {0, {1, 2, 1, 1, -1, 1}, 1},
        {0, {1, 1, 1, 1, 1, 0}, 0},
        {0, {0, 1, 1, 1, 1, 1}, 0},
        // 1 and not 2; inputs 3 to 6 do not count.
        {1, {1, 0, 0, 0, 0, 0}, 1},
        {1, {3, 0, 1, 1, 1, 1}, 1},
        {1, {1, 1, 0, 0, 0, 0}, 0},
        {1, {0, 0, 1, 1, 1, 1}, 0},
        // 1 or 2.
        {2, {0, 0, 1, 1, 1, 1}, 0},
        {2, {0, 1, 0, 0, 0, 0}, 1},
        {2, {1, 0, 0, 0, 0, 0}, 1},
        // 1 or not 2.
        {3, {0, 0, 0, 0, 0, 0}, 1},
        {3, {0, 1, 1, 1, 1, 1}, 0},
        {3, {1, 1, 0, 0, 0, 0}, 1},
        // Any other mode: the value of input 5 as it is.
        {4, {1, 1, 1, 1, 7, 1}, 7},
        {-1, {0, 0, 0, 0, -3, 0}, -3},
        {99, {1, 1, 1, 1, 0, 1}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", inputs " << static_cast<s32>(c.inputs[0]) << " "
                                        << static_cast<s32>(c.inputs[1]) << " ... input 5 "
                                        << static_cast<s32>(c.inputs[4]));
        WheelSyncer* syncer = Make(c.mode);
        // Set only after the syncer is built: it must read its inputs when it updates, not keep
        // what it saw when it was made.
        SetInputs(c.inputs);
        // No case expects 55, so a syncer that writes nothing fails even where the expected output
        // is 0.
        SwitchStates_Set_465FF0(kOutput, 55);
        Step(syncer);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), c.output);
        Destroy(syncer);
    }
}

TEST_F(WheelSyncerTest, AllOnNeedsTheUnusedSlotsToNameSwitchOne)
{
    SwitchStates_Set_465FF0(10, 1);
    SwitchStates_Set_465FF0(11, 1);
    // Only two inputs are wanted here, but mode 0 still asks for all six. The spare slots name
    // switch 1, which reads as on without the test setting it.
    WheelSyncer* syncer = Make(0, {10, 11, 1, 1, 1, 1});
    Step(syncer);
    EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1);
    Destroy(syncer);

    // A slot left at 0 reads switch 0, never on.
    syncer = Make(0, {10, 11, 0, 1, 1, 1});
    Step(syncer);
    EXPECT_EQ(SwitchStates_Get_466020(kOutput), 0);
}

TEST_F(WheelSyncerTest, ItOverrulesAnyOtherWriterOfItsOutputEveryFrame)
{
    // Mode 2 with both inputs off writes 0 every frame.
    WheelSyncer* syncer = Make(2);
    for (s32 frame = 0; frame < 4; ++frame)
    {
        // Another writer turns the output on just before the syncer runs. The syncer writes last
        // in the frame, so its 0 is what remains.
        SwitchStates_Do_Operation_465F00(kOutput, SwitchOp::eSetTrue_0);
        Step(syncer);
        EXPECT_EQ(SwitchStates_Get_466020(kOutput), 0) << "frame " << frame;
    }
    // And follows its inputs from frame to frame.
    SwitchStates_Set_465FF0(kInputs[1], 1);
    Step(syncer);
    EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1);
    // The inputs have not changed since the last frame, yet the output must come back to 1: the
    // syncer writes on every update, not only when an input changes.
    SwitchStates_Set_465FF0(kOutput, 0);
    Step(syncer);
    EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1);
}

TEST_F(WheelSyncerTest, ADeathResetEndsItAfterItsWriteAndItLastsWithinItsPath)
{
    // With both its inputs off, mode 3 gives 1, so a 1 in the output shows that the dying update
    // still wrote.
    WheelSyncer* syncer = Make(3);
    RaisedLastFrame(kEventDeathReset, syncer);
    syncer->vUpdate();
    EXPECT_TRUE(syncer->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(SwitchStates_Get_466020(kOutput), 1) << "written before it goes";
    ExpectRecordFreedOnDestroy(syncer, kKind);

    syncer = Make(3);
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    syncer->vScreenChanged();
    EXPECT_FALSE(syncer->mFlags.Get(BaseGameObject::kDead)) << "another camera of the path";
    // The next path is still the current one, so a change of level alone is enough to end it.
    gMap_5C3030.nextLevel = static_cast<s16>(gMap_5C3030.currentLevel + 1);
    syncer->vScreenChanged();
    EXPECT_TRUE(syncer->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(WheelSyncerTest, ARecordTooShortForItsLastInputIsFatal)
{
    Fixtures::WheelSyncerFields fields;
    fields.outputSwitchId = kOutput;
    // 28 bytes, the shortest the writer makes below 32: input 5 at 28 is the first missing.
    const std::string message = FatalOfShortRecord(Fixtures::WheelSyncerRecord(500, 100, 525, 125, fields), 12, kKind,
                                                   &WheelSyncer::ctor_466090);
    EXPECT_NE(message.find("kind 65"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
}

} // namespace

} // namespace WheelSyncerTests
