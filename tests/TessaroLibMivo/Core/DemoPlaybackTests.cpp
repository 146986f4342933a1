/*
 * Plays short hand-written demos through the input object and checks when the playback object ends
 * and which menu camera it asks the map for. The resource has to be loaded before the object is
 * made, because its construction starts the demo. A frame is then an input update from scripted
 * pads followed by the object's own update. The input, the map, the frame counter and the running
 * instance are globals, so the fixture resets the state that one test could pass on to the next.
 */
#include "Core/DemoPlayback.hpp"

#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace DemoPlaybackTests {

namespace {

constexpr u32 kResourceDemo = 0x6F6D6544; // "Demo"

using Fixtures::ScriptedPads;

class DemoPlaybackTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The test for a missing resource loads nothing and needs the heap to hold no demo from an
        // earlier test.
        ResourceManager::Init_49BCE0();
        gMap_5C3030 = Map{};
        gMap_5C3030.Reset_4805D0();
        Input() = InputObject{};
        sGnFrame_5C1B84 = 0;
        // Decides which menu camera a finished demo returns to. One test sets it to 1 and leaves
        // it so, which this reset makes up for.
        gIsDemoStartedManually_5C1B9C = 0;
        Events_Reset_422D70();
    }

    // A "Demo" resource: two words that are not commands, then the commands.
    u8** LoadDemo(const std::vector<u32>& commands)
    {
        // Two commands, for instance, make four words and so a resource of 16 bytes.
        std::vector<u32> words{0, 0};
        words.insert(words.end(), commands.begin(), commands.end());
        const u32 bytes = static_cast<u32>(words.size() * sizeof(u32));
        // The id is 1, the same one that the log message for a missing demo names.
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(kResourceDemo, 1, bytes);
        std::memcpy(*handle, words.data(), bytes);
        return handle;
    }

    // Hands the new object to the scoped list. Tests that delete a playback object themselves call
    // mivo_new directly instead, so that it does not have two owners.
    DemoPlayback* Make() { return objects.Adopt(mivo_new<DemoPlayback>()); }

    Fixtures::ScopedObjectList objects;
    ScriptedPads pads;
};

TEST_F(DemoPlaybackTest, FirstInstanceStartsTheDemoAndHoldsItsResource)
{
    u8** demo = LoadDemo({0x00010005u | 0x8000u});
    // Read before construction, as the object must add exactly one reference of its own.
    const s16 refsBefore = ResourceManager::Get_Header_49C410(demo)->mRefCount;

    DemoPlayback* playback = Make();

    EXPECT_EQ(sDemoObj_dword_5D1E20, playback);
    EXPECT_EQ(playback->Type(), MivoTypes::eDemoPlayback_98);
    EXPECT_TRUE(playback->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_FALSE(playback->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(playback->UpdateDelay(), 1);
    EXPECT_TRUE(Input().Is_Demo_Playing_45F220());
    EXPECT_EQ(ResourceManager::Get_Header_49C410(demo)->mRefCount, refsBefore + 1);
    EXPECT_EQ(objects.list()->Size(), 1);
}

TEST_F(DemoPlaybackTest, SecondInstanceIsDeadOnConstruction)
{
    LoadDemo({0x8001u});
    DemoPlayback* first = Make();
    // The first object has started the demo, so the flag is cleared by hand. If the duplicate
    // started it again, the flag would come back and show it.
    Input().UnsetDemoPlaying_45F240();

    DemoPlayback* second = mivo_new<DemoPlayback>();

    EXPECT_TRUE(second->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(Input().Is_Demo_Playing_45F220()) << "the duplicate must not restart the demo";
    EXPECT_EQ(sDemoObj_dword_5D1E20, first);

    // Taken off the list before it is deleted, so that the list keeps no pointer to freed memory.
    objects.list()->Remove_Item_40CB60(second);
    delete second;
    EXPECT_EQ(sDemoObj_dword_5D1E20, first) << "a duplicate's destruction leaves the instance";
}

TEST_F(DemoPlaybackTest, DestructionClearsTheInstance)
{
    LoadDemo({0x8001u});
    DemoPlayback* playback = mivo_new<DemoPlayback>();
    objects.list()->Remove_Item_40CB60(playback);
    delete playback;
    EXPECT_EQ(sDemoObj_dword_5D1E20, nullptr);
}

// The demo runs its commands to the one carrying the end bit, then the object goes back to the
// menu camera that matches how the demo was started.
void RunDemoToItsEnd(DemoPlayback* playback, ScriptedPads& pads)
{
    // The limit of 20 keeps a demo that never stops from hanging the test. Normally the loop ends
    // by itself: the first command lasts through frames 1 to 3, frame 4 reads the end bit, and the
    // count stops at 4.
    u32 frames = 0;
    for (; frames < 20 && Input().Is_Demo_Playing_45F220(); ++frames)
    {
        EXPECT_EQ(gMap_5C3030.changeState, 0) << "no change while the demo plays";
        // The input goes first, so that the object sees the stop in the same frame. The other way
        // round, the loop would end before the object had reacted and the checks below would fail.
        Input().Update(pads);
        playback->vUpdate();
        ++sGnFrame_5C1B84;
    }
    // The end bit stops the input in the frame it is read, and the object returns in that frame.
    EXPECT_EQ(frames, 4u) << "three frames of the first command, then the end bit";
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
    EXPECT_EQ(gMap_5C3030.freeAnimsOnChange, 1);
    EXPECT_TRUE(playback->mFlags.Get(BaseGameObject::kDead));
}

// Button bits 0x1000 for 3 frames, then the last command.
const std::vector<u32> kThreeFrameDemo{(0x1000u << 16) | 3u, (0x2000u << 16) | 0x8000u | 2u};

TEST_F(DemoPlaybackTest, AttractDemoEndReturnsToMenuCamera1)
{
    LoadDemo(kThreeFrameDemo);
    DemoPlayback* playback = Make();
    RunDemoToItsEnd(playback, pads);
    EXPECT_EQ(gMap_5C3030.nextCamera, DemoPlayback::kMenuCameraAttract);
}

TEST_F(DemoPlaybackTest, DemoFromTheListReturnsToMenuCamera30)
{
    // Set before the object exists, so it holds at whatever point the object reads it.
    gIsDemoStartedManually_5C1B9C = 1;
    LoadDemo(kThreeFrameDemo);
    DemoPlayback* playback = Make();
    RunDemoToItsEnd(playback, pads);
    EXPECT_EQ(gMap_5C3030.nextCamera, DemoPlayback::kMenuCameraDemoList);
}

TEST_F(DemoPlaybackTest, PlayerTouchingTheControlsEndsTheDemo)
{
    // The first command lasts 100 frames, so an end in the second frame cannot be the demo running
    // out.
    LoadDemo({(0x1000u << 16) | 100u, 0x8001u});
    DemoPlayback* playback = Make();
    // One frame with idle pads comes first, to show that the demo's own 0x1000 button is not taken
    // for the player's.
    Input().Update(pads);
    playback->vUpdate();
    ASSERT_FALSE(playback->mFlags.Get(BaseGameObject::kDead));

    pads.mPads[0] = 0x4;
    Input().Update(pads);
    playback->vUpdate();

    EXPECT_TRUE(playback->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(gMap_5C3030.nextCamera, DemoPlayback::kMenuCameraAttract);
}

TEST_F(DemoPlaybackTest, HeroDeathEndsTheDemo)
{
    LoadDemo({(0x1000u << 16) | 100u, 0x8001u});
    DemoPlayback* playback = Make();
    Input().Update(pads);

    // The order matters: the event is broadcast, the event state is turned over, and then the
    // object updates and reacts to it.
    Event_Broadcast_422BC0(kEventDeathReset, playback);
    Events_Reset_Active_422DA0();
    playback->vUpdate();

    // The input was not updated after the event and most of the 100 frames are left, so it is the
    // object's update that stopped the demo.
    EXPECT_FALSE(Input().Is_Demo_Playing_45F220());
    EXPECT_TRUE(playback->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
}

TEST_F(DemoPlaybackTest, MissingDemoResourceReturnsToTheMenuAtOnce)
{
    // In place before the object is made, because the message is logged during construction.
    Fixtures::LogCapture log;
    DemoPlayback* playback = Make();
    EXPECT_TRUE(log.Contains("Demo resource 1 is not loaded"));
    EXPECT_FALSE(Input().Is_Demo_Playing_45F220());

    // Construction without a resource leaves the demo stopped, and the first update treats that
    // like a finished demo and returns to the menu.
    playback->vUpdate();
    EXPECT_TRUE(playback->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
}

} // namespace

} // namespace DemoPlaybackTests
