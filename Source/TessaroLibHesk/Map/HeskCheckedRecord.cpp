/*
 * Stops the game with a logged fatal message when a path record holds too few bytes for its
 * layout, so CheckedRecord reaches its cast only for records that passed.
 */
#include "Map/HeskCheckedRecord.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"

#include <sstream>

namespace Hesk {

void CheckRecordHolds(const Path_TLV* tlv, s32 bytesNeeded, const char* layoutName)
{
    // An exact fit passes: 24 bytes held satisfy 24 needed.
    if (RecordBytesHeld(tlv) >= bytesNeeded)
    {
        return;
    }
    std::ostringstream text;
    text << layoutName << " record of type " << tlv->mTlvType << " at (" << tlv->mTopLeft.x << ", "
         << tlv->mTopLeft.y << ") of level " << gMap_507BA8.mCurrentLevel << " path " << gMap_507BA8.mCurrentPath
         << " is " << static_cast<s16>(tlv->mLength) << " bytes long; it needs " << bytesNeeded;
    LOG_ERROR(text.str());
    Sys_FatalError(text.str().c_str());
}

} // namespace Hesk
