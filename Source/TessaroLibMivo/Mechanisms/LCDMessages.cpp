#include "Mechanisms/LCDMessages.hpp"

#include "Logging/Logging.hpp"
#include "Map/PathTables.hpp"

namespace {

char** sPathMessages[kLevelCount * kPathsPerLevel] = {};

bool InTables(s16 level, u32 path)
{
    return level >= 0 && level < kLevelCount && path < static_cast<u32>(kPathsPerLevel);
}

} // namespace

void LCDMessages::SetMessage(char** messages, s16 level, u32 path)
{
    if (!InTables(level, path))
    {
        LOG_ERROR("level " << level << " path " << path << " is outside the message table");
        return;
    }
    sPathMessages[level * kPathsPerLevel + path] = messages;
}

char** LCDMessages::GetMessageTable(s16 level, u32 path)
{
    if (!InTables(level, path))
    {
        return nullptr;
    }
    return sPathMessages[level * kPathsPerLevel + path];
}
