/*
 * Checks a drinks machine whose remaining count lives on in its path record's state byte. The
 * fixture loads the animations into the heap, puts a record into the world and builds the machine
 * straight from its constructor; the count is then followed from record to machine, to the drawn
 * counter, and back to the record on each update. Destroying the machine and building it again
 * stands for leaving the camera and coming back. Further cases cover its place, its resources,
 * when it goes away and a record that is too short.
 */
#include "Mechanisms/BrewMachine.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "TessaroLibMivo/Mechanisms/ScreenTextTest.hpp"
#include "fixtures/Mivo/BrewMachineFiles.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BrewMachineTests {

namespace {

using LivingWorld::TableOf;

constexpr TlvTypes kKind = TlvTypes::BrewMachine_101;
// The record, in the camera's cell (1, 0), whose left edge is x 375.
constexpr s16 kX1 = 480;
constexpr s16 kY1 = 150;
constexpr s16 kX2 = 520;
constexpr s16 kY2 = 190;
// 480 + 5 - 375 = 110: the counter is placed relative to the camera cell, 5 in from the record's
// left edge.
constexpr s32 kTextX = kX1 + 5 - 375;
constexpr s32 kTextY = kY1 + 10;

// Keeps the handles of the loaded resources so that a test can look for them in the machine's own
// list.
class BrewMachineTest : public ScreenTextTest
{
protected:
    // The resources have to be in the heap before any machine is built, since its constructor
    // takes hold of them.
    void SetUp() override
    {
        ScreenTextTest::SetUp();
        mHandles.push_back(PutInHeap(Fixtures::WriteAnimResource(Fixtures::BrewMachineAnimation()).bytes,
                                     Fixtures::kBrewMachineResourceId));
        for (const s32 id :
             {BrewMachine::kFartResourceId, BrewMachine::kExplosionResourceId, BrewMachine::kJexBlowResourceId})
        {
            mHandles.push_back(PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(id)).bytes,
                                         static_cast<u32>(id)));
        }
    }

    BrewMachine* Make(u16 drinks, u8 state = BrewMachine::kStateUnused)
    {
        World(Fixtures::BrewMachineRecordWithState(kX1, kY1, kX2, kY2, drinks, state));
        return Build(kKind, &BrewMachine::ctor_413060);
    }

    // The camera is left and entered again: the machine goes and is built anew from its record.
    BrewMachine* Rebuild(BrewMachine* machine)
    {
        Destroy(machine);
        return Build(kKind, &BrewMachine::ctor_413060);
    }

    // The counter it draws, read back from its glyphs.
    std::string Shown(BrewMachine* machine)
    {
        // Without this, glyphs from an earlier render would still be in the ordering table and be
        // read as part of the counter.
        ClearOt();
        machine->vRender(mOt);
        return TextOn(22, machine->mFontContext);
    }

    // Reads the record and not the machine, so a new count shows here only after an update has
    // written it.
    u8 State() { return Record(kKind)->mTlvState; }

    // The hero's brew motion takes a drink; the machine's next update follows.
    static void Drink(BrewMachine* machine)
    {
        // Taking the drink changes only the machine; the step after it is what carries the count
        // into the record.
        machine->mBrewCount--;
        Step(machine);
    }

    std::vector<u8**> mHandles;
};

TEST_F(BrewMachineTest, ItsCountComesFromItsRecordsStateByte)
{
    struct Case
    {
        u16 drinks;
        u8 state;
        s16 count;
        const char* shown;
    };
    // State 0 means never used, so the count is the record's drinks. From 1 to 30 the state is
    // itself the count, even above the drinks (12 drinks, state 30 gives 30). From 31 up the
    // machine is empty.
    const Case cases[] = {
        {12, 0, 12, "12"}, {12, 7, 7, "07"}, {12, 1, 1, "01"},  {12, 30, 30, "30"},
        {12, 31, 0, "00"}, {12, 50, 0, "00"}, {0, 0, 0, "00"}, {5, 255, 0, "00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.drinks) + " drinks, state " + std::to_string(c.state));
        BrewMachine* machine = Make(c.drinks, c.state);
        EXPECT_EQ(machine->mInitialDrinks, c.drinks);
        EXPECT_EQ(machine->mBrewCount, c.count);
        EXPECT_EQ(Shown(machine), c.shown);
        Destroy(machine);
    }
}

TEST_F(BrewMachineTest, TwelveDrinksShow09AfterThreeAndTheLastLeavesItEmpty)
{
    BrewMachine* machine = Make(12);
    // The first update already replaces the unused state with the full count.
    Step(machine);
    EXPECT_EQ(State(), 12);
    for (u8 left : {11, 10, 9})
    {
        Drink(machine);
        EXPECT_EQ(State(), left);
    }
    EXPECT_EQ(Shown(machine), "09");
    machine = Rebuild(machine);
    EXPECT_EQ(machine->mBrewCount, 9) << "the count outlasts the camera";
    EXPECT_EQ(Shown(machine), "09");

    // Skips ahead to the last drink.
    machine->mBrewCount = 1;
    Drink(machine);
    // An empty machine needs a state of its own: a stored 0 would read as unused and fill it with
    // 12 again.
    EXPECT_EQ(State(), BrewMachine::kStateEmpty);
    EXPECT_EQ(Shown(machine), "00");
    machine = Rebuild(machine);
    EXPECT_EQ(machine->mBrewCount, 0);
    EXPECT_EQ(Shown(machine), "00");
    Step(machine);
    EXPECT_EQ(State(), BrewMachine::kStateEmpty);
}

TEST_F(BrewMachineTest, CountsAbove30ComeBackEmpty)
{
    // 261 would be kept as its low byte, 5, and come back as 5 drinks.
    for (const u16 drinks : {31, 99, 261})
    {
        SCOPED_TRACE(drinks);
        BrewMachine* machine = Make(drinks);
        // A new machine takes the record's number whole; the limit of 30 only matters once the
        // count has been through the state byte.
        EXPECT_EQ(machine->mBrewCount, drinks);
        Step(machine);
        EXPECT_GT(State(), BrewMachine::kStateMostDrinks);
        machine = Rebuild(machine);
        EXPECT_EQ(machine->mBrewCount, 0);
        EXPECT_EQ(Shown(machine), "00");
        Destroy(machine);
    }
}

TEST_F(BrewMachineTest, ItIsBuiltWhereItsRecordIsWithTheResourcesTheHerosBrewMotionsUse)
{
    BrewMachine* machine = Make(4);
    EXPECT_FALSE(machine->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(machine->Type(), MivoTypes::eBrewMachine_13);
    EXPECT_EQ(machine->mTlvInfo, Info(kKind));
    EXPECT_EQ(machine->mAnimation.mFrameTableOffset, TableOf(BrewMachine::kAnimId));
    EXPECT_EQ(machine->mAnimation.mRenderLayer, 23);
    EXPECT_EQ(machine->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);
    // Centred across the record, at x 500, but placed at its top edge, y 150, not its middle.
    EXPECT_EQ(machine->mPosX, FP((kX1 + kX2) / 2));
    EXPECT_EQ(machine->mPosY, FP(kY1));
    EXPECT_EQ(machine->mTextX, kTextX);
    EXPECT_EQ(machine->mTextY, kTextY);
    EXPECT_EQ(machine->mCameraNumber, kCamera);
    // Each loaded resource must be in the machine's list, in whatever order; the trace names the
    // id of one that is not.
    for (u8** handle : mHandles)
    {
        bool held = false;
        for (s32 i = 0; i < machine->mResources.Size(); ++i)
        {
            held = held || machine->mResources.ItemAt(i) == handle;
        }
        EXPECT_TRUE(held) << ResourceManager::Get_Header_49C410(handle)->mResourceId;
    }

    // An assertion, because the glyphs are read by front() below and there must be some.
    ASSERT_EQ(Shown(machine), "04");
    const auto glyphs = GlyphsOn(22);
    // Only x is stretched for the wider screen: 110 / 0.575 is 191.3, cut to 191, while y stays
    // 160.
    EXPECT_EQ(glyphs.front()->mX0, static_cast<s16>(kTextX / 0.575));
    EXPECT_EQ(glyphs.front()->mY0, kTextY);
}

TEST_F(BrewMachineTest, ItsCounterShowsOnlyInTheCameraItWasBuiltIn)
{
    BrewMachine* machine = Make(3);
    EXPECT_EQ(Shown(machine), "03");
    EXPECT_FALSE(OnLayer(23).empty()) << "the machine itself";

    // In another camera the text goes but the machine's sprite is still drawn.
    gMap_5C3030.currentCamera = kCamera + 1;
    EXPECT_EQ(Shown(machine), "");
    EXPECT_FALSE(OnLayer(23).empty());
}

TEST_F(BrewMachineTest, ItEndsOnADeathResetOrAnotherPathAndLeavesItsCountInItsRecord)
{
    BrewMachine* machine = Make(6);
    machine->mBrewCount = 2;
    // The update that sees the reset still has to write the count of 2 before the machine goes.
    RaisedLastFrame(kEventDeathReset, machine);
    machine->vUpdate();
    EXPECT_TRUE(machine->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(State(), 2) << "written in its last update";
    Destroy(machine);
    EXPECT_EQ(State(), 2);

    machine = Build(kKind, &BrewMachine::ctor_413060);
    // With next level and path equal to the current ones, the screen change is only a move to
    // another camera, which the machine outlives.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    machine->vScreenChanged();
    EXPECT_FALSE(machine->mFlags.Get(BaseGameObject::kDead)) << "another camera of the path";
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    machine->vScreenChanged();
    EXPECT_TRUE(machine->mFlags.Get(BaseGameObject::kDead));
    ExpectRecordFreedOnDestroy(machine, kKind);
}

TEST_F(BrewMachineTest, ARecordWithoutItsDrinksIsFatal)
{
    // A payload of 0 bytes ends the record at offset 16, just where the drinks should be.
    const std::string message =
        FatalOfShortRecord(Fixtures::BrewMachineRecord(kX1, kY1, kX2, kY2, 5), 0, kKind, &BrewMachine::ctor_413060);
    EXPECT_NE(message.find("kind 101"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
}

} // namespace

} // namespace BrewMachineTests
