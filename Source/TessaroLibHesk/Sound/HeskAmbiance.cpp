/*
 * Keeps looping ambiences for neighbouring cameras in three tables, one per side, indexed by kind.
 * A start picks the table from the camera position, works out or checks the kind, and fills the
 * slot only if it is empty. Stop and reset destroy the object and null its slot, which is what
 * lets the kind start again. The tables are shared by all these functions, so a slot must hold
 * either null or a live object.
 */
#include "Sound/HeskAmbiance.hpp"

#include "Core/HeskMemory.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Mechanisms/HeskMusicTrigger.hpp"
#include "Sound/AmbianceTables.hpp"

#include <cstring>

namespace Hesk {

ScopedSeq* sTopBottomAmbiance_9F11D0[kAmbianceKinds] = {};
ScopedSeq* sRightAmbiance_9F1228[kAmbianceKinds] = {};
ScopedSeq* sLeftAmbiance_9F1280[kAmbianceKinds] = {};

namespace {

// The byte fields that choose a guard's and a dog's ambience.
constexpr s32 kGroxStateField = 26;
constexpr s32 kDurgKindField = 28;

// A creature ambience asks the music controller, through a trigger, for its plain music.
constexpr s16 kAmbianceMusicType = 0;
constexpr s16 kAmbianceTriggeredBy = 1;
constexpr u16 kAmbianceSwitchId = 0;
constexpr s16 kAmbianceMusicTime = 40;

ScopedSeq** AmbianceTableOfPosition(CameraPos position)
{
    // The arguments run top/bottom, left, right, unlike the declarations above. All three have the
    // same type, so the compiler would not notice a swap.
    return AmbianceTableOf<ScopedSeq*>(position, sTopBottomAmbiance_9F11D0, sLeftAmbiance_9F1280,
                                       sRightAmbiance_9F1228);
}

// Guards the entry points that take a kind from the caller: a negative s8 would index before the
// table.
bool AmbianceKindValid(s8 kind)
{
    if (kind < 0 || kind >= kAmbianceKinds)
    {
        LOG_ERROR("Ambience kind " << static_cast<s32>(kind) << " is not one of 0 to " << kAmbianceKinds - 1
                                   << ": nothing starts or stops");
        return false;
    }
    return true;
}

// The record's s16 at the offset; false (with an error line) when the record is too short to hold
// it, which starts no ambience.
bool AmbianceRecordField(const Path_TLV* tlv, s32 offset, s16* value)
{
    // The whole field must fit: offset 26 needs a record of at least 28 bytes, offset 28 one of at
    // least 30.
    if (RecordBytesHeld(tlv) < offset + static_cast<s32>(sizeof(s16)))
    {
        LOG_ERROR("Path record of type " << tlv->mTlvType << " at (" << tlv->mTopLeft.x << ", " << tlv->mTopLeft.y
                                         << ") is " << tlv->mLength << " bytes long, too short for its field at "
                                         << offset << ": no ambience");
        return false;
    }
    // Copying bytes avoids any demand on the alignment of the record's field.
    std::memcpy(value, reinterpret_cast<const u8*>(tlv) + offset, sizeof(*value));
    return true;
}

// The kind a record's creature or machine sounds, or -1 for none.
s8 AmbianceKindOfRecord(const Path_TLV* tlv)
{
    s16 field = 0;
    switch (static_cast<TlvTypes>(tlv->mTlvType))
    {
        case TlvTypes::Grox_24:
            if (!AmbianceRecordField(tlv, kGroxStateField, &field))
            {
                return -1;
            }
            // State 1 gives kind 1 and state 2 gives kind 0; other states are silent.
            return field == 1 ? 1 : field == 2 ? 0 : -1;
        case TlvTypes::Durg_25:
            if (!AmbianceRecordField(tlv, kDurgKindField, &field))
            {
                return -1;
            }
            // Unlike the state above, no value is silent here: 1 gives kind 3, and the rest, 0
            // included, give kind 2.
            return field == 1 ? 3 : 2;
        case TlvTypes::Spindrel_48:
            return 4;
        case TlvTypes::Vorn_72:
            return 5;
        case TlvTypes::MeatSaw_88:
            return 6;
        default:
            return -1;
    }
}

// Starts the kind in the table's empty slot; true when an ambience was made.
bool StartAmbianceInSlot(ScopedSeq** table, CameraPos position, s8 kind)
{
    // An occupied slot returns false, so a second source of the same kind brings no second music
    // trigger either.
    if (table[kind])
    {
        return false;
    }
    ScopedSeq* seq = hesk_new<ScopedSeq>();
    if (!seq)
    {
        return false;
    }
    table[kind] = seq->ctor_476400(static_cast<u8>(kind), position);
    return true;
}

void ResetAmbianceTable(ScopedSeq** table)
{
    for (s32 kind = 0; kind < kAmbianceKinds; ++kind)
    {
        hesk_delete(table[kind]);
        table[kind] = nullptr;
    }
}

} // namespace

void SND_Init_Ambiance_4765C0()
{
    // Pointers are overwritten, not deleted, so the tables must own nothing at this point; use the
    // reset once ambiences may exist.
    for (s32 kind = 0; kind < kAmbianceKinds; ++kind)
    {
        sTopBottomAmbiance_9F11D0[kind] = nullptr;
        sRightAmbiance_9F1228[kind] = nullptr;
        sLeftAmbiance_9F1280[kind] = nullptr;
    }
}

void SND_Reset_Ambiance_4765E0()
{
    ResetAmbianceTable(sTopBottomAmbiance_9F11D0);
    ResetAmbianceTable(sRightAmbiance_9F1228);
    ResetAmbianceTable(sLeftAmbiance_9F1280);
}

void Start_Sounds_for_TLV_476640(CameraPos position, Path_TLV* tlv)
{
    ScopedSeq** table = AmbianceTableOfPosition(position);
    if (!table)
    {
        return;
    }
    const s8 kind = AmbianceKindOfRecord(tlv);
    // The test for -1 must come first, because the kind is used as an array index.
    if (kind < 0 || !StartAmbianceInSlot(table, position, kind))
    {
        return;
    }
    // Kind 6, the saw, sounds without touching the music.
    if (static_cast<TlvTypes>(tlv->mTlvType) != TlvTypes::MeatSaw_88)
    {
        if (MusicTrigger* trigger = hesk_new<MusicTrigger>())
        {
            trigger->ctor_443A60(kAmbianceMusicType, kAmbianceTriggeredBy, kAmbianceSwitchId, kAmbianceMusicTime);
        }
    }
}

void Start_Grox_sounds_476960(CameraPos position, s8 kind)
{
    ScopedSeq** table = AmbianceTableOfPosition(position);
    if (table && AmbianceKindValid(kind))
    {
        StartAmbianceInSlot(table, position, kind);
    }
}

void Stop_grox_sounds_476A20(CameraPos position, s8 kind)
{
    ScopedSeq** table = AmbianceTableOfPosition(position);
    if (table && AmbianceKindValid(kind))
    {
        hesk_delete(table[kind]);
        // Without this the slot would keep a dangling pointer and block later starts.
        table[kind] = nullptr;
    }
}

} // namespace Hesk
