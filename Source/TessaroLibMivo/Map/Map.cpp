/*
 * Carries out changes of camera, path and level, and answers where points and rectangles lie
 * against the current view. A request only stores its target and sets changeState;
 * ScreenChange_480B80 later tells the objects and hands over to GoTo_Camera_481890, directly or
 * through Handle_PathTransition_481610. That method loads what differs, makes the next values the
 * current ones, then sets up path data, cell, collision lines, cameras and objects in that order.
 * Cameras still near after a move are carried over through previousCameras, and the path resources
 * stay referenced until their level is unloaded.
 */
#include "Map/Map.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/BitField32.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/CameraSwapper.hpp"
#include "Effects/Particle.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Camera.hpp"
#include "Map/CameraChangeTables.hpp"
#include "Map/Collisions.hpp"
#include "Map/LoadingIcon.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Map/PathTables.hpp"
#include "Menus/Quicksave.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Resources/LvlArchive.hpp"
#include "Screen/FG1.hpp"
#include "Screen/FullScreenMessage.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/BackgroundMusic.hpp"
#include "Sound/Movie.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

Map gMap_5C3030;
// Holds the handles that count: the reference taken for each "Path" resource is given back through
// this array, which is indexed by path number. Map::pathResources repeats the handles below
// kMirroredPaths and is only cleared, so no handle is given back twice.
u8** sExtraPathResources[kPathsPerLevel] = {};
// Set to 1 by an accepted request with one of the two movie effects and to 0 by any other accepted
// request. ScreenChange_480B80 then plays the light show before anything is unloaded.
s16 sMap_bDoPurpleLightEffect_5C311C = 0;
// The camera that resource requests are booked under. It is set while Load_Path_Items_482C10 lets
// the path loader run over a camera's cell, and LoadResource_4DBE00 and
// LoadResourcesFromList_4DBE70 pass it on.
Camera* sCameraBeingLoaded_5C3118 = nullptr;
// Channels on which the change note was started; 0 means there is nothing to stop.
s32 sSoundChannelsMask_5C3120 = 0;

namespace {

// The camera-name table is a run of eight-byte names without terminators, row by row across the
// grid, so entry n starts at byte 8 * n.
constexpr u32 kCameraNameEntrySize = 8;
constexpr u32 kResourceType_FG1 = 0x20314746; // "FG1 "

// Payload fields of the records the map reads (byte offsets from the record's start).
constexpr s32 kTransitionLevel = 16;
constexpr s32 kTransitionPath = 18;
constexpr s32 kTransitionCamera = 20;
constexpr s32 kTransitionMovie = 22;
constexpr s32 kTransitionWipe = 24;
constexpr s32 kTransitionScale = 26;
constexpr s32 kDoorNumber = 24;
constexpr s32 kTeleporterNumber = 16;

// The camera-change note.
constexpr s32 kChangeNoteVab = 0;
constexpr s32 kChangeNoteProgram = 0;
constexpr s32 kChangeNoteNote = 36;
constexpr s16 kChangeNoteVolume = 70;

constexpr s32 kPurpleLightFrames = 12;
constexpr s32 kPurpleLightHideFrame = 4;
constexpr u8 kPurpleLightSound = 17;
constexpr s16 kPurpleLightSoundVolume = 40;
constexpr s32 kPurpleLightSoundPitch = 2400;
constexpr s32 kPurpleLightParticleDrop = 60;
constexpr u16 kPurpleLightTarget = 0x2; // mVisualFlags

constexpr s16 kHeroFullScaleLayer = 32;
constexpr s16 kHeroHalfScaleLayer = 13;
constexpr s16 kLineSearchDistance = 10;
constexpr s16 kPointMargin = 6;

// ePlay1FMV_5 plays its movie once the new camera is loaded, ePlay1FMVThenInstant_11 before
// anything is changed. Both call for the light show, so the request methods test them together.
bool IsMovieEffect(CameraSwapEffects effect)
{
    return effect == CameraSwapEffects::ePlay1FMV_5 || effect == CameraSwapEffects::ePlay1FMVThenInstant_11;
}

bool LevelInTables(s32 level)
{
    return level >= 0 && level < kLevelCount;
}

// Deletes through the base pointer, which relies on BaseGameObject having a virtual destructor.
// The caller takes the object off the list first.
void DestroyObject(BaseGameObject* obj)
{
    delete obj;
}

// Bytes of a resource's data, its heap header excluded.
u32 ResourceDataSize(u8** handle)
{
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(handle);
    // A size no larger than the header counts as no data. Without the test the unsigned
    // subtraction would wrap to a huge value, which TargetFault would take as the limit of its
    // table search.
    return header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
}

struct Grid
{
    s32 across = 0;
    s32 down = 0;
};

// Integer division drops a strip narrower than a cell: a path 1000 wide with gridWidth 300 has 3
// cells across. A zero or negative cell size gives an empty grid, in which TargetFault finds no
// camera.
Grid GridOf(const PathData& data)
{
    if (data.gridWidth <= 0 || data.gridHeight <= 0)
    {
        return {};
    }
    return Grid{(data.right - data.left) / data.gridWidth, (data.bottom - data.top) / data.gridHeight};
}

CameraSwapEffects WipeEffect(const Path_TLV* tlv)
{
    return Map_RecordWipeEffect(tlv, kTransitionWipe, "Path transition", "wipe");
}

// Looks for a transition record under the object's whole-pixel position, passed as a rectangle
// whose two corners are the same point. The request and the change itself both ask here; for both,
// null means a plain step to a neighbouring cell.
Path_TLV* TransitionRecordAt(BaseZaduzGameObject* obj)
{
    if (!obj || !sPath_dword_BB47C0)
    {
        return nullptr;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(obj->mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(obj->mPosY));
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::PathTransition_1);
}

// The side an object leaves through in a direction.
CameraPos SideOf(Map::MapDirections direction)
{
    return static_cast<CameraPos>(CameraSlotOfMapDirection(static_cast<s16>(direction)));
}

void StartChangeNote()
{
    sSoundChannelsMask_5C3120 = static_cast<s32>(
        SND_4CA5D0(kChangeNoteVab, kChangeNoteProgram, kChangeNoteNote, kChangeNoteVolume, 0, 0));
}

// Clears the mask after stopping, so a second call does nothing. StartChangeNote overwrites the
// mask without stopping the old channels, so a note that is still sounding has to be ended here
// first.
void StopChangeNote()
{
    if (sSoundChannelsMask_5C3120)
    {
        SND_Stop_Channels_Mask_4CA810(static_cast<u32>(sSoundChannelsMask_5C3120));
        sSoundChannelsMask_5C3120 = 0;
    }
}

void RunLoadingLoop(s16 bShowLoadingIcon)
{
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(bShowLoadingIcon);
    }
}

// Undoes Create_Camera_4829E0: the counterpart of ctor_480DD0, then the C++ destructor for the
// members, then the memory, which goes last because both earlier steps still work on the object.
void FreeCamera(Camera* camera)
{
    camera->dtor_480E00();
    camera->~Camera();
    mivo_delete_free_495540(camera);
}

// One update pass over the object list as the main loop makes it, ended early by the destruction
// of the given object.
void UpdatePassUntilDestroyed(const BaseGameObject* last)
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        SYS_EventsPump_494580();
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // A dead object that is still being drawn is neither destroyed nor updated in this pass,
        // because the second branch asks for kDead again and passes it by.
        if (obj->mFlags.Get(BaseGameObject::kDead) && !obj->mFlags.Get(BaseGameObject::kBeingDrawn))
        {
            i = gBaseGameObject_list_BB47C4->RemoveAt(i);
            // Compared before the object is destroyed, so that no pointer to freed memory is
            // looked at. Leaving the loop afterwards keeps the objects further down the list from
            // being updated.
            const bool wasLast = obj == last;
            DestroyObject(obj);
            if (wasLast)
            {
                break;
            }
        }
        else if (obj->mFlags.Get(BaseGameObject::kUpdatable) && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            // While a camera swapper exists, only objects marked kUpdateDuringCameraSwap run. The
            // delay of the others stands still too, since this test encloses the countdown.
            if (sNum_CamSwappers_5C1B66 == 0 || obj->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap))
            {
                if (obj->UpdateDelay() > 0)
                {
                    obj->SetUpdateDelay(obj->UpdateDelay() - 1);
                }
                else
                {
                    obj->vUpdate();
                }
            }
        }
    }
}

void static_map_destruct_480330()
{
    gMap_5C3030.Shutdown_4804E0();
}

} // namespace

// Builds the text naming the record before the code is checked, so that a bad record can be found
// by level, path and position. Level and path are the current ones, so the call has to come before
// a change replaces them.
CameraSwapEffects Map_RecordWipeEffect(const Path_TLV* tlv, s32 offset, const char* recordName, const char* fieldName)
{
    const s16 wipe = ReadRecordField<s16>(tlv, offset);
    std::ostringstream text;
    text << recordName << " record at (" << tlv->mTopLeft.x << ", " << tlv->mTopLeft.y << ") of level "
         << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath;
    return Map_WipeEffectOfCode(wipe, text.str(), fieldName);
}

// Turns a stored wipe code into an effect through kWipeIndexSwapEffects. Stored codes have their
// own numbering, so one must not be cast to CameraSwapEffects directly.
CameraSwapEffects Map_WipeEffectOfCode(s16 code, const std::string& recordText, const char* fieldName)
{
    // The code is signed, so both ends are tested: -1 would read in front of the table. The lookup
    // below depends on Sys_FatalError not coming back.
    if (code < 0 || code >= static_cast<s16>(kWipeIndexCount))
    {
        std::ostringstream text;
        text << recordText << " has " << fieldName << " " << code << ", not 0 to 8";
        Sys_FatalError(text.str().c_str());
    }
    return static_cast<CameraSwapEffects>(kWipeIndexSwapEffects[code]);
}

// ---- Start and end ---------------------------------------------------------------------------

void static_map_init_4802D0()
{
    static_map_construct_4802F0();
    // Functions registered with std::atexit run in reverse order, so whatever is registered after
    // this point runs while the map is still whole.
    std::atexit(&static_map_destruct_480330);
}

void static_map_construct_4802F0()
{
    gMap_5C3030.Reset_4805D0();
}

// Only forgets pointers and frees nothing, which is why Shutdown_4804E0 calls it last, after
// releasing what they point to.
void Map::Reset_4805D0()
{
    for (Camera*& camera : cameras)
    {
        camera = nullptr;
    }
    for (u8**& handle : pathResources)
    {
        handle = nullptr;
    }
    for (u8**& handle : sExtraPathResources)
    {
        handle = nullptr;
    }
    freeAnimsOnChange = 0;
    pendingObjectStates = nullptr;
}

void Map::Init_4803F0(LevelIds level, s16 path, s16 camera, CameraSwapEffects effect, s16 movie, s16 force)
{
    if (sPath_dword_BB47C0)
    {
        // A second start replaces the path object rather than leaking it.
        sPath_dword_BB47C0->dtor_4DB1A0();
        mivo_delete_free_495540(sPath_dword_BB47C0);
    }
    sPath_dword_BB47C0 = mivo_new<Path>();
    sPath_dword_BB47C0->ctor_4DB170();

    for (Camera*& slot : cameras)
    {
        slot = nullptr;
    }
    // The -1 values mean that there is no place yet. A request for a real level then differs from
    // the current one, and GoTo_Camera_481890 sees a level change and loads everything.
    overlayId = -1;
    currentCamera = -1;
    currentPath = -1;
    currentLevel = -1;
    forceReload = 0;

    SetActiveCam_480D30(level, path, camera, effect, movie, force);
    // The change is made here at once. The request has set changeState to 2, so it is cleared
    // afterwards; otherwise ScreenChange_480B80 would make the same change a second time.
    GoTo_Camera_481890();
    changeState = 0;
}

void Map::Shutdown_4804E0()
{
    sLvlArchive_5BC520.Free_433130();
    stru_5C3110.Free_433130();
    ReleasePathResources();
    DestroyCameras(cameras);

    // The screen manager lives on the object list; the map only forgets it.
    pScreenManager_5BB5F4 = nullptr;

    if (sPath_dword_BB47C0)
    {
        sPath_dword_BB47C0->dtor_4DB1A0();
        mivo_delete_free_495540(sPath_dword_BB47C0);
        sPath_dword_BB47C0 = nullptr;
    }
    ResourceManager::Reclaim_Memory_49C470(0);
    Reset_4805D0();
}

// Works on either camera array: cameras when a level goes, previousCameras after a move. Empty
// slots are passed over and freed ones set to null, so a repeated call finds nothing left to free.
void Map::DestroyCameras(Camera** slots)
{
    for (s32 i = 0; i < kCameraSlots; i++)
    {
        if (slots[i])
        {
            FreeCamera(slots[i]);
            slots[i] = nullptr;
        }
    }
}

// Gives back the references taken by LoadPathBundle. The mirrored entry is cleared in the same
// round, so GetPathResourceBlockPtr cannot hand out a released handle from either array.
void Map::ReleasePathResources()
{
    for (s32 path = 0; path < kPathsPerLevel; path++)
    {
        ResourceManager::FreeResource_49C330(sExtraPathResources[path]);
        sExtraPathResources[path] = nullptr;
        if (path < kMirroredPaths)
        {
            pathResources[path] = nullptr;
        }
    }
}

// Low path numbers come from the mirrored array, the rest from sExtraPathResources, and a number
// past the end gives null. Callers cast a signed path to u16, so a negative one arrives as a large
// number and not as an index in front of the array.
u8** Map::GetPathResourceBlockPtr(u16 path) const
{
    if (path < kMirroredPaths)
    {
        return pathResources[path];
    }
    return path < kPathsPerLevel ? sExtraPathResources[path] : nullptr;
}

FP_Point* Map::CameraWorldPosition()
{
    // The two fields are laid out as an FP_Point (checked next to the class).
    return reinterpret_cast<FP_Point*>(&cameraWorldX);
}

// ---- Requests --------------------------------------------------------------------------------

s16 Map::SetActiveCam_480D30(LevelIds level, s16 path, s16 camera, CameraSwapEffects effect, s16 movie, s16 force)
{
    // A request for the place already shown is dropped with 0 unless force is set. force only gets
    // past this test; it does not set forceReload, so on its own it does not make the level load
    // again.
    if (!force && static_cast<s16>(level) == currentLevel && path == currentPath && camera == currentCamera)
    {
        return 0;
    }
    nextLevel = static_cast<s16>(level);
    nextPath = path;
    nextCamera = camera;
    swapEffect = effect;
    movieId = static_cast<u16>(movie);
    // 2 marks a target given by number, 1 a step over an edge whose details are worked out during
    // the change, and 0 no request.
    changeState = 2;
    sMap_bDoPurpleLightEffect_5C311C = IsMovieEffect(effect) ? 1 : 0;
    return 1;
}

s16 Map::SetActiveCameraDelayed_4814A0(MapDirections direction, BaseZaduzGameObject* pObj, s16 effect)
{
    // A camera asked for by number this frame (a new game, a door, a restored save) is where the
    // game goes: an object that steps over an edge of the camera being left does not replace it.
    if (changeState == 2)
    {
        return 0;
    }
    CameraSwapEffects chosen = static_cast<CameraSwapEffects>(effect);
    Path_TLV* tlv = TransitionRecordAt(pObj);
    if (pObj && tlv)
    {
        // The target is read already here because ScreenChange_480B80 compares nextLevel with
        // currentLevel before the transition is handled. Handle_PathTransition_481610 looks the
        // record up again, at the object's position at that time, and reads the movie and scale as
        // well.
        nextLevel = ReadRecordField<s16>(tlv, kTransitionLevel);
        nextPath = ReadRecordField<s16>(tlv, kTransitionPath);
        nextCamera = ReadRecordField<s16>(tlv, kTransitionCamera);
        // A negative effect takes the wipe from the record, where a code outside the table is a
        // fatal error.
        if (effect < 0)
        {
            chosen = WipeEffect(tlv);
        }
    }
    else
    {
        Camera* neighbour = nullptr;
        bool checked = true;
        // Without a record the step goes to the next cell, and the camera held for that side shows
        // whether there is one. A direction outside the four skips this test, and
        // Handle_PathTransition_481610 then stays on the same cell.
        switch (direction)
        {
            case MapDirections::eMapLeft_0:
                neighbour = cameras[static_cast<s32>(CameraPos::eCamLeft_3)];
                break;
            case MapDirections::eMapRight_1:
                neighbour = cameras[static_cast<s32>(CameraPos::eCamRight_4)];
                break;
            case MapDirections::eMapTop_2:
                neighbour = cameras[static_cast<s32>(CameraPos::eCamTop_1)];
                break;
            case MapDirections::eMapBottom_3:
                neighbour = cameras[static_cast<s32>(CameraPos::eCamBottom_2)];
                break;
            default:
                checked = false;
                break;
        }
        // Nothing has been stored up to this point, so a step towards a side without a camera
        // leaves the map's state as it was.
        if (checked && !neighbour)
        {
            return 0;
        }
        // nextCamera is left alone here: its number is read from the camera-name table once
        // Handle_PathTransition_481610 has worked out the cell.
        nextLevel = currentLevel;
        nextPath = currentPath;
    }

    swapEffect = chosen;
    transitionDirection = direction;
    transitionObject = pObj;
    changeState = 1;
    sMap_bDoPurpleLightEffect_5C311C = IsMovieEffect(chosen) ? 1 : 0;
    return 1;
}

// ---- The per-frame change --------------------------------------------------------------------

void Map::ScreenChange_480B80()
{
    if (changeState == 0)
    {
        return;
    }
    // A refused camera change ends here, before any object is told of it.
    if (changeState == 2 && RefuseUnenterableTarget())
    {
        // A request of kind 1 is not tested at this point, since its camera number may not be
        // known yet. It can still be refused later, when the objects have already had their
        // vScreenChanged call.
        changeState = 0;
        return;
    }

    if (sMap_bDoPurpleLightEffect_5C311C)
    {
        RemoveObjectsWithPurpleLight_480740(1);
    }

    PSX_DrawSync_4F6280(0);

    // Two passes are made so that an object marked dead by a later one in the first pass is still
    // removed in the second. Objects that survive get vScreenChanged twice for one change, so an
    // override has to bear a second call.
    for (s32 pass = 0; pass < 2; pass++)
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            obj->vScreenChanged();
            if (obj->mFlags.Get(BaseGameObject::kDead))
            {
                // The object leaves the list before it is destroyed, so the list does not hold a
                // pointer to freed memory. i takes the index that RemoveAt hands back, and the
                // loop goes on from there.
                i = gBaseGameObject_list_BB47C4->RemoveAt(i);
                DestroyObject(obj);
            }
        }
    }

    ResourceManager::NoEffect_49C700();

    // Both request methods have stored nextLevel by now, so the comparison holds for either kind
    // of request. A movie gets the note even within one level.
    if (sMap_bDoPurpleLightEffect_5C311C || nextLevel != currentLevel)
    {
        if (nextLevel != currentLevel)
        {
            SsUtAllKeyOff_4FDFE0(0);
        }
        // Going to the credits, or from the menu to no level, stays silent. The mask is cleared so
        // that the stop at the end of the method does not act on channels from an earlier note.
        if (nextLevel == static_cast<s16>(LevelIds::eCredits_16) ||
            (nextLevel == static_cast<s16>(LevelIds::eNone) && currentLevel == static_cast<s16>(LevelIds::eMenu_0)))
        {
            sSoundChannelsMask_5C3120 = 0;
        }
        else
        {
            StartChangeNote();
        }
    }

    if (changeState == 1)
    {
        // Memory is taken back after the dead objects have gone and before the change asks for
        // room for new data.
        ResourceManager::Reclaim_Memory_49C470(0);
        Handle_PathTransition_481610();
    }
    else if (changeState == 2)
    {
        ResourceManager::Reclaim_Memory_49C470(0);
        GoTo_Camera_481890();
    }

    changeState = 0;
    // After a completed change GoTo_Camera_481890 has already stopped the note and the mask is 0.
    // This stop serves a transition that was refused, because that one returns before reaching the
    // other stop.
    SND_Stop_Channels_Mask_4CA810(static_cast<u32>(sSoundChannelsMask_5C3120));
    sSoundChannelsMask_5C3120 = 0;
}

// Puts a light particle on each marked, visible object in the current view and draws twelve frames
// of its own while the main loop stands still. With bMakeInvisible the objects vanish under the
// light, but they get their render bit back at the end, so their visibility is unchanged when the
// method returns.
void Map::RemoveObjectsWithPurpleLight_480740(s16 bMakeInvisible)
{
    auto* affected = mivo_new<DynamicArrayT<BaseAnimatedWithPhysicsGameObject>>();
    affected->ctor_40CA60(16);
    auto* particles = mivo_new<DynamicArrayT<BaseAnimatedWithPhysicsGameObject>>();
    particles->ctor_40CA60(16);

    bool started = false;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // The cast below is valid only for objects flagged kIsAnimatedObject, so this test has to
        // stay ahead of it. The controlled character gets no light and is not hidden.
        if (!obj->mFlags.Get(BaseGameObject::kIsAnimatedObject) || !obj->mFlags.Get(BaseGameObject::kDrawable) ||
            obj->mFlags.Get(BaseGameObject::kDead) || obj == sControlledCharacter_5C1B8C)
        {
            continue;
        }
        auto* animated = static_cast<BaseAnimatedWithPhysicsGameObject*>(obj);
        if (!(animated->mVisualFlags & kPurpleLightTarget) ||
            !BitField32::Get(animated->mAnimation.mAnimFlags, AnimationBase::eBit3_Render))
        {
            continue;
        }
        PSX_RECT rect = {};
        animated->vGetBoundingRect(&rect, 1);
        // During a death reset the location test answers eCamNone_5, so no object passes and the
        // show is skipped.
        if (Rect_Location_Relative_To_Active_Camera_480FE0(&rect) != CameraPos::eCamCurrent_0)
        {
            continue;
        }

        affected->Push_Back(animated);
        // w and h hold the right and bottom edges, so the middle is half the sum: x 100 and w 140
        // give 120. The particle is then put 60 pixels lower at full scale, or 30 at scale 0.5.
        const FixedPoint x = FP_FromInteger((rect.x + rect.w) / 2);
        const FixedPoint y = FP_FromInteger((rect.y + rect.h) / 2) +
                             FP_Multiply(FP_FromInteger(kPurpleLightParticleDrop), animated->mSpriteScale);
        Particle* particle = New_DestroyOrCreateObject_Particle_426F40(x, y, animated->mSpriteScale);
        if (particle)
        {
            particles->Push_Back(particle);
            started = true;
        }
    }

    // Without a single particle there is neither sound nor waiting, and the change goes on at
    // once.
    if (started)
    {
        SFX_Play_46FBA0(static_cast<SoundEffect>(kPurpleLightSound), kPurpleLightSoundVolume, kPurpleLightSoundPitch,
                        FP_FromInteger(1));
        for (s32 frame = 0; frame < kPurpleLightFrames; frame++)
        {
            // Frames count from 0, so the objects are seen in the first four frames and hidden in
            // the remaining eight.
            if (frame == kPurpleLightHideFrame && bMakeInvisible)
            {
                for (s32 i = 0; i < affected->Size(); i++)
                {
                    BitField32::Clear(affected->ItemAt(i)->mAnimation.mAnimFlags, AnimationBase::eBit3_Render);
                }
            }
            // Only the particles are updated and decoded in these frames. The other drawables are
            // rendered as they stood, so the scene is frozen behind the light.
            for (s32 i = 0; i < particles->Size(); i++)
            {
                BaseAnimatedWithPhysicsGameObject* particle = particles->ItemAt(i);
                if (!particle->mFlags.Get(BaseGameObject::kDead))
                {
                    particle->vUpdate();
                }
            }
            for (s32 i = 0; i < particles->Size(); i++)
            {
                BaseAnimatedWithPhysicsGameObject* particle = particles->ItemAt(i);
                if (!particle->mFlags.Get(BaseGameObject::kDead))
                {
                    particle->mAnimation.vDecode();
                }
            }

            // The drawables and then the screen manager write into one ordering table, which the
            // display call at the end of the round puts on the screen.
            PrimHeader** ot = gPsxDisplay_5C1130.OrderingTable();
            if (gObjList_drawables_5C1124)
            {
                for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); i++)
                {
                    BaseGameObject* obj = gObjList_drawables_5C1124->ItemAt(i);
                    if (!obj)
                    {
                        break;
                    }
                    if (!obj->mFlags.Get(BaseGameObject::kDead) && obj->mFlags.Get(BaseGameObject::kDrawable))
                    {
                        obj->vRender(ot);
                    }
                }
            }
            PSX_DrawSync_4F6280(0);
            if (pScreenManager_5BB5F4)
            {
                pScreenManager_5BB5F4->VRender_40E6E0(ot);
            }
            SYS_EventsPump_494580();
            gPsxDisplay_5C1130.PSX_Display_Render_OT_41DDF0();
        }
        if (bMakeInvisible)
        {
            for (s32 i = 0; i < affected->Size(); i++)
            {
                BitField32::Set(affected->ItemAt(i)->mAnimation.mAnimFlags, AnimationBase::eBit3_Render);
            }
        }
    }

    // The particles stay on the object list; only the arrays go.
    affected->mCount = 0;
    particles->mCount = 0;
    affected->dtor_40CAD0();
    particles->dtor_40CAD0();
    mivo_delete_free_495540(affected);
    mivo_delete_free_495540(particles);
}

// Finishes a request of kind 1. With a transition record under the object the target is the
// record's; otherwise it is the next cell in transitionDirection. Both ways lead to
// GoTo_Camera_481890, but only the first tells the object through vOnPathTransition.
void Map::Handle_PathTransition_481610()
{
    Path_TLV* tlv = TransitionRecordAt(transitionObject);
    if (transitionObject && tlv)
    {
        nextLevel = ReadRecordField<s16>(tlv, kTransitionLevel);
        nextPath = ReadRecordField<s16>(tlv, kTransitionPath);
        nextCamera = ReadRecordField<s16>(tlv, kTransitionCamera);
        movieId = static_cast<u16>(ReadRecordField<s16>(tlv, kTransitionMovie));
        swapEffect = WipeEffect(tlv);
        const s16 scale = ReadRecordField<s16>(tlv, kTransitionScale);

        // A target that cannot be entered leaves the map and the object as they were.
        if (RefuseUnenterableTarget())
        {
            return;
        }

        // The object gets its new ids before the change, because GoTo_Camera_481890 checks the
        // active hero's collision line only if the hero's mPathId equals the new path.
        transitionObject->mLevelId = nextLevel;
        transitionObject->mPathId = nextPath;
        GoTo_Camera_481890();

        // Scale 0 means full size and 1 half size, and sprite scale and render layer have to
        // change together. They are set on the active hero, whichever object made the transition.
        // Any other value is logged and leaves both as they were.
        if (scale == 0)
        {
            if (sActiveHero_5C1B68 != spJex_554D5C)
            {
                sActiveHero_5C1B68->mSpriteScale = FP_FromInteger(1);
                sActiveHero_5C1B68->mAnimation.mRenderLayer = kHeroFullScaleLayer;
            }
        }
        else if (scale == 1)
        {
            if (sActiveHero_5C1B68 != spJex_554D5C)
            {
                sActiveHero_5C1B68->mSpriteScale = FP_FromDouble(0.5);
                sActiveHero_5C1B68->mAnimation.mRenderLayer = kHeroHalfScaleLayer;
            }
        }
        else
        {
            LOG_ERROR("Invalid scale " << scale);
        }

        // camCellX and camCellY already belong to the new cell, so this is the top left corner of
        // the new view in world pixels: cell 3 with gridWidth 400 gives 1200.
        const s16 worldX = pathData ? static_cast<s16>(camCellX * pathData->gridWidth) : 0;
        const s16 worldY = pathData ? static_cast<s16>(camCellY * pathData->gridHeight) : 0;
        transitionObject->vOnPathTransition(worldX, worldY, SideOf(transitionDirection));
        return;
    }

    // The step is made on copies, so a cell outside the grid leaves the map's own position
    // untouched.
    s32 cellX = camCellX;
    s32 cellY = camCellY;
    // The wipe follows from the side alone and replaces the effect stored with the request:
    // leaving through the left edge uses eLeftToRight_2.
    switch (transitionDirection)
    {
        case MapDirections::eMapLeft_0:
            cellX--;
            swapEffect = CameraSwapEffects::eLeftToRight_2;
            break;
        case MapDirections::eMapRight_1:
            cellX++;
            swapEffect = CameraSwapEffects::eRightToLeft_1;
            break;
        case MapDirections::eMapTop_2:
            cellY--;
            swapEffect = CameraSwapEffects::eTopToBottom_4;
            break;
        case MapDirections::eMapBottom_3:
            cellY++;
            swapEffect = CameraSwapEffects::eBottomToTop_3;
            break;
    }

    // The camera number comes from the camera-name table; a cell outside the grid has none.
    u8** resource = GetPathResourceBlockPtr(static_cast<u16>(currentPath));
    if (!sPath_dword_BB47C0 || !resource || !*resource || cellX < 0 || cellY < 0 ||
        cellX >= sPath_dword_BB47C0->cellsAcross || cellY >= sPath_dword_BB47C0->cellsDown)
    {
        LOG_ERROR("No camera cell (" << cellX << ", " << cellY << ") in level " << currentLevel << " path "
                                     << currentPath);
        return;
    }
    // Path::Init_4DB200 checked that the whole table lies in the resource.
    const char* name = reinterpret_cast<const char*>(*resource) +
                       (cellX + cellY * sPath_dword_BB47C0->cellsAcross) * kCameraNameEntrySize;
    // Characters 6 and 7 of the name are the camera number in decimal, so the digits 1 and 2 give
    // 12. For cell (2, 1) in a grid 5 across, the name starts at byte (2 + 1 * 5) * 8 = 56.
    nextCamera = static_cast<s16>((name[6] - '0') * 10 + (name[7] - '0'));
    GoTo_Camera_481890();
}

// Returns an empty string when the target can be entered and otherwise a sentence saying what is
// missing; *cellIndex is written only on success. The order of the tests matters because each
// lookup needs the one before: level and path must be in range before the record is read, and the
// path data must exist before the grid is worked out.
std::string Map::TargetFault(s32* cellIndex) const
{
    // Path 0 is taken as path 1, the same rule that GoTo_Camera_481890 applies when it makes the
    // target current.
    const s16 path = nextPath == 0 ? 1 : nextPath;
    std::ostringstream where;
    where << "Level " << nextLevel << " path " << path << " camera " << nextCamera << ": ";

    if (!LevelInTables(nextLevel))
    {
        return where.str() + "the level is not in the level table";
    }
    if (path < 0 || path >= kPathsPerLevel)
    {
        return where.str() + "the path is not in the level's path table";
    }
    const PathBlyRec* record = Path_Get_Bly_Record_460F30(static_cast<LevelIds>(nextLevel), static_cast<u16>(path));
    if (!record->pathData || !record->collisionInfo)
    {
        return where.str() + "the path has no path data";
    }
    u8** resource = GetPathResourceBlockPtr(static_cast<u16>(path));
    if (!resource || !*resource)
    {
        return where.str() + "there is no \"Path\" resource for the path in " +
               Path_Get_PathBnd_Name(static_cast<LevelIds>(nextLevel));
    }

    char name[16] = {};
    Path_Format_CameraName_460FB0(name, static_cast<LevelIds>(nextLevel), path, nextCamera);
    const Grid grid = GridOf(*record->pathData);
    const u32 size = ResourceDataSize(resource);
    const s32 cells = grid.across * grid.down;
    // The search ends at the last cell or at the end of the data, whichever comes first, so a
    // short table is not read past its end. Twenty bytes hold entries 0 and 1; entry 2 would need
    // 24.
    for (s32 cell = 0; cell < cells && (static_cast<u32>(cell) + 1) * kCameraNameEntrySize <= size; cell++)
    {
        if (std::memcmp(*resource + cell * kCameraNameEntrySize, name, kCameraNameEntrySize) == 0)
        {
            *cellIndex = cell;
            return {};
        }
    }
    return where.str() + "the camera " + name + " is not in the path's camera-name table";
}

// Returns true, after logging the reason, when the target is known to be out of reach. A change
// that loads a level passes if its numbers are in range, because the "Path" resources to check it
// against are not loaded yet. GoTo_Camera_481890 repeats the check once they are, and a fault is
// fatal then.
bool Map::RefuseUnenterableTarget() const
{
    const bool levelLoad = nextLevel != currentLevel || forceReload;
    if (LevelInTables(nextLevel) && nextPath >= 0 && nextPath < kPathsPerLevel && levelLoad)
    {
        return false;
    }
    s32 cell = 0;
    const std::string fault = TargetFault(&cell);
    if (fault.empty())
    {
        return false;
    }
    LOG_ERROR(fault);
    return true;
}

// Does not return until the archive is open, so the callers' next steps can read from it. In
// attract mode a name that fails is tried again with ATTRACT in front before the message appears.
void Map::OpenLevelArchive(LevelIds level)
{
    const char* name = Path_Get_Lvl_Name(level);
    for (;;)
    {
        if (sLvlArchive_5BC520.Open_Archive_432E80(name))
        {
            return;
        }
        if (gAttract_5C1BA0)
        {
            const std::string attractName = std::string("ATTRACT") + name;
            if (sLvlArchive_5BC520.Open_Archive_432E80(attractName.c_str()))
            {
                return;
            }
        }
        // Blocks until confirmed or timed out; closing the window ends the process from there.
        Display_Full_Screen_Message_Blocking_465820(Path_Get_Disc_Number(level), MessageType::eLongTitle_0);
    }
}

// Makes the stored target the current place. Each stage needs the one before it: the level's files
// give the path data, the path data gives the cell, the cell selects the cameras, and their loaded
// files come before the objects. Init_4803F0 calls it without ScreenChange_480B80, so it tests the
// target itself, before anything is changed.
void Map::GoTo_Camera_481890()
{
    if (RefuseUnenterableTarget())
    {
        return;
    }
    const bool levelChanges = nextLevel != currentLevel;
    // The loading loops show the icon only while a level of the game itself is left: not from the
    // menu, the credits or before the first level.
    const s16 bShowLoadingIcon = currentLevel != static_cast<s16>(LevelIds::eMenu_0) &&
                                         currentLevel != static_cast<s16>(LevelIds::eCredits_16) &&
                                         currentLevel != static_cast<s16>(LevelIds::eNone)
                                     ? 1
                                     : 0;

    // The movie of effect 11 plays before anything is changed.
    if (swapEffect == CameraSwapEffects::ePlay1FMVThenInstant_11)
    {
        PlayMovieBeforeChange();
    }
    ShowLoadingIconForLongChange(levelChanges);
    if (levelChanges || nextPath != currentPath || forceReload)
    {
        // Works from the next values, since the current ones still name the place being left.
        overlayId = GetOverlayId_480710();
    }
    if (levelChanges || forceReload)
    {
        LoadLevel(levelChanges, bShowLoadingIcon);
    }

    // From here the target is the current place.
    if (nextPath == 0)
    {
        nextPath = 1;
    }
    // Kept because the lines below overwrite them. A forced reload of the same path leaves
    // pathChanged false, so the collision lines are not rebuilt and the hero's line is not checked
    // again.
    const s16 oldLevel = currentLevel;
    const s16 oldPath = currentPath;
    currentLevel = nextLevel;
    currentPath = nextPath;
    currentCamera = nextCamera;
    const bool pathChanged = currentLevel != oldLevel || currentPath != oldPath;

    // The new level's data is only known now: a target it cannot provide means the data is broken.
    s32 cell = 0;
    const std::string fault = TargetFault(&cell);
    if (!fault.empty())
    {
        // After a level load the old level is gone, so there is no place to go back to. A change
        // within the loaded level has already passed the same test at the top of the method.
        Sys_FatalError(fault.c_str());
    }

    // Sets pathData, which PlaceCameraAtCell divides and multiplies by, so it has to come first.
    const PathBlyRec* record = EnterCurrentPath();
    // A quick load puts back the states of the switch-resetter records, kept in the path resources.
    if (sQuickSave_saved_switchResetters_count_BB234C > 0)
    {
        Quicksave_RestoreSwitchResetterStates_4C9A30();
    }
    PlaceCameraAtCell(cell);
    if (pathChanged)
    {
        RebuildCollisionLines(*record);
    }
    // A quick load's objects come back after the path is set up and before the cameras create more.
    if (pendingObjectStates)
    {
        Quicksave_RestoreObjectStates(pendingObjectStates);
        pendingObjectStates = nullptr;
    }

    ReplaceCameras(bShowLoadingIcon);
    LoadCameraFiles(bShowLoadingIcon);

    // The target's name is in the table, so the current cell has its camera.
    Camera* current = cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
    // LoadCameraFiles has waited for the current camera's file, so its image handle can be read
    // from here on.
    u8** image = current ? current->cameraImage : nullptr;

    // The first change makes the screen manager; later ones keep it.
    if (!pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4 = mivo_new<ScreenManager>();
        // Receives the address of the map's own camera position, which PlaceCameraAtCell has
        // filled in by now.
        pScreenManager_5BB5F4->ctor_40E3E0(image, CameraWorldPosition());
    }

    // The objects of the current cell; the neighbours' objects come when their cells are entered.
    sPath_dword_BB47C0->Loader_4DB800(camCellX, camCellY, LoadMode::ConstructObject_0, TlvTypes::None_m1);

    // The hero may stand on a line of the old path that the new lines no longer hold.
    if (pathChanged && sActiveHero_5C1B68 != spJex_554D5C && sActiveHero_5C1B68->mPathId == currentPath)
    {
        sActiveHero_5C1B68->vCheckCollisionLineStillValid(kLineSearchDistance);
    }

    Create_FG1s_480F10();
    ShowMovieOrCamera(image, static_cast<LevelIds>(currentLevel));

    // A new level waits for its neighbours' files here, so that its first frames do not load.
    if (currentLevel != oldLevel)
    {
        RunLoadingLoop(0);
    }

    // With a movie effect the movie's swapper or the map itself shows the camera; the others swap it in.
    if (swapEffect != CameraSwapEffects::ePlay1FMV_5 && swapEffect != CameraSwapEffects::ePlay1FMVThenInstant_11)
    {
        StartSwapper();
    }

    // The change is done: the icon's timer starts again, a forced reload is spent and the note ends.
    bHideLoadingIcon_5C1BAA = 0;
    loading_ticks_5C1BAC = 0;
    forceReload = 0;
    StopChangeNote();
}

// The movie id is looked up in the level being left, since currentLevel has not changed yet. No
// image is passed because the new camera is not loaded.
void Map::PlayMovieBeforeChange()
{
    // The objects run until the movie's swapper has played and gone, so the movie shows over the
    // camera being left; then the change note sounds again for the rest of the change.
    BaseGameObject* swapper = FMV_Camera_Change_482650(nullptr, this, static_cast<LevelIds>(currentLevel));
    UpdatePassUntilDestroyed(swapper);
    StopChangeNote();
    StartChangeNote();
}

void Map::ShowLoadingIconForLongChange(bool levelChanges)
{
    // A level load, and a path change behind a movie, take long enough to show it; the menu and the
    // first load do without.
    if (currentLevel == static_cast<s16>(LevelIds::eMenu_0) || currentLevel == static_cast<s16>(LevelIds::eNone))
    {
        return;
    }
    if (levelChanges || forceReload || (nextPath != currentPath && swapEffect == CameraSwapEffects::ePlay1FMV_5))
    {
        Game_ShowLoadingIcon_482D80();
    }
}

// Runs while currentLevel still names the old level, so the eNone test can tell a first load, with
// nothing to unload, from later ones. sLvlArchive_5BC520 serves both levels and has to be freed in
// UnloadCurrentLevel before OpenLevelArchive opens the next file with it.
void Map::LoadLevel(bool levelChanges, s16 bShowLoadingIcon)
{
    // Pending loads finish before the cameras that asked for them go.
    RunLoadingLoop(bShowLoadingIcon);
    DestroyCameras(cameras);
    if (currentLevel != static_cast<s16>(LevelIds::eNone))
    {
        UnloadCurrentLevel(levelChanges);
    }
    RunLoadingLoop(bShowLoadingIcon);

    const LevelIds level = static_cast<LevelIds>(nextLevel);
    OpenLevelArchive(level);
    LoadPathBundle(level);
    StartLevelSound(level, levelChanges);

    // A forced reload (quick load, checkpoint restart) keeps the level's switches.
    if (!forceReload)
    {
        SwitchStates_SetRange_465FA0(2, 255);
    }
    // A request for one change only: Resource_Anim and Resource_Palt are freed, then the flag is
    // cleared so that the next change leaves them alone.
    if (freeAnimsOnChange)
    {
        ResourceManager::Free_Resource_Of_Type_49C6B0(ResourceManager::Resource_Anim);
        ResourceManager::Free_Resource_Of_Type_49C6B0(ResourceManager::Resource_Palt);
        freeAnimsOnChange = 0;
    }
}

void Map::UnloadCurrentLevel(bool levelChanges)
{
    sLvlArchive_5BC520.Free_433130();
    stru_5C3110.Free_433130();
    ReleasePathResources();
    if (sPath_dword_BB47C0)
    {
        sPath_dword_BB47C0->Free_4DB1C0();
    }
    // A forced reload of the same level keeps its sound banks.
    if (levelChanges)
    {
        SND_Reset_4C9FB0();
    }
    // Comes last so that it can take back what the steps above have released.
    ResourceManager::Reclaim_Memory_49C470(0);
}

void Map::LoadPathBundle(LevelIds level)
{
    // The whole bundle at once; the map holds a reference to every path's "Path" resource for as
    // long as the level lasts, so that records keep their marks across path changes.
    ResourceManager::LoadResourceFile_49C170(Path_Get_PathBnd_Name(level), nullptr);
    // Path numbers start at 1, so slot 0 stays empty, and the loop also stops short of the last
    // slot. A null handle is stored as it is, and TargetFault reports it when that path is asked
    // for.
    for (s32 path = 1; path < kPathsPerLevel - 1; path++)
    {
        u8** handle =
            ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Path, static_cast<u32>(path), 1, 0);
        sExtraPathResources[path] = handle;
        if (path < kMirroredPaths)
        {
            pathResources[path] = handle;
        }
    }
}

void Map::StartLevelSound(LevelIds level, bool levelChanges)
{
    // A forced reload of the same level only restarts its music; a new level brings its own banks,
    // sequences and background music.
    if (!levelChanges)
    {
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, sActiveHero_5C1B68, 0, 0);
        return;
    }
    SND_Load_VABS_4CA350(Path_Get_SoundBlockInfo(level), Path_Get_Reverb(level));
    SND_Load_Seqs_4CAED0(sMivoSeqTable, Path_Get_Seq_Name(level));
    BackgroundMusic* music = mivo_new<BackgroundMusic>();
    music->ctor_4CB110(Path_Get_BackgroundMusicId(level));
}

// Finds the record by currentLevel and currentPath, so it must run after GoTo_Camera_481890 has
// set them. The record is returned because RebuildCollisionLines needs its collision info.
const PathBlyRec* Map::EnterCurrentPath()
{
    const LevelIds level = static_cast<LevelIds>(currentLevel);
    const PathBlyRec* record = Path_Get_Bly_Record_460F30(level, static_cast<u16>(currentPath));
    pathData = record->pathData;
    sPath_dword_BB47C0->Init_4DB200(pathData, level, currentPath, currentCamera,
                                    GetPathResourceBlockPtr(static_cast<u16>(currentPath)));
    return record;
}

void Map::PlaceCameraAtCell(s32 cell)
{
    // The cell index counts across the grid first.
    const Grid grid = GridOf(*pathData);
    // The cell index comes from TargetFault, which succeeds only in a grid with at least one cell,
    // so the division is not by 0. With 5 cells across, cell 7 is column 7 % 5 = 2 and row 7 / 5 =
    // 1, and a gridWidth of 400 puts the view at x 800.
    camCellX = static_cast<s16>(cell % grid.across);
    camCellY = static_cast<s16>(cell / grid.across);
    cameraWorldX = FP_FromInteger(camCellX * pathData->gridWidth);
    cameraWorldY = FP_FromInteger(camCellY * pathData->gridHeight);
}

// Uses the path resource without a null test, which holds because TargetFault has found it by
// then. The old set is torn down and its pointer cleared before the new one is made.
void Map::RebuildCollisionLines(const PathBlyRec& record)
{
    if (sCollisions_DArray_5C1128)
    {
        sCollisions_DArray_5C1128->dtor_4189F0();
        mivo_delete_free_495540(sCollisions_DArray_5C1128);
        sCollisions_DArray_5C1128 = nullptr;
    }
    u8** pathResource = GetPathResourceBlockPtr(static_cast<u16>(currentPath));
    sCollisions_DArray_5C1128 = mivo_new<Collisions>();
    sCollisions_DArray_5C1128->ctor_418930(record.collisionInfo, *pathResource, ResourceDataSize(pathResource));
}

// Moving right from cell (3, 2) to (4, 2) turns the old right camera into the current one and the
// old current one into the left one. The old left, top and bottom cameras, at (2, 2), (3, 1) and
// (3, 3), match no new slot and are freed.
void Map::ReplaceCameras(s16 bShowLoadingIcon)
{
    // The cameras of the cell being left are kept aside so that those still near are taken over
    // with their loaded images and resources.
    for (s32 i = 0; i < kCameraSlots; i++)
    {
        previousCameras[i] = cameras[i];
        cameras[i] = nullptr;
    }
    // Each call takes a matching camera out of previousCameras, so after these five that array
    // holds only the cameras to be freed below.
    cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = Create_Camera_4829E0(camCellX, camCellY, 1);
    cameras[static_cast<s32>(CameraPos::eCamLeft_3)] = Create_Camera_4829E0(camCellX - 1, camCellY, 0);
    cameras[static_cast<s32>(CameraPos::eCamRight_4)] = Create_Camera_4829E0(camCellX + 1, camCellY, 0);
    cameras[static_cast<s32>(CameraPos::eCamTop_1)] = Create_Camera_4829E0(camCellX, camCellY - 1, 0);
    cameras[static_cast<s32>(CameraPos::eCamBottom_2)] = Create_Camera_4829E0(camCellX, camCellY + 1, 0);

    // The rest go: their queued loads first, so that nothing is delivered to a camera that is gone.
    for (Camera* previous : previousCameras)
    {
        if (previous && pResourceManager_5C1BB0)
        {
            pResourceManager_5C1BB0->Free_Resources_For_Camera_4656F0(previous);
        }
    }
    RunLoadingLoop(bShowLoadingIcon);
    DestroyCameras(previousCameras);
}

void Map::LoadCameraFiles(s16 bShowLoadingIcon)
{
    // The current camera's file and its objects' resources are loaded; the neighbours' files are
    // only queued.
    Load_Path_Items_482C10(cameras[static_cast<s32>(CameraPos::eCamCurrent_0)], LoadMode::ConstructObject_0);
    // The wait comes before the neighbours are queued, so it does not cover their files.
    RunLoadingLoop(bShowLoadingIcon);
    Load_Path_Items_482C10(cameras[static_cast<s32>(CameraPos::eCamLeft_3)], LoadMode::ConstructObject_0);
    Load_Path_Items_482C10(cameras[static_cast<s32>(CameraPos::eCamRight_4)], LoadMode::ConstructObject_0);
    Load_Path_Items_482C10(cameras[static_cast<s32>(CameraPos::eCamTop_1)], LoadMode::ConstructObject_0);
    Load_Path_Items_482C10(cameras[static_cast<s32>(CameraPos::eCamBottom_2)], LoadMode::ConstructObject_0);
}

void Map::ShowMovieOrCamera(u8** image, LevelIds level)
{
    if (swapEffect == CameraSwapEffects::ePlay1FMV_5)
    {
        // The movie's swapper shows the camera when the movie ends.
        FMV_Camera_Change_482650(image, this, level);
    }
    else if (swapEffect == CameraSwapEffects::ePlay1FMVThenInstant_11)
    {
        // The movie has played: the camera is shown at once, without a swapper.
        if (image)
        {
            pScreenManager_5BB5F4->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(image));
        }
        pScreenManager_5BB5F4->InvalidateRect_40EC10(0, 0, 640, 240);
        pScreenManager_5BB5F4->MoveImage_40EB70();
        pScreenManager_5BB5F4->mScreenFlags |= ScreenManager::kRenderEnabled;
    }
}

// Starts the wipe for the effects without a movie. The point handed to the swapper is in view
// coordinates: the middle of the view or, after a door or teleporter, the place where the hero
// arrives.
void Map::StartSwapper()
{
    Camera* current = cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
    u8** image = current ? current->cameraImage : nullptr;

    // The view's middle, unless the arrival record is found in the cell (the search stops at the
    // end of the cell's chain).
    s16 x = kViewWidth / 2;
    s16 y = kViewHeight / 2;
    const Path_TLV* arrival = nullptr;
    if (sActiveHero_5C1B68 != spJex_554D5C && (doorTransition || teleportTransition))
    {
        // The hero carries the number of the door or teleporter to arrive at. The two record types
        // store their own number at different offsets, 24 and 16, so kind and offset have to be
        // chosen by the same flag.
        const s16 targetId = sActiveHero_5C1B68->mDestination[Jex::kTargetDoorIdEntry];
        const TlvTypes kind = doorTransition ? TlvTypes::Door_5 : TlvTypes::Teleporter_88;
        const s32 offset = doorTransition ? kDoorNumber : kTeleporterNumber;
        for (Path_TLV* tlv = sPath_dword_BB47C0->TLV_First_Of_Type_In_Camera_4DB6D0(kind, 0); tlv;
             tlv = Path::TLV_Next_Of_Type_4DB720(tlv, kind))
        {
            if (ReadRecordField<s16>(tlv, offset) == targetId)
            {
                arrival = tlv;
                break;
            }
        }
    }
    if (arrival && pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        // Changes world into view coordinates: a record from x 400 to 450 with the camera at 375
        // gives 425 - 375 = 50. For y the record's top edge is used, not its middle.
        x = static_cast<s16>((arrival->mTopLeft.x + arrival->mBottomRight.x) / 2 -
                             FP_GetExponent(pScreenManager_5BB5F4->mCameraOffset->x));
        y = static_cast<s16>(arrival->mTopLeft.y - FP_GetExponent(pScreenManager_5BB5F4->mCameraOffset->y));
    }

    CameraSwapper* swapper = mivo_new<CameraSwapper>();
    swapper->ctor_4E5000(image, swapEffect, x, y);
}

// ---- Movies ----------------------------------------------------------------------------------

BaseGameObject* Map::FMV_Camera_Change_482650(u8** ppCamRes, Map* pMap, LevelIds level)
{
    // The id packs up to three movie numbers as pairs of decimal digits: 7 is movie 7, 203 is
    // movies 2 and 3, and 10203 is movies 1, 2 and 3. A u16 ends at 65535, so the first of three
    // movies can be 6 at most.
    const u16 id = pMap->movieId;
    const FmvInfo* movies[3] = {};
    s32 count = 1;
    if (id > 10000)
    {
        movies[0] = Path_Get_FMV_Record_460F70(level, static_cast<u16>(id / 10000));
        movies[1] = Path_Get_FMV_Record_460F70(level, static_cast<u16>((id / 100) % 100));
        movies[2] = Path_Get_FMV_Record_460F70(level, static_cast<u16>(id % 100));
        count = 3;
    }
    else if (id >= 100)
    {
        movies[0] = Path_Get_FMV_Record_460F70(level, static_cast<u16>(id / 100));
        movies[1] = Path_Get_FMV_Record_460F70(level, static_cast<u16>(id % 100));
        count = 2;
    }
    else
    {
        movies[0] = Path_Get_FMV_Record_460F70(level, id);
    }

    // A movie id outside the level's movie array gives no record: it plays as the empty movie.
    static const FmvInfo kNoMovie = {};
    // Runs over all three slots, including those that a shorter id leaves null, so the code below
    // can read any entry without a test.
    for (const FmvInfo*& movie : movies)
    {
        if (!movie)
        {
            movie = &kNoMovie;
        }
    }

    u32 positions[3] = {};
    Get_fmvs_sectors_494460(movies[0]->fmvFileName, count > 1 ? movies[1]->fmvFileName : nullptr,
                            count > 2 ? movies[2]->fmvFileName : nullptr, &positions[0], &positions[1],
                            &positions[2]);
    sLevelId_dword_5CA408 = static_cast<s32>(level);

    CameraSwapper* swapper = mivo_new<CameraSwapper>();
    // Only the lowest bit of fmvFlags reaches the swapper: 6 gives 0 and 7 gives 1.
    const auto flag = [&](s32 i) { return static_cast<s8>(movies[i]->fmvFlags & 1); };
    if (count == 1)
    {
        swapper->ctor_4E4CA0(ppCamRes, static_cast<s32>(positions[0]), movies[0]->fmvParam1, flag(0),
                             movies[0]->fmvParam2, movies[0]->fmvParam3);
    }
    else if (count == 2)
    {
        swapper->ctor_4E4DC0(ppCamRes, static_cast<s32>(positions[0]), movies[0]->fmvParam1,
                             static_cast<s32>(positions[1]), movies[1]->fmvParam1, flag(0), movies[0]->fmvParam2,
                             movies[0]->fmvParam3, flag(1), movies[1]->fmvParam2, movies[1]->fmvParam3);
    }
    else
    {
        swapper->ctor_4E4ED0(ppCamRes, static_cast<s32>(positions[0]), movies[0]->fmvParam1,
                             static_cast<s32>(positions[1]), movies[1]->fmvParam1, static_cast<s32>(positions[2]),
                             movies[2]->fmvParam1, flag(0), movies[0]->fmvParam2, movies[0]->fmvParam3, flag(1),
                             movies[1]->fmvParam2, movies[1]->fmvParam3, flag(2), movies[2]->fmvParam2,
                             movies[2]->fmvParam3);
    }
    return swapper;
}

// ---- Cameras ---------------------------------------------------------------------------------

Camera* Map::Create_Camera_4829E0(s16 xpos, s16 ypos, s32 /*unused*/)
{
    // ReplaceCameras asks for the cells on all four sides without checking them, so coordinates
    // outside the grid are normal at the edge of a path and give null.
    if (!sPath_dword_BB47C0 || xpos < 0 || ypos < 0 || xpos >= sPath_dword_BB47C0->cellsAcross ||
        ypos >= sPath_dword_BB47C0->cellsDown)
    {
        return nullptr;
    }

    for (Camera*& previous : previousCameras)
    {
        // Level and path are compared too, because the same cell of another path holds a different
        // camera. Taking the pointer out of the array passes on ownership: whatever stays there is
        // freed by ReplaceCameras.
        if (previous && previous->cameraLevel == currentLevel && previous->cameraPath == currentPath &&
            previous->cameraCellX == xpos && previous->cameraCellY == ypos)
        {
            Camera* reused = previous;
            previous = nullptr;
            return reused;
        }
    }

    u8** resource = GetPathResourceBlockPtr(static_cast<u16>(currentPath));
    if (!resource || !*resource)
    {
        return nullptr;
    }
    // Path::Init_4DB200 checked that the whole table lies in the resource.
    const char* name = reinterpret_cast<const char*>(*resource) +
                       (xpos + ypos * sPath_dword_BB47C0->cellsAcross) * kCameraNameEntrySize;
    // A name starting with a zero byte marks a cell without a camera. Its slot stays null, and
    // SetActiveCameraDelayed_4814A0 refuses a plain step to that side.
    if (name[0] == '\0')
    {
        return nullptr;
    }

    Camera* camera = mivo_new<Camera>();
    camera->ctor_480DD0();
    // The file name takes 13 bytes: eight from the table, four for the extension and a terminator,
    // which the table entry does not have.
    std::memcpy(camera->cameraFileName, name, kCameraNameEntrySize);
    std::memcpy(camera->cameraFileName + kCameraNameEntrySize, ".CAM", 4);
    camera->cameraFileName[kCameraNameEntrySize + 4] = '\0';
    camera->cameraCellX = xpos;
    camera->cameraCellY = ypos;
    camera->cameraLevel = currentLevel;
    camera->cameraPath = currentPath;
    camera->cameraNumber = static_cast<s16>((name[6] - '0') * 10 + (name[7] - '0'));
    // Joins the digits at positions 3, 4, 6 and 7. With 0 and 3 at the first two and 0 and 7 at
    // the others the id is 307, while cameraNumber is only 7. Load_Path_Items_482C10 looks up the
    // camera's image under this id.
    camera->cameraResourceId =
        (name[3] - '0') * 1000 + (name[4] - '0') * 100 + (name[6] - '0') * 10 + (name[7] - '0');
    return camera;
}

// The mode decides here whether to wait, not whether to build: ConstructObject_0 queues the file
// with a callback and goes on, while the other modes load it at once and fetch the image
// themselves. In both cases the path loader then runs over the camera's cell in a mode that only
// brings in resources.
void Map::Load_Path_Items_482C10(Camera* pCamera, LoadMode loadMode)
{
    // Bit 0 of cameraFlags marks a camera whose file has been loaded. One that
    // Create_Camera_4829E0 took over with the bit set is not loaded again.
    if (!pCamera || (pCamera->cameraFlags & 1))
    {
        return;
    }

    if (loadMode == LoadMode::ConstructObject_0)
    {
        ResourceManager::LoadResourceFile_49C130(pCamera->cameraFileName, &Camera::On_Loaded_480ED0, pCamera, pCamera);
        sCameraBeingLoaded_5C3118 = pCamera;
        if (sPath_dword_BB47C0)
        {
            sPath_dword_BB47C0->Loader_4DB800(pCamera->cameraCellX, pCamera->cameraCellY,
                                              LoadMode::LoadResourceFromList_1, TlvTypes::None_m1);
        }
    }
    else
    {
        ResourceManager::LoadResourceFile_49C170(pCamera->cameraFileName, pCamera);
        pCamera->cameraFlags |= 1;
        pCamera->cameraImage = ResourceManager::GetLoadedResource_49C2A0(
            ResourceManager::Resource_Bits, static_cast<u32>(pCamera->cameraResourceId), 1, 0);
        sCameraBeingLoaded_5C3118 = pCamera;
        if (sPath_dword_BB47C0)
        {
            sPath_dword_BB47C0->Loader_4DB800(pCamera->cameraCellX, pCamera->cameraCellY, LoadMode::LoadResource_2,
                                              TlvTypes::None_m1);
        }
    }
    // Cleared so that requests made outside a cell's load are not booked under this camera.
    sCameraBeingLoaded_5C3118 = nullptr;
}

void Map::Create_FG1s_480F10()
{
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->UnsetDirtyBits_FG1_40ED70();
    }
    Camera* current = cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
    if (!current)
    {
        return;
    }
    // Each resource of type FG1 becomes a layer of its own, and the list counts as ended at the
    // first null entry. The map keeps no pointer to the layers it makes.
    for (s32 i = 0; i < current->cameraResources.Size(); i++)
    {
        u8** handle = current->cameraResources.ItemAt(i);
        if (!handle)
        {
            break;
        }
        if (ResourceManager::Get_Header_49C410(handle)->mResourceType == kResourceType_FG1)
        {
            FG1* layer = mivo_new<FG1>();
            layer->ctor_499FC0(handle);
        }
    }
}

// Queues the resource under sCameraBeingLoaded_5C3118 and runs the loading loop only in mode
// LoadResource_2; in the other modes the caller cannot count on the resource being there on
// return.
void Map::LoadResource_4DBE00(const char* pFileName, s32 type, s32 resourceId, LoadMode loadMode, s16 bDontLoad)
{
    if (bDontLoad || !pResourceManager_5C1BB0)
    {
        return;
    }
    pResourceManager_5C1BB0->LoadResource_464EE0(pFileName, static_cast<u32>(type), static_cast<u32>(resourceId),
                                                 sCameraBeingLoaded_5C3118, sCameraBeingLoaded_5C3118, nullptr, 1);
    if (loadMode == LoadMode::LoadResource_2)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }
}

// Follows the same rules for waiting, bDontLoad and the owning camera as LoadResource_4DBE00, but
// for a whole list of resources from one file.
void Map::LoadResourcesFromList_4DBE70(const char* pFileName, ResourceManager::ResourcesToLoadList* pList,
                                       LoadMode loadMode, s16 bDontLoad)
{
    if (bDontLoad || !pResourceManager_5C1BB0)
    {
        return;
    }
    pResourceManager_5C1BB0->LoadResourcesFromList_465150(pFileName, pList, sCameraBeingLoaded_5C3118,
                                                          sCameraBeingLoaded_5C3118, nullptr, 1);
    if (loadMode == LoadMode::LoadResource_2)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }
}

// ---- Queries ---------------------------------------------------------------------------------

void Map::Get_map_size_480640(PSX_Point* pPoint)
{
    // These are the right and bottom edges of the path, not its width and height, because left and
    // top are not subtracted. Without path data the answer is (0, 0), as in the two queries below.
    pPoint->x = pathData ? pathData->right : 0;
    pPoint->y = pathData ? pathData->bottom : 0;
}

void Map::GetCurrentCamCoords_480680(PSX_Point* pPoint)
{
    pPoint->x = pathData ? static_cast<s16>(camCellX * pathData->gridWidth) : 0;
    pPoint->y = pathData ? static_cast<s16>(camCellY * pathData->gridHeight) : 0;
}

void Map::Get_Jex_Spawn_Pos_4806D0(PSX_Point* pPoint)
{
    pPoint->x = pathData ? pathData->jexStartX : 0;
    pPoint->y = pathData ? pathData->jexStartY : 0;
}

s16 Map::GetOverlayId_480710()
{
    // Keeps only the low byte of the target path's overlayWord: 0x0125 gives 0x25, which is 37.
    return static_cast<s16>(
        Path_Get_Bly_Record_460F30(static_cast<LevelIds>(nextLevel), static_cast<u16>(nextPath))->overlayWord & 0xFF);
}

namespace {

// Where a rectangle (left, top, right, bottom) lies against the view whose top left is at x, y: the
// one rule of both camera tests. Inline: every object asks whether it is in view a few times a frame.
inline CameraPos LocationAgainstView(s32 left, s32 top, s32 right, s32 bottom, s32 x, s32 y)
{
    // A rectangle touching the view's edge is inside.
    if (left > x + Map::kViewWidth)
    {
        return CameraPos::eCamRight_4;
    }
    // The first test that holds decides, so a rectangle off a corner gets one side only: beyond
    // the right and bottom edges it is eCamRight_4, beyond the left and bottom edges eCamBottom_2.
    if (top > y + Map::kViewHeight)
    {
        return CameraPos::eCamBottom_2;
    }
    if (right < x)
    {
        return CameraPos::eCamLeft_3;
    }
    if (bottom < y)
    {
        return CameraPos::eCamTop_1;
    }
    return CameraPos::eCamCurrent_0;
}

} // namespace

CameraPos Map::Rect_Location_Relative_To_Active_Camera_480FE0(const PSX_RECT* pRect)
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        return CameraPos::eCamNone_5;
    }
    // w and h are passed as the right and bottom edges. A rectangle holding a real width and
    // height would be judged by the wrong far edges.
    return LocationAgainstView(pRect->x, pRect->y, pRect->w, pRect->h, FP_GetExponent(cameraWorldX),
                               FP_GetExponent(cameraWorldY));
}

s16 Map::Get_Camera_World_Rect_481410(CameraPos camIdx, PSX_RECT* pRect)
{
    const s32 slot = static_cast<s32>(camIdx);
    if (slot < 0 || slot >= kCameraSlots)
    {
        return 0;
    }
    Camera* camera = cameras[slot];
    if (!camera)
    {
        return 0;
    }
    // With no rectangle to fill, the call only answers whether the slot has a camera.
    if (!pRect)
    {
        return 1;
    }
    // The rectangle has the size of the view, not of the grid cell. Where cells are larger than
    // the view, the rectangles of neighbouring cameras leave a gap between them, which
    // GetDirection_4811A0 has to deal with.
    const s16 left = pathData ? static_cast<s16>(camera->cameraCellX * pathData->gridWidth) : 0;
    const s16 top = pathData ? static_cast<s16>(camera->cameraCellY * pathData->gridHeight) : 0;
    *pRect = PSX_RECT{left, top, static_cast<s16>(left + kViewWidth), static_cast<s16>(top + kViewHeight)};
    return 1;
}

s16 Map::Is_Point_In_Current_Camera_4810D0(s32 level, s32 path, FixedPoint xpos, FixedPoint ypos, s16 bUseMargin)
{
    if (static_cast<s16>(level) != currentLevel || path != currentPath)
    {
        return 0;
    }
    // The margin widens the point sideways only. With the view at x 0, a point at -6 has its right
    // edge at 0 and is inside, while one at -7 is outside; above and below there is no allowance.
    const s32 margin = bUseMargin ? kPointMargin : 0;
    const s32 x = FP_GetExponent(xpos);
    const s32 y = FP_GetExponent(ypos);
    // The point's rectangle as the 16-bit rectangle the camera test takes.
    if (Event_Get_422C00(kEventDeathReset))
    {
        return 0;
    }
    return LocationAgainstView(static_cast<s16>(x - margin), static_cast<s16>(y), static_cast<s16>(x + margin),
                               static_cast<s16>(y), FP_GetExponent(cameraWorldX), FP_GetExponent(cameraWorldY)) ==
                   CameraPos::eCamCurrent_0
               ? 1
               : 0;
}

// Tells which of the current and the four neighbouring cameras a point belongs to. It is first
// placed against the current view and then against the rectangle of the camera on that side,
// because it may lie beyond that camera or diagonally off it; both give eCamInvalid_m1.
CameraPos Map::GetDirection_4811A0(s32 level, s32 path, FixedPoint xpos, FixedPoint ypos)
{
    if (level != currentLevel || path != currentPath)
    {
        return CameraPos::eCamInvalid_m1;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(xpos));
    const s16 y = static_cast<s16>(FP_GetExponent(ypos));
    const PSX_RECT point = {x, y, x, y};
    const CameraPos pos = Rect_Location_Relative_To_Active_Camera_480FE0(&point);

    PSX_RECT rect = {};
    // Fails when there is no camera on that side, so a point past the edge of the path belongs to
    // none.
    if (!Get_Camera_World_Rect_481410(pos, &rect))
    {
        return CameraPos::eCamInvalid_m1;
    }
    // The edges are compared with the full positions, fractions included: x 100.5 is past an edge
    // at 100 here, although the test on whole pixels above counts it as touching.
    const FixedPoint left = FP_FromInteger(rect.x);
    const FixedPoint top = FP_FromInteger(rect.y);
    const FixedPoint right = FP_FromInteger(rect.w);
    const FixedPoint bottom = FP_FromInteger(rect.h);

    switch (pos)
    {
        case CameraPos::eCamCurrent_0:
            return CameraPos::eCamCurrent_0;
        case CameraPos::eCamTop_1:
            if (ypos < top || xpos < left || xpos > right)
            {
                return CameraPos::eCamInvalid_m1;
            }
            // A point below the upper camera's rectangle but still above the current view lies in
            // the gap between the two and counts as current. With gridHeight 300 and the view at y
            // 600, that gap runs from 300 + kViewHeight to 600. The other three sides treat their
            // gaps the same way.
            return ypos > bottom ? CameraPos::eCamCurrent_0 : CameraPos::eCamTop_1;
        case CameraPos::eCamBottom_2:
            if (ypos > bottom || xpos < left || xpos > right)
            {
                return CameraPos::eCamInvalid_m1;
            }
            return ypos < top ? CameraPos::eCamCurrent_0 : CameraPos::eCamBottom_2;
        case CameraPos::eCamLeft_3:
            if (xpos < left || ypos < top || ypos > bottom)
            {
                return CameraPos::eCamInvalid_m1;
            }
            return xpos > right ? CameraPos::eCamCurrent_0 : CameraPos::eCamLeft_3;
        case CameraPos::eCamRight_4:
            if (xpos > right || ypos < top || ypos > bottom)
            {
                return CameraPos::eCamInvalid_m1;
            }
            return xpos < left ? CameraPos::eCamCurrent_0 : CameraPos::eCamRight_4;
        default:
            return CameraPos::eCamInvalid_m1;
    }
}
