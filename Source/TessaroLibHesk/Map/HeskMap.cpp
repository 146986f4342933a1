/*
 * Moves the map from one camera to another, and with it the path and level where these differ. A
 * request only notes the wanted place in gMap_507BA8 and sets mChangeState: 2 for a place given
 * outright, 1 for a change by an object or a direction. ScreenChange_4444D0 then tells the
 * objects, destroys the dead ones and hands over to GoTo_Camera_445050, directly or through
 * Handle_PathTransition_444DD0. GoTo_Camera_445050 loads what the new place needs, rebuilds
 * collision lines and cameras, and shows the new image. Requests are range-checked when made, but
 * a camera can be looked up only while its level is loaded.
 */
#include "Map/HeskMap.hpp"

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskGrid.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Core/HeskSys.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Effects/HeskCameraSwapper.hpp"
#include "Errors/Errors.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Map/CameraChangeTables.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMapChange.hpp"
#include "Map/HeskPathBlock.hpp"
#include "Map/HeskPathRecordField.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/HeskBackgroundMusic.hpp"
#include "Sound/HeskSound.hpp"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace Hesk {

Map gMap_507BA8;
// Set to 1 by both request methods when the wanted effect plays a movie, else to 0;
// ScreenChange_4444D0 reads it before it tells the objects of the change.
s16 sMap_bDoPurpleLightEffect_507C9C = 0;

namespace {

// Fields after the record head (byte offsets from the record's start).
constexpr s32 kTransitionLevel = 24;
constexpr s32 kTransitionPath = 26;
constexpr s32 kTransitionCamera = 28;
constexpr s32 kTransitionMovie = 30;
constexpr s32 kTransitionWipe = 32;
constexpr s32 kTransitionScale = 34;
// A field of Door_6 records. The same offset in a PathTransition_1 record is the wipe index, so
// the record type has to be known before either offset is used.
constexpr s32 kDoorNumber = 32;

// The purple light never shows on this level.
constexpr s16 kLevelWithoutPurpleLight = 12;
// A level change clears the switches below this one; the rest carry over.
constexpr std::size_t kFirstKeptSwitch = 236;
// Ordering-table layers of the hero and the mount on the near and the far plane.
constexpr s16 kHeroNearLayer = 32;
// The mount is four layers below the hero on both planes: 28 against 32 near, 9 against 13 far.
constexpr s16 kMountNearLayer = 28;
constexpr s16 kHeroFarLayer = 13;
constexpr s16 kMountFarLayer = 9;
constexpr s32 kLineCheckDistance = 10;

bool IsMovieEffect(s16 effect)
{
    return effect == static_cast<s16>(CameraSwapEffects::ePlay1FMV_5) ||
           effect == static_cast<s16>(CameraSwapEffects::ePlay1FMVThenInstant_11);
}

// Gives text such as "level 1 path 2 camera 3" for log and error messages.
std::string PlaceText(s16 level, s16 path, s16 camera)
{
    std::ostringstream text;
    text << "level " << level << " path " << path << " camera " << camera;
    return text.str();
}

// The empty levels and anything outside the level and path tables cannot be asked for.
void CheckRequest(s16 level, s16 path, s16 camera)
{
    // The tests run in this order because the second looks up the level's record, which needs a
    // level inside the table. Path 0 passes, as GoTo_Camera_445050 turns it into path 1. The
    // camera number is used only in the message; whether the camera exists is left to
    // FindCameraCell.
    const char* fault = nullptr;
    if (level < 0 || level >= kLevelRecordCount)
    {
        fault = "the level is not in the level table";
    }
    else if (!Path_Get_LevelRecord(static_cast<LevelIds>(level))->mBlyRecords)
    {
        fault = "the level has no paths";
    }
    else if (path < 0 || path >= kPathsPerLevel)
    {
        fault = "the path is not in the level's path table";
    }
    if (fault)
    {
        const std::string text = "Camera change to " + PlaceText(level, path, camera) + ": " + fault;
        LOG_ERROR(text);
        Sys_FatalError(text.c_str());
    }
}

// The size in the header counts the header itself. A size no larger than the header gives 0; a
// plain subtraction would wrap round to a huge unsigned number and let a bounds check pass.
u32 ResourceDataSize(u8** handle)
{
    const ResourceManager::Header* header = ResourceManager::Get_Header_455620(handle);
    return header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
}

// The cell of a camera of the current level in its path's camera-name table, or -1 when the path
// has no data or no "Path" resource, or its table does not name the camera.
s32 FindCameraCell(const Map& map, s16 level, s16 path, s16 camera)
{
    // Path 0 is refused here, so callers turn it into path 1 first. The upper bound protects the
    // index into mPathResources.
    if (path < 1 || path >= Map::kPathResourceSlots)
    {
        return -1;
    }
    // The level picks the table row and the camera name, but the resource comes from whatever
    // level is loaded now. The answer means something only when the two are the same level.
    const PathBlyRec* record = Path_Get_Bly_Record_434650(static_cast<LevelIds>(level), static_cast<u16>(path));
    u8** resource = map.mPathResources[path];
    if (!record->mPathData || !record->mCollisionInfo || !resource || !*resource)
    {
        return -1;
    }
    // The table entries are compared as fixed-size blocks of bytes, not as terminated strings, so
    // the buffer starts zeroed to give every compared byte a known value.
    char name[kCameraNameBufferSize] = {};
    Path_Format_CameraName_4346B0(name, static_cast<LevelIds>(level), path, camera);
    // The grid was checked to lie inside the block when the level was loaded.
    const s32 cells = CamerasAcross(*record->mPathData) * CamerasDown(*record->mPathData);
    // Cells run row by row: with 5 cameras across, cell 7 is column 2 of row 1. If a name occurs
    // twice, the first cell wins.
    for (s32 cell = 0; cell < cells; ++cell)
    {
        if (std::memcmp(*resource + cell * kCameraGridEntrySize, name, kCameraGridEntrySize) == 0)
        {
            return cell;
        }
    }
    return -1;
}

void LogMissingCamera(s16 level, s16 path, s16 camera, const std::string& outcome)
{
    LOG_ERROR("The camera-name table of level " << level << " path " << path << " has no camera " << camera << "; "
                                                << outcome);
}

// A change within the current level that its data cannot show is refused, before any object hears
// of it. A change to another level can only be checked once that level is loaded.
bool RefusedWithinLevel(const Map& map, s16 level, s16 path, s16 camera)
{
    // False here means "not refused yet": GoTo_Camera_445050 looks the camera up again after
    // loading the other level.
    if (level != map.mCurrentLevel)
    {
        return false;
    }
    // Path 0 stands for path 1, the same reading GoTo_Camera_445050 gives it.
    const s16 target = path == 0 ? 1 : path;
    if (FindCameraCell(map, level, target, camera) >= 0)
    {
        return false;
    }
    LogMissingCamera(level, target, camera,
                     "the map stays at " + PlaceText(map.mCurrentLevel, map.mCurrentPath, map.mCurrentCamera));
    return true;
}

// Looks for a transition record at the single point where the object stands, using the whole part
// of its position. It is called afresh at the request, before the screen change and at the change
// itself, so the object's position at that moment decides which record counts.
Path_TLV* TransitionRecordUnder(Map& map, BaseZaduzGameObject* object)
{
    if (!object)
    {
        return nullptr;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(object->mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(object->mPosY));
    return map.TLV_Get_At_446260(x, y, x, y, TlvTypes::PathTransition_1);
}

// The result can be eCamInvalid_m1, so test it before using it as an index into mCameras.
CameraPos SideOf(Map::MapDirections direction)
{
    return static_cast<CameraPos>(CameraSlotOfMapDirection(static_cast<s16>(direction)));
}

// Destroys and frees each camera, then clears its slot, so running it again over the same array
// does nothing. The shutdown and the level change both rely on empty slots being skipped.
void DestroyCameras(Camera** slots)
{
    for (s32 i = 0; i < Map::kCameraSlots; ++i)
    {
        if (slots[i])
        {
            slots[i]->dtor_444700();
            hesk_delete(slots[i]);
            slots[i] = nullptr;
        }
    }
}

// With the slots cleared, FindCameraCell answers -1 for every path until LoadLevel fills them
// again.
void FreePathResources(Map& map)
{
    for (u8**& handle : map.mPathResources)
    {
        ResourceManager::FreeResource_455550(handle);
        handle = nullptr;
    }
}

void CloseLevelArchives()
{
    sLvlArchive_4FFD60.Free_41BEB0();
    stru_507C90.Free_41BEB0();
}

// The archive, the path resources and the sound banks of the level that was loaded.
void UnloadLevel(Map& map)
{
    CloseLevelArchives();
    FreePathResources(map);
    SND_Reset_476BA0();
    ResourceManager::Reclaim_Memory_455660(0);
}

void LoadLevel(Map& map, LevelIds level)
{
    // A level whose row lies outside the overlay table is opened with position 0; its name is
    // passed either way.
    const s32 archiveRow = Path_Get_ArchiveTableIndex(level);
    const s32 position = archiveRow >= 0 && archiveRow < kOverlayTableRows
                             ? static_cast<s32>(sOverlayTable_4C5AA8[archiveRow].mSector)
                             : 0;
    sLvlArchive_4FFD60.OpenArchive(Path_Get_Lvl_Name(level), position);
    // Has to come before the loop below, which asks the resource manager for the path blocks this
    // file brings in.
    ResourceManager::LoadResourceFile_455270(Path_Get_BndName(level), nullptr, ResourceManager::eFirstFit);
    // Every later walk of a path's records trusts the block's layout: it is checked here, once.
    for (s16 path = 1; path < kPathsPerLevel; ++path)
    {
        u8** handle = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Path, static_cast<u32>(path),
                                                                1, 0);
        map.mPathResources[path] = handle;
        const PathBlyRec* record = Path_Get_Bly_Record_434650(level, static_cast<u16>(path));
        // A block skipped here is not used by a camera change either: FindCameraCell answers -1
        // when the path data, the collision info or the resource is absent, the same three
        // conditions tested here.
        if (handle && record->mPathData && record->mCollisionInfo)
        {
            CheckPathBlock(*handle, ResourceDataSize(handle), *record->mPathData, *record->mCollisionInfo, level, path);
        }
    }

    SND_Load_VABS_477040(Path_Get_SoundBlockInfo(level), Path_Get_Reverb(level));
    SND_Load_Seqs_477AB0(sHeskSeqTable.data(), Path_Get_BsqName(level));
    // If no memory can be had for the music object, the level still loads, without it.
    if (BackgroundMusic* music = hesk_new<BackgroundMusic>())
    {
        music->ctor_476370(Path_Get_MusicId(level));
    }

    // Clears the first 236 bytes, indexes 0 to 235 at one byte per switch. The count is in bytes,
    // so a wider switch type would move the boundary.
    std::memset(sSwitchStates_505568.mData, 0, kFirstKeptSwitch);
    // A one-time order: it is carried out at the next level load and then withdrawn.
    if (map.mFreeAllAnimAndPalts)
    {
        ResourceManager::Free_Resource_Of_Type_455810(ResourceManager::Resource_Anim);
        ResourceManager::Free_Resource_Of_Type_455810(ResourceManager::Resource_Palt);
        map.mFreeAllAnimAndPalts = 0;
    }
}

// A dead object that something still refers to is not destroyable yet. It stays in the list,
// without updates, until its reference count falls to 0.
bool Destroyable(const BaseGameObject& obj)
{
    return obj.mFlags.Get(BaseGameObject::kDead) && obj.mRefCount == 0;
}

// Takes the loop index by reference and sets it to what RemoveAt_SwapLast gives back, so the
// caller's own ++i carries on from there. The object leaves the list before its destructor runs,
// so code run by the destructor does not meet it there.
void DestroyAt(s32& index)
{
    BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(index);
    index = gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(index);
    // A delayed change whose object dies of the change goes on without it.
    if (obj == gMap_507BA8.mChangeObject)
    {
        gMap_507BA8.mChangeObject = nullptr;
    }
    obj->Vdtor(1);
}

// One update pass as the frame loop makes it, ended early when the given object is destroyed.
void UpdatePassUntilDestroyed(const BaseGameObject* last)
{
    // The size is read again on each turn because updates and destruction can change the list.
    // With a null last, which no listed object can match, the pass simply runs to the end of the
    // list.
    for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        SYS_EventsPump_44FF90();
        BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (Destroyable(*obj))
        {
            DestroyAt(i);
            // After DestroyAt the pointer is good only for comparing addresses; the object behind
            // it must not be read.
            if (obj == last)
            {
                break;
            }
            continue;
        }
        // While a camera swap is running, only objects flagged for it are updated; the others
        // stand still until the swap count is back to 0.
        if (!obj->mFlags.Get(BaseGameObject::kUpdatable) || obj->mFlags.Get(BaseGameObject::kDead) ||
            (sNumCamSwappers_507668 != 0 && !obj->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap)))
        {
            continue;
        }
        // A delay of 2 skips two passes, and the object is updated on the third.
        if (obj->mUpdateDelay > 0)
        {
            obj->mUpdateDelay--;
        }
        else
        {
            obj->VUpdate();
        }
    }
}

// Lines of the old path may be held only by objects that die with it.
void ReplaceCollisionLines(const Map& map, const PathBlyRec& record)
{
    // Runs after the map's current level and path have been set to the new ones. On the first load
    // there are no lines yet, so all the checks are skipped.
    if (sCollisions_DArray_504C6C)
    {
        for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
            if (!obj)
            {
                break;
            }
            auto* living = dynamic_cast<BaseZaduzGameObject*>(obj);
            // A Vorn marked with another path or level than the map's new one should have died
            // during the screen change. That is fatal here, before the lines are deleted.
            if (obj->mTypeId == Types::eVorn_77 && living &&
                (living->mPathNumber != map.mCurrentPath || living->mLevelId != map.mCurrentLevel))
            {
                Sys_FatalError("Vorn(s) leaked!");
            }
            // The lines are about to be deleted, so a pointer kept here would point at freed
            // memory. GoTo_Camera_445050 later has the hero and the mount check their line again.
            if (living && obj->mFlags.Get(BaseGameObject::kIsZaduzObject))
            {
                living->mCurrentLine = nullptr;
            }
        }
        // By now every platform of the old path has to be gone; one left in the list stops the
        // game.
        if (ObjListPlatforms_50766C && !ObjListPlatforms_50766C->IsEmpty())
        {
            LOG_ERROR(ObjListPlatforms_50766C->Size() << " Platforms have been leaked!");
            Sys_FatalError("Platforms leaked!");
        }
        sCollisions_DArray_504C6C->dtor_40CFB0();
        hesk_delete(sCollisions_DArray_504C6C);
        sCollisions_DArray_504C6C = nullptr;
    }
    // The resource and the collision info are known to exist: FindCameraCell has just found the
    // camera in this same path, and it answers -1 without them.
    u8** resource = map.mPathResources[map.mCurrentPath];
    Collisions::Factory_40CEC0(record.mCollisionInfo, *resource, ResourceDataSize(resource));
}

// Shows the image in one of three ways. Effect 5 plays its movie now, after the change. Effect 11
// has already played its movie over the old camera, so the image goes straight to the screen.
// Every other effect is left to a CameraSwapper, which gets the effect and its centre point.
void ShowNewCamera(Map& map)
{
    Camera* current = map.mCameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
    u8** image = current ? current->mCameraBitsHandle : nullptr;
    if (map.mSwapEffect == CameraSwapEffects::ePlay1FMV_5)
    {
        Map::FMV_Camera_Change_4458D0(image, &map, static_cast<LevelIds>(map.mCurrentLevel));
    }
    else if (map.mSwapEffect == CameraSwapEffects::ePlay1FMVThenInstant_11)
    {
        if (pScreenManager_4FF7C8)
        {
            pScreenManager_4FF7C8->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(image));
            // The whole screen is marked as changed before the image is moved, and rendering is
            // switched on last, when the new picture is in place.
            pScreenManager_4FF7C8->InvalidateRect_406CC0(0, 0, ScreenManager::kCameraWidth, ScreenManager::kCameraHeight);
            pScreenManager_4FF7C8->MoveImage_406C40();
            pScreenManager_4FF7C8->mRenderFlags =
                static_cast<s16>(pScreenManager_4FF7C8->mRenderFlags | ScreenManager::kRenderEnabled);
        }
    }
    else
    {
        const PSX_Point centre = CameraSwapCentre(map);
        if (CameraSwapper* swapper = hesk_new<CameraSwapper>())
        {
            swapper->ctor_48C7A0(image, map.mSwapEffect, centre.x, centre.y);
        }
    }
}

// std::atexit takes a plain function without arguments, so this one passes the call on to the map
// object.
void dtor_static_443E60()
{
    gMap_507BA8.Shutdown_443F90();
}

} // namespace

// Turns the wipe index of a record into a swap effect by table. The index comes from level data,
// so it is range-checked before it is used; a bad one is fatal, with the map's current place in
// the message.
CameraSwapEffects MapWipeEffect(s16 wipeIndex)
{
    if (wipeIndex < 0 || wipeIndex >= static_cast<s16>(kWipeIndexCount))
    {
        std::ostringstream text;
        text << "Wipe index " << wipeIndex << " of a record of level " << gMap_507BA8.mCurrentLevel << " path "
             << gMap_507BA8.mCurrentPath << " is not 0 to " << kWipeIndexCount - 1;
        LOG_ERROR(text.str());
        Sys_FatalError(text.str().c_str());
    }
    return static_cast<CameraSwapEffects>(kWipeIndexSwapEffects[wipeIndex]);
}

// Gives the screen point on which a swap is centred. For a door transition that is the middle of
// the top edge of the door whose number equals the hero's mDestId; in all other cases, or when no
// door matches, it is the fixed centre.
PSX_Point CameraSwapCentre(Map& map)
{
    if (map.mDoorTransition && sActiveHero_507678 && pScreenManager_4FF7C8)
    {
        for (Path_TLV* tlv = map.TLV_First_Of_Type_In_Camera_4464A0(TlvTypes::Door_6, 0); tlv;
             tlv = Path_TLV::TLV_Next_Of_Type_446500(tlv, TlvTypes::Door_6))
        {
            if (PathRecordField(tlv, kDoorNumber) == sActiveHero_507678->mDestId)
            {
                // Turns a map position into a screen position. With a door from x 400 to 450, a
                // camera position of 440 and an offset of 184, x is 425 + 184 - 440 = 169. This
                // needs mCamPos to be that of the new camera already.
                return PSX_Point{
                    static_cast<s16>((tlv->mTopLeft.x + tlv->mBottomRight.x) / 2 + pScreenManager_4FF7C8->mCamXOff -
                                     FP_GetExponent(map.mCamPos.x)),
                    static_cast<s16>(tlv->mTopLeft.y + pScreenManager_4FF7C8->mCamYOff - FP_GetExponent(map.mCamPos.y))};
            }
        }
    }
    return PSX_Point{Map::kSwapCentreX, Map::kSwapCentreY};
}

// ---- Start and end ---------------------------------------------------------------------------

void Map::ctor_static_443E10()
{
    // Registers the shutdown to run at normal program exit, so the map's resources are given up
    // without a call from the game loop.
    gMap_507BA8 = Map{};
    std::atexit(&dtor_static_443E60);
}

// Clears the camera slots without destroying what they hold, so call it on a map without cameras,
// as after ctor_static_443E10 or Shutdown_443F90. The values of -1 mean that nothing is loaded: no
// valid request can equal them, and GoTo_Camera_445050 then unloads nothing.
void Map::Init_443EE0(LevelIds level, s16 path, s16 camera, CameraSwapEffects swapEffect, s16 movieId, s16 force)
{
    for (Camera*& slot : mCameras)
    {
        slot = nullptr;
    }
    mCurrentLevel = -1;
    mCurrentPath = -1;
    mCurrentCamera = -1;
    mOverlayId = -1;
    SetActiveCam_444660(level, path, camera, swapEffect, movieId, force);
    // The first change is made at once. Clearing mChangeState afterwards keeps ScreenChange_4444D0
    // from making it a second time.
    GoTo_Camera_445050();
    mChangeState = 0;
}

// Leaves the map as freshly made. Forgetting the screen manager also makes the next
// GoTo_Camera_445050 create a new one.
void Map::Shutdown_443F90()
{
    CloseLevelArchives();
    FreePathResources(*this);
    DestroyCameras(mCameras);
    DestroyCameras(mPreviousCameras);
    // The lines were made for the map's path: they go with it.
    if (sCollisions_DArray_504C6C)
    {
        sCollisions_DArray_504C6C->dtor_40CFB0();
        hesk_delete(sCollisions_DArray_504C6C);
        sCollisions_DArray_504C6C = nullptr;
    }
    // The screen manager is an object of the list; the map only forgets it.
    pScreenManager_4FF7C8 = nullptr;
    ResourceManager::Reclaim_Memory_455660(0);
    *this = Map{};
}

// ---- Requests --------------------------------------------------------------------------------

s16 Map::SetActiveCam_444660(LevelIds level, s16 path, s16 camera, CameraSwapEffects swapEffect, s16 movieId,
                             s16 force)
{
    // Returns 0 and leaves everything as it is when the map is already there. A change already
    // pending is not withdrawn by this. With force set, the same place is entered again and its
    // cameras are rebuilt.
    if (!force && static_cast<s16>(level) == mCurrentLevel && path == mCurrentPath && camera == mCurrentCamera)
    {
        return 0;
    }
    CheckRequest(static_cast<s16>(level), path, camera);
    mNextLevel = static_cast<s16>(level);
    mNextPath = path;
    mNextCamera = camera;
    mSwapEffect = swapEffect;
    mMovieId = movieId;
    mChangeState = 2;
    sMap_bDoPurpleLightEffect_507C9C = IsMovieEffect(static_cast<s16>(swapEffect)) ? 1 : 0;
    return 1;
}

// Asks for a change that is worked out at the end of the frame. If the object stands on a
// transition record, the record names the target; otherwise the direction picks the neighbouring
// camera of the current path.
s16 Map::SetActiveCameraDelayed_444CA0(MapDirections direction, BaseZaduzGameObject* object, s16 swapEffect)
{
    Path_TLV* tlv = TransitionRecordUnder(*this, object);
    if (object && tlv)
    {
        mNextLevel = PathRecordField(tlv, kTransitionLevel);
        mNextPath = PathRecordField(tlv, kTransitionPath);
        mNextCamera = PathRecordField(tlv, kTransitionCamera);
        CheckRequest(mNextLevel, mNextPath, mNextCamera);
        // A negative swapEffect means "use the record's wipe". The result settles the purple light
        // flag below; mSwapEffect itself is set in Handle_PathTransition_444DD0.
        mRequestedEffect =
            swapEffect < 0 ? static_cast<s16>(MapWipeEffect(PathRecordField(tlv, kTransitionWipe))) : swapEffect;
    }
    else
    {
        const CameraPos side = SideOf(direction);
        // The test for -1 comes first, as it must not be used as an index. An empty slot means
        // there is no camera on that side, and the request is turned down with 0. mNextCamera is
        // not set in this branch: Handle_PathTransition_444DD0 reads it from the grid.
        if (side != CameraPos::eCamInvalid_m1 && !mCameras[static_cast<s32>(side)])
        {
            return 0;
        }
        mNextLevel = mCurrentLevel;
        mNextPath = mCurrentPath;
        mRequestedEffect = 0;
    }
    mDirection = direction;
    mChangeObject = object;
    mChangeState = 1;
    sMap_bDoPurpleLightEffect_507C9C = IsMovieEffect(mRequestedEffect) ? 1 : 0;
    return 1;
}

s16 Map::GetOverlayId_4440B0()
{
    return static_cast<s16>(
        Path_Get_Bly_Record_434650(static_cast<LevelIds>(mNextLevel), static_cast<u16>(mNextPath))->mOverlayId);
}

// ---- The end-of-frame change -----------------------------------------------------------------

void Map::ScreenChange_4444D0()
{
    if (mChangeState == 0)
    {
        return;
    }
    // Both refusals happen this early because objects may die of VScreenChanged, and that could
    // not be undone if the map then stayed where it was.
    if (mChangeState == 2 && RefusedWithinLevel(*this, mNextLevel, mNextPath, mNextCamera))
    {
        mChangeState = 0;
        return;
    }
    if (mChangeState == 1)
    {
        // A change by direction has no record to test here; Handle_PathTransition_444DD0 checks
        // its grid cell instead.
        if (Path_TLV* tlv = TransitionRecordUnder(*this, mChangeObject);
            tlv && RefusedWithinLevel(*this, PathRecordField(tlv, kTransitionLevel), PathRecordField(tlv, kTransitionPath),
                                      PathRecordField(tlv, kTransitionCamera)))
        {
            mChangeState = 0;
            return;
        }
    }

    // Tests the level being left, as mCurrentLevel has not changed yet.
    if (sMap_bDoPurpleLightEffect_507C9C && mCurrentLevel != kLevelWithoutPurpleLight)
    {
        RemoveObjectsWithPurpleLight_4440D0(1);
    }
    PSX_DrawSync_496750(0);

    // Twice: an object may die of another's screen change.
    for (s32 pass = 0; pass < 2; ++pass)
    {
        for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
            if (!obj)
            {
                break;
            }
            obj->VScreenChanged();
            // If the object that asked for the change dies here, DestroyAt clears mChangeObject,
            // and Handle_PathTransition_444DD0 then takes its branch by direction.
            if (Destroyable(*obj))
            {
                DestroyAt(i);
            }
        }
    }
    // Catches objects that became destroyable after the second pass had gone by them, for example
    // one killed by an object later in the list.
    for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (Destroyable(*obj))
        {
            DestroyAt(i);
        }
    }

    // The sounding voices are stopped first, because a level change replaces the sound banks they
    // play from.
    if (mNextLevel != mCurrentLevel)
    {
        SsUtAllKeyOff_49EDE0(0);
    }
    if (mChangeState == 1)
    {
        ResourceManager::Reclaim_Memory_455660(0);
        Handle_PathTransition_444DD0();
    }
    else if (mChangeState == 2)
    {
        ResourceManager::Reclaim_Memory_455660(0);
        GoTo_Camera_445050();
    }
    // Cleared last, so a request made while the change itself is running, say by an object created
    // in it, is dropped.
    mChangeState = 0;
}

// ---- The camera change -----------------------------------------------------------------------

void Map::GoTo_Camera_445050()
{
    // Checked again because Init_443EE0 and Handle_PathTransition_444DD0 call this method
    // directly, and the latter has just set the target anew. A refusal leaves the current level,
    // path and camera untouched, which is how the caller can tell.
    CheckRequest(mNextLevel, mNextPath, mNextCamera);
    if (RefusedWithinLevel(*this, mNextLevel, mNextPath, mNextCamera))
    {
        return;
    }
    // Has to be read before mCurrentLevel changes: the flag is 1 only for a load with no level
    // loaded before it.
    const s16 bShowLoadingIcon = mCurrentLevel == -1 ? 1 : 0;

    // The movie before the change plays over the camera being left.
    if (mSwapEffect == CameraSwapEffects::ePlay1FMVThenInstant_11)
    {
        BaseGameObject* swapper = FMV_Camera_Change_4458D0(nullptr, this, static_cast<LevelIds>(mCurrentLevel));
        UpdatePassUntilDestroyed(swapper);
    }

    const bool levelChanges = mNextLevel != mCurrentLevel;
    const bool pathChanges = mNextPath != mCurrentPath;
    // Leaving the menu shows no icon. The first load does, since -1 is not the menu's id.
    if (mCurrentLevel != static_cast<s16>(LevelIds::eMenu_0) &&
        (levelChanges || (pathChanges && mSwapEffect == CameraSwapEffects::ePlay1FMV_5)))
    {
        Game_ShowLoadingIcon_445EB0();
    }
    if (levelChanges || pathChanges)
    {
        mOverlayId = GetOverlayId_4440B0();
    }

    if (levelChanges)
    {
        // Pending loads deliver to the cameras, so they have to finish before the cameras are
        // destroyed.
        ResourceManager::LoadingLoop_41EAD0(bShowLoadingIcon);
        DestroyCameras(mCameras);
        if (mCurrentLevel != -1)
        {
            UnloadLevel(*this);
        }
        ResourceManager::LoadingLoop_41EAD0(bShowLoadingIcon);
        LoadLevel(*this, static_cast<LevelIds>(mNextLevel));
    }

    // Must come before the lookup below, which knows no path 0.
    if (mNextPath == 0)
    {
        mNextPath = 1;
    }

    const s32 cell = FindCameraCell(*this, mNextLevel, mNextPath, mNextCamera);
    if (cell < 0)
    {
        // Only a level change gets here: the new level is unloaded again, and the place the change
        // left is loaded again, as the level change had unloaded it.
        const s16 oldLevel = mCurrentLevel;
        const s16 oldPath = mCurrentPath;
        const s16 oldCamera = mCurrentCamera;
        UnloadLevel(*this);
        mCurrentLevel = -1;
        mCurrentPath = -1;
        mCurrentCamera = -1;
        // Without an earlier level there is nowhere to go back to: the map stays empty, with all
        // three current values at -1.
        if (oldLevel == -1)
        {
            LogMissingCamera(mNextLevel, mNextPath, mNextCamera, "no level is loaded");
            return;
        }
        LogMissingCamera(mNextLevel, mNextPath, mNextCamera,
                         "the map goes back to " + PlaceText(oldLevel, oldPath, oldCamera));
        mNextLevel = oldLevel;
        mNextPath = oldPath;
        mNextCamera = oldCamera;
        mSwapEffect = CameraSwapEffects::eInstantChange_0;
        // With the current level at -1, this call counts as a level change and loads the old level
        // without unloading again. It cannot go on for ever: if the old camera is missing too, the
        // inner call finds no earlier level and returns. The instant effect keeps a movie from
        // playing for the way back.
        GoTo_Camera_445050();
        return;
    }

    const s16 oldLevel = mCurrentLevel;
    const s16 oldPath = mCurrentPath;
    mCurrentCamera = mNextCamera;
    mCurrentPath = mNextPath;
    mCurrentLevel = mNextLevel;
    // The level counts as well: going from path 2 of one level to path 2 of another is a change of
    // path, with new lines.
    const bool pathChanged = mCurrentLevel != oldLevel || mCurrentPath != oldPath;
    mEnteredOtherLevelOrPath = pathChanged;

    const PathBlyRec* record =
        Path_Get_Bly_Record_434650(static_cast<LevelIds>(mCurrentLevel), static_cast<u16>(mCurrentPath));
    mPathData = record->mPathData;
    mMaxCamsX = static_cast<u16>(CamerasAcross(*mPathData));
    mMaxCamsY = static_cast<u16>(CamerasDown(*mPathData));
    // Undoes the row-by-row numbering: with 5 cameras across, cell 13 is column 13 % 5 = 3, row 13
    // / 5 = 2. The position is then that cell's corner plus the fixed offset to the camera's
    // centre.
    mCamera_X_Idx = static_cast<s16>(cell % mMaxCamsX);
    mCamera_Y_Idx = static_cast<s16>(cell / mMaxCamsX);
    mCamPos.x = FP_FromInteger(mCamera_X_Idx * mPathData->mCameraWidth + kCameraCentreX);
    mCamPos.y = FP_FromInteger(mCamera_Y_Idx * mPathData->mCameraHeight + kCameraCentreY);

    if (pathChanged)
    {
        // Done before any object of the new place is created, so that none is given a line of the
        // old path.
        ReplaceCollisionLines(*this, *record);
    }
    // A one-time restore: the pointer is dropped afterwards so that later changes do not bring the
    // old data back. It runs before Loader_446590 goes through the new camera.
    if (mRestoreBlyData)
    {
        RestoreBlyData_446A90(mRestoreBlyData);
        mRestoreBlyData = nullptr;
    }

    // The old cameras are set aside, not destroyed, because their file loads may still be running.
    // After a level change these slots are already empty.
    for (s32 i = 0; i < kCameraSlots; ++i)
    {
        mPreviousCameras[i] = mCameras[i];
        mCameras[i] = nullptr;
    }
    mCameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = Create_Camera_445BE0(mCamera_X_Idx, mCamera_Y_Idx);
    mCameras[static_cast<s32>(CameraPos::eCamLeft_3)] =
        Create_Camera_445BE0(static_cast<s16>(mCamera_X_Idx - 1), mCamera_Y_Idx);
    mCameras[static_cast<s32>(CameraPos::eCamRight_4)] =
        Create_Camera_445BE0(static_cast<s16>(mCamera_X_Idx + 1), mCamera_Y_Idx);
    mCameras[static_cast<s32>(CameraPos::eCamTop_1)] =
        Create_Camera_445BE0(mCamera_X_Idx, static_cast<s16>(mCamera_Y_Idx - 1));
    mCameras[static_cast<s32>(CameraPos::eCamBottom_2)] =
        Create_Camera_445BE0(mCamera_X_Idx, static_cast<s16>(mCamera_Y_Idx + 1));

    // Cameras no longer near lose their queued requests; their own file loads finish first, as
    // those deliver to the camera.
    for (Camera* previous : mPreviousCameras)
    {
        if (previous)
        {
            ResourceManager::Free_Resources_For_Camera_447170(previous);
        }
    }
    ResourceManager::LoadingLoop_41EAD0(bShowLoadingIcon);
    DestroyCameras(mPreviousCameras);

    // The current camera is loaded now; the neighbours finish in the frames that follow.
    Load_Path_Items_445DA0(mCameras[static_cast<s32>(CameraPos::eCamCurrent_0)], LoadMode::Construct_0);
    ResourceManager::LoadingLoop_41EAD0(bShowLoadingIcon);
    for (const CameraPos position :
         {CameraPos::eCamLeft_3, CameraPos::eCamRight_4, CameraPos::eCamTop_1, CameraPos::eCamBottom_2})
    {
        Load_Path_Items_445DA0(mCameras[static_cast<s32>(position)], LoadMode::Construct_0);
    }

    // Made on the first change only, and not before the current camera is loaded, because it
    // starts with that camera's image.
    if (!pScreenManager_4FF7C8)
    {
        Camera* current = mCameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
        pScreenManager_4FF7C8 = hesk_new<ScreenManager>();
        if (pScreenManager_4FF7C8)
        {
            pScreenManager_4FF7C8->ctor_406830(current ? current->mCameraBitsHandle : nullptr, &mCamPos);
        }
    }

    Loader_446590(mCamera_X_Idx, mCamera_Y_Idx, LoadMode::Construct_0, TlvTypes::None_m1);

    // ReplaceCollisionLines cleared the lines of all Zaduz objects. The hero and the mount can
    // live through the change, so each checks its line against the new ones if it belongs to the
    // new path. The mount is left out while it is the controlled character.
    if (pathChanged)
    {
        if (sActiveHero_507678 && sActiveHero_507678->mPathNumber == mCurrentPath)
        {
            sActiveHero_507678->VCheckCollisionLineStillValid(kLineCheckDistance);
        }
        if (gYarb_507680 && gYarb_507680 != sControlledCharacter_50767C && gYarb_507680->mPathNumber == mCurrentPath)
        {
            gYarb_507680->VCheckCollisionLineStillValid(kLineCheckDistance);
        }
    }

    Create_FG1s_4447D0();
    ShowNewCamera(*this);

    bHideLoadingIcon_5076A0 = 0;
    loading_ticks_5076A4 = 0;
}

// ---- The delayed change ----------------------------------------------------------------------

void Map::Handle_PathTransition_444DD0()
{
    // Looked up again, since the object may have died or moved during the screen change.
    Path_TLV* tlv = TransitionRecordUnder(*this, mChangeObject);
    if (mChangeObject && tlv)
    {
        mNextLevel = PathRecordField(tlv, kTransitionLevel);
        mNextPath = PathRecordField(tlv, kTransitionPath);
        mNextCamera = PathRecordField(tlv, kTransitionCamera);
        mMovieId = PathRecordField(tlv, kTransitionMovie);
        mSwapEffect = MapWipeEffect(PathRecordField(tlv, kTransitionWipe));
        // The record goes with its level's path resources when the level changes.
        const s16 scale = PathRecordField(tlv, kTransitionScale);
        const s16 objectLevel = mChangeObject->mLevelId;
        const s16 objectPath = mChangeObject->mPathNumber;
        // The object is moved to its new level and path before the change: the leak check for
        // Vorns and the line check for the hero and the mount both compare these fields with the
        // map's new place.
        mChangeObject->mLevelId = mNextLevel;
        mChangeObject->mPathNumber = mNextPath;

        GoTo_Camera_445050();
        if (mCurrentLevel != mNextLevel || mCurrentPath != mNextPath || mCurrentCamera != mNextCamera)
        {
            // The change was refused: the object stays where it was, on its own level and path.
            mChangeObject->mLevelId = objectLevel;
            mChangeObject->mPathNumber = objectPath;
            return;
        }

        // Scale 0 is the near plane at full size, scale 1 the far plane at half size. The hero and
        // the mount are both set, whichever object caused the change. For any other value size and
        // layers stay as they are.
        if (scale == 0 || scale == 1)
        {
            const FixedPoint spriteScale = scale == 0 ? FP_FromInteger(1) : FP_FromDouble(0.5);
            if (sActiveHero_507678)
            {
                sActiveHero_507678->mSpriteScale = spriteScale;
                sActiveHero_507678->mAnimation.mRenderLayer = scale == 0 ? kHeroNearLayer : kHeroFarLayer;
            }
            if (gYarb_507680)
            {
                gYarb_507680->mSpriteScale = spriteScale;
                gYarb_507680->mAnimation.mRenderLayer = scale == 0 ? kMountNearLayer : kMountFarLayer;
            }
        }
        else
        {
            LOG_ERROR("Invalid scale " << scale);
        }

        // Passes on the upper left corner of the new camera in map units and the side of the
        // change. The x value keeps its low 16 bits: 40000 would arrive as -25536.
        mChangeObject->VOnPathTransition(static_cast<s16>(static_cast<u16>(mCamera_X_Idx * mPathData->mCameraWidth)),
                                         mCamera_Y_Idx * mPathData->mCameraHeight, SideOf(mDirection));
        return;
    }

    s32 column = mCamera_X_Idx;
    s32 row = mCamera_Y_Idx;
    const s32 cameraWidth = mPathData ? mPathData->mCameraWidth : kCameraWidth;
    const s32 cameraHeight = mPathData ? mPathData->mCameraHeight : kCameraHeight;
    // Each case moves one cell, places the object at the edge where it comes in, and picks the
    // wipe that runs against the direction of travel. Going left from column 3 with cameras 1000
    // wide gives a corner at x 2000.
    switch (mDirection)
    {
        case MapDirections::eMapLeft_0:
            --column;
            if (mChangeObject)
            {
                // Coming in from the right puts the object in the last grid block of the screen,
                // whose number depends on the object's scale. Going right uses block 1.
                mChangeObject->VSetXSpawn(static_cast<s16>(column * cameraWidth),
                                          MaxGridBlocks_41FA10(mChangeObject->mSpriteScale) - 1);
            }
            mSwapEffect = CameraSwapEffects::eLeftToRight_2;
            break;
        case MapDirections::eMapRight_1:
            ++column;
            if (mChangeObject)
            {
                mChangeObject->VSetXSpawn(static_cast<s16>(column * cameraWidth), 1);
            }
            mSwapEffect = CameraSwapEffects::eRightToLeft_1;
            break;
        case MapDirections::eMapTop_2:
            --row;
            if (mChangeObject)
            {
                mChangeObject->VSetYSpawn(row * cameraHeight, 1);
            }
            mSwapEffect = CameraSwapEffects::eTopToBottom_4;
            break;
        case MapDirections::eMapBottom_3:
            ++row;
            if (mChangeObject)
            {
                mChangeObject->VSetYSpawn(row * cameraHeight, 2);
            }
            mSwapEffect = CameraSwapEffects::eBottomToTop_3;
            break;
    }

    u8** resource = GetPathResource(mCurrentPath);
    // The cell has to lie inside the grid before its name is read, since a step left from column 0
    // gives -1.
    if (!resource || !*resource || column < 0 || row < 0 || column >= mMaxCamsX || row >= mMaxCamsY)
    {
        LOG_ERROR("No camera cell (" << column << ", " << row << ") in level " << mCurrentLevel << " path "
                                     << mCurrentPath);
        return;
    }
    const u8* name = *resource + (column + row * mMaxCamsX) * kCameraGridEntrySize;
    // Characters 6 and 7 of the cell's name are the camera number in two decimal digits: '1' and
    // '2' give 1 * 10 + 2 = 12. GoTo_Camera_445050 then looks this number up by name again.
    mNextCamera = static_cast<s16>((name[6] - '0') * 10 + (name[7] - '0'));
    GoTo_Camera_445050();
}

} // namespace Hesk
