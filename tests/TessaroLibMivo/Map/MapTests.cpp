#include "Map/Map.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/CameraSwapper.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameMain.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Map/Camera.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Renderer/DisplayType.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/FG1.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/Movie.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Mivo/CameraFile.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/ForegroundLayer.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace MapTests {

namespace {

const std::string kFatalBox = "Message box \"TESSARO Hook fatal error.\": ";

// The map as the static initialisation leaves it before the first change.
void ResetMap()
{
    gMap_5C3030 = Map{};
    gMap_5C3030.Reset_4805D0();
    sMap_bDoPurpleLightEffect_5C311C = 0;
    sSoundChannelsMask_5C3120 = 0;
    sCameraBeingLoaded_5C3118 = nullptr;
}

// Deletes every object on the current list, whoever made it.
void DestroyListedObjects()
{
    while (gBaseGameObject_list_BB47C4 && !gBaseGameObject_list_BB47C4->IsEmpty())
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
        gBaseGameObject_list_BB47C4->RemoveAt(0);
        delete obj;
    }
}

Camera* NewCamera(s16 level, s16 path, s16 cellX, s16 cellY)
{
    Camera* camera = mivo_new<Camera>();
    camera->ctor_480DD0();
    camera->cameraLevel = level;
    camera->cameraPath = path;
    camera->cameraCellX = cellX;
    camera->cameraCellY = cellY;
    return camera;
}

void FreeCamera(Camera*& camera)
{
    if (camera)
    {
        camera->dtor_480E00();
        mivo_delete_free_495540(camera);
        camera = nullptr;
    }
}

// ---- Requests and queries that need no level ---------------------------------------------------

class MapStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Path_Init_Tables();
        ResetMap();
        Events_Reset_422D70();
    }

    void TearDown() override
    {
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            FreeCamera(camera);
        }
        for (Camera*& camera : gMap_5C3030.previousCameras)
        {
            FreeCamera(camera);
        }
        ResetMap();
        Events_Reset_422D70();
        Path_Init_Tables();
    }

    // The map standing at a cell of the menu level's path 1 (375 x 260 cells).
    void StandAt(s16 cellX, s16 cellY)
    {
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.currentPath = 1;
        gMap_5C3030.currentCamera = 1;
        gMap_5C3030.pathData = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
        gMap_5C3030.camCellX = cellX;
        gMap_5C3030.camCellY = cellY;
        gMap_5C3030.cameraWorldX = FP(cellX * 375);
        gMap_5C3030.cameraWorldY = FP(cellY * 260);
    }

    void PutCamera(CameraPos pos, s16 cellX, s16 cellY)
    {
        gMap_5C3030.cameras[static_cast<s32>(pos)] = NewCamera(0, 1, cellX, cellY);
    }
};

TEST_F(MapStateTest, SetActiveCamRefusesOnlyTheCurrentCameraWithoutForce)
{
    struct Case
    {
        s16 camera;
        s16 force;
        CameraSwapEffects effect;
        s16 result;
        s16 changeState;
        s16 purpleLight;
    };
    const Case cases[] = {
        {3, 0, CameraSwapEffects::eInstantChange_0, 0, 0, 0},
        {3, 1, CameraSwapEffects::eInstantChange_0, 1, 2, 0},
        {4, 0, CameraSwapEffects::eRightToLeft_1, 1, 2, 0},
        {4, 0, CameraSwapEffects::ePlay1FMV_5, 1, 2, 1},
        {4, 0, CameraSwapEffects::ePlay1FMVThenInstant_11, 1, 2, 1},
        {4, 0, CameraSwapEffects::ePlay2FMVs_9, 1, 2, 0},
    };
    for (const Case& c : cases)
    {
        ResetMap();
        gMap_5C3030.currentLevel = 1;
        gMap_5C3030.currentPath = 2;
        gMap_5C3030.currentCamera = 3;
        sMap_bDoPurpleLightEffect_5C311C = 7;
        EXPECT_EQ(gMap_5C3030.SetActiveCam_480D30(LevelIds::eLevel1_1, 2, c.camera, c.effect, 12, c.force), c.result)
            << c.camera << " " << c.force;
        EXPECT_EQ(gMap_5C3030.changeState, c.changeState) << c.camera << " " << c.force;
        if (c.result)
        {
            EXPECT_EQ(gMap_5C3030.nextCamera, c.camera);
            EXPECT_EQ(gMap_5C3030.swapEffect, c.effect);
            EXPECT_EQ(gMap_5C3030.movieId, 12);
            EXPECT_EQ(sMap_bDoPurpleLightEffect_5C311C, c.purpleLight) << static_cast<s32>(c.effect);
        }
        else
        {
            EXPECT_EQ(sMap_bDoPurpleLightEffect_5C311C, 7);
            EXPECT_EQ(gMap_5C3030.nextCamera, -1);
        }
    }
}

TEST_F(MapStateTest, APathTransitionWithoutARecordNeedsACameraInItsDirection)
{
    StandAt(1, 1);
    PutCamera(CameraPos::eCamLeft_3, 0, 1);
    PutCamera(CameraPos::eCamBottom_2, 1, 2);

    struct Case
    {
        Map::MapDirections direction;
        s16 result;
    };
    const Case cases[] = {
        {Map::MapDirections::eMapLeft_0, 1},
        {Map::MapDirections::eMapRight_1, 0},
        {Map::MapDirections::eMapTop_2, 0},
        {Map::MapDirections::eMapBottom_3, 1},
        // Outside the four directions nothing is checked.
        {static_cast<Map::MapDirections>(7), 1},
    };
    for (const Case& c : cases)
    {
        gMap_5C3030.changeState = 0;
        gMap_5C3030.nextLevel = -1;
        EXPECT_EQ(gMap_5C3030.SetActiveCameraDelayed_4814A0(c.direction, nullptr, 11), c.result)
            << static_cast<s32>(c.direction);
        EXPECT_EQ(gMap_5C3030.changeState, c.result) << static_cast<s32>(c.direction);
        if (c.result)
        {
            EXPECT_EQ(gMap_5C3030.nextLevel, 0);
            EXPECT_EQ(gMap_5C3030.nextPath, 1);
            EXPECT_EQ(gMap_5C3030.transitionDirection, c.direction);
            EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::ePlay1FMVThenInstant_11);
            EXPECT_EQ(sMap_bDoPurpleLightEffect_5C311C, 1);
        }
        else
        {
            EXPECT_EQ(gMap_5C3030.nextLevel, -1);
        }
    }
}

// Whichever comes first in a frame, a camera asked for by number is where the map goes: an edge
// crossing of the camera being left (the hero of a new game made outside the menu's camera) does
// not replace it.
TEST_F(MapStateTest, AChangeToACameraByNumberOutlivesAnEdgeCrossingInTheSameFrame)
{
    StandAt(1, 1);
    PutCamera(CameraPos::eCamLeft_3, 0, 1);
    for (const bool crossingFirst : {false, true})
    {
        SCOPED_TRACE(crossingFirst);
        gMap_5C3030.changeState = 0;
        if (crossingFirst)
        {
            EXPECT_EQ(gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapLeft_0, nullptr, 0), 1);
        }
        EXPECT_EQ(gMap_5C3030.SetActiveCam_480D30(LevelIds::eLevel1_1, 1, 4, CameraSwapEffects::ePlay1FMV_5, 12402, 0), 1);
        EXPECT_EQ(gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapLeft_0, nullptr, 0), 0);
        EXPECT_EQ(gMap_5C3030.changeState, 2);
        EXPECT_EQ(gMap_5C3030.nextLevel, 1);
        EXPECT_EQ(gMap_5C3030.nextPath, 1);
        EXPECT_EQ(gMap_5C3030.nextCamera, 4);
        EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::ePlay1FMV_5);
    }
}

TEST_F(MapStateTest, ARectangleIsPlacedAgainstTheVisibleArea)
{
    struct Case
    {
        PSX_RECT rect; // left, top, right, bottom
        CameraPos expected;
    };
    const Case cases[] = {
        {{369, 0, 400, 10}, CameraPos::eCamRight_4},  {{368, 241, 400, 300}, CameraPos::eCamBottom_2},
        {{-50, 0, -1, 10}, CameraPos::eCamLeft_3},    {{0, -50, 10, -1}, CameraPos::eCamTop_1},
        {{0, 0, 0, 0}, CameraPos::eCamCurrent_0},     {{368, 240, 368, 240}, CameraPos::eCamCurrent_0},
        {{-10, -10, 400, 300}, CameraPos::eCamCurrent_0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gMap_5C3030.Rect_Location_Relative_To_Active_Camera_480FE0(&c.rect), c.expected)
            << c.rect.x << " " << c.rect.y << " " << c.rect.w << " " << c.rect.h;
    }

    // The same tests against a camera further in.
    StandAt(2, 1);
    const PSX_RECT beyondRight = {750 + 369, 300, 750 + 400, 310};
    EXPECT_EQ(gMap_5C3030.Rect_Location_Relative_To_Active_Camera_480FE0(&beyondRight), CameraPos::eCamRight_4);
    const PSX_RECT inside = {750, 260, 750, 260};
    EXPECT_EQ(gMap_5C3030.Rect_Location_Relative_To_Active_Camera_480FE0(&inside), CameraPos::eCamCurrent_0);

    // While a death reset is broadcast every rectangle is "none".
    static BaseGameObject* const kSource = reinterpret_cast<BaseGameObject*>(&gMap_5C3030);
    sEventPtrs_5BC124.field_0_events[sEventsToUse_5BC1D4].field_0_event_ptrs[kEventDeathReset] = kSource;
    EXPECT_EQ(gMap_5C3030.Rect_Location_Relative_To_Active_Camera_480FE0(&inside), CameraPos::eCamNone_5);
    Events_Reset_422D70();
}

TEST_F(MapStateTest, APointIsInTheCurrentCameraWithinItsMargin)
{
    StandAt(1, 0);
    const s32 viewLeft = 375;
    struct Case
    {
        s32 level;
        s32 path;
        s32 x;
        s16 margin;
        s16 expected;
    };
    const Case cases[] = {
        {0, 1, viewLeft - 3, 1, 1}, {0, 1, viewLeft - 3, 0, 0}, {0, 1, viewLeft - 7, 1, 0},
        {0, 1, viewLeft + 368, 0, 1}, {0, 1, viewLeft + 369, 0, 0}, {0, 2, viewLeft + 10, 0, 0},
        {1, 1, viewLeft + 10, 0, 0},  {0x10000, 1, viewLeft + 10, 0, 1}, // the level is compared as 16 bits
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gMap_5C3030.Is_Point_In_Current_Camera_4810D0(c.level, c.path, FP(c.x), FP(100), c.margin), c.expected)
            << c.level << " " << c.path << " " << c.x << " " << c.margin;
    }
}

TEST_F(MapStateTest, ACameraWorldRectangleIsItsCellsVisibleArea)
{
    StandAt(1, 1);
    PutCamera(CameraPos::eCamCurrent_0, 1, 1);
    PutCamera(CameraPos::eCamRight_4, 2, 1);

    PSX_RECT rect = {};
    EXPECT_EQ(gMap_5C3030.Get_Camera_World_Rect_481410(CameraPos::eCamRight_4, &rect), 1);
    EXPECT_EQ(rect.x, 750);
    EXPECT_EQ(rect.y, 260);
    EXPECT_EQ(rect.w, 750 + 368);
    EXPECT_EQ(rect.h, 260 + 240);
    EXPECT_EQ(gMap_5C3030.Get_Camera_World_Rect_481410(CameraPos::eCamCurrent_0, nullptr), 1);
    for (const CameraPos pos : {CameraPos::eCamLeft_3, CameraPos::eCamInvalid_m1, CameraPos::eCamNone_5})
    {
        EXPECT_EQ(gMap_5C3030.Get_Camera_World_Rect_481410(pos, &rect), 0) << static_cast<s32>(pos);
    }
}

TEST_F(MapStateTest, DirectionOfAPointFromTheCurrentCamera)
{
    StandAt(1, 1); // view 375..743 x 260..500
    PutCamera(CameraPos::eCamCurrent_0, 1, 1);
    PutCamera(CameraPos::eCamRight_4, 2, 1); // 750..1118 x 260..500
    PutCamera(CameraPos::eCamTop_1, 1, 0);   // 375..743 x 0..240

    struct Case
    {
        s32 level;
        s32 x;
        s32 y;
        CameraPos expected;
    };
    const Case cases[] = {
        {0, 400, 300, CameraPos::eCamCurrent_0},
        {0, 800, 300, CameraPos::eCamRight_4},
        // Right of the view but in the gap before the right camera's cell.
        {0, 746, 300, CameraPos::eCamCurrent_0},
        {0, 1200, 300, CameraPos::eCamInvalid_m1},
        // Right of the view but below the right camera's area.
        {0, 800, 510, CameraPos::eCamInvalid_m1},
        {0, 400, 100, CameraPos::eCamTop_1},
        // Above the view but below the top camera's area.
        {0, 400, 250, CameraPos::eCamCurrent_0},
        {0, 200, 300, CameraPos::eCamInvalid_m1}, // no camera on the left
        {1, 400, 300, CameraPos::eCamInvalid_m1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gMap_5C3030.GetDirection_4811A0(c.level, 1, FP(c.x), FP(c.y)), c.expected) << c.x << ", " << c.y;
    }
}

// ---- Movie selections --------------------------------------------------------------------------

TEST_F(MapStateTest, AMovieIdPlaysOneTwoOrThreeMovies)
{
    FmvInfo* records = Path_Get_Level_Record(LevelIds::eLevel1_1)->fmvRecords;
    const char* names[] = {nullptr, "ONE.STR", "TWO.STR", "THREE.STR"};
    for (u16 id = 1; id <= 3; id++)
    {
        records[id] = FmvInfo{names[id], static_cast<u16>(100 + id), 1, static_cast<s16>(10 * id), static_cast<s16>(id)};
    }
    records[31] = FmvInfo{"LAST.STR", 131, 0, 31, 3};

    struct Case
    {
        u16 movieId;
        CameraSwapEffects kind;
        s32 first;
        s32 next;
        s32 nextButOne;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {10203, CameraSwapEffects::ePlay3FMVs_10, 101, 102, 103, {"ONE.STR", "TWO.STR", "THREE.STR"}},
        {102, CameraSwapEffects::ePlay2FMVs_9, 101, 0, 102, {"ONE.STR", "TWO.STR"}},
        {31, CameraSwapEffects::ePlay1FMV_5, 131, 0, 0, {"LAST.STR"}},
        // Movie 99 is asked for, but the level's movie table is shorter: an empty movie.
        {99, CameraSwapEffects::ePlay1FMV_5, 0, 0, 0, {}},
    };
    Fixtures::ScopedObjectList objects(20);
    // The movie objects that are alive in the list, oldest first.
    const auto liveMovies = [&objects] {
        std::vector<Movie*> movies;
        for (s32 i = 0; i < objects.list()->Size(); i++)
        {
            BaseGameObject* obj = objects.list()->ItemAt(i);
            if (obj && obj->mTypeId == Movie::kTypeId && !obj->mFlags.Get(BaseGameObject::kDead))
            {
                movies.push_back(static_cast<Movie*>(obj));
            }
        }
        return movies;
    };
    // The dead objects but the one kept: the movies, and the clipper its swapper marks dead as it
    // goes.
    const auto deleteDead = [&objects](const BaseGameObject* kept) {
        for (s32 i = objects.list()->Size() - 1; i >= 0; i--)
        {
            BaseGameObject* obj = objects.list()->ItemAt(i);
            if (obj && obj != kept && obj->mFlags.Get(BaseGameObject::kDead))
            {
                objects.list()->Remove_Item_40CB60(obj);
                delete obj;
            }
        }
    };
    // No movie file exists here; in attract mode a missing movie shows no message.
    gAttract_5C1BA0 = 1;
    for (const Case& c : cases)
    {
        std::memset(sMovieNames_5CA348, 0, sizeof(sMovieNames_5CA348));
        gMap_5C3030.movieId = c.movieId;
        auto* swapper = static_cast<CameraSwapper*>(Map::FMV_Camera_Change_482650(nullptr, &gMap_5C3030, LevelIds::eLevel1_1));
        ASSERT_NE(swapper, nullptr);
        EXPECT_EQ(swapper->mKind, c.kind) << c.movieId;
        EXPECT_EQ(swapper->mNextMovieId, c.next) << c.movieId;
        EXPECT_EQ(swapper->mNextButOneMovieId, c.nextButOne) << c.movieId;
        EXPECT_EQ(sLevelId_dword_5CA408, 1);
        for (std::size_t i = 0; i < c.queued.size(); i++)
        {
            EXPECT_STREQ(sMovieNames_5CA348[i], c.queued[i].c_str()) << c.movieId;
        }
        if (c.movieId == 10203)
        {
            EXPECT_EQ(swapper->mNextMovieCdPosition, 0x22222222);
            EXPECT_EQ(swapper->mNextButOneMovieCdPosition, 0x33333333);
            EXPECT_EQ(swapper->mNextMovieFlagsWord, 20);
            EXPECT_EQ(swapper->mNextButOneMovieVolume, 3);
            EXPECT_EQ(swapper->mCurrentMovieFlagsWord, 10);
        }

        // The movies chain 10 -> 9 -> 5: each next one starts only in an update that finds no
        // movie object; the swapper ends in the update after the last has gone.
        std::vector<s32> played;
        std::vector<CameraSwapEffects> kinds;
        for (int frame = 0; frame < 10 && !swapper->mFlags.Get(BaseGameObject::kDead); frame++)
        {
            swapper->vUpdate();
            kinds.push_back(swapper->mKind);
            const std::vector<Movie*> movies = liveMovies();
            ASSERT_LE(movies.size(), 1u) << c.movieId;
            for (Movie* movie : movies)
            {
                played.push_back(movie->mMovieId);
                movie->vUpdate();
                EXPECT_TRUE(movie->mFlags.Get(BaseGameObject::kDead));
            }
            deleteDead(swapper);
        }
        EXPECT_TRUE(swapper->mFlags.Get(BaseGameObject::kDead));
        std::vector<s32> expected = {c.first};
        if (c.next)
        {
            expected.push_back(c.next);
        }
        if (c.nextButOne)
        {
            expected.push_back(c.nextButOne);
        }
        EXPECT_EQ(played, expected) << c.movieId;
        EXPECT_EQ(sMovie_ref_count_BB4AE4, 0);
        EXPECT_EQ(sNum_CamSwappers_5C1B66, 1);
        objects.list()->Remove_Item_40CB60(swapper);
        delete swapper;
        deleteDead(nullptr);
        EXPECT_EQ(sNum_CamSwappers_5C1B66, 0);
    }
}

// ---- Cameras of the grid -----------------------------------------------------------------------

class MapCameraTest : public MapStateTest
{
protected:
    void SetUp() override
    {
        MapStateTest::SetUp();
        ResourceManager::Init_49BCE0();
        const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
        Fixtures::PathResourceDesc desc = Fixtures::PathResourceDescFor(*menu->pathData, *menu->collisionInfo);
        desc.cameraNames = {"VAP01C01", "VAP12C07", "", "", "VAP99C98"};
        const std::vector<u8> bytes = Fixtures::WritePathResource(desc).bytes;
        mHandle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 1,
                                                             static_cast<u32>(bytes.size()));
        ASSERT_NE(mHandle, nullptr);
        std::memcpy(*mHandle, bytes.data(), bytes.size());

        StandAt(0, 0);
        gMap_5C3030.pathResources[1] = mHandle;
        mPath.ctor_4DB170();
        mPath.Init_4DB200(menu->pathData, LevelIds::eMenu_0, 1, 1, mHandle);
        sPath_dword_BB47C0 = &mPath;
    }

    void TearDown() override
    {
        sPath_dword_BB47C0 = nullptr;
        mPath.Free_4DB1C0();
        MapStateTest::TearDown();
    }

    Path mPath;
    u8** mHandle = nullptr;
};

TEST_F(MapCameraTest, ACameraIsNamedAfterItsCellsEntry)
{
    struct Case
    {
        s16 x;
        s16 y;
        const char* fileName;
        s32 resourceId;
        s16 number;
    };
    const Case cases[] = {
        {0, 0, "VAP01C01.CAM", 101, 1},
        {1, 0, "VAP12C07.CAM", 1207, 7},
        {4, 0, "VAP99C98.CAM", 9998, 98},
    };
    for (const Case& c : cases)
    {
        Camera* camera = gMap_5C3030.Create_Camera_4829E0(c.x, c.y, 0);
        ASSERT_NE(camera, nullptr) << c.fileName;
        EXPECT_STREQ(camera->cameraFileName, c.fileName);
        EXPECT_EQ(camera->cameraResourceId, c.resourceId) << c.fileName;
        EXPECT_EQ(camera->cameraNumber, c.number) << c.fileName;
        EXPECT_EQ(camera->cameraCellX, c.x);
        EXPECT_EQ(camera->cameraCellY, c.y);
        EXPECT_EQ(camera->cameraLevel, 0);
        EXPECT_EQ(camera->cameraPath, 1);
        EXPECT_EQ(camera->cameraImage, nullptr);
        EXPECT_EQ(camera->cameraFlags, 0);
        FreeCamera(camera);
    }
}

TEST_F(MapCameraTest, CellsOutsideTheGridOrWithoutANameHaveNoCamera)
{
    const s16 cells[][2] = {{2, 0}, {0, 1}, {-1, 0}, {0, -1}, {5, 0}, {0, 6}, {4, 5}};
    for (const auto& cell : cells)
    {
        EXPECT_EQ(gMap_5C3030.Create_Camera_4829E0(cell[0], cell[1], 0), nullptr) << cell[0] << ", " << cell[1];
    }
}

TEST_F(MapCameraTest, ACameraOfTheCellBeingLeftIsTakenOver)
{
    Camera* kept = NewCamera(0, 1, 1, 0);
    Camera* otherPath = NewCamera(0, 2, 0, 0);
    gMap_5C3030.previousCameras[2] = kept;
    gMap_5C3030.previousCameras[3] = otherPath;

    EXPECT_EQ(gMap_5C3030.Create_Camera_4829E0(1, 0, 0), kept);
    EXPECT_EQ(gMap_5C3030.previousCameras[2], nullptr);

    // A camera of another path at the same cell is not the same camera.
    Camera* fresh = gMap_5C3030.Create_Camera_4829E0(0, 0, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, otherPath);
    EXPECT_EQ(gMap_5C3030.previousCameras[3], otherPath);
    FreeCamera(kept);
    FreeCamera(fresh);
}

// ---- Whole changes from level archives ---------------------------------------------------------

Fixtures::PathRecordDesc Record(TlvTypes kind, s16 left, s16 top, s16 right, s16 bottom, std::vector<s16> fields)
{
    Fixtures::PathRecordDesc record;
    record.kind = static_cast<u16>(kind);
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    for (const s16 field : fields)
    {
        record.payload.push_back(static_cast<u8>(field & 0xFF));
        record.payload.push_back(static_cast<u8>((field >> 8) & 0xFF));
    }
    return record;
}

// A path of level's tables set up like the menu level's path 1, with its own line count.
void InstallPath(LevelIds level, u16 path, u32 lineCount)
{
    const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    PathData& data = Path_Get_PathData_Array(level)[path];
    CollisionInfo& collision = Path_Get_CollisionInfo_Array(level)[path];
    data = *menu->pathData;
    collision = *menu->collisionInfo;
    collision.lineCount = lineCount;
    Path_Get_Level_Record(level)->blyRecords[path] = PathBlyRec{"TEST", &data, &collision, 0};
}

std::vector<u8> PathBytes(const std::vector<std::string>& names,
                          const std::vector<std::vector<Fixtures::PathRecordDesc>>& records, u32 lineCount)
{
    const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    CollisionInfo collision = *menu->collisionInfo;
    collision.lineCount = lineCount;
    Fixtures::PathResourceDesc desc = Fixtures::PathResourceDescFor(*menu->pathData, collision);
    desc.cameraNames = names;
    desc.records = records;
    return Fixtures::WritePathResource(desc).bytes;
}

// A camera file with its empty picture and, when asked, one foreground resource.
Fixtures::ArchiveFile CameraFile(const std::string& name, u32 path, u32 camera, bool withForeground = false)
{
    std::vector<Fixtures::ChainResource> resources = {
        {Fixtures::ResourceType("Bits"), Fixtures::CameraBitsId(path, camera),
         Fixtures::WriteCameraBits(std::vector<Fixtures::CameraStripDesc>(Fixtures::kCameraStrips, Fixtures::EmptyStrip())),
         0, 0}};
    if (withForeground)
    {
        // A full chunk on foreground layer 1 at column 3, row 2, and one partial chunk.
        Fixtures::ForegroundLayerDesc layer;
        layer.blocks = {Fixtures::Fg1Full(1, 96, 32, 32, 16),
                        Fixtures::Fg1Partial(2, 64, 32, 32, 16, std::vector<u32>(16, 0x0F0F0F0Fu))};
        resources.push_back({Fixtures::ResourceType("FG1 "), Fixtures::ForegroundLayerId(path, camera, 0),
                             Fixtures::WriteForegroundLayer(layer), 0, 0});
    }
    return {name + ".CAM", Fixtures::WriteResourceChain(resources)};
}

class MapLevelTest : public ::testing::Test
{
protected:
    MapLevelTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        ResourceManager::Init_49BCE0();
        sResources_Pending_Loading_AB49F4 = 0;
        Path_Init_Tables();
        ResetMap();
        Events_Reset_422D70();
        sNum_CamSwappers_5C1B66 = 0;
        // The swap shows the camera area through video memory.
        ASSERT_EQ(PSX_EMU_SetDispType_4F9960(2), 0);
        PSX_EMU_Init_4F9CD0(false);
        ASSERT_EQ(PSX_EMU_VideoAlloc_4F9D70(), 0);

        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(GetMivoGameAutoPlayer());

        mSavedDrawables = gObjList_drawables_5C1124;
        mSavedForeground = gFG1List_5D1E28;
        mDrawables.ctor_40CA60(10);
        mForeground.ctor_40CA60(4);
        gObjList_drawables_5C1124 = &mDrawables;
        gFG1List_5D1E28 = &mForeground;

        pResourceManager_5C1BB0 = mivo_new<ResourceManager>();
        pResourceManager_5C1BB0->ctor_464910();

        InstallPath(LevelIds::eMenu_0, 2, 2);
        InstallPath(LevelIds::eMenu_0, 3, 4);
        InstallPath(LevelIds::eLevel1_1, 1, 4);
        InstallPath(LevelIds::eCredits_16, 1, 4);
        WriteArchives();
    }

    void TearDown() override
    {
        gMap_5C3030.Shutdown_4804E0();
        if (sCollisions_DArray_5C1128)
        {
            sCollisions_DArray_5C1128->dtor_4189F0();
            mivo_delete_free_495540(sCollisions_DArray_5C1128);
            sCollisions_DArray_5C1128 = nullptr;
        }
        pResourceManager_5C1BB0->Shutdown_465610();
        DestroyListedObjects();
        pResourceManager_5C1BB0 = nullptr;
        sActiveHero_5C1B68 = spJex_554D5C;
        EXPECT_EQ(sNum_CamSwappers_5C1B66, 0);
        sNum_CamSwappers_5C1B66 = 0;

        mDrawables.dtor_40CAD0();
        mForeground.dtor_40CAD0();
        gObjList_drawables_5C1124 = mSavedDrawables;
        gFG1List_5D1E28 = mSavedForeground;
        SetGameAutoPlayer(mSavedAutoPlayer);
        PSX_CD_CloseFile();
        PSX_EMU_VideoDeAlloc_4FA010();
        ResetMap();
        Path_Init_Tables();
    }

    // Level 0: path 1 with five cameras (and a path-transition record and a door in its first row),
    // path 2 with one camera and 2 lines, path 3 with data but no "Path" resource. Levels 1 and 16:
    // path 1 with one camera.
    void WriteArchives(std::vector<Fixtures::ArchiveFile> menuExtra = {})
    {
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(2);
        records[0] = {Record(TlvTypes::PathTransition_1, 50, 50, 150, 150, {0, 1, 2, 0, mTransitionWipe, mTransitionScale, 0, 0})};
        // Door number at offset 24 of a door's 68 bytes, teleporter number at offset 16 of a
        // teleporter's 40.
        std::vector<s16> door = {0, 0, 0, 0, 3};
        door.resize(26, 0);
        std::vector<s16> teleporter = {4};
        teleporter.resize(12, 0);
        records[1] = {Record(TlvTypes::Door_5, 400, 100, 450, 200, door),
                      Record(TlvTypes::Teleporter_88, 600, 40, 700, 80, teleporter)};
        const std::vector<u8> path1 =
            PathBytes({"VAP01C01", "VAP01C02", "VAP01C03", "", "VAP01C05", "VAP01C06"}, records, 4);
        const std::vector<u8> path2 = PathBytes({"VAP02C01"}, {}, 2);

        std::vector<Fixtures::ArchiveFile> menu = {
            {"VAPATH.BND", Fixtures::WriteResourceChain({{ResourceManager::Resource_Path, 1, path1, 0, 0},
                                                         {ResourceManager::Resource_Path, 2, path2, 0, 0}})},
            CameraFile("VAP01C01", 1, 1, true),
            CameraFile("VAP01C02", 1, 2, true),
            CameraFile("VAP01C03", 1, 3),
            CameraFile("VAP01C05", 1, 5),
            CameraFile("VAP01C06", 1, 6),
            CameraFile("VAP02C01", 2, 1),
            {"EXTRA.BAN", Fixtures::WriteResourceChain({{ResourceManager::Resource_Anim, 77, std::vector<u8>(32, 1), 0, 0}})},
        };
        menu.insert(menu.end(), menuExtra.begin(), menuExtra.end());
        Fixtures::WriteLevelArchiveFile(mDir.path(), 0, menu);

        for (const auto& [level, prefix] : {std::pair{1, std::string("VB")}, std::pair{16, std::string("VM")}})
        {
            const std::vector<u8> path = PathBytes({prefix + "P01C01"}, {}, 4);
            Fixtures::WriteLevelArchiveFile(
                mDir.path(), level,
                {{prefix + "PATH.BND", Fixtures::WriteResourceChain({{ResourceManager::Resource_Path, 1, path, 0, 0}})},
                 CameraFile(prefix + "P01C01", 1, 1)});
        }
    }

    void Start(s16 camera = 1)
    {
        gMap_5C3030.Init_4803F0(LevelIds::eMenu_0, 1, camera, CameraSwapEffects::eInstantChange_0, 0, 0);
    }

    void ChangeTo(s16 level, s16 path, s16 camera, s16 force = 0,
                  CameraSwapEffects effect = CameraSwapEffects::eInstantChange_0)
    {
        gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(level), path, camera, effect, 0, force);
        gMap_5C3030.ScreenChange_480B80();
    }

    Camera* Slot(CameraPos pos) const { return gMap_5C3030.cameras[static_cast<s32>(pos)]; }

    std::string FileOf(CameraPos pos) const
    {
        const Camera* camera = Slot(pos);
        return camera ? camera->cameraFileName : "";
    }

    // The swapper made by the last change.
    CameraSwapper* LastSwapper() const
    {
        for (s32 i = gBaseGameObject_list_BB47C4->Size() - 1; i >= 0; i--)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->mTypeId == 149)
            {
                return static_cast<CameraSwapper*>(obj);
            }
        }
        return nullptr;
    }

    s32 CountForegroundLayers(bool alive) const
    {
        s32 count = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj->mTypeId == 101 && obj->mFlags.Get(BaseGameObject::kDead) != alive)
            {
                count++;
            }
        }
        return count;
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Fixtures::ScopedObjectList mObjects{20};
    DynamicArrayT<BaseGameObject> mDrawables;
    DynamicArrayT<BaseGameObject> mForeground;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedForeground = nullptr;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    s16 mTransitionWipe = 1;
    s16 mTransitionScale = 7;
};

// A living object that remembers what the map tells it and survives camera changes.
class TransitionProbe : public BaseZaduzGameObject
{
public:
    struct Call
    {
        s16 x;
        s16 y;
        CameraPos side;
    };

    void vScreenChanged() override {}
    void vOnPathTransition(s16 cameraWorldX, s16 cameraWorldY, CameraPos direction) override
    {
        mCalls.push_back(Call{cameraWorldX, cameraWorldY, direction});
    }

    std::vector<Call> mCalls;
};

// An object with the base's screen-changed behaviour: it ends when the path or level changes.
class Bystander : public BaseGameObject
{
};

TEST_F(MapLevelTest, InitEntersTheFirstCameraWithItsNeighbours)
{
    Start();

    EXPECT_EQ(gMap_5C3030.currentLevel, 0);
    EXPECT_EQ(gMap_5C3030.currentPath, 1);
    EXPECT_EQ(gMap_5C3030.currentCamera, 1);
    EXPECT_EQ(gMap_5C3030.changeState, 0);
    EXPECT_EQ(gMap_5C3030.camCellX, 0);
    EXPECT_EQ(gMap_5C3030.camCellY, 0);
    EXPECT_EQ(gMap_5C3030.pathData, Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData);
    EXPECT_EQ(FileOf(CameraPos::eCamCurrent_0), "VAP01C01.CAM");
    EXPECT_EQ(FileOf(CameraPos::eCamRight_4), "VAP01C02.CAM");
    EXPECT_EQ(FileOf(CameraPos::eCamBottom_2), "VAP01C06.CAM");
    EXPECT_EQ(Slot(CameraPos::eCamLeft_3), nullptr);
    EXPECT_EQ(Slot(CameraPos::eCamTop_1), nullptr);

    // Every camera file was read (the level change waits for the neighbours too) and took its image.
    for (const CameraPos pos : {CameraPos::eCamCurrent_0, CameraPos::eCamRight_4, CameraPos::eCamBottom_2})
    {
        ASSERT_NE(Slot(pos), nullptr);
        EXPECT_TRUE(Slot(pos)->cameraFlags & Camera::kFileLoaded) << FileOf(pos);
        ASSERT_NE(Slot(pos)->cameraImage, nullptr) << FileOf(pos);
        EXPECT_EQ(ResourceManager::Get_Header_49C410(Slot(pos)->cameraImage)->mResourceId,
                  static_cast<u32>(Slot(pos)->cameraResourceId));
    }

    // Every path of the bundle is held once; path 3 has none.
    ASSERT_NE(gMap_5C3030.pathResources[1], nullptr);
    EXPECT_EQ(gMap_5C3030.pathResources[1], sExtraPathResources[1]);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(gMap_5C3030.pathResources[1])->mRefCount, 2); // and the path object
    ASSERT_NE(gMap_5C3030.pathResources[2], nullptr);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(gMap_5C3030.pathResources[2])->mRefCount, 1);
    EXPECT_EQ(gMap_5C3030.pathResources[3], nullptr);

    ASSERT_NE(sCollisions_DArray_5C1128, nullptr);
    EXPECT_EQ(sCollisions_DArray_5C1128->mStaticLineCount, 5);
    ASSERT_NE(pScreenManager_5BB5F4, nullptr);
    EXPECT_EQ(pScreenManager_5BB5F4->mCameraOffset, gMap_5C3030.CameraWorldPosition());
    EXPECT_EQ(CountForegroundLayers(true), 1);
    ASSERT_EQ(mForeground.Size(), 1);
    EXPECT_EQ(static_cast<FG1*>(mForeground.ItemAt(0))->mRenderBlockCount, 1);
    EXPECT_TRUE(pScreenManager_5BB5F4->field_64_20x16_dirty_bits[5].GetTile(3, 2));

    // The instant change ends at once, and the swap counts until the swapper is deleted.
    CameraSwapper* swapper = LastSwapper();
    ASSERT_NE(swapper, nullptr);
    EXPECT_TRUE(swapper->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 1);
    EXPECT_NE(sLvlArchive_5BC520.Find_File_Record_433160("VAPATH.BND"), nullptr);
}

TEST_F(MapLevelTest, AChangeToANeighbourKeepsTheCamerasStillNearAndTheLines)
{
    Start();
    Camera* first = Slot(CameraPos::eCamCurrent_0);
    Camera* right = Slot(CameraPos::eCamRight_4);
    u8** rightImage = right->cameraImage;
    // A platform's line lives as long as the path's set of lines.
    ASSERT_NE(sCollisions_DArray_5C1128->Add_Dynamic_Collision_Line_417FA0(10, 20, 30, 20, 32), nullptr);

    ChangeTo(0, 1, 2);

    EXPECT_EQ(gMap_5C3030.currentCamera, 2);
    EXPECT_EQ(gMap_5C3030.camCellX, 1);
    EXPECT_EQ(gMap_5C3030.cameraWorldX, FP(375));
    EXPECT_EQ(gMap_5C3030.cameraWorldY, FP(0));
    EXPECT_EQ(Slot(CameraPos::eCamCurrent_0), right);
    EXPECT_EQ(right->cameraImage, rightImage);
    EXPECT_EQ(Slot(CameraPos::eCamLeft_3), first);
    EXPECT_EQ(FileOf(CameraPos::eCamRight_4), "VAP01C03.CAM");
    EXPECT_EQ(Slot(CameraPos::eCamBottom_2), nullptr);
    for (const Camera* previous : gMap_5C3030.previousCameras)
    {
        EXPECT_EQ(previous, nullptr);
    }
    // Same path: the lines are not rebuilt.
    ASSERT_NE(sCollisions_DArray_5C1128, nullptr);
    const Collisions& lines = *sCollisions_DArray_5C1128;
    EXPECT_EQ(lines.mPathLines[lines.mFirstDynamicSlot].mRect.x, 10);
    EXPECT_EQ(lines.mPathLines[lines.mFirstDynamicSlot].mRect.w, 30);

    // The old camera's foreground went with the change; the new camera brought its own.
    EXPECT_EQ(CountForegroundLayers(true), 1);
    EXPECT_EQ(CountForegroundLayers(false), 0);
    EXPECT_EQ(mForeground.Size(), 1);
}

TEST_F(MapLevelTest, APathChangeRebuildsTheLinesAndPathZeroIsPathOne)
{
    Start();
    ASSERT_NE(sCollisions_DArray_5C1128->Add_Dynamic_Collision_Line_417FA0(10, 20, 30, 20, 32), nullptr);
    ChangeTo(0, 2, 1);
    EXPECT_EQ(gMap_5C3030.currentPath, 2);
    ASSERT_NE(sCollisions_DArray_5C1128, nullptr);
    EXPECT_EQ(sCollisions_DArray_5C1128->mStaticLineCount, 2);
    EXPECT_EQ(sCollisions_DArray_5C1128->mPathLines[sCollisions_DArray_5C1128->mFirstDynamicSlot].mRect.w, 0);
    EXPECT_EQ(FileOf(CameraPos::eCamCurrent_0), "VAP02C01.CAM");
    EXPECT_EQ(Slot(CameraPos::eCamRight_4), nullptr);
    // The new camera has no foreground: the old one's tiles are gone.
    EXPECT_FALSE(pScreenManager_5BB5F4->field_64_20x16_dirty_bits[5].GetTile(3, 2));

    ChangeTo(0, 0, 2);
    EXPECT_EQ(gMap_5C3030.currentPath, 1);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.currentCamera, 2);
    EXPECT_EQ(sCollisions_DArray_5C1128->mStaticLineCount, 5);
}

TEST_F(MapLevelTest, AForcedReloadKeepsTheSwitchesALevelChangeClearsThem)
{
    Start();
    SwitchStates_Set_465FF0(1, 1);
    SwitchStates_Set_465FF0(5, 1);
    SwitchStates_Set_465FF0(255, 1);

    gMap_5C3030.forceReload = 1;
    ChangeTo(0, 1, 1, 1);
    EXPECT_EQ(gMap_5C3030.forceReload, 0);
    EXPECT_EQ(SwitchStates_Get_466020(5), 1);
    EXPECT_EQ(SwitchStates_Get_466020(255), 1);
    ASSERT_NE(Slot(CameraPos::eCamCurrent_0), nullptr);
    EXPECT_NE(Slot(CameraPos::eCamCurrent_0)->cameraImage, nullptr);

    ChangeTo(1, 1, 1);
    EXPECT_EQ(gMap_5C3030.currentLevel, 1);
    EXPECT_EQ(FileOf(CameraPos::eCamCurrent_0), "VBP01C01.CAM");
    EXPECT_NE(Slot(CameraPos::eCamCurrent_0)->cameraImage, nullptr);
    EXPECT_EQ(SwitchStates_Get_466020(1), 1);
    EXPECT_EQ(SwitchStates_Get_466020(5), 0);
    EXPECT_EQ(SwitchStates_Get_466020(255), 0);
    // The menu level's paths were let go.
    EXPECT_EQ(gMap_5C3030.pathResources[2], nullptr);
    EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Path, 2, 0, 0), nullptr);
}

TEST_F(MapLevelTest, TheChangeNoteSoundsForLevelChangesButNotForTheCredits)
{
    Start();
    const Fixtures::SoundCalls sound;
    ChangeTo(0, 1, 2);
    EXPECT_TRUE(sound.Notes().empty());
    ChangeTo(16, 1, 1);
    EXPECT_EQ(gMap_5C3030.currentLevel, 16);
    EXPECT_TRUE(sound.Notes().empty());
    ChangeTo(1, 1, 1);
    EXPECT_EQ(gMap_5C3030.currentLevel, 1);
    // Bank 0, program 0, note 36 at volume 70, without a pitch range.
    EXPECT_EQ(sound.Notes(), (std::vector<Fixtures::SoundCalls::Note>{{0, 0, 36, 70, 0, 0}}));
    EXPECT_EQ(sSoundChannelsMask_5C3120, 0);
}

TEST_F(MapLevelTest, GoingRightFromTheLastColumnIsRefused)
{
    Start(5);
    EXPECT_EQ(gMap_5C3030.camCellX, 4);
    EXPECT_EQ(Slot(CameraPos::eCamRight_4), nullptr);
    EXPECT_EQ(gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapRight_1, nullptr, 0), 0);
    EXPECT_EQ(gMap_5C3030.changeState, 0);
}

TEST_F(MapLevelTest, APathTransitionWithoutARecordMovesOneCell)
{
    Start();
    ASSERT_EQ(gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapBottom_3, nullptr, 0), 1);
    gMap_5C3030.ScreenChange_480B80();
    EXPECT_EQ(gMap_5C3030.currentCamera, 6);
    EXPECT_EQ(gMap_5C3030.camCellY, 1);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eBottomToTop_3);
    ASSERT_NE(LastSwapper(), nullptr);
    EXPECT_EQ(LastSwapper()->mKind, CameraSwapEffects::eBottomToTop_3);
}

TEST_F(MapLevelTest, APathTransitionRecordDecidesTheTargetAndTellsTheObject)
{
    Start();
    auto* probe = mivo_new<TransitionProbe>();
    probe->ctor_408240(0);
    probe->mPosX = FP(100);
    probe->mPosY = FP(100);

    Fixtures::LogCapture log;
    // A negative effect takes the record's wipe: 1 is the left-to-right wipe.
    ASSERT_EQ(gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapRight_1, probe, -1), 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, 2);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eLeftToRight_2);
    gMap_5C3030.ScreenChange_480B80();

    EXPECT_EQ(gMap_5C3030.currentCamera, 2);
    EXPECT_TRUE(log.Contains("Invalid scale 7")) << "no scale error";
    EXPECT_EQ(probe->mLevelId, 0);
    EXPECT_EQ(probe->mPathId, 1);
    ASSERT_EQ(probe->mCalls.size(), 1u);
    EXPECT_EQ(probe->mCalls[0].x, 375);
    EXPECT_EQ(probe->mCalls[0].y, 0);
    EXPECT_EQ(probe->mCalls[0].side, CameraPos::eCamRight_4);
    ASSERT_NE(LastSwapper(), nullptr);
    EXPECT_EQ(LastSwapper()->mKind, CameraSwapEffects::eLeftToRight_2);
}

TEST_F(MapLevelTest, TheHeroTakesTheRecordsScale)
{
    mTransitionScale = 1;
    WriteArchives();
    Start();
    auto* hero = mivo_new<Jex>();
    hero->ctor_408240(0);
    hero->mPosX = FP(100);
    hero->mPosY = FP(100);
    sActiveHero_5C1B68 = hero;

    ASSERT_EQ(gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapRight_1, hero, 0), 1);
    gMap_5C3030.ScreenChange_480B80();
    EXPECT_EQ(hero->mSpriteScale, FP_FromDouble(0.5));
    EXPECT_EQ(hero->mAnimation.mRenderLayer, 13);
    // The given effect is not used when the change is made.
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eLeftToRight_2);
}

TEST_F(MapLevelTest, ADoorArrivalCentresTheSwapOnTheDoor)
{
    Start();
    auto* hero = mivo_new<Jex>();
    hero->ctor_408240(0);
    sActiveHero_5C1B68 = hero;

    struct Case
    {
        s16 doorTransition;
        s16 teleportTransition;
        s16 targetId;
        s16 x; // on the 640-wide screen
        s16 y;
    };
    const Case cases[] = {
        // Door 3 at (400..450, 100): middle 425 - camera x 375 = 50.
        {1, 0, 3, 50 * 40 / 23, 100},
        // Teleporter 4 at (600..700, 40): middle 650 - 375 = 275.
        {0, 1, 4, 275 * 40 / 23, 40},
        // No such door in the cell: the middle of the view.
        {1, 0, 9, 184 * 40 / 23, 120},
        {0, 0, 3, 184 * 40 / 23, 120},
    };
    for (const Case& c : cases)
    {
        gMap_5C3030.doorTransition = c.doorTransition;
        gMap_5C3030.teleportTransition = c.teleportTransition;
        hero->mDestination[Jex::kTargetDoorIdEntry] = c.targetId;
        ChangeTo(0, 1, 2);
        ASSERT_EQ(gMap_5C3030.currentCamera, 2);
        CameraSwapper* swapper = LastSwapper();
        ASSERT_NE(swapper, nullptr);
        EXPECT_EQ(swapper->mBoxCentreX, c.x) << c.targetId;
        EXPECT_EQ(swapper->mBoxCentreY, c.y) << c.targetId;
        // Back, so that the next case is a change again.
        ChangeTo(0, 1, 1);
    }
}

TEST_F(MapLevelTest, ATargetThatCannotBeEnteredLeavesTheMapAsItWas)
{
    Start();
    struct Case
    {
        s16 level;
        s16 path;
        s16 camera;
        std::string error;
    };
    const Case cases[] = {
        {0, 1, 9, "Level 0 path 1 camera 9: the camera VAP01C09.CAM is not in the path's camera-name table"},
        {0, 3, 1, "Level 0 path 3 camera 1: there is no \"Path\" resource for the path in VAPATH.BND"},
        {0, 4, 1, "Level 0 path 4 camera 1: the path has no path data"},
        {40, 1, 1, "Level 40 path 1 camera 1: the level is not in the level table"},
        {0, 120, 1, "Level 0 path 120 camera 1: the path is not in the level's path table"},
    };
    // An object that a change of path would end: a refused change must not reach it.
    auto* bystander = mivo_new<Bystander>();
    bystander->BaseGameObject_ctor_4DBFA0(1, 0);
    for (const Case& c : cases)
    {
        Camera* current = Slot(CameraPos::eCamCurrent_0);
        Fixtures::LogCapture log;
        ChangeTo(c.level, c.path, c.camera);
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        EXPECT_EQ(gMap_5C3030.currentLevel, 0);
        EXPECT_EQ(gMap_5C3030.currentPath, 1);
        EXPECT_EQ(gMap_5C3030.currentCamera, 1);
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        EXPECT_EQ(Slot(CameraPos::eCamCurrent_0), current);
        EXPECT_NE(sLvlArchive_5BC520.mDirectory, nullptr);
        EXPECT_FALSE(bystander->mFlags.Get(BaseGameObject::kDead)) << c.error;
    }
}

TEST_F(MapLevelTest, ANewLevelWithoutThePathOrItsCameraIsFatal)
{
    struct Case
    {
        std::vector<Fixtures::ArchiveFile> files;
        std::string fault;
    };
    const std::vector<u8> otherCamera = PathBytes({"VBP01C02"}, {}, 4);
    const Case cases[] = {
        {{CameraFile("VBP01C01", 1, 1)},
         "Level 1 path 1 camera 1: there is no \"Path\" resource for the path in VBPATH.BND"},
        {{{"VBPATH.BND", Fixtures::WriteResourceChain({{ResourceManager::Resource_Path, 1, otherCamera, 0, 0}})}},
         "Level 1 path 1 camera 1: the camera VBP01C01.CAM is not in the path's camera-name table"},
    };
    for (const Case& c : cases)
    {
        Fixtures::WriteLevelArchiveFile(mDir.path(), 1, c.files);
        const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [] {
            gMap_5C3030.Init_4803F0(LevelIds::eLevel1_1, 1, 1, CameraSwapEffects::eInstantChange_0, 0, 0);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_GE(Fixtures::FindLine(child.Lines(), kFatalBox + c.fault), 0) << child.output;
    }
}

TEST_F(MapLevelTest, MalformedTransitionRecordsAreFatal)
{
    struct Case
    {
        std::vector<s16> fields;
        std::string fault;
    };
    const Case cases[] = {
        {{0, 1}, "Path record of kind 1 at (50, 50) of level 0 path 1 is 20 bytes long, too short for its field at 20"},
        {{0, 1, 2, 0, 9, 0}, "Path transition record at (50, 50) of level 0 path 1 has wipe 9, not 0 to 8"},
    };
    for (const Case& c : cases)
    {
        const std::vector<u8> path1 =
            PathBytes({"VAP01C01", "VAP01C02"}, {{Record(TlvTypes::PathTransition_1, 50, 50, 150, 150, c.fields)}}, 4);
        Fixtures::WriteLevelArchiveFile(
            mDir.path(), 0,
            {{"VAPATH.BND", Fixtures::WriteResourceChain({{ResourceManager::Resource_Path, 1, path1, 0, 0}})},
             CameraFile("VAP01C01", 1, 1), CameraFile("VAP01C02", 1, 2)});
        const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [] {
            gMap_5C3030.Init_4803F0(LevelIds::eMenu_0, 1, 1, CameraSwapEffects::eInstantChange_0, 0, 0);
            auto* probe = mivo_new<TransitionProbe>();
            probe->ctor_408240(0);
            probe->mPosX = FP(100);
            probe->mPosY = FP(100);
            gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapRight_1, probe, -1);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_GE(Fixtures::FindLine(child.Lines(), kFatalBox + c.fault), 0) << child.output;
    }
}

TEST_F(MapLevelTest, FactoryRequestsAttachTheirResourcesToTheCameraBeingLoaded)
{
    Start();
    Camera camera;
    camera.ctor_480DD0();

    sCameraBeingLoaded_5C3118 = &camera;
    Map::LoadResource_4DBE00("EXTRA.BAN", static_cast<s32>(ResourceManager::Resource_Anim), 77, LoadMode::LoadResource_2, 1);
    EXPECT_TRUE(camera.cameraResources.IsEmpty());
    Map::LoadResource_4DBE00("EXTRA.BAN", static_cast<s32>(ResourceManager::Resource_Anim), 77, LoadMode::LoadResource_2, 0);
    sCameraBeingLoaded_5C3118 = nullptr;

    ASSERT_EQ(camera.cameraResources.Size(), 1);
    u8** handle = camera.cameraResources.ItemAt(0);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(handle)->mResourceId, 77u);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(handle)->mRefCount, 1);
    camera.dtor_480E00();
    EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 77, 0, 0), nullptr);
}

} // namespace

} // namespace MapTests
