// A "Pxtd" block's payload (the path-extension record and its two string tables) after one byte
// that picks the level. The payload is put into the level's path bundle inside a level archive, as
// the game's data carries it, and applied the way the game does at start-up; then the path tables it
// created or updated are read back as the map, the wall displays and the worker counters read them.
// The compiled tables and the message lists are put back after each input.
//
// The selector byte: bits 0-6 the level (modulo the level count), bit 7 a "Path" block ahead of the
// "Pxtd" block, which moves it off the bundle's first bytes.

#include "FuzzSupport.hpp"

#include "Game/GameMain.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathDataOverrides.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceManager.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace path_overrides_fuzzer {

namespace {

constexpr std::size_t kSector = 2048;
constexpr std::size_t kHeaderSize = 16;
constexpr u32 kDirectorySectors = 5;
constexpr std::size_t kLeadingPathBlockPayload = 40;
constexpr std::size_t kBundleRecordNameLength = 12;
// Message screens ask for 16-bit ids.
constexpr u64 kMostMessageIdsRead = 0xFFFF;

void Put32(std::vector<u8>& out, std::size_t at, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[at + i] = static_cast<u8>(value >> (8 * i));
    }
}

// A resource block header: size (header included), reference count and flags 0, type, id.
void AppendBlock(std::vector<u8>& out, u32 type, u32 id, const u8* payload, std::size_t size)
{
    const std::size_t at = out.size();
    const std::size_t padded = (size + 3) & ~static_cast<std::size_t>(3);
    out.resize(at + kHeaderSize + padded, 0);
    Put32(out, at, static_cast<u32>(kHeaderSize + padded));
    Put32(out, at + 8, type);
    Put32(out, at + 12, id);
    if (size)
    {
        std::memcpy(out.data() + at + kHeaderSize, payload, size);
    }
}

std::vector<u8> BundleOf(const u8* payload, std::size_t size, bool leadingPathBlock)
{
    std::vector<u8> bundle;
    if (leadingPathBlock)
    {
        const std::vector<u8> records(kLeadingPathBlockPayload, 7);
        AppendBlock(bundle, ResourceManager::Resource_Path, 1, records.data(), records.size());
    }
    u32 id = 0;
    if (size >= 60)
    {
        std::memcpy(&id, payload + 56, sizeof(id));
    }
    AppendBlock(bundle, ResourceManager::Resource_Pxtd, id, payload, size);
    AppendBlock(bundle, ResourceManager::Resource_End, 0, nullptr, 0);
    bundle.resize((bundle.size() + kSector - 1) / kSector * kSector, 0);
    return bundle;
}

// The directory of one file (five sectors), then the file from the next sector.
std::vector<u8> ArchiveOf(const char* fileName, const std::vector<u8>& file)
{
    std::vector<u8> archive(kDirectorySectors * kSector, 0);
    Put32(archive, 0, kDirectorySectors * kSector);
    Put32(archive, 16, 1);
    Put32(archive, 20, kDirectorySectors);
    std::strncpy(reinterpret_cast<char*>(archive.data() + 32), fileName, kBundleRecordNameLength);
    Put32(archive, 44, kDirectorySectors);
    Put32(archive, 48, static_cast<u32>(file.size() / kSector));
    Put32(archive, 52, static_cast<u32>(file.size()));
    archive.insert(archive.end(), file.begin(), file.end());
    return archive;
}

// "\VE.LVL;1" -> "ve.lvl": the name under which the disc emulation finds the archive.
std::string ArchiveFileName(LevelIds level)
{
    std::string name = Path_Get_Lvl_Name(level);
    if (!name.empty() && name.front() == '\\')
    {
        name.erase(0, 1);
    }
    name = name.substr(0, name.find(';'));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string sArchiveNames[kLevelCount];
std::string sLastArchive;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "path_overrides: %s\n", what);
    std::abort();
}

// What the reads see goes here, so that no read is left out as unused.
volatile std::size_t sChecksum = 0;

void Use(std::size_t value)
{
    sChecksum = sChecksum + value;
}

void ReadString(const char* text)
{
    if (!text)
    {
        Broken("a table entry holds a null string");
    }
    Use(std::strlen(text));
}

// Reads back every path of a level as the game reads its tables.
void ReadTables(s16 level)
{
    const LevelIds id = static_cast<LevelIds>(level);
    const LevelRecord* record = Path_Get_Level_Record(id);
    Use(record->pathCount);
    for (u16 pathId = 0; pathId < static_cast<u16>(Path_Get_Paths_Count(id)); ++pathId)
    {
        const PathBlyRec* bly = Path_Get_Bly_Record_460F30(id, pathId);
        if (bly->blyName)
        {
            ReadString(bly->blyName);
        }
        Use(Path_Get_Qels_In_Level(id, pathId) + static_cast<u32>(Path_Get_TotalQels(id, pathId)) +
            static_cast<u32>(Path_Get_BadEndingQels(id, pathId)) + static_cast<u32>(Path_Get_GoodEndingQels(id, pathId)));

        u64 count = 0;
        if (char** table = LCDMessages::GetMessageTable(level, pathId))
        {
            // The lists sit wherever the bundle put them: entries are read with memcpy.
            std::memcpy(&count, table, sizeof(count));
            for (u64 i = 1; i <= count; ++i)
            {
                const char* text = nullptr;
                std::memcpy(&text, reinterpret_cast<const u8*>(table) + i * sizeof(char*), sizeof(text));
                ReadString(text);
            }
        }
        // As a message screen asks for them: every id of the list (or of the built-in table) and
        // the first ids past both.
        const u64 lastId = std::max<u64>(count, LCDMessages::kBuiltInMessageCount) + 1;
        for (u64 id = 0; id <= std::min<u64>(lastId, kMostMessageIdsRead); ++id)
        {
            ReadString(LCDMessages::GetMessageA(level, pathId, static_cast<u32>(id)));
        }

        if (!bly->pathData)
        {
            continue;
        }
        const PathData& data = *bly->pathData;
        Use(static_cast<u32>(data.right + data.bottom + data.width + data.height + data.jexStartX + data.jexStartY) +
            data.objectOffset + data.indexTableOffset);
        if (!bly->collisionInfo || bly->collisionInfo->collisionFactory == nullptr)
        {
            Broken("a path with data has no collision builder");
        }
        Use(bly->collisionInfo->collisionOffset + bly->collisionInfo->lineCount);
    }
}

// Enters every path of the input's level as the map would before it has the resource: the path
// data is checked and the grid computed.
void EnterPaths(LevelIds level)
{
    for (u16 pathId = 0; pathId < static_cast<u16>(kPathsPerLevel); ++pathId)
    {
        const PathBlyRec* bly = Path_Get_Bly_Record_460F30(level, pathId);
        if (!bly->pathData)
        {
            continue;
        }
        Path path;
        path.ctor_4DB170();
        path.Init_4DB200(bly->pathData, level, static_cast<s16>(pathId), 1, nullptr);
        Use(path.cellsAcross + path.cellsDown);
        path.Free_4DB1C0();
    }
}

void ClearMessageLists(s16 level)
{
    for (u32 pathId = 0; pathId < static_cast<u32>(kPathsPerLevel); ++pathId)
    {
        LCDMessages::SetMessage(nullptr, level, pathId);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    // Disc names are found in the scratch folder alone: no drive, no other folder.
    const std::string folder = Fuzz::ScratchFolder();
    std::memset(sCdRomDrives_5CA488, 0, sizeof(sCdRomDrives_5CA488));
    sIOSyncReads_BD2A5C = 0;
    if (PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(folder.c_str(), folder.c_str(), folder.c_str()) != 0)
    {
        Broken("the scratch folder cannot be a disc path");
    }
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        sArchiveNames[level] = ArchiveFileName(static_cast<LevelIds>(level));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const LevelIds level = static_cast<LevelIds>((data[0] & 0x7F) % kLevelCount);
    const bool leadingPathBlock = (data[0] & 0x80) != 0;

    const std::string& archiveName = sArchiveNames[static_cast<s16>(level)];
    if (!sLastArchive.empty() && sLastArchive != archiveName)
    {
        ::unlink((Fuzz::ScratchFolder() + "/" + sLastArchive).c_str());
    }
    sLastArchive = archiveName;
    const std::vector<u8> archive =
        ArchiveOf(Path_Get_PathBnd_Name(level), BundleOf(data + 1, size - 1, leadingPathBlock));
    Fuzz::WriteScratchFile(archiveName.c_str(), archive.data(), archive.size());

    // Only the levels of the input's archive (two when a level revisits another's paths) can change.
    // The other levels' archives are absent; naming none spares the disc search for each of them.
    std::vector<s16> levels;
    for (s16 other = 0; other < kLevelCount; ++other)
    {
        if (sArchiveNames[other] == archiveName)
        {
            levels.push_back(other);
        }
        else
        {
            Path_Get_Level_Record(static_cast<LevelIds>(other))->lvlName = nullptr;
        }
    }

    ResourceManager::Init_49BCE0();
    Fuzz::RunOneInput([&] {
        Path_Set_NewData_FromLvls();
        for (const s16 changed : levels)
        {
            ReadTables(changed);
        }
        EnterPaths(level);
    });

    PSX_CD_CloseFile();
    for (const s16 changed : levels)
    {
        ClearMessageLists(changed);
    }
    Path_Init_Tables();
    return 0;
}

} // namespace path_overrides_fuzzer
