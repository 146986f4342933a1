// The cost of one record mark (Path::TLV_Reset_4DB8E0) on the sample game's first level path, as an object
// makes it when it dies: the reference of the start camera's first record, state kept, the record
// free again. The path's "Path" resource lies in the heap as the level load leaves it.

#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace PathResetBench {

namespace {

constexpr LevelIds kSceneLevel = static_cast<LevelIds>(Fixtures::kSampleLevel);
constexpr u16 kScenePath = Fixtures::kSamplePath;
constexpr int kStartCamera = Fixtures::kSampleStartCamera;

struct ResetRig
{
    ResetRig()
    {
        ResourceManager::Init_49BCE0();
        Path_Init_Tables();
        gMap_5C3030.Reset_4805D0();
        gMap_5C3030.currentLevel = static_cast<s16>(kSceneLevel);
        gMap_5C3030.currentPath = kScenePath;

        // The path bundle's first resource is the sample path's "Path" resource.
        const std::vector<Fixtures::ArchiveFile> files = Fixtures::SampleLevelFiles();
        const auto bundle = std::find_if(files.begin(), files.end(), [](const Fixtures::ArchiveFile& file) {
            return file.name == Path_Get_PathBnd_Name(kSceneLevel);
        });
        if (bundle == files.end() || bundle->bytes.size() < Fixtures::kResourceHeaderSize)
        {
            return;
        }
        u32 resourceSize = 0;
        std::memcpy(&resourceSize, bundle->bytes.data(), sizeof(resourceSize));
        if (resourceSize < Fixtures::kResourceHeaderSize || resourceSize > bundle->bytes.size())
        {
            return;
        }
        const u32 dataSize = resourceSize - static_cast<u32>(Fixtures::kResourceHeaderSize);
        handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, kScenePath, dataSize);
        if (!handle)
        {
            return;
        }
        std::memcpy(*handle, bundle->bytes.data() + Fixtures::kResourceHeaderSize, dataSize);

        const PathData& data = *Path_Get_Bly_Record_460F30(kSceneLevel, kScenePath)->pathData;
        const s32 across = (data.right - data.left) / data.gridWidth;
        const auto isStart = [](const Fixtures::SampleCamera& camera) { return camera.number == kStartCamera; };
        const auto start = std::find_if(Fixtures::SampleCameras().begin(), Fixtures::SampleCameras().end(), isStart);
        const u32 cell = static_cast<u32>(start->cellX + start->cellY * across);
        s32 entry = -1;
        std::memcpy(&entry, *handle + data.indexTableOffset + cell * 4, sizeof(entry));
        if (entry < 0)
        {
            return;
        }
        recordOffset = static_cast<u32>(entry);
        info = TlvItemInfoUnion::Make(static_cast<u16>(entry), static_cast<u8>(kSceneLevel), kScenePath).all;
        ok = true;
    }

    u8** handle = nullptr;
    u32 recordOffset = 0;
    u32 info = 0;
    bool ok = false;
};

ResetRig& Rig()
{
    static ResetRig rig;
    return rig;
}

void BM_TlvResetOnSamplePath(benchmark::State& state)
{
    ResetRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the sample path could not be put in the heap");
        return;
    }
    const PathData& data = *Path_Get_Bly_Record_460F30(kSceneLevel, kScenePath)->pathData;
    Path_TLV* tlv = reinterpret_cast<Path_TLV*>(*rig.handle + data.objectOffset + rig.recordOffset);
    for (auto _ : state)
    {
        // Taken by its object, then given back as the object dies.
        tlv->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
        Path::TLV_Reset_4DB8E0(rig.info, -1, 0, 0);
        benchmark::DoNotOptimize(tlv->mFlags);
        benchmark::ClobberMemory();
    }
    if (tlv->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp))
    {
        state.SkipWithError("the record was not marked");
    }
}
BENCHMARK(BM_TlvResetOnSamplePath);

} // namespace

} // namespace PathResetBench
