#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

struct Path_TLV;

// Offsets of the slap lock's path record (kind 98, 32 bytes); its state byte is 1 once the lock is
// broken.
namespace SlapLockRecord {
inline constexpr s32 kScale = 16; // 1: half size; any non-zero value draws on the half-size layer
inline constexpr s32 kTargetDoorId = 18;
inline constexpr s32 kOrbSwitchId = 20;
inline constexpr s32 kHasOrb = 24; // non-zero: it shakes while intact; 1: it releases the orb
inline constexpr s32 kGiveInvisibility = 26;
inline constexpr s32 kInvisibilityDuration = 28;
inline constexpr s32 kToggleSwitchId = 30;
inline constexpr s32 kSize = 32;
} // namespace SlapLockRecord

// Offsets of the lock's save record (24 bytes); byte 9 is padding, written 0.
namespace SlapLockSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kVisible = 2;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kRecordState = 8;
inline constexpr s32 kState = 10;
inline constexpr s32 kTimer = 12;
inline constexpr s32 kRingIdentity = 16;
inline constexpr s32 kSparkleTimer = 20;
} // namespace SlapLockSave

// Offsets of the whirlwind's save record (4 bytes).
namespace SlapLockWhirlWindSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kSwitchId = 2;
} // namespace SlapLockWhirlWindSave

// A lock the hero breaks with a punch. Broken, it toggles its switch and, as its record says,
// releases an orb that flies to a door of the path and sets that door's switch, and gives the hero
// the invisibility power with a ring that flies to him. An intact lock with an orb shakes now and
// then; a broken one keeps sparkling, and one that gives the power offers it again whenever the
// hero comes back without a power.
class SlapLock : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateSize = 24;
    static constexpr s32 kAnimResourceId = 1053;

    enum States : s16
    {
        eIntact_0 = 0,
        eShaking_1 = 1,
        eBreaking_2 = 2,
        eBroken_3 = 3,
        eBrokenPowerWaiting_4 = 4,
        ePowerFlying_5 = 5,
        eFlicker_6 = 6,
        eGrant_7 = 7,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_43DC80(Path_TLV* pTlv, s32 tlvInfo);
    ~SlapLock() override { dtor_43DF00(); }
    // The record keeps its state byte, so a lock built again comes back broken.
    void dtor_43DF00();

    // A lock rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 24. A short record, a state outside 0..7 or a reference to a record of another kind is
    // fatal; a record not in the current path builds nothing.
    static s32 CreateFromSaveState_43EA00(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_43DF90(); }
    void vScreenChanged() override { vScreenChanged_43E840(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_43EB30(pBuffer); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_43E5D0(pFrom); }

    void vUpdate_43DF90();
    void vScreenChanged_43E840();
    s32 vGetSaveState_43EB30(u8* pBuffer);
    // Only the hero's punch in states 0 and 1 breaks the lock; 1 then, else 0 and nothing changes.
    s16 vTakeDamage_43E5D0(BaseGameObject* pFrom);

    // The power itself: the hero may use it from now on.
    void GiveInvisibility_43E880();
    // The rings: one spreading from the lock, one flying onto the hero.
    void GiveInvisibilityPowerUp_43E910();

    s16 mState = eIntact_0;
    s32 mTimer = 0;
    FixedPoint mHomeX;
    FixedPoint mHomeY;
    s16 mHasOrb = 0;
    // The ring flying to the hero; right after a load, until the first update, its saved identity.
    s32 mRingId = -1;
    s32 mFlickerId = -1;
    s32 mSparkleTimer = 0;

private:
    // Null when the record is not in the current path.
    Path_TLV* Record() const;
    void SetAnimation(s32 animId);
    // In units of the lock's scale above its foot: where rings, orbs and sparks start.
    FixedPoint CentreY() const;
    void OfferRing();
    void ShowRingIfOffering(s16 giveInvisibility);
    void Sparkle();
};

// The orb a broken lock releases: it gathers at the lock, then flies to the door of the path that
// the lock names and, once it is gone, sets the lock's orb switch.
class SlapLockWhirlWind : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 4;

    enum States : s16
    {
        eGathering_0 = 0,
        eFlying_1 = 1,
    };

    // Without a door of the id on the current path it dies at once.
    void ctor_43D7E0(s16 targetDoorId, s16 switchId, FixedPoint xpos, FixedPoint ypos, FixedPoint scale);

    // Nothing is rebuilt: the switch the orb would have set is set at once. A short record is fatal;
    // always 4.
    static s32 CreateFromSaveState_43DC20(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_43DA90(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_43DC50(pBuffer); }

    void vUpdate_43DA90();
    s32 vGetSaveState_43DC50(u8* pBuffer);

    FixedPoint mSourceX;
    FixedPoint mSourceY;
    FixedPoint mSourceScale;
    FixedPoint mDestinationX;
    FixedPoint mDestinationY;
    FixedPoint mDestinationScale;
    s16 mState = eGathering_0;
    s32 mOrbId = -1;
    s32 mTimer = 0;
    s16 mSwitchId = 0;
};
