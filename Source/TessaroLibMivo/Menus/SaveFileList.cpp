#include "Menus/SaveFileList.hpp"

#include "IO/FileIO.hpp"

#include <algorithm>
#include <cstring>

SaveFileRecord sSaveFileRecords_BB31D8[kMaxSaveFileRecords] = {};
s32 sTotalSaveFilesCount_BB43E0 = 0;
s32 sSavedGameToLoadIdx_BB43FC = 0;

namespace {
constexpr std::size_t kExtensionCharacters = 4; // ".sav"
} // namespace

s32 Sort_comparitor_4D42C0(const SaveFileRecord* a, const SaveFileRecord* b)
{
    if (a->mKey > b->mKey)
    {
        return -1;
    }
    if (a->mKey < b->mKey)
    {
        return 1;
    }
    const s32 byName = std::strcmp(a->mName, b->mName);
    return byName < 0 ? -1 : (byName > 0 ? 1 : 0);
}

void Quicksave_FindSaves_4D4150()
{
    sTotalSaveFilesCount_BB43E0 = 0;
    IO_EnumerateDirectory("*.sav", [](const char* fileName, u32 lastWriteTime) {
        if (sTotalSaveFilesCount_BB43E0 >= kMaxSaveFileRecords)
        {
            return;
        }
        const std::size_t length = std::strlen(fileName);
        if (length <= kExtensionCharacters || length - kExtensionCharacters > kMaxSaveNameCharacters)
        {
            return;
        }
        SaveFileRecord& record = sSaveFileRecords_BB31D8[sTotalSaveFilesCount_BB43E0];
        const std::size_t nameLength = length - kExtensionCharacters;
        std::memcpy(record.mName, fileName, nameLength);
        record.mName[nameLength] = '\0';
        record.mKey = static_cast<s32>(lastWriteTime);
        ++sTotalSaveFilesCount_BB43E0;
    });

    std::sort(sSaveFileRecords_BB31D8, sSaveFileRecords_BB31D8 + sTotalSaveFilesCount_BB43E0,
              [](const SaveFileRecord& a, const SaveFileRecord& b) { return Sort_comparitor_4D42C0(&a, &b) < 0; });

    if (sSavedGameToLoadIdx_BB43FC < 0)
    {
        sSavedGameToLoadIdx_BB43FC = 0;
    }
    if (sSavedGameToLoadIdx_BB43FC >= sTotalSaveFilesCount_BB43E0)
    {
        sSavedGameToLoadIdx_BB43FC = sTotalSaveFilesCount_BB43E0 - 1;
    }
}
