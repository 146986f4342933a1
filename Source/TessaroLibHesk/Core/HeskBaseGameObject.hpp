#pragma once

#include "Core/Types.hpp"

struct PrimHeader;

namespace Hesk {

// The first game's object base: its type id and flag word and the five virtual slots. The first
// game's object list is not built yet, so the constructor's list flag has no effect and the main
// loop's passes over the flags are those of the later list.
class BaseGameObject
{
public:
    enum Flags : u16
    {
        kDead = 0x4,
        kKeepOnDestroyAll = 0x100,
        kUpdateDuringCameraSwap = 0x200,
    };

    explicit BaseGameObject(s16 addToObjectList);
    virtual ~BaseGameObject() = default;

    BaseGameObject(const BaseGameObject&) = delete;
    BaseGameObject& operator=(const BaseGameObject&) = delete;

    virtual void VUpdate() {}
    virtual void VRender(PrimHeader** /*ot*/) {}
    virtual void VScreenChanged() {}
    virtual void VStopAudio() {}

    bool IsDead() const { return (mFlags & kDead) != 0; }
    void SetDead() { mFlags = static_cast<u16>(mFlags | kDead); }

    u16 mTypeId = 0;
    u16 mFlags = 0;
};

} // namespace Hesk
