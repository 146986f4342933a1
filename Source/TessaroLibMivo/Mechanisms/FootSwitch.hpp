#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

class BaseZaduzGameObject;
struct Path_TLV;

// Offsets of the foot switch's path record (kind 34, 24 bytes).
namespace FootSwitchRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kScale = 18; // 1 half, any other value full
inline constexpr s32 kAction = 20;
inline constexpr s32 kTriggerBy = 22;
inline constexpr s32 kSize = 24;
} // namespace FootSwitchRecord

// A pressure plate on the floor. Stepped on by the hero (or by any living object, if its record
// says so) it applies its action to its switch once, shows itself pressed, throws a little debris
// and clicks; it springs back, leaving the switch alone, when that object steps off or dies. While
// idle it gives off a few sparks once per loop of its idle animation.
class FootSwitch : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimResourceId = 2010;

    enum States : s16
    {
        eWaitForStepOnMe_0 = 0,
        eWaitForGetOffMe_1 = 1,
    };

    enum TriggerBy : u16
    {
        eJex_0 = 0,
        eAnyone_1 = 1,
    };

    // Every field of the record is read first: a record too short for one is fatal. On a level
    // the animation table has no row for, nothing is built: the error is logged and the object is
    // dead at once.
    void ctor_4DE090(Path_TLV* pTlv, s32 tlvInfo);
    ~FootSwitch() override { dtor_4DE670(); }
    void dtor_4DE670();

    void vUpdate() override { vUpdate_4DE270(); }
    void vScreenChanged() override { vScreenChanged_4DE650(); }
    void vUpdate_4DE270();
    void vScreenChanged_4DE650();

    // The first object that stands on the plate (its x strictly inside the plate, its box touching
    // the plate's raised by 3, on the plate's plane): the hero alone, or any living object; none
    // for any other trigger.
    BaseZaduzGameObject* WhoIsStoodOnMe_4DE700();

    s16 mState = eWaitForStepOnMe_0;
    u16 mSwitchId = 0;
    u16 mAction = 0;
    u16 mTriggerBy = eJex_0;
    s32 mStoodOnMeId = -1;
    s16 mCreateSparks = 0;
    s16 mFindStander = 0;

private:
    void ShowPressed(bool pressed);
    void Press();
    void GiveOffSparks();
};
