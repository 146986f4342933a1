// Seeds of the hesk_saved_path_state target: blocks the map saves over the target's level, as loaded
// and with objects made, used up and given states; the same blocks with a chain's end moved either
// way; and blocks cut short.

#include "CorpusWriter.hpp"
#include "HeskSavedPathStateFuzzWorld.hpp"

#include "Core/HeskSwitchStates.hpp"

namespace HeskSavedPathStateCorpus {

namespace {

namespace World = Fuzz::HeskSavedPathStateWorld;

constexpr std::size_t kFirstPair = Hesk::Map::kSavedSwitchStatesSize;

std::vector<std::uint8_t> Saved()
{
    std::vector<std::uint8_t> block(Hesk::Map::kSavedStateSize, 0);
    Hesk::gMap_507BA8.SaveBlyData_446900(block.data());
    return block;
}

std::vector<std::uint8_t> Flipped(std::vector<std::uint8_t> block, std::size_t pair, std::uint8_t bits)
{
    block[kFirstPair + pair * 2] ^= bits;
    return block;
}

std::vector<Fuzz::Seed> HeskSavedPathStateSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    const std::vector<World::LoadedPath> paths = World::Load();
    for (u32 i = 0; i < Hesk::Map::kSavedSwitchStatesSize; ++i)
    {
        Hesk::sSwitchStates_505568.mData[i] = static_cast<s8>(i * 3);
    }
    const std::vector<std::uint8_t> asLoaded = Saved();
    seeds.push_back({"as-loaded", asLoaded});

    // Path 3's first record made, its second used up and given a state; path 5's record made and
    // used up.
    u8* path3 = *paths[0].handle + Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(World::kLevel), 3)->mPathData->mObjectOffset;
    u8* path5 = *paths[1].handle + Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(World::kLevel), 5)->mPathData->mObjectOffset;
    path3[0] |= Hesk::Path_TLV::kFlagCreated;
    path3[32] |= Hesk::Path_TLV::kFlagUsedUp;
    path3[32 + 1] = 0x7F;
    path5[0] |= Hesk::Path_TLV::kFlagCreated | Hesk::Path_TLV::kFlagUsedUp;
    const std::vector<std::uint8_t> played = Saved();
    seeds.push_back({"objects-made-and-used-up", played});

    seeds.push_back({"chain-end-cleared", Flipped(asLoaded, 2, Hesk::Path_TLV::kFlagLastInCell)});
    seeds.push_back({"chain-end-added", Flipped(played, 0, Hesk::Path_TLV::kFlagLastInCell)});
    // The record whose length the block check refused.
    seeds.push_back({"refused-length-end-cleared", Flipped(asLoaded, 3, Hesk::Path_TLV::kFlagLastInCell)});
    seeds.push_back({"other-bits", Flipped(played, 1, 0xF8)});
    seeds.push_back({"switch-states-only", std::vector<std::uint8_t>(asLoaded.begin(), asLoaded.begin() + kFirstPair)});
    seeds.push_back({"cut-in-a-pair", std::vector<std::uint8_t>(asLoaded.begin(), asLoaded.begin() + kFirstPair + 5)});
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_saved_path_state", HeskSavedPathStateSeeds);

} // namespace HeskSavedPathStateCorpus
