#pragma once

#include "Core/BitField16.hpp"
#include "Core/HeskTypes.hpp"
#include "Core/Types.hpp"

struct PrimHeader;

namespace Hesk {

// The root of every first-game object. Objects are made in two steps (hesk_new, then the class's
// explicit constructor), never delete themselves but set kDead, and are destroyed only when dead
// and no other object holds a reference to them.
class BaseGameObject
{
public:
    enum GameObjectFlags : u16
    {
        kListAddFailed = 0x1,
        kUpdatable = 0x2,
        kDead = 0x4,
        kDrawable = 0x8,
        kIsAnimatedObject = 0x10,
        kIsZaduzObject = 0x20,
        kBouncesThrowables = 0x40,
        kCanBePickedUp = 0x80,
        kKeepOnDestroyAll = 0x100,
        kUpdateDuringCameraSwap = 0x200,
        kBeingDrawn = 0x400,
    };

    // Installs only the dispatch table; hesk_new has zero-filled the memory.
    BaseGameObject() = default;
    // The two steps at once, for objects made on the stack or with new.
    explicit BaseGameObject(s16 addToObjectList) { ctor_487E10(addToObjectList); }
    virtual ~BaseGameObject();

    BaseGameObject(const BaseGameObject&) = delete;
    BaseGameObject& operator=(const BaseGameObject&) = delete;

    // Resets the counters and flags; with a non-zero switch appends the object to the object list
    // (kListAddFailed when that fails).
    BaseGameObject* ctor_487E10(s16 addToObjectList);
    // Leaves the event table; the lists were left by whoever removed the object.
    void dtor_487DF0();
    // Destroys the object; bit 0 of flags also frees its memory (objects made with hesk_new).
    BaseGameObject* Vdtor(s32 flags);

    virtual void VUpdate() {}
    virtual void VRender(PrimHeader** /*ot*/) {}
    // A level or path change kills the object; a camera change alone keeps it.
    virtual void VScreenChanged() { VScreenChanged_487E70(); }
    virtual void VStopAudio() {}

    void VScreenChanged_487E70();

    bool IsDead() const { return mFlags.Get(kDead); }
    void SetDead() { mFlags.Set(kDead); }

    Types mTypeId = Types::eNone_0;
    BitField16<GameObjectFlags> mFlags;
    s32 mUpdateDelay = 0;
    // Holders of a pointer to this object; a dead object is destroyed only at 0.
    s8 mRefCount = 0;
};

using GameObjectFlags = BaseGameObject::GameObjectFlags;
using BitField16_ObjectFlags = BitField16<GameObjectFlags>;

} // namespace Hesk
