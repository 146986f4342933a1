// The main menu's sample folder: a camera with its picture and the menu controller's record for
// every page of the menu, and every animation row of the menu playing from the resource it names.
#include "Animation/AnimResources.hpp"
#include "Animation/Animation.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/MainMenuFiles.hpp"
#include "fixtures/Mivo/MainMenuFolder.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace MainMenuFolderTests {

namespace {

// Entries in the camera table at the start of the path resource are this long and are compared by
// length, so nothing relies on a terminator between them.
constexpr u32 kCameraNameBytes = 8;

// The first test moves the map's camera cell from camera to camera, so the fixture saves both
// coordinates and puts them back. The base set-up runs first and the base tear-down last, which
// keeps the base's state up while the cell is changed.
class MainMenuFolderTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        mSavedCellX = gMap_5C3030.camCellX;
        mSavedCellY = gMap_5C3030.camCellY;
    }

    void TearDown() override
    {
        gMap_5C3030.camCellX = mSavedCellX;
        gMap_5C3030.camCellY = mSavedCellY;
        AnimationTest::TearDown();
    }

    s16 mSavedCellX = 0;
    s16 mSavedCellY = 0;
    // The resource manager joins the object list.
    Fixtures::ScopedObjectList mObjects;
};

TEST_F(MainMenuFolderTest, EveryPageCameraHasItsPictureAndOneControllerRecordInItsCell)
{
    // Sets drop repeats and order, so the comparison fails only when a camera is on one side and
    // not the other.
    std::set<int> pageCameras;
    for (const MainMenuPage& page : sMainMenuPages_561960)
    {
        pageCameras.insert(page.mCamera);
    }
    std::set<int> folderCameras;
    for (const Fixtures::MainMenuCamera& camera : Fixtures::MainMenuCameraTable())
    {
        folderCameras.insert(camera.number);
    }
    EXPECT_EQ(folderCameras, pageCameras);

    Fixtures::LevelFileLoader loader(Fixtures::MainMenuLevelFiles());
    ASSERT_TRUE(loader.ok);

    constexpr s16 kMenuPath = 1;
    ResourceManager::LoadResourceFile_49C170(Path_Get_PathBnd_Name(LevelIds::eMenu_0), nullptr);
    // The 1 passed as third argument goes with the FreeResource call at the end of the test; the
    // picture lookup in the loop passes 0 and frees nothing.
    u8** pathResource = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Path, kMenuPath, 1, 0);
    ASSERT_NE(pathResource, nullptr);
    const PathData* data = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, kMenuPath)->pathData;
    // Cells in one row of the path's grid. The name table runs row by row: with 5 across, cell (2,
    // 1) is entry 2 + 1 * 5 = 7 and starts at byte 56.
    const s32 across = (data->right - data->left) / data->gridWidth;
    Path path;
    path.ctor_4DB170();
    path.Init_4DB200(data, LevelIds::eMenu_0, kMenuPath, 1, pathResource);

    for (const Fixtures::MainMenuCamera& camera : Fixtures::MainMenuCameraTable())
    {
        SCOPED_TRACE(camera.number);
        char file[13] = {};
        Path_Format_CameraName_460FB0(file, LevelIds::eMenu_0, kMenuPath, static_cast<s16>(camera.number));
        // Read through the handle again for each camera, so no raw pointer is kept across the
        // resource loads further down.
        const auto* names = reinterpret_cast<const char*>(*pathResource);
        EXPECT_EQ(std::string(names + (camera.cellX + camera.cellY * across) * kCameraNameBytes, kCameraNameBytes),
                  std::string(file, kCameraNameBytes));

        ResourceManager::LoadResourceFile_49C170(file, nullptr);
        // A picture's id is the path times 100 plus the camera number, so camera 25 on path 1 is
        // looked up as 125.
        EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Bits,
                                                            static_cast<u32>(kMenuPath * 100 + camera.number), 0, 0),
                  nullptr);
        // The lookup takes offsets from the map's current camera cell; with offsets of 0 and 0 it
        // searches this very cell, which must therefore be set first.
        gMap_5C3030.camCellX = static_cast<s16>(camera.cellX);
        gMap_5C3030.camCellY = static_cast<s16>(camera.cellY);
        Path_TLV* record = path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->mTlvType, TlvTypes::MainMenuController_54);
        // No record may follow the controller's, which makes it the only one in the cell.
        EXPECT_EQ(Path::Next_TLV_4DB6A0(record), nullptr);
    }
    // The path was set up on this resource, so it is torn down before the resource is released.
    path.dtor_4DB1A0();
    ResourceManager::FreeResource_49C330(pathResource);
}

TEST_F(MainMenuFolderTest, EveryMenuAnimationRowPlaysFromTheResourceItNames)
{
    const std::vector<Fixtures::ArchiveFile> files = Fixtures::MainMenuAnimationFiles();
    Fixtures::LevelFileLoader loader(files);
    ASSERT_TRUE(loader.ok);

    // Frame tables by resource: every row of the menu, and the back label's glow.
    std::map<s32, std::vector<std::pair<s32, FlatAnimRecord>>> tables;
    std::set<s32> ids = {524, 525, 528, 529, 702};
    for (const MainMenuSpeakerAnim& row : sMainMenuSpeakerAnims)
    {
        // An id of 0 means the row has no animation. Rows that share an animation add it once.
        if (row.mAnimId)
        {
            ids.insert(row.mAnimId);
        }
    }
    for (const s32 id : ids)
    {
        const FlatAnimRecord row = AnimRec_Mivo(id);
        ASSERT_NE(row.mBanName, nullptr) << id;
        // Several animations can live in one resource, so they are grouped by resource id and
        // checked together while it is loaded.
        tables[row.mResourceId].push_back({id, row});
    }
    const FlatAnimRecord glow = AnimRec_Mivo(525);
    EXPECT_EQ(glow.mFrameTableOffset, kMainMenuGlowFrameTable);
    FlatAnimRecord backGlow = glow;
    backGlow.mFrameTableOffset = kMainMenuBackGlowFrameTable;
    // Id 0 is free to mark this extra entry, as rows with 0 were passed over above; the frame
    // count check uses it to pick kMainMenuGlowFrames.
    tables[glow.mResourceId].push_back({0, backGlow});

    // Resources stored without references are checked before the next load may reclaim them.
    for (const Fixtures::ArchiveFile& file : files)
    {
        ResourceManager::LoadResourceFile_49C170(file.name.c_str(), nullptr);
        // The loop header does not advance the iterator: a resource not loaded yet is stepped over
        // and tried again after the next file, while a checked one is erased, and erase returns
        // the entry after it.
        for (auto it = tables.begin(); it != tables.end();)
        {
            u8** resource = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                      static_cast<u32>(it->first), 1, 0);
            if (!resource)
            {
                ++it;
                continue;
            }
            for (const auto& [id, row] : it->second)
            {
                SCOPED_TRACE(id);
                Animation anim;
                EXPECT_EQ(anim.Init_40A030(row.mFrameTableOffset, gObjList_animations_5C1A24, nullptr, row.mMaxW,
                                           row.mMaxH, resource, 1, 0, 0),
                          1);
                EXPECT_EQ(anim.Get_Frame_Count_40AC70(),
                          id ? Fixtures::MainMenuAnimFrameCount(id) : Fixtures::kMainMenuGlowFrames);
                // Each animation is cleaned up before the resource its frames come from is freed.
                anim.vCleanUp_40C630();
            }
            ResourceManager::FreeResource_49C330(resource);
            it = tables.erase(it);
        }
    }
    // What is left was found after none of the loads. The message may read the first entry because
    // it is evaluated only on failure, when the map is not empty.
    EXPECT_TRUE(tables.empty()) << tables.size() << " resources are in no file, the first " << tables.begin()->first;
}

// A speaker row that hands over to its next row at a later frame finds that frame there.
TEST(MainMenuFilesTest, RowsJoinTheirNextRowAtAFrameItHas)
{
    for (const MainMenuSpeakerAnim& row : sMainMenuSpeakerAnims)
    {
        const MainMenuSpeakerAnim& next = sMainMenuSpeakerAnims[row.mNextRow];
        if (row.mAnimId && next.mAnimId)
        {
            // Frames count from 0, so a next row of 12 frames can be joined at 11 at the latest.
            EXPECT_LT(row.mNextRowFrame, Fixtures::MainMenuAnimFrameCount(next.mAnimId)) << row.mAnimId;
        }
    }
}

} // namespace

} // namespace MainMenuFolderTests
