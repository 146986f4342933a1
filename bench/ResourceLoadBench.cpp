// The cost of loading a 2 MB resource file (64 resources of 32 KB) through the load state
// machine, from the queue to the split and back to idle, against reading the same bytes of the
// same archive with std::fread.

#include "Game/GameMain.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ResourceLoadBench {

namespace {

constexpr const char* kFileName = "BIG.BAN";
constexpr s32 kResourceCount = 64;
// The whole resource, header included: the payload is made shorter by kResourceHeaderSize, so 64
// of them come to 64 x 32768 = 2097152 bytes.
constexpr std::size_t kResourceBytes = 32 * 1024;
// The file's place in the archive: behind the directory's five sectors.
constexpr long kFileOffset = 5 * 2048;

// Writes the archive to a temporary directory, makes that the working directory, points the
// emulated CD at it and opens the archive, then creates the manager that the load benchmark steps.
// The fread benchmark needs only the file on disk and fileBytes.
struct LoadRig
{
    LoadRig()
        : cwd(dir.path())
    {
        std::vector<Fixtures::ChainResource> resources;
        for (s32 i = 0; i < kResourceCount; ++i)
        {
            std::vector<u8> payload(kResourceBytes - Fixtures::kResourceHeaderSize);
            for (std::size_t b = 0; b < payload.size(); ++b)
            {
                // The bytes repeat every 256 and are shifted by the resource's index: resource 0
                // begins 0, 7, 14 and resource 1 begins 1, 8, 15.
                payload[b] = static_cast<u8>(b * 7 + static_cast<std::size_t>(i));
            }
            resources.push_back({ResourceManager::Resource_Anim, static_cast<u32>(100 + i), payload, 1, 0});
        }
        const std::vector<u8> file = Fixtures::WriteResourceChain(resources);
        fileBytes = file.size();
        Fixtures::WriteFile(dir.path() / "levels" / "BENCH.LVL", Fixtures::WriteLevelArchive({{kFileName, file}}));

        // Any CD file left open is closed and the drive table cleared before the new paths are
        // set, so nothing carries over from earlier benchmarks.
        PSX_CD_CloseFile();
        std::memset(sCdRomDrives_5CA488, 0, sizeof(sCdRomDrives_5CA488));
        // The "." is relative, so it relies on cwd having already entered the temporary directory.
        PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(".", "C:", "C:");
        sResources_Pending_Loading_AB49F4 = 0;
        ResourceManager::Init_49BCE0();
        ok = sLvlArchive_5BC520.Open_Archive_432E80("\\BENCH.LVL;1") == 1;

        manager = objects.Adopt(mivo_new<ResourceManager>());
        manager->ctor_464910();
    }

    // The order of these members matters: dir must exist before cwd enters it, and it is destroyed
    // last, after objects and cwd.
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd;
    Fixtures::ScopedObjectList objects;
    ResourceManager* manager = nullptr;
    std::size_t fileBytes = 0;
    bool ok = false;
};

LoadRig& Rig()
{
    // Built on the first call, outside the timed loops, and shared by both benchmarks and their
    // repeated runs.
    static LoadRig rig;
    return rig;
}

void BM_ResourceFileThroughLoadMachine(benchmark::State& state)
{
    LoadRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("archive not opened");
        return;
    }
    for (auto _ : state)
    {
        rig.manager->LoadResourceFile_465460(kFileName, nullptr, nullptr, nullptr, 0);
        // The state is tested after the step, so a request is stepped at least once even if mState
        // is still 0 after queueing.
        do
        {
            rig.manager->vLoadFile_StateMachine_464A70();
        } while (rig.manager->mState != 0);
        // Looks up the last resource of the chain, id 100 + 64 - 1 = 163, as the sign that the
        // split got to the end.
        u8** last = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 100 + kResourceCount - 1, 0, 0);
        // Freed inside the loop so that the next pass has to load the file again. The pointer in
        // last is afterwards only compared with null, never followed.
        ResourceManager::Free_Resource_Of_Type_49C6B0(ResourceManager::Resource_Anim);
        if (!last)
        {
            state.SkipWithError("file not loaded");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(rig.fileBytes));
}
BENCHMARK(BM_ResourceFileThroughLoadMachine)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes of the same archive file, read into a buffer.
void BM_ResourceFileFread(benchmark::State& state)
{
    LoadRig& rig = Rig();
    std::FILE* archive = std::fopen((rig.dir.path() / "levels" / "BENCH.LVL").c_str(), "rb");
    if (!archive)
    {
        state.SkipWithError("archive not found");
        return;
    }
    std::vector<u8> buffer(rig.fileBytes);
    for (auto _ : state)
    {
        // Each pass goes back to byte 5 x 2048 = 10240, where the file starts, so every read
        // covers the same bytes.
        std::fseek(archive, kFileOffset, SEEK_SET);
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), archive);
        benchmark::DoNotOptimize(read);
        benchmark::ClobberMemory();
    }
    std::fclose(archive);
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(rig.fileBytes));
}
BENCHMARK(BM_ResourceFileFread)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace ResourceLoadBench
