/*
 * Fetches one 16-bit word of a path record once the record is known to hold both its bytes; a
 * record too short is logged and ends the program.
 */
#include "Map/HeskPathRecordField.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"

#include <cstring>
#include <sstream>

namespace Hesk {

s16 PathRecordField(const Path_TLV* tlv, s32 offset)
{
    // A field at 26 needs 28 bytes held.
    if (RecordBytesHeld(tlv) < offset + static_cast<s32>(sizeof(s16)))
    {
        std::ostringstream text;
        text << "Path record of type " << tlv->mTlvType << " at (" << tlv->mTopLeft.x << ", " << tlv->mTopLeft.y
             << ") of level " << gMap_507BA8.mCurrentLevel << " path " << gMap_507BA8.mCurrentPath << " is "
             << tlv->mLength << " bytes long, too short for its field at " << offset;
        LOG_ERROR(text.str());
        Sys_FatalError(text.str().c_str());
    }
    // A byte copy asks no alignment of the offset.
    s16 value = 0;
    std::memcpy(&value, reinterpret_cast<const u8*>(tlv) + offset, sizeof(value));
    return value;
}

} // namespace Hesk
