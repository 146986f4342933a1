// Seeds of the hesk_collision_lines target: the line count, then a "Path" block holding that many
// lines from its start, written by the fixture writer: a linked floor and wall, lines found by
// position, a link outside the slots, a chain of lines of no length linked in a ring, and a block
// too short for its lines.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskPathBlock.hpp"

namespace HeskCollisionLinesCorpus {

namespace {

using Fixtures::HeskPathLine;

Fuzz::Seed Seed(const std::string& name, const std::vector<HeskPathLine>& lines, std::size_t cut = 0)
{
    Fixtures::HeskPathBlockDesc desc;
    desc.camerasAcross = 0;
    desc.camerasDown = 0;
    desc.collisionOffset = 0;
    desc.lineCount = static_cast<u32>(lines.size());
    desc.lines = lines;
    desc.objectOffset = desc.lineCount * 20;
    desc.indexTableOffset = desc.objectOffset;
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(lines.size())};
    const std::vector<std::uint8_t> block = Fixtures::WriteHeskPathBlock(desc);
    bytes.insert(bytes.end(), block.begin(), block.end() - static_cast<std::ptrdiff_t>(cut));
    return {name, bytes};
}

std::vector<Fuzz::Seed> HeskCollisionLinesSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.push_back(Seed("floor-and-wall", {{0, 100, 100, 100, 0, -1, 1}, {100, 100, 100, 0, 1, 0, -1}}));
    seeds.push_back(Seed("by-position", {{0, 100, 100, 100, 0, -1, -1}, {104, 96, 300, 180, 32, -1, -1},
                                         {300, 180, 200, 180, 3, -1, -1}}));
    seeds.push_back(Seed("link-outside", {{0, 100, 100, 100, 0, 99, -7}}));
    seeds.push_back(Seed("ring-of-no-length", {{50, 50, 50, 50, 0, 1, 1}, {50, 50, 50, 50, 0, 0, 0}}));
    seeds.push_back(Seed("too-short", {{0, 100, 100, 100, 0, -1, -1}, {100, 100, 200, 100, 0, -1, -1}}, 1));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_collision_lines", HeskCollisionLinesSeeds);

} // namespace HeskCollisionLinesCorpus
