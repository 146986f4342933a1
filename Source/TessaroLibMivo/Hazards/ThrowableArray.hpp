#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/Types.hpp"

#include <cstddef>

enum class LevelIds : s16;

// The save record, little-endian as the save image holds it.
struct ThrowableArray_State
{
    s16 mType;
    s16 mCount;
};
static_assert(sizeof(ThrowableArray_State) == 4);

// The hero's stock of throwables: counts those he holds and those of the path's kind lying in the
// world, and keeps their files in memory while any exist. It ends itself when a removal leaves
// none; an add in the same frame brings it back before the delete pass sees it.
class ThrowableArray : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 4;

    enum StateBits : u16
    {
        // The path's kind changed: the old level resources are released, the next update takes the
        // new kind's.
        kReloadPending = 0x1,
        kLevelResourcesHeld = 0x2,
        kHeroAnimationsHeld = 0x4,
    };

    ~ThrowableArray() override { dtor_49A6F0(); }

    void ctor_49A630();
    void dtor_49A6F0();

    // A stock rebuilt from a save record (bytesLeft: what remains of the save image from it). A
    // record shorter than 4 bytes, or with a count below none, is fatal.
    static s32 CreateFromSaveState_49B200(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_49AA50(); }
    void vScreenChanged() override { vScreenChange_49AAA0(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_49B2A0(pBuffer); }

    void Add_49A7A0(s16 count);
    void Remove_49AA00(s16 count);
    void vUpdate_49AA50();
    void vScreenChange_49AAA0();
    // Writes the ThrowableArray_State record; the buffer need not be aligned.
    s32 vGetSaveState_49B2A0(u8* pBuffer);

    s16 mCount = 0;
    u16 mStateBits = 0;
    // The hero's pick-up and throw animations.
    DynamicArrayT<u8*> mHeldAnimations;
};

extern ThrowableArray* gpThrowableArray_5D1E2C;

// Loads the hero's pick-up and throw files and the files of the path's throwable kind that are not
// in memory yet, and waits until they are.
void LoadRockTypes_49AB30(LevelIds level, u16 path);

// Releases every handle of the array and empties it.
void FreeResourceArray_49AEC0(DynamicArrayT<u8*>* pArray);
