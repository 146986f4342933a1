#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;
class Electrocute;

// Offsets of the teleporter's path record (kind 88, 38 bytes).
namespace TeleporterRecord {
inline constexpr s32 kTeleporterId = 16;
inline constexpr s32 kTargetTeleporterId = 18;
inline constexpr s32 kCamera = 20;
inline constexpr s32 kPath = 22;
inline constexpr s32 kLevel = 24;
inline constexpr s32 kSwitchId = 26;
inline constexpr s32 kScale = 28; // 0 full, anything else half
inline constexpr s32 kEffect = 30; // an index into the map's table of camera swaps, 0 to 8
inline constexpr s32 kMovieId = 32;
inline constexpr s32 kElectricX = 34;
inline constexpr s32 kElectricY = 36;
inline constexpr s32 kSize = 38;
} // namespace TeleporterRecord

// The fields of a teleporter record from offset 16 on.
struct Path_Teleporter_Data
{
    s16 mTeleporterId;
    s16 mTargetTeleporterId;
    s16 mCamera;
    s16 mPath;
    s16 mLevel;
    s16 mSwitchId;
    s16 mScale;
    s16 mEffect;
    s16 mMovieId;
    s16 mElectricX;
    s16 mElectricY;
};
static_assert(sizeof(Path_Teleporter_Data) == 22);

// Sends the controlled character to the teleporter of another camera: when its switch changes
// while the character stands in any teleporter record, the character is electrocuted, vanishes in
// smoke, and after the camera change reappears in the middle of the target record at its scale.
// Invisible; a teleport within the level outlives the camera change it asks for.
class Teleporter : public BaseGameObject
{
public:
    enum States : u8
    {
        eWaitForSwitch_0 = 0,
        eElectrocutePlayer_1 = 1,
        eTeleporting_2 = 2,
        eReappearing_4 = 4,
    };

    // Every field of the record is read first: a record too short for one is fatal. A swap effect
    // outside the map's table is fatal when the teleport asks for it.
    void ctor_4DC1E0(Path_TLV* pTlv, s32 tlvInfo);
    ~Teleporter() override { dtor_4DC380(); }
    void dtor_4DC380();

    void vUpdate() override { vUpdate_4DC400(); }
    void vScreenChanged() override { vScreenChanged_4DCE80(); }
    void vUpdate_4DC400();
    void vScreenChanged_4DCE80();

    Electrocute* Create_ElectrocuteEffect_4DCEB0();
    // Eight bursts around the record's electric point, at half the offsets for a half-size record.
    static void SpawnSparks(const Path_Teleporter_Data& data);

    // The fields of a record, read through the checked reader.
    static Path_Teleporter_Data ReadRecordData(const Path_TLV* pTlv);

    // The record's rectangle relative to the camera when the teleporter was built; nothing reads it.
    s16 mTop = 0;
    s16 mLeft = 0;
    s16 mBottom = 0;
    s16 mRight = 0;
    s32 mLastSwitchValue = 0;
    u8 mState = eWaitForSwitch_0;
    s16 mScreenChanged = 0;
    // Its own record's fields; while arriving, those of the target record.
    Path_Teleporter_Data mData = {};
    s32 mElectrocuteId = -1;
    // 1 once the vanishing smoke has been made.
    s16 mEffectsCreated = 0;

private:
    void WaitForSwitch();
    void ElectrocutePlayer(Electrocute* electrocute);
    void Arrive();
    void Reappear();
};
