/*
 * Gives factories bounds-checked access to the fields of a path record. The constructor compares
 * the bytes a factory says it reads with the bytes the record holds, and the S16, U16 and S32
 * readers then check each offset against that declared count. Either failure is logged with the
 * record's type and id and is fatal.
 */
#include "Map/HeskFactoryRecord.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskTlvTypes.hpp"

#include <cstring>
#include <iomanip>
#include <sstream>

namespace Hesk {

namespace {

std::string RecordName(const Path_TLV* tlv, TlvItemInfoUnion tlvInfo)
{
    std::ostringstream text;
    text << "Path record of type " << tlv->mTlvType;
    const char* name = TlvTypeName(tlv->mTlvType);
    // The name is dereferenced unchecked, so TlvTypeName must return an empty string, not null,
    // for a type without a name.
    if (*name)
    {
        text << " (" << name << ")";
    }
    // Switches to hexadecimal only after the type was written in decimal; an id of 0x2A prints as
    // 0x0000002a.
    text << ", record id 0x" << std::hex << std::setw(8) << std::setfill('0') << tlvInfo.all;
    return text.str();
}

} // namespace

s32 RecordBytesHeld(const Path_TLV* tlv)
{
    // Read as signed, so a stored 0xFFF0 counts as -16 and not as 65520.
    const s32 length = static_cast<s16>(tlv->mLength);
    return length >= Path_TLV::kMinLength && length <= Path_TLV::kMaxLength ? length
                                                                             : static_cast<s32>(sizeof(Path_TLV));
}

// Keeps the pointer and copies nothing, so the record must stay in memory as long as this object
// is used.
FactoryRecord::FactoryRecord(Path_TLV* tlv, TlvItemInfoUnion tlvInfo, s32 bytesRead)
    : mTlv(tlv)
    , mInfo(tlvInfo)
    , mBytesRead(bytesRead)
{
    const s32 held = RecordBytesHeld(tlv);
    if (held < bytesRead)
    {
        std::ostringstream text;
        text << RecordName(tlv, tlvInfo);
        const s32 length = static_cast<s16>(tlv->mLength);
        if (held == length)
        {
            text << ", is " << length << " bytes long";
        }
        else
        {
            // A length the chain's rule refuses vouches for the head alone.
            text << ", has the length " << tlv->mLength << " that no record may have";
        }
        text << "; its factory reads " << bytesRead;
        LOG_ERROR(text.str());
        Sys_FatalError(text.str().c_str());
    }
}

// A read outside the bytes the factory named at entry: the factory's own fault.
[[noreturn]] static void FactoryRecordFieldOutOfBounds(const Path_TLV* tlv, TlvItemInfoUnion tlvInfo, s32 bytesRead,
                                                       s32 offset)
{
    std::ostringstream text;
    text << RecordName(tlv, tlvInfo) << ": its factory reads a field at " << offset << " beyond the " << bytesRead
         << " bytes it names";
    LOG_ERROR(text.str());
    Sys_FatalError(text.str().c_str());
}

template <typename T>
static T ReadField(const Path_TLV* tlv, TlvItemInfoUnion tlvInfo, s32 bytesRead, s32 offset)
{
    // With 24 bytes declared, an s16 may start at 22 but not at 23. The size is cast to signed so
    // that a count smaller than the field gives a negative limit instead of a huge one.
    if (offset < 0 || offset > bytesRead - static_cast<s32>(sizeof(T)))
    {
        FactoryRecordFieldOutOfBounds(tlv, tlvInfo, bytesRead, offset);
    }
    T value{};
    // Offsets count from the start of the record, head included. Copying the bytes lets a field
    // lie at an unaligned offset.
    std::memcpy(&value, reinterpret_cast<const u8*>(tlv) + offset, sizeof(value));
    return value;
}

s16 FactoryRecord::S16(s32 offset) const
{
    return ReadField<s16>(mTlv, mInfo, mBytesRead, offset);
}

u16 FactoryRecord::U16(s32 offset) const
{
    return ReadField<u16>(mTlv, mInfo, mBytesRead, offset);
}

s32 FactoryRecord::S32(s32 offset) const
{
    return ReadField<s32>(mTlv, mInfo, mBytesRead, offset);
}

} // namespace Hesk
