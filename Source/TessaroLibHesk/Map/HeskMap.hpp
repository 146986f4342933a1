#pragma once

#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"
#include "Map/HeskLevelIds.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/HeskResourceManager.hpp"

namespace Hesk {

class BaseGameObject;
class BaseZaduzGameObject;
class Camera;
struct PathData;

// Both games number the camera slots and the swap effects alike.
using CameraPos = ::CameraPos;
using CameraSwapEffects = ::CameraSwapEffects;

// The first game's level, path and camera manager. A change is asked for at any time of a frame
// and carried out by ScreenChange_4444D0 after the frame's delete pass.
class Map
{
public:
    using MapDirections = ::MapDirections;

    static constexpr s32 kCameraSlots = 5;
    // Path numbers 1 to 98 have a slot; 0 stays empty.
    static constexpr s32 kPathResourceSlots = 99;
    // The world centre of a camera from its cell's top-left corner.
    static constexpr s32 kCameraCentreX = 440;
    static constexpr s32 kCameraCentreY = 240;
    // Where a camera swap is centred when it is not at a door.
    static constexpr s16 kSwapCentreX = 184;
    static constexpr s16 kSwapCentreY = 120;

    // Static construction of gMap_507BA8; its destructor is registered for process exit.
    static void ctor_static_443E10();

    void Init_443EE0(LevelIds level, s16 path, s16 camera, CameraSwapEffects swapEffect, s16 movieId, s16 force);
    void Shutdown_443F90();

    // 0 when force is 0 and the target is where the map already is.
    s16 SetActiveCam_444660(LevelIds level, s16 path, s16 camera, CameraSwapEffects swapEffect, s16 movieId,
                            s16 force);
    // Through the path-transition record under the object, or else to the neighbouring cell in the
    // direction; 0 when that neighbour has no camera. A negative effect is taken from the record.
    s16 SetActiveCameraDelayed_444CA0(MapDirections direction, BaseZaduzGameObject* object, s16 swapEffect);

    void ScreenChange_4444D0();
    void GoTo_Camera_445050();
    void Handle_PathTransition_444DD0();

    Camera* Create_Camera_445BE0(s16 column, s16 row);
    static void Load_Path_Items_445DA0(Camera* camera, LoadMode loadMode);
    void Loader_446590(s16 column, s16 row, LoadMode loadMode, TlvTypes type);
    static BaseGameObject* FMV_Camera_Change_4458D0(u8** cameraImage, Map* map, LevelIds level);
    void Create_FG1s_4447D0();
    void RemoveObjectsWithPurpleLight_4440D0(s16 hide);
    void Start_Sounds_For_Objects_In_Near_Cameras_4467D0();
    void Start_Sounds_For_Objects_In_Camera_4466A0(CameraPos position, s16 column, s16 row);
    s16 GetOverlayId_4440B0();

    // ---- Path-record queries on the current level and path ----
    Path_TLV* Get_First_TLV_For_Offsetted_Camera_4463B0(s16 columnOffset, s16 rowOffset);
    Path_TLV* TLV_First_Of_Type_In_Camera_4464A0(TlvTypes type, s32 columnOffset);
    // Only the cell of the rectangle's top-left corner is searched.
    Path_TLV* TLV_Get_At_446260(s16 x1, s16 y1, s16 x2, s16 y2, TlvTypes type);
    // The record after start (or the cell's first with no start) that touches the rectangle, of
    // any type; a negative x2 or y2 makes a point query.
    Path_TLV* TLV_Get_At_446060(Path_TLV* start, FixedPoint x, FixedPoint y, FixedPoint x2, FixedPoint y2);
    void TLV_Reset_446870(u32 tlvInfo, s16 state, s8 created, s8 consumed);
    // Every record of the path may make its object again.
    void sub_447430(u16 path);

    CameraPos Rect_Location_Relative_To_Active_Camera_4448C0(const PSX_RECT* rect, s16 wide);
    s16 Is_Point_In_Current_Camera_4449C0(s32 level, s32 path, FixedPoint x, FixedPoint y, s16 wide);
    s16 Is_Point_In_Current_Camera(s32 level, s32 path, FixedPoint x, FixedPoint y, s32 wide)
    {
        return Is_Point_In_Current_Camera_4449C0(static_cast<s16>(level), path, x, y, static_cast<s16>(wide));
    }
    s16 Get_Camera_World_Rect_444C30(CameraPos position, PSX_RECT* rect);
    CameraPos GetDirection_444A40(s32 level, s32 path, FixedPoint x, FixedPoint y);
    CameraPos GetDirection(s16 level, s32 path, FixedPoint x, FixedPoint y)
    {
        return GetDirection_444A40(level, path, x, y);
    }
    void GetCurrentCamCoords_444890(PSX_Point* out);
    void Get_map_size_444870(PSX_Point* out);

    // ---- The saved path-record state of the save image ----
    static constexpr u32 kSavedStateSize = 7504;
    static constexpr u32 kSavedSwitchStatesSize = 256;
    // Gives false, writing nothing past the block, when the level's records do not fit.
    bool SaveBlyData_446900(u8* destination);
    void RestoreBlyData_446A90(const u8* source);

    // The "Path" resource of a path of the current level, or null.
    u8** GetPathResource(s32 path) const;

    s16 mCurrentLevel = -1;
    s16 mCurrentPath = -1;
    s16 mCurrentCamera = -1;
    s16 mChangeState = 0; // 0 none, 1 a delayed change, 2 a camera change
    s16 mNextLevel = -1;
    s16 mNextPath = -1;
    s16 mNextCamera = -1;
    CameraSwapEffects mSwapEffect = CameraSwapEffects::eInstantChange_0;
    s16 mMovieId = 0;
    MapDirections mDirection = MapDirections::eMapLeft_0;
    BaseZaduzGameObject* mChangeObject = nullptr;
    s16 mRequestedEffect = 0;
    // Set by the hero leaving through a door: the swap is then centred at the arrival door.
    s16 mDoorTransition = 0;
    s16 mCamera_X_Idx = 0;
    s16 mCamera_Y_Idx = 0;
    u16 mMaxCamsX = 0;
    u16 mMaxCamsY = 0;
    s16 mOverlayId = -1;
    FP_Point mCamPos = {};
    Camera* mCameras[kCameraSlots] = {};         // indexed by CameraPos
    Camera* mPreviousCameras[kCameraSlots] = {}; // the position being left, during a change
    u8** mPathResources[kPathResourceSlots] = {};
    PathData* mPathData = nullptr;
    // The next level change frees every "Anim" and "Palt" block.
    s16 mFreeAllAnimAndPalts = 0;
    // A saved path-record block to restore in the next camera change.
    const u8* mRestoreBlyData = nullptr;
    // The last camera change entered another level or path; one within the path clears it.
    bool mEnteredOtherLevelOrPath = false;
};

extern Map gMap_507BA8;
// Run the purple light around the pending change.
extern s16 sMap_bDoPurpleLightEffect_507C9C;

// The swap effect of a path-transition or door record's wipe index (0 to 8).
CameraSwapEffects MapWipeEffect(s16 wipeIndex);

} // namespace Hesk
