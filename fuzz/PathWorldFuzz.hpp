#pragma once

// A small level for the targets that rebuild an object from its saved record: a path of 3 x 3
// cells of 375 x 260 with a full-size floor at y 200 across the top row, the map on the middle top
// camera, and the path's lines in the collision list. Each input gets the path anew, so records
// whose flags an input changed do not leak into the next one.

#include "FuzzSupport.hpp"

#include "Animation/AnimationBase.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Map/Camera.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Math/FixedPoint.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Psx/VramAllocator.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::PathWorld {

inline constexpr s32 kCellsAcross = 3;
inline constexpr s32 kCellsDown = 3;
inline constexpr s32 kCellWidth = 375;
inline constexpr s32 kCellHeight = 260;
inline constexpr s16 kFloorY = 200;
inline constexpr s16 kCameraCellX = 1;

inline Fixtures::PathLineDesc FloorLine(s16 x1, s16 x2, s16 y, bool halfScale = false)
{
    Fixtures::PathLineDesc line;
    line.x1 = x1;
    line.y1 = y;
    line.x2 = x2;
    line.y2 = y;
    line.type = halfScale ? 4 : 0;
    line.length = static_cast<s16>(x2 - x1);
    return line;
}

// Per cell (x + y * 3), its records; the floor lines are always the same.
inline Fixtures::PathResourceDesc Describe(const std::vector<std::vector<Fixtures::PathRecordDesc>>& records)
{
    Fixtures::PathResourceDesc desc;
    desc.cellsAcross = kCellsAcross;
    desc.cellsDown = kCellsDown;
    desc.lines = {FloorLine(0, 1125, kFloorY), FloorLine(0, 700, 180, true)};
    desc.records = records;
    desc.records.resize(kCellsAcross * kCellsDown);
    return desc;
}

// What follows the input's head bytes, at most mostPayload of them: a record's payload from offset
// 16, so that a short input makes a record too short for its fields.
inline std::vector<u8> PayloadOfInput(const std::uint8_t* data, std::size_t size, std::size_t headBytes,
                                      std::size_t mostPayload)
{
    const std::size_t bytes = size > headBytes ? std::min(size - headBytes, mostPayload) : 0;
    return std::vector<u8>(data + headBytes, data + headBytes + bytes);
}

// The input's record of the kind over the box, with PayloadOfInput for its payload.
inline Fixtures::PathRecordDesc RecordOfInput(u16 kind, s16 left, s16 top, s16 right, s16 bottom,
                                              const std::uint8_t* data, std::size_t size, std::size_t headBytes,
                                              std::size_t mostPayload)
{
    Fixtures::PathRecordDesc record;
    record.kind = kind;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.payload = PayloadOfInput(data, size, headBytes, mostPayload);
    return record;
}

// The reference a save record holds for the record at index of cell, in level 0 path 1.
inline u32 RecordReference(const Fixtures::PathResourceLayout& layout, std::size_t cell, std::size_t index)
{
    return TlvItemInfoUnion::Make(static_cast<u16>(layout.recordOffsets.at(cell).at(index)), 0, 1).all;
}

// The object lists, the ids and the map, made once for the run.
inline void InitLists()
{
    static_ObjectIds_init_43EC30();
    Events_Reset_422D70();
    gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(50);
    gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(20);
    ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(20);
    gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(30);
    gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(30);
}

class World
{
public:
    World()
    {
        mData.right = static_cast<s16>(kCellsAcross * kCellWidth);
        mData.bottom = static_cast<s16>(kCellsDown * kCellHeight);
        mData.gridWidth = kCellWidth;
        mData.gridHeight = kCellHeight;
        mData.width = kCellWidth;
        mData.height = kCellHeight;
        mPath.ctor_4DB170();
    }

    // The path of the description becomes current, with the map on its camera (1, 0). Records are
    // released through the level table's entry for level 0 path 1, so that entry is the path's data.
    void Use(const Fixtures::PathResourceDesc& desc)
    {
        mLayout = Fixtures::WritePathResource(desc);
        mData.objectOffset = mLayout.objectOffset;
        mData.indexTableOffset = mLayout.indexTableOffset;
        *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData = mData;

        gMap_5C3030.Reset_4805D0();
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.currentPath = 1;
        gMap_5C3030.pathData = &mData;
        gMap_5C3030.camCellX = kCameraCellX;
        gMap_5C3030.camCellY = 0;
        gMap_5C3030.cameraWorldX = FP_FromInteger(kCameraCellX * kCellWidth);
        gMap_5C3030.cameraWorldY = FP_FromInteger(0);

        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 1,
                                                                 static_cast<u32>(mLayout.bytes.size()));
        if (!handle)
        {
            std::abort();
        }
        std::memcpy(*handle, mLayout.bytes.data(), mLayout.bytes.size());
        mPath.Init_4DB200(&mData, LevelIds::eMenu_0, 1, 1, handle);
        // The path holds the reference from now on.
        ResourceManager::FreeResource_49C330(handle);
        sPath_dword_BB47C0 = &mPath;

        mInfo = CollisionInfo{};
        mInfo.collisionOffset = mLayout.collisionOffset;
        mInfo.lineCount = static_cast<u32>(desc.lines.size());
        mCollisions.ctor_418930(&mInfo, mLayout.bytes.data(), static_cast<u32>(mLayout.bytes.size()));
        sCollisions_DArray_5C1128 = &mCollisions;
    }

    // Every object goes, then the path and its lines.
    void Clear()
    {
        DestroyAllObjects();
        sCollisions_DArray_5C1128 = nullptr;
        mCollisions.dtor_4189F0();
        mPath.Free_4DB1C0();
        sPath_dword_BB47C0 = nullptr;
        Events_Reset_422D70();
    }

    const Fixtures::PathResourceLayout& Layout() const { return mLayout; }
    // The record of the index in the camera's cell, where the path's block holds it.
    Path_TLV* CameraRecord(std::size_t index)
    {
        return reinterpret_cast<Path_TLV*>(*mPath.pathResource + mLayout.RecordStart(1, index));
    }
    Path& CurrentPath() { return mPath; }
    PathLine* LineAt(s32 index) { return &mCollisions.mPathLines[index]; }

    static void DestroyAllObjects()
    {
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
    }

private:
    PathData mData{};
    Fixtures::PathResourceLayout mLayout;
    Path mPath;
    CollisionInfo mInfo{};
    Collisions mCollisions{};
};

// What every record target does once: video memory and the renderer, the resource heap, the lists,
// the given animation files kept in the heap for the whole run, and one world for every input.
inline World& InitOnce(const std::vector<s32>& resourceIds)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    ResourceManager::Init_49BCE0();
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
    InitLists();
    static Fixtures::JexResourcesInHeap files(resourceIds);
    static World world;
    return world;
}

// What a quick save and then a level change ask of every listed object of the type: its record
// written out, then the screen change.
inline void SaveAndChangeScreen(MivoTypes type, std::size_t recordBytes)
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == type)
        {
            std::vector<u8> out(recordBytes, 0);
            obj->vGetSaveState(out.data());
            obj->vScreenChanged();
        }
    }
}

// A quick save, then a change to the current path or, with otherPath, to path 2 of the level.
inline void SaveAndChangePath(MivoTypes type, std::size_t recordBytes, bool otherPath)
{
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = otherPath ? 2 : gMap_5C3030.currentPath;
    SaveAndChangeScreen(type, recordBytes);
}

// A change of the map to the level and path: every listed object hears of it.
inline void ChangeScreenOfEveryObject(s16 nextLevel, s16 nextPath)
{
    gMap_5C3030.nextLevel = nextLevel;
    gMap_5C3030.nextPath = nextPath;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        if (BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i))
        {
            obj->vScreenChanged();
        }
    }
}

// Another camera of the path, then another path: every listed object hears of both.
inline void ChangeCameraThenPath()
{
    ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
    ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
}

// The active hero without his files: a living object of his type.
inline Jex* MakeHero()
{
    auto* jex = mivo_new<Jex>();
    jex->ctor_408240(0);
    jex->SetType(MivoTypes::eJex_69);
    sActiveHero_5C1B68 = jex;
    return jex;
}

// The hero standing on the world's full-size floor at x, full size: the controlled character.
inline Jex* ControlledHeroOnFloorAt(World& world, s32 x)
{
    Jex* hero = MakeHero();
    hero->mPosX = FP_FromInteger(x);
    hero->mPosY = FP_FromInteger(kFloorY);
    hero->mSpriteScale = FP_FromInteger(1);
    hero->mCollisionLine = world.LineAt(0);
    sControlledCharacter_5C1B8C = hero;
    return hero;
}

// Drops from the list every entry that points into [begin, end): a half-built object, or the
// animation or drawable inside it.
template <class Item>
inline void ForgetEntriesWithin(DynamicArrayT<Item>* list, const void* begin, const void* end)
{
    if (!list)
    {
        return;
    }
    const auto* first = static_cast<const char*>(begin);
    const auto* last = static_cast<const char*>(end);
    for (s32 i = 0; i < list->Size(); i++)
    {
        const auto* item = reinterpret_cast<const char*>(list->ItemAt(i));
        if (item >= first && item < last)
        {
            i = list->RemoveAt(i);
        }
    }
}

// A new object of the class that construct(obj) builds; none without room for it. An input its
// constructor rejects frees it, after taking it out of the lists it may already have entered, so
// that no list keeps a pointer to freed memory.
template <class T, class Construct>
inline T* Build(Construct&& construct)
{
    auto* obj = mivo_new<T>();
    if (!obj)
    {
        return nullptr;
    }
    try
    {
        construct(obj);
    }
    catch (const RejectedInput&)
    {
        const char* end = reinterpret_cast<const char*>(obj) + sizeof(T);
        ForgetEntriesWithin(gBaseGameObject_list_BB47C4, obj, end);
        ForgetEntriesWithin(gBaseZaduzGameObjects_5C1B7C, obj, end);
        ForgetEntriesWithin(ObjList_5C1B78, obj, end);
        ForgetEntriesWithin(gObjList_drawables_5C1124, obj, end);
        ForgetEntriesWithin(gObjList_animations_5C1A24, obj, end);
        mivo_delete_free_495540(obj);
        throw;
    }
    return obj;
}

// The object built by its constructor from the camera's first record of the type; none without the
// record or room for the object.
template <class T>
inline T* BuildFromRecord(World& world, TlvTypes type, void (T::*ctor)(Path_TLV*, s32))
{
    Path& path = world.CurrentPath();
    Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(type, 0);
    if (!tlv)
    {
        return nullptr;
    }
    const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
    return Build<T>([&](T* obj) { (obj->*ctor)(tlv, info); });
}

// One frame of the main loop without the hero, who stands still: last frame's events go, every
// other object updates, the animations step, and the dead are deleted.
inline void StepWithoutHero(const BaseGameObject* hero)
{
    Events_Reset_Active_422DA0();
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj == hero || obj->mFlags.Get(BaseGameObject::kDead) || !obj->mFlags.Get(BaseGameObject::kUpdatable))
        {
            continue;
        }
        if (obj->UpdateDelay() > 0)
        {
            obj->SetUpdateDelay(obj->UpdateDelay() - 1);
            continue;
        }
        obj->vUpdate();
    }
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->mFlags.Get(BaseGameObject::kDead) && obj != hero)
        {
            i = gBaseGameObject_list_BB47C4->RemoveAt(i);
            delete obj;
        }
    }
    sGnFrame_5C1B84++;
}

// What an input asks of a frame before its step: in deathFrame the teller, when there is one,
// tells of a hero's death, and in screenFrame every object hears of a change of camera within the
// path.
inline void DeathAndScreenChangeOfFrame(s32 frame, s32 deathFrame, BaseGameObject* teller, s32 screenFrame)
{
    if (teller && frame == deathFrame)
    {
        Event_Broadcast_422BC0(kEventDeathReset, teller);
    }
    if (frame == screenFrame)
    {
        ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
    }
}

// Frames of the main loop without the hero: in frame deathFrame the object of the id, while it
// lives, tells of a hero's death, and in frame screenFrame every object hears of a change of
// camera within the path (a frame past the last: neither).
inline void StepWithDeathAndScreenChange(s32 objectId, s32 frames, s32 deathFrame, s32 screenFrame,
                                         const BaseGameObject* hero)
{
    for (s32 frame = 0; frame < frames; ++frame)
    {
        DeathAndScreenChangeOfFrame(frame, deathFrame, sObjectIds_5C1B70.Find_449CF0(objectId), screenFrame);
        StepWithoutHero(hero);
    }
}

// Every listed object that lives draws itself into an ordering table of its own.
inline void RenderEveryObject()
{
    static PrimHeader* ot[64] = {};
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            obj->vRender(ot);
        }
    }
}

// The input's record read through the quick-load table as the type's, then frames of the world
// without the hero (each drawn when asked), then the records written back and the screen changed.
inline void LoadRunAndSave(const SaveRecordInput& input, MivoTypes type, const BaseGameObject* hero, s32 frames,
                           bool drawEachFrame)
{
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(static_cast<s16>(type));
    entry->reader(input.record.data(), input.bytesLeft);
    for (s32 frame = 0; frame < frames; ++frame)
    {
        StepWithoutHero(hero);
        if (drawEachFrame)
        {
            RenderEveryObject();
        }
    }
    SaveAndChangeScreen(type, input.record.size());
}

// A blow of the attacker: a thrown item's hit, or damage.
inline void HitWith(BaseZaduzGameObject& target, BaseGameObject* attacker, bool thrown)
{
    if (thrown)
    {
        target.vOnThrowableHit(attacker);
    }
    else
    {
        target.vTakeDamage(attacker);
    }
}

// The screen manager and the camera of the map's middle top cell, made once for the run; the
// targets put them in place for the inputs that draw.
struct MapView
{
    ScreenManager* screen = nullptr;
    Camera* camera = nullptr;

    // The camera as the map's current one and, with the screen, the screen manager over it as the
    // game's.
    void Show(bool withScreen = true) const
    {
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = camera;
        if (withScreen)
        {
            screen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
            pScreenManager_5BB5F4 = screen;
        }
    }

    // Neither any longer, after an input.
    static void Hide()
    {
        pScreenManager_5BB5F4 = nullptr;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
    }
};

inline MapView MakeMapView()
{
    MapView view{mivo_new<ScreenManager>(), mivo_new<Camera>()};
    if (!view.screen || !view.camera)
    {
        std::abort();
    }
    view.camera->ctor_480DD0();
    view.camera->cameraCellX = kCameraCellX;
    view.camera->cameraCellY = 0;
    return view;
}

} // namespace Fuzz::PathWorld
