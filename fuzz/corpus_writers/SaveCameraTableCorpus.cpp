// Seeds of the save_camera_table target: a bundle of an extension block and three "Path" blocks (a
// table of six cells naming two cameras, one too short for its grid, one of another path) asked
// for a camera it names, one it does not, a path it has no block for, and a chain that breaks off.

#include "CorpusWriter.hpp"

#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <cstdint>

namespace SaveCameraTableCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Input(std::uint16_t path, std::uint8_t across, std::uint8_t down, std::uint8_t camera, const Bytes& bundle)
{
    Bytes input = {static_cast<std::uint8_t>(path), static_cast<std::uint8_t>(path >> 8), across, down, camera};
    input.insert(input.end(), bundle.begin(), bundle.end());
    return input;
}

std::vector<Fuzz::Seed> SaveCameraTableSeeds()
{
    Fixtures::PathResourceDesc table;
    table.cellsAcross = 3;
    table.cellsDown = 2;
    table.cameraNames = {"VBP02C01", "", "", "", "", "VBP02C06"};
    const Bytes names = Fixtures::WritePathResource(table).bytes;
    const u32 path = Fixtures::ResourceType("Path");
    const Bytes bundle = Fixtures::WriteResourceChain({{Fixtures::ResourceType("Pxtd"), 2, Bytes(8, 0)},
                                                       {path, 1, Bytes(48, 0)},
                                                       {path, 2, names},
                                                       {path, 3, Bytes(names.begin(), names.begin() + 40)}});
    Bytes broken = bundle;
    broken[0] = 8;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("named", Input(2, 3, 2, 6, bundle));
    seeds.emplace_back("not_named", Input(2, 3, 2, 2, bundle));
    seeds.emplace_back("table_too_short", Input(3, 3, 2, 6, bundle));
    seeds.emplace_back("no_block", Input(4, 3, 2, 1, bundle));
    seeds.emplace_back("no_grid", Input(2, 0, 2, 1, bundle));
    seeds.emplace_back("broken_chain", Input(2, 3, 2, 2, broken));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("save_camera_table", SaveCameraTableSeeds);

} // namespace SaveCameraTableCorpus
