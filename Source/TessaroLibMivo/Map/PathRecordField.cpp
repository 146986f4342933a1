/*
 * Builds the fatal message for a record too short for its field from the record's own head and the
 * map's current level and path, then passes it to Sys_FatalError.
 */
#include "Map/PathRecordField.hpp"

#include "Errors/Errors.hpp"

#include <sstream>

void PathRecordFieldFault(const Path_TLV* tlv, s32 offset, s32 width)
{
    std::ostringstream text;
    text << "Path record of kind " << static_cast<s32>(tlv->mTlvType) << " at (" << tlv->mTopLeft.x << ", "
         << tlv->mTopLeft.y << ") of level " << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath
         << " is " << tlv->mLength << " bytes long, too short for its field at " << offset << " (" << width
         << " bytes)";
    Sys_FatalError(text.str().c_str());
}
