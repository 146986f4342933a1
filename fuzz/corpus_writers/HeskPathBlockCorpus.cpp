// Seeds of the hesk_path_block target: a shape byte, for the last shape the 14-byte grid header,
// then a "Path" block written by the fixture writer for that shape: the sample's menu path, chains of
// several records, the lengths the length rule refuses, an entry of 0x100000 and a chain that would
// leave its area; and a chain that starts inside another's record.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskPathBlock.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

namespace HeskPathBlockCorpus {

namespace {

using Fixtures::HeskPathBlockDesc;
using Fixtures::HeskPathRecord;

constexpr std::uint8_t kMenuPath = 0;
constexpr std::uint8_t kSmallPath = 1;
constexpr std::uint8_t kFromInput = 2;

HeskPathRecord Record(std::int16_t type, std::size_t fieldBytes = 0)
{
    HeskPathRecord record;
    record.type = type;
    record.x1 = 100;
    record.y1 = 40;
    record.x2 = 140;
    record.y2 = 90;
    record.field8 = type * 3;
    record.fields.assign(fieldBytes, static_cast<std::uint8_t>(type));
    return record;
}

HeskPathRecord WithLength(HeskPathRecord record, std::uint16_t length)
{
    record.length = length;
    return record;
}

// The fuzz target's small path: 3 x 2 cameras, two lines, records from 88, the index table at 1200.
HeskPathBlockDesc SmallPath()
{
    HeskPathBlockDesc desc;
    desc.camerasAcross = 3;
    desc.camerasDown = 2;
    desc.cameraNames = {"HMP05C01", "HMP05C02", "", "HMP05C04", "HMP05C05", "HMP05C06"};
    desc.collisionOffset = 48;
    desc.lineCount = 2;
    desc.objectOffset = 88;
    desc.indexTableOffset = 1200;
    return desc;
}

Fuzz::Seed Seed(const std::string& name, std::uint8_t kind, const std::vector<std::uint8_t>& block,
                const std::vector<std::uint8_t>& header = {})
{
    std::vector<std::uint8_t> bytes = {kind};
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), block.begin(), block.end());
    return {name, bytes};
}

std::vector<Fuzz::Seed> HeskPathBlockSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.push_back(Seed("menu-path", kMenuPath, Fixtures::HeskSampleMenuPathBlock()));

    HeskPathBlockDesc chains = SmallPath();
    chains.chains = {{Record(1, 8), Record(2), Record(3, 456)}, {}, {Record(5)}, {}, {}, {Record(6, 2), Record(7)}};
    seeds.push_back(Seed("small-path-chains", kSmallPath, Fixtures::WriteHeskPathBlock(chains)));

    HeskPathBlockDesc refused = SmallPath();
    refused.chains = {{Record(1), WithLength(Record(2), 0), Record(3)}, {WithLength(Record(4, 460), 481), Record(5)},
                      {WithLength(Record(6), 25), Record(7)}};
    seeds.push_back(Seed("small-path-refused-lengths", kSmallPath, Fixtures::WriteHeskPathBlock(refused)));

    HeskPathBlockDesc leaving = SmallPath();
    leaving.chains = {{WithLength(Record(1), 480), Record(2)}};
    leaving.indexTableOffset = leaving.objectOffset + 72;
    std::vector<std::uint8_t> leavingBytes = Fixtures::WriteHeskPathBlock(leaving);
    // Cameras across and down, then u16s: camera width and height, collision offset, line count,
    // object offset and the index table, which moves to 88 + 72.
    const std::vector<std::uint8_t> header = {3, 2, 0, 4, 224, 1, 48, 0, 2, 0, 88, 0, 160, 0};
    seeds.push_back(Seed("from-input-leaving-chain", kFromInput, leavingBytes, header));

    HeskPathBlockDesc farEntry = SmallPath();
    farEntry.chains = {{Record(1)}};
    std::vector<std::uint8_t> farBytes = Fixtures::WriteHeskPathBlock(farEntry);
    farBytes[1200] = 0x00;
    farBytes[1201] = 0x00;
    farBytes[1202] = 0x10;
    farBytes[1203] = 0x00;
    seeds.push_back(Seed("small-path-entry-0x100000", kSmallPath, farBytes));

    // Found by fuzzing: a cell's chain starting two bytes into another cell's record, whose flag the
    // length rule then set inside that record's length.
    HeskPathBlockDesc inside = SmallPath();
    inside.chains = {{Record(1, 8)}, {Record(2)}};
    std::vector<std::uint8_t> insideBytes = Fixtures::WriteHeskPathBlock(inside);
    insideBytes[1204] = 2;
    seeds.push_back(Seed("regression-record-inside-another", kSmallPath, insideBytes));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_path_block", HeskPathBlockSeeds);

} // namespace HeskPathBlockCorpus
