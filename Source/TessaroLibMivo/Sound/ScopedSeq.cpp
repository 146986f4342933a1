/*
 * Plays creature ambience for the cameras around the current one. Three tables indexed by ambience
 * id own ScopedSeq objects, and a sequence sounds for as long as its object exists.
 * Start_Sounds_for_TLV_4CB530 turns a path record into an id and Start_Grox_sounds_4CB980 fills
 * that slot; deleting the entry stops the sound.
 */
#include "Sound/ScopedSeq.hpp"

#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Sound/AmbianceTables.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>

ScopedSeq* sTopBottomAmbiance_BB3078[kAmbianceSlots] = {};
ScopedSeq* sRightAmbiance_BB30D8[kAmbianceSlots] = {};
ScopedSeq* sLeftAmbiance_BB3138[kAmbianceSlots] = {};

namespace {

constexpr s16 kTlvArmedGuard = 15;
constexpr s16 kTlvGuardDog = 16;
constexpr s16 kTlvWebSpinner = 26;
constexpr s16 kTlvTerritorialBeast = 41;
constexpr s16 kTlvTongueGrabber = 83;

ScopedSeq** TableFor(CameraPos pos)
{
    return AmbianceTableOf<ScopedSeq*>(pos, sTopBottomAmbiance_BB3078, sLeftAmbiance_BB3138, sRightAmbiance_BB30D8);
}

// A 16-bit field of the record, or 0 when the record is too short to hold it.
s16 RecordField(const Path_TLV* tlv, s32 offset)
{
    if (tlv->mLength < offset + 2)
    {
        return 0;
    }
    s16 value = 0;
    // Copied as bytes because the offset promises no alignment for an s16.
    std::memcpy(&value, reinterpret_cast<const u8*>(tlv) + offset, sizeof(value));
    return value;
}

void ResetTable(ScopedSeq** table)
{
    for (s32 i = 0; i < kAmbianceSlots; ++i)
    {
        delete table[i];
        table[i] = nullptr;
    }
}

} // namespace

void ScopedSeq::ctor_4CB210(s8 ambianceId, CameraPos direction)
{
    // An id out of range, or one whose row is -1 such as 6, still makes an object, but a silent
    // one.
    mRow = (ambianceId >= 0 && ambianceId < kAmbianceSlots) ? kAmbianceRows[ambianceId] : -1;
    mVoiceMask = 0;
    if (mRow >= 0)
    {
        // The far side is the quieter one: a source on the right plays 15 left and 55 right, and
        // one above or below plays 55 on both.
        const s16 left = direction == CameraPos::eCamRight_4 ? kAmbianceFar : kAmbianceNear;
        const s16 right = direction == CameraPos::eCamLeft_3 ? kAmbianceFar : kAmbianceNear;
        SND_SEQ_Play_4CAB10(static_cast<u16>(mRow), 0, left, right);
    }
}

void ScopedSeq::dtor_4CB440()
{
    if (mRow >= 0)
    {
        SND_SEQ_Stop_4CAE60(static_cast<u16>(mRow));
    }
    if (mVoiceMask)
    {
        SND_Stop_Channels_Mask_4CA810(mVoiceMask);
    }
}

// Forgets the entries without deleting them, so it suits only empty or unset tables;
// SND_Reset_Ambiance_4CB4B0 is the one that stops sounds.
void SND_Init_Ambiance_4CB480()
{
    for (s32 i = 0; i < kAmbianceSlots; ++i)
    {
        sTopBottomAmbiance_BB3078[i] = nullptr;
        sRightAmbiance_BB30D8[i] = nullptr;
        sLeftAmbiance_BB3138[i] = nullptr;
    }
}

void SND_Reset_Ambiance_4CB4B0()
{
    ResetTable(sTopBottomAmbiance_BB3078);
    ResetTable(sRightAmbiance_BB30D8);
    ResetTable(sLeftAmbiance_BB3138);
}

void Start_Grox_sounds_4CB980(CameraPos pos, s8 slot)
{
    ScopedSeq** table = TableFor(pos);
    // An occupied slot is left alone, so a second creature of the same kind does not restart the
    // sequence.
    if (table && slot >= 0 && slot < kAmbianceSlots && !table[slot])
    {
        table[slot] = new ScopedSeq(slot, pos);
    }
}

void Stop_grox_sounds_4CBA70(CameraPos pos, s8 slot)
{
    ScopedSeq** table = TableFor(pos);
    if (table && slot >= 0 && slot < kAmbianceSlots)
    {
        delete table[slot];
        table[slot] = nullptr;
    }
}

void Start_Sounds_for_TLV_4CB530(CameraPos pos, Path_TLV* pTlv)
{
    if (!pTlv || !TableFor(pos))
    {
        return;
    }
    s8 slot = -1;
    switch (static_cast<s16>(pTlv->mTlvType))
    {
        case kTlvArmedGuard:
        {
            const s16 state = RecordField(pTlv, 18);
            // State 1 plays row 21 and state 2 row 22. A record too short for the field reads as 0
            // and starts nothing.
            slot = state == 1 ? 1 : state == 2 ? 0 : -1;
            break;
        }
        case kTlvGuardDog:
            slot = RecordField(pTlv, 20) == 1 ? 3 : 2;
            break;
        case kTlvWebSpinner:
            slot = 5;
            break;
        case kTlvTerritorialBeast:
            slot = 6;
            break;
        case kTlvTongueGrabber:
            slot = (RecordField(pTlv, 20) == 1 || RecordField(pTlv, 32) == 1) ? 4 : -1;
            break;
        default:
            break;
    }
    if (slot >= 0)
    {
        Start_Grox_sounds_4CB980(pos, slot);
    }
}

void Start_Sounds_For_Objects_In_Near_Cameras_4CBB60()
{
    // Has to come first: starting skips occupied slots, so old entries would otherwise play on
    // with their old pan.
    SND_Reset_Ambiance_4CB4B0();
    Path::Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos::eCamLeft_3, -1, 0);
    Path::Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos::eCamRight_4, 1, 0);
    Path::Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos::eCamTop_1, 0, -1);
    Path::Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos::eCamBottom_2, 0, 1);
}
