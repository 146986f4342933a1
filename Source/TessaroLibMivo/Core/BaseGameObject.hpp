#pragma once

#include "Core/BitField16.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/Types.hpp"

#include <cstddef>

struct PrimHeader;

class BaseGameObject
{
public:
    enum Flags : u16
    {
        kListAddFailed = 0x1,
        kUpdatable = 0x2,
        kDead = 0x4,
        kDrawable = 0x8,
        kIsAnimatedObject = 0x10,
        kIsZaduzObject = 0x20,
        kHitByThrowables = 0x40,
        kInteractive = 0x80,
        kKeepOnDestroyAll = 0x100,
        kUpdateDuringCameraSwap = 0x200,
        kBeingDrawn = 0x400,
    };

    BaseGameObject() = default;
    // Removes ids, events and resource references; not the list entry (the destroyer removes that first).
    virtual ~BaseGameObject();

    virtual void vUpdate() {}
    virtual void vRender(PrimHeader** /*ot*/) {}
    virtual void vScreenChanged() { ScreenChanged_4DC0A0(); }
    virtual void vStopAudio() {}
    virtual s32 vGetSaveState(u8* /*buffer*/) { return 0; }

    void BaseGameObject_ctor_4DBFA0(s16 addToObjectList, s16 resourceSlots);
    void BaseGameObject_dtor_4DBEC0();

    u8** Add_Resource_4DC130(u32 resourceType, s32 resourceId);
    static s32 Find_Flags_4DC170(s32 tlvInfo);
    void ScreenChanged_4DC0A0();

    MivoTypes Type() const { return static_cast<MivoTypes>(mTypeId); }
    void SetType(MivoTypes type) { mTypeId = static_cast<u16>(type); }
    s32 UpdateDelay() const { return mUpdateDelay; }
    void SetUpdateDelay(s32 delay) { mUpdateDelay = delay; }

    // Objects live in the game's allocator: `delete obj` runs the destructor chain and gives the
    // memory back with mivo_delete_recycled, with the size of the object's own class. A plain `new`
    // takes the memory from the same allocator so the pair always matches; mivo_new<T> is the usual
    // way in.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* ptr, std::size_t size);
    static void operator delete(void*, void*) noexcept {}

    u16 mTypeId = 0;
    BitField16<Flags> mFlags;
    s32 mObjectId = 0;
    s32 mTlvInfo = 0;
    DynamicArrayT<u8*> mResources;
    s32 mUpdateDelay = 0;

};
