// The level's background sequence: started once by its one-shot object, then stopped and started
// again around swaps and movies.
#include "Sound/HeskBackgroundMusic.hpp"

#include "Effects/HeskCameraSwapper.hpp"
#include "Game/HeskGameLoop.hpp"
#include "TessaroLibHesk/Sound/HeskMusicTestClock.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace HeskBackgroundMusicTests {

namespace {

using Hesk::BackgroundMusic;
using Played = Fixtures::SoundCalls::PlayedSequence;

// Adds the recorded sequence id and the map position to the music fixture. Both are globals of the
// game, so the tests set them directly and no map is loaded.
class HeskBackgroundMusicTest : public HeskMusicTests::HeskMusicTest
{
protected:
    void TearDown() override
    {
        // The second test calls Play and Stop before it sets an id and expects silence, so an id
        // left by another test would make it fail.
        Hesk::sBackgroundMusic_seq_id_4CFFF8 = -1;
        HeskMusicTest::TearDown();
    }

    static void PlaceMap(s16 level, s16 path, s16 camera)
    {
        Hesk::gMap_507BA8.mCurrentLevel = level;
        Hesk::gMap_507BA8.mCurrentPath = path;
        Hesk::gMap_507BA8.mCurrentCamera = camera;
    }
};

// Level -1, path 1, camera 10 is the one position here where the update starts nothing; changing
// just the path to 2 or the camera to 11 plays again. Even there id 7 is recorded, so a later
// Play_4762B0 has a sequence to start. Id 0 is a real sequence, while -1 means none.
TEST_F(HeskBackgroundMusicTest, TheFirstUpdatePlaysTheIdLoopingRecordsItAndEnds)
{
    const struct
    {
        s16 level;
        s16 path;
        s16 camera;
        s16 id;
        bool plays;
        s16 recorded;
    } cases[] = {
        {0, 1, 10, 7, true, 7},    {-1, 1, 10, 7, false, 7}, {-1, 2, 10, 7, true, 7},
        {-1, 1, 11, 7, true, 7},   {3, 4, 2, 0, true, 0},    {0, 1, 10, -1, false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.path) + "/" + std::to_string(c.camera) + " id " +
                     std::to_string(c.id));
        Calls().Clear();
        PlaceMap(c.level, c.path, c.camera);
        // The 5 stands for an earlier level's music. It differs from each id in the table and from
        // -1, so the check after the constructor can pass only if the constructor cleared it.
        Hesk::sBackgroundMusic_seq_id_4CFFF8 = 5;
        auto* music = Hesk::hesk_new<BackgroundMusic>();
        music->ctor_476370(c.id);
        EXPECT_EQ(Hesk::sBackgroundMusic_seq_id_4CFFF8, -1) << "made: none recorded";
        EXPECT_FALSE(music->mFlags.Get(Hesk::BaseGameObject::kListAddFailed)) << "in the object list";
        music->VUpdate();
        EXPECT_TRUE(music->IsDead());
        EXPECT_EQ(Hesk::sBackgroundMusic_seq_id_4CFFF8, c.recorded);
        const std::vector<Played> expected =
            c.plays ? std::vector<Played>{{static_cast<u16>(c.id), 0, 0}} : std::vector<Played>{};
        EXPECT_EQ(Calls().PlayedSequences(), expected);
    }
}

TEST_F(HeskBackgroundMusicTest, PlayStartsTheRecordedSequenceAgainOnlyWhenOneIsRecorded)
{
    BackgroundMusic::Play_4762B0();
    BackgroundMusic::Stop_476290();
    EXPECT_TRUE(Calls().PlayedSequences().empty());
    Hesk::sBackgroundMusic_seq_id_4CFFF8 = 12;
    BackgroundMusic::Play_4762B0();
    EXPECT_EQ(Calls().PlayedSequences(), (std::vector<Played>{{12, 0, 0}}));
}

// The four constructors are the ways a swap can begin, and all must end alike. The restart hangs
// on the deletion of the swapper, not on its creation, so the calls are checked once while it
// lives and again after Game_DeleteDeadObjects.
TEST_F(HeskBackgroundMusicTest, EveryCameraChangeEndsByRestartingTheBackgroundSequenceAndTheMusic)
{
    using Hesk::CameraSwapper;
    const auto made = [] { return Hesk::hesk_new<CameraSwapper>(); };
    const std::vector<std::pair<const char*, std::function<CameraSwapper*()>>> changes = {
        {"an effect",
         [&] { return made()->ctor_48C7A0(nullptr, Hesk::CameraSwapEffects::eInstantChange_0, 184, 120); }},
        {"one movie", [&] { return made()->ctor_48C540(nullptr, 0x11111111, 0, 0, 1, 0); }},
        {"two movies", [&] { return made()->ctor_48C5E0(nullptr, 0x11111111, 0, 0x22222222, 0, 0, 1, 0, 0, 1, 0); }},
        {"three movies",
         [&] {
             return made()->ctor_48C6B0(nullptr, 0x11111111, 0, 0x22222222, 0, 0x33333333, 0, 0, 1, 0, 0, 1, 0, 0,
                                        1, 0);
         }},
    };
    // The controller has to exist before the loop, because mEnabled is read through its pointer at
    // the end of each case.
    ASSERT_EQ(Hesk::MusicController::Create_4436C0(), 1);
    Hesk::sBackgroundMusic_seq_id_4CFFF8 = 9;
    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE(name);
        Calls().Clear();
        // The previous case leaves the music enabled, so it is switched off again here; otherwise
        // the final check of mEnabled would hold without the swapper doing anything.
        Hesk::MusicController::EnableMusic_443900(0);
        CameraSwapper* swapper = change();
        EXPECT_TRUE(Calls().PlayedSequences().empty()) << "the swap has not ended yet";
        swapper->SetDead();
        Hesk::Game_DeleteDeadObjects();
        EXPECT_EQ(Calls().PlayedSequences(), (std::vector<Played>{{9, 0, 0}}));
        EXPECT_EQ(Hesk::pMusicController_507B98->mEnabled, 1);
    }
}

} // namespace

} // namespace HeskBackgroundMusicTests
