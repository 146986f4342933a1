// The first game's saved path-record block, as a loaded save hands it to the map, read back over a
// fixed level (HeskSavedPathStateFuzzWorld.hpp); the input is the block, cut or padded with zero
// bytes to its 7504 bytes. A block that does not fit the level must end in the fatal error and leave
// the level as it was; one that is taken must leave every chain ending where the level's does and
// every byte of the level's blocks but the records' flags and state bytes as it was, and saving
// afterwards must give back its switch states and what it wrote into the records.

#include "FuzzSupport.hpp"
#include "HeskSavedPathStateFuzzWorld.hpp"

#include "Core/HeskSwitchStates.hpp"
#include "Map/HeskPathBlock.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace hesk_saved_path_state_fuzzer {

namespace {

namespace World = Fuzz::HeskSavedPathStateWorld;

constexpr u8 kLast = Hesk::Path_TLV::kFlagLastInCell;
constexpr u8 kMade = Hesk::Path_TLV::kFlagCreated | Hesk::Path_TLV::kFlagUsedUp;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "hesk_saved_path_state: %s\n", what);
    std::abort();
}

// A record as the save walks reach it: which loaded path, and where its head lies in that block.
struct Reached
{
    std::size_t path;
    u32 at;
};

// Every record of the level in the saved block's order, walked with the record-length rule and
// never leaving a record area.
std::vector<Reached> ReachedRecords(const std::vector<World::LoadedPath>& paths)
{
    std::vector<Reached> reached;
    for (std::size_t p = 0; p < paths.size(); ++p)
    {
        const Hesk::PathData& data =
            *Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(World::kLevel), static_cast<u16>(paths[p].path))
                 ->mPathData;
        u8* block = *paths[p].handle;
        const u32 cells = static_cast<u32>(Hesk::CamerasAcross(data) * Hesk::CamerasDown(data));
        for (u32 cell = 0; cell < cells; ++cell)
        {
            s32 entry = 0;
            std::memcpy(&entry, block + data.mIndexTableOffset + cell * 4, 4);
            if (!Hesk::IndexEntryHasRecords(entry))
            {
                continue;
            }
            for (u32 at = static_cast<u32>(data.mObjectOffset + entry);;)
            {
                if (at + sizeof(Hesk::Path_TLV) > static_cast<u32>(data.mIndexTableOffset))
                {
                    Broken("a chain left its record area");
                }
                Hesk::Path_TLV* tlv = reinterpret_cast<Hesk::Path_TLV*>(block + at);
                Hesk::Path_TLV::CheckLength(tlv);
                reached.push_back({p, at});
                if (tlv->mFlags & kLast)
                {
                    break;
                }
                at += tlv->mLength;
            }
        }
    }
    return reached;
}

struct Level
{
    std::vector<World::LoadedPath> paths;
    std::vector<std::vector<u8>> pristine;
    std::vector<Reached> records;
};

Level& TheLevel()
{
    static Level level = [] {
        Level made;
        made.paths = World::Load();
        for (const World::LoadedPath& path : made.paths)
        {
            made.pristine.emplace_back(*path.handle, *path.handle + path.size);
        }
        made.records = ReachedRecords(made.paths);
        return made;
    }();
    return level;
}

std::vector<u8> Now(const World::LoadedPath& path)
{
    return std::vector<u8>(*path.handle, *path.handle + path.size);
}

void CheckTaken(const Level& level, const std::vector<u8>& block)
{
    // Only the flags and state bytes of reached records may differ, and their last flags may not.
    for (std::size_t p = 0; p < level.paths.size(); ++p)
    {
        std::vector<u8> now = Now(level.paths[p]);
        for (const Reached& r : level.records)
        {
            if (r.path != p)
            {
                continue;
            }
            if ((now[r.at] & kLast) != (level.pristine[p][r.at] & kLast))
            {
                Broken("a restored chain ends elsewhere than the level's");
            }
            now[r.at] = level.pristine[p][r.at];
            now[r.at + 1] = level.pristine[p][r.at + 1];
        }
        if (now != level.pristine[p])
        {
            Broken("the restore wrote outside the records' flags and state bytes");
        }
    }

    std::vector<u8> saved(Hesk::Map::kSavedStateSize + 1, 0xA5);
    if (!Hesk::gMap_507BA8.SaveBlyData_446900(saved.data()))
    {
        Broken("a level whose block was taken did not save");
    }
    if (saved.back() != 0xA5)
    {
        Broken("the save wrote past its block");
    }
    if (!std::equal(block.begin(), block.begin() + Hesk::Map::kSavedSwitchStatesSize, saved.begin()))
    {
        Broken("the switch states did not come back");
    }
    // A record a shared chain reaches twice keeps what the later pair wrote.
    std::map<std::pair<std::size_t, u32>, std::size_t> lastPair;
    for (std::size_t i = 0; i < level.records.size(); ++i)
    {
        lastPair[{level.records[i].path, level.records[i].at}] = i;
    }
    for (std::size_t i = 0; i < level.records.size(); ++i)
    {
        const std::size_t from = Hesk::Map::kSavedSwitchStatesSize + 2 * lastPair[{level.records[i].path, level.records[i].at}];
        const std::size_t to = Hesk::Map::kSavedSwitchStatesSize + 2 * i;
        const u8 flags = block[from];
        const u8 expected = (flags & Hesk::Path_TLV::kFlagCreated) ? static_cast<u8>(flags & ~kMade) : flags;
        if (saved[to] != expected || saved[to + 1] != block[from + 1])
        {
            Broken("saving did not give back what the restore wrote");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    TheLevel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Level& level = TheLevel();
    for (std::size_t p = 0; p < level.paths.size(); ++p)
    {
        std::memcpy(*level.paths[p].handle, level.pristine[p].data(), level.pristine[p].size());
    }
    // Exactly the block's size, so that the sanitizers see a read past it.
    std::vector<u8> block(Hesk::Map::kSavedStateSize, 0);
    std::copy(data, data + std::min<std::size_t>(size, block.size()), block.begin());
    const std::vector<u8> switchStates(Hesk::sSwitchStates_505568.mData,
                                       Hesk::sSwitchStates_505568.mData + Hesk::Map::kSavedSwitchStatesSize);
    bool taken = false;
    Fuzz::RunOneInput([&] {
        Hesk::gMap_507BA8.RestoreBlyData_446A90(block.data());
        taken = true;
    });
    if (taken)
    {
        CheckTaken(level, block);
        return 0;
    }
    for (std::size_t p = 0; p < level.paths.size(); ++p)
    {
        if (Now(level.paths[p]) != level.pristine[p])
        {
            Broken("a refused block changed the level");
        }
    }
    if (std::memcmp(switchStates.data(), Hesk::sSwitchStates_505568.mData, switchStates.size()) != 0)
    {
        Broken("a refused block changed the switch states");
    }
    return 0;
}

} // namespace hesk_saved_path_state_fuzzer
