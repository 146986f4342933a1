// A first-game level archive opened the way the game opens one: its header area read into the
// resource heap, every record looked up and read whole (a record read must never write past its
// sectors), a name it may not hold looked up, the level change's release of animations run
// against it, and the archive closed, after which the heap must be empty again.

#include "FuzzSupport.hpp"

#include "Psx/PsxCd.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace hesk_level_archive_fuzzer {

namespace {

constexpr const char* kArchiveName = "\\HFUZZ.LVL;1";
constexpr const char* kArchiveFile = "hfuzz.lvl";
constexpr u8 kGuard = 0xC5;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "hesk_level_archive: %s\n", what);
    std::abort();
}

void ReadEveryRecord(Hesk::LvlArchive& archive)
{
    const u32 count = *reinterpret_cast<const u32*>(*archive.mHeaderHandle);
    const auto* records = reinterpret_cast<const Hesk::LvlFileRecord*>(*archive.mHeaderHandle + 16);
    for (u32 i = 0; i < count; ++i)
    {
        char name[13] = {};
        std::memcpy(name, records[i].mFileName, 12);
        const Hesk::LvlFileRecord* record = archive.Find_File_Record_41BED0(name);
        if (!record)
        {
            continue;
        }
        const std::size_t bytes = static_cast<std::size_t>(record->mSectorCount) * kCdSectorSize;
        std::vector<u8> buffer(bytes + 64, kGuard);
        archive.Read_File_41BE40(record, buffer.data());
        for (std::size_t at = bytes; at < buffer.size(); ++at)
        {
            if (buffer[at] != kGuard)
            {
                Broken("a record's read wrote past its sectors");
            }
        }
    }
    archive.Find_File_Record_41BED0("NOT.THERE");
}

} // namespace


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    const std::string& folder = Fuzz::ScratchFolder();
    if (PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(folder.c_str(), folder.c_str(), folder.c_str()) != 0)
    {
        Broken("the scratch folder is too long a drive path");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Hesk::ResourceManager::Init_454DA0();
    Fuzz::WriteScratchFile(kArchiveFile, data, size);

    Hesk::LvlArchive archive;
    bool finished = false;
    Fuzz::RunOneInput([&] {
        if (archive.OpenArchive(kArchiveName, 0))
        {
            ReadEveryRecord(archive);
            Hesk::ResourceManager::Free_Resource_Of_Type_455810(Hesk::ResourceManager::Resource_Anim);
            ReadEveryRecord(archive);
        }
        finished = true;
    });

    archive.Free_41BEB0();
    if (finished)
    {
        for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
        {
            if (block.mType != Hesk::ResourceManager::Resource_Free)
            {
                Broken("a block is left in the heap after the archive was closed");
            }
        }
    }
    PSX_CD_CloseFile();
    return 0;
}

} // namespace hesk_level_archive_fuzzer
