#pragma once

#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"
#include "Map/LoadMode.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstddef>
#include <string>

class BaseGameObject;
class BaseZaduzGameObject;
class Camera;
struct PathBlyRec;
struct Path_TLV;
struct PathData;

enum class LevelIds : s16
{
    eNone = -1,
    eMenu_0 = 0,
    eLevel1_1 = 1,
    eLevel2_2 = 2,
    eLevel3_3 = 3,
    eLevel4_4 = 4,
    eLevel5_5 = 5,
    eLevel6_6 = 6,
    eLevel7_7 = 7,
    eLevel8_8 = 8,
    eLevel9_9 = 9,
    eLevel10_10 = 10,
    eLevel11_11 = 11,
    eLevel12_12 = 12,
    eLevel13_13 = 13,
    eLevel14_14 = 14,
    eLevel15_15 = 15,
    eCredits_16 = 16,
};

// The second game's record of where play is: level, path and camera, the five camera objects
// around the player, the path's resources and the camera's world position. A change is asked for
// during the frame and performed by ScreenChange_480B80 after the frame's delete pass.
class Map
{
public:
    using MapDirections = ::MapDirections;

    static constexpr s32 kCameraSlots = 5;
    // Paths whose handles are mirrored in pathResources.
    static constexpr s32 kMirroredPaths = 30;
    // The active camera's visible area from (cameraWorldX, cameraWorldY).
    static constexpr s16 kViewWidth = 368;
    static constexpr s16 kViewHeight = 240;

    void Reset_4805D0();
    void Init_4803F0(LevelIds level, s16 path, s16 camera, CameraSwapEffects effect, s16 movieId, s16 force);
    void Shutdown_4804E0();

    // 0 when force is 0 and the target is where the map already is.
    s16 SetActiveCam_480D30(LevelIds level, s16 path, s16 camera, CameraSwapEffects effect, s16 movieId, s16 force);
    // A path transition: from the path-transition record at the object's position, or else to the
    // neighbouring cell in the direction. 0 when there is no camera in that direction, and while
    // a change to a camera by number is pending: that one goes ahead.
    s16 SetActiveCameraDelayed_4814A0(MapDirections direction, BaseZaduzGameObject* pObj, s16 swapEffect);

    void ScreenChange_480B80();
    void GoTo_Camera_481890();
    void Handle_PathTransition_481610();
    void RemoveObjectsWithPurpleLight_480740(s16 bMakeInvisible);

    static BaseGameObject* FMV_Camera_Change_482650(u8** ppCamRes, Map* pMap, LevelIds level);
    // Null outside the grid or for a cell without a camera; a camera of the cell being left is
    // taken over.
    Camera* Create_Camera_4829E0(s16 xpos, s16 ypos, s32 unused);
    static void Load_Path_Items_482C10(Camera* pCamera, LoadMode loadMode);
    void Create_FG1s_480F10();

    // For the factories: resources requested on behalf of the camera being loaded.
    static void LoadResource_4DBE00(const char* pFileName, s32 type, s32 resourceId, LoadMode loadMode,
                                    s16 bDontLoad);
    static void LoadResourcesFromList_4DBE70(const char* pFileName, ResourceManager::ResourcesToLoadList* pList,
                                             LoadMode loadMode, s16 bDontLoad);

    void Get_map_size_480640(PSX_Point* pPoint);
    void GetCurrentCamCoords_480680(PSX_Point* pPoint);
    void Get_Jex_Spawn_Pos_4806D0(PSX_Point* pPoint);
    s16 GetOverlayId_480710();

    CameraPos Rect_Location_Relative_To_Active_Camera_480FE0(const PSX_RECT* pRect);
    s16 Get_Camera_World_Rect_481410(CameraPos camIdx, PSX_RECT* pRect);
    s16 Is_Point_In_Current_Camera_4810D0(s32 level, s32 path, FixedPoint xpos, FixedPoint ypos, s16 bUseMargin);
    CameraPos GetDirection_4811A0(s32 level, s32 path, FixedPoint xpos, FixedPoint ypos);

    // The "Path" resource of a path of the current level, or null.
    u8** GetPathResourceBlockPtr(u16 path) const;
    // The camera position as the screen manager keeps it.
    FP_Point* CameraWorldPosition();

    s16 currentLevel = -1;
    s16 currentPath = -1;
    s16 currentCamera = -1;
    s16 changeState = 0; // 0 nothing pending, 1 a path transition, 2 a camera change
    s16 forceReload = 0;
    s16 nextLevel = -1;
    s16 nextPath = -1;
    s16 nextCamera = -1;
    CameraSwapEffects swapEffect = CameraSwapEffects::eInstantChange_0;
    u16 movieId = 0;
    MapDirections transitionDirection = MapDirections::eMapLeft_0;
    BaseZaduzGameObject* transitionObject = nullptr;
    s16 doorTransition = 0;     // the new camera's effect is centred on the arrival door
    s16 teleportTransition = 0; // the new camera's effect is centred on the arrival teleporter
    s16 overlayId = -1;
    // World position of the current camera cell's top-left corner; the screen manager keeps its
    // address.
    FixedPoint cameraWorldX;
    FixedPoint cameraWorldY;
    Camera* cameras[kCameraSlots] = {};         // indexed by CameraPos
    Camera* previousCameras[kCameraSlots] = {}; // the cell being left, during a change
    u8** pathResources[kMirroredPaths] = {};
    s16 freeAnimsOnChange = 0; // the next level change drops every "Anim" and "Palt" block
    s16 camCellX = 0;
    s16 camCellY = 0;
    const PathData* pathData = nullptr;
    const u8* pendingObjectStates = nullptr; // object records of a save image to restore

private:
    // Why the target of the pending change cannot be entered with the level's loaded data, or
    // empty when it can; then the target camera's cell index.
    std::string TargetFault(s32* cellIndex) const;
    // True, with an error line, when the pending target is known now not to be enterable: a level
    // or path outside the tables, or within the loaded level a path without data or "Path" resource
    // or a camera its table does not name. A new level is checked once it is loaded.
    bool RefuseUnenterableTarget() const;
    void DestroyCameras(Camera** slots);
    void ReleasePathResources();
    void OpenLevelArchive(LevelIds level);

    // The steps of a change (GoTo_Camera_481890), in the order it takes them.
    void PlayMovieBeforeChange();
    void ShowLoadingIconForLongChange(bool levelChanges);
    // Frees the level being left (when there is one) and loads the next: archive, path bundle,
    // sound, switches.
    void LoadLevel(bool levelChanges, s16 bShowLoadingIcon);
    void UnloadCurrentLevel(bool levelChanges);
    void LoadPathBundle(LevelIds level);
    void StartLevelSound(LevelIds level, bool levelChanges);
    // The path object and pathData take the current path; its record is returned.
    const PathBlyRec* EnterCurrentPath();
    void PlaceCameraAtCell(s32 cell);
    void RebuildCollisionLines(const PathBlyRec& record);
    // The five cameras around the current cell, taken over from the cell being left where they can.
    void ReplaceCameras(s16 bShowLoadingIcon);
    void LoadCameraFiles(s16 bShowLoadingIcon);
    void ShowMovieOrCamera(u8** image, LevelIds level);
    void StartSwapper();
};

static_assert(offsetof(Map, cameraWorldY) == offsetof(Map, cameraWorldX) + sizeof(FixedPoint));

extern Map gMap_5C3030;

// The camera swap effect that a record's s16 wipe field at the offset picks from the one table of
// wipes 0 to 8 (path transitions and doors share it). Any other value is fatal, naming the record
// kind, its place and the field.
CameraSwapEffects Map_RecordWipeEffect(const Path_TLV* tlv, s32 offset, const char* recordName, const char* fieldName);
// The same for a wipe code already read out of its record; a code outside 0 to 8 is fatal, naming
// the record as described and the field.
CameraSwapEffects Map_WipeEffectOfCode(s16 code, const std::string& recordText, const char* fieldName);

// Handles of the "Path" resources of every path of the current level (index = path). They hold
// the references; the map's pathResources mirrors entries 0 to 29.
extern u8** sExtraPathResources[99];
// Set when a pending change uses effect 5 or 11: the change removes the purple-lit objects first.
extern s16 sMap_bDoPurpleLightEffect_5C311C;
// The camera whose path records are passed to their factories with a loading mode; null outside
// Map::Load_Path_Items_482C10.
extern Camera* sCameraBeingLoaded_5C3118;
// Voices of the camera-change note; 0 when none sounds.
extern s32 sSoundChannelsMask_5C3120;

// Static initialisation: resets the map and shuts it down at process exit.
void static_map_init_4802D0();
void static_map_construct_4802F0();
