// Seeds of the path_resource target: a shape byte, for the last shape the 16-byte grid header, then
// the "Path" resource written by the fixture writer for that shape.

#include "CorpusWriter.hpp"

#include "Map/Path.hpp"
#include "Map/PathTables.hpp"

#include "fixtures/Mivo/PathResource.hpp"

#include <cstring>

namespace PathResourceCorpus {

namespace {

using Fixtures::PathLineDesc;
using Fixtures::PathRecordDesc;
using Fixtures::PathResourceDesc;

// The fuzz target's shapes (first input byte).
constexpr std::uint8_t kCompiledMenuPath = 0;
constexpr std::uint8_t kSmallPath = 1;
constexpr std::uint8_t kIndexFirst = 2;
constexpr std::uint8_t kFromInput = 3;

PathRecordDesc Record(TlvTypes kind, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                      std::size_t payload = 0)
{
    PathRecordDesc record;
    record.kind = static_cast<std::uint16_t>(kind);
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.payload.assign(payload, 0);
    return record;
}

// A path transition to level 1 path 2 camera 3, a door numbered 4 and a teleporter numbered 2.
PathRecordDesc Transition(std::int16_t left, std::int16_t top)
{
    PathRecordDesc record = Record(TlvTypes::PathTransition_1, left, top, left + 25, top + 50, 12);
    const std::uint8_t fields[12] = {1, 0, 2, 0, 3, 0, 0, 0, 1, 0, 0, 0};
    std::memcpy(record.payload.data(), fields, sizeof(fields));
    return record;
}

PathRecordDesc Door(std::int16_t left, std::int16_t top)
{
    PathRecordDesc record = Record(TlvTypes::Door_5, left, top, left + 40, top + 60, 12);
    record.payload[8] = 4;
    return record;
}

PathRecordDesc Teleporter(std::int16_t left, std::int16_t top)
{
    PathRecordDesc record = Record(TlvTypes::Teleporter_88, left, top, left + 30, top + 30, 4);
    record.payload[0] = 2;
    return record;
}

// A floor of two linked lines, a wall found by position and a ceiling of another type.
std::vector<PathLineDesc> Floor(std::int16_t x, std::int16_t y)
{
    return {
        PathLineDesc{x, y, static_cast<std::int16_t>(x + 200), y, 0, -1, 1, -1, -1, 200},
        PathLineDesc{static_cast<std::int16_t>(x + 200), y, static_cast<std::int16_t>(x + 300),
                     static_cast<std::int16_t>(y + 40), 0, 0, -1, -1, -1, 108},
        PathLineDesc{static_cast<std::int16_t>(x + 300), static_cast<std::int16_t>(y + 40),
                     static_cast<std::int16_t>(x + 300), static_cast<std::int16_t>(y - 100), 1, -1, -1, -1, -1, 140},
        PathLineDesc{static_cast<std::int16_t>(x + 300), static_cast<std::int16_t>(y - 100), x,
                     static_cast<std::int16_t>(y - 100), 3, -1, -1, -1, -1, 300},
    };
}

std::vector<std::uint8_t> Seed(std::uint8_t shape, const std::vector<std::uint8_t>& resource,
                               const std::vector<std::uint8_t>& header = {})
{
    std::vector<std::uint8_t> bytes{shape};
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), resource.begin(), resource.end());
    return bytes;
}

PathResourceDesc MenuDesc()
{
    const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    return Fixtures::PathResourceDescFor(*menu->pathData, *menu->collisionInfo);
}

PathResourceDesc MenuWithRecords()
{
    PathResourceDesc desc = MenuDesc();
    desc.cameraNames = {"VAP01C01", "VAP01C02", "VAP01C03", "", "", "VAP01C06", "VAP01C07"};
    desc.lines = Floor(100, 400);
    desc.records.resize(7);
    desc.records[0] = {Door(10, 20), Record(TlvTypes::Hoist_2, 100, 100, 150, 200),
                       Record(TlvTypes::ContinuePoint_0, 200, 0, 300, 250, 4)};
    desc.records[1] = {Transition(400, 0)};
    desc.records[2] = {Teleporter(800, 100), Record(TlvTypes::Mine_24, 780, 90, 820, 130)};
    desc.records[6] = {Record(TlvTypes::LCD_60, 400, 300, 450, 350, 8), Door(420, 320)};
    return desc;
}

std::vector<Fuzz::Seed> WritePathResourceSeeds()
{
    std::vector<Fuzz::Seed> seeds;

    const Fixtures::PathResourceLayout menu = Fixtures::WritePathResource(MenuWithRecords());
    seeds.emplace_back("menu-path-records-and-lines", Seed(kCompiledMenuPath, menu.bytes));
    {
        // Cell 0's chain inside the index table: a head two bytes in (entries 0 and 1: length 64),
        // then one made of entries 16 (-1: last) and 17 (28). Marking the first record used set bits
        // in entry 0, and the next walk of cell 0 left the resource.
        std::vector<std::uint8_t> bytes = menu.bytes;
        Fixtures::PutS32(bytes, menu.indexTableOffset, static_cast<std::int32_t>(menu.indexTableOffset + 2 - menu.objectOffset));
        Fixtures::PutS32(bytes, menu.indexTableOffset + 17 * 4, static_cast<std::int32_t>(menu.recordOffsets[0][1]));
        seeds.emplace_back("regression-record-in-index-table", Seed(kCompiledMenuPath, bytes));
    }
    {
        // Cell 3's chain starts two bytes into cell 0's first record: its flags byte was that
        // record's length, which marking it used changed.
        std::vector<std::uint8_t> bytes = menu.bytes;
        Fixtures::PutS16(bytes, menu.RecordStart(0, 0) + 4, 40);
        Fixtures::PutS32(bytes, menu.indexTableOffset + 3 * 4, static_cast<std::int32_t>(menu.recordOffsets[0][0] + 2));
        seeds.emplace_back("regression-record-inside-another", Seed(kCompiledMenuPath, bytes));
    }
    {
        PathResourceDesc desc = MenuDesc();
        desc.cameraNames = {"VAP01C01"};
        seeds.emplace_back("menu-path-empty", Seed(kCompiledMenuPath, Fixtures::WritePathResource(desc).bytes));
    }
    {
        // Grid 3 x 2, lines at 48, records from 108, index table at 620.
        PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 2;
        desc.cameraNames = {"VCP03C01", "VCP03C02", "VCP03C03", "VCP03C04", "", "VCP03C06"};
        desc.lines = Floor(10, 200);
        desc.lines.pop_back();
        desc.records = {{Door(30, 40), Transition(200, 100)},
                        {Record(TlvTypes::Switch_17, 400, 10, 420, 30, 8)},
                        {},
                        {Teleporter(50, 300), Record(TlvTypes::Hoist_2, 60, 310, 80, 330)}};
        desc.collisionOffset = 48;
        desc.objectOffset = 108;
        desc.indexTableOffset = 620;
        seeds.emplace_back("small-path", Seed(kSmallPath, Fixtures::WritePathResource(desc).bytes));
    }
    {
        // Written names, records, index table, then laid out names, index table, records (from 24).
        PathResourceDesc desc;
        desc.cellsAcross = 2;
        desc.cellsDown = 1;
        desc.cameraNames = {"VDP04C01", "VDP04C02"};
        desc.records = {{Record(TlvTypes::Hoist_2, 10, 10, 50, 50), Door(100, 20)}, {Transition(500, 10)}};
        const Fixtures::PathResourceLayout written = Fixtures::WritePathResource(desc);
        std::vector<std::uint8_t> bytes(written.bytes.begin(), written.bytes.begin() + 16);
        bytes.insert(bytes.end(), written.bytes.begin() + written.indexTableOffset, written.bytes.end());
        bytes.insert(bytes.end(), written.bytes.begin() + written.objectOffset,
                     written.bytes.begin() + written.indexTableOffset);
        seeds.emplace_back("index-table-first", Seed(kIndexFirst, bytes));
    }
    {
        // Path 7 of 4 x 3 cells of 100 x 80, the sections where the fixture writer puts them.
        PathResourceDesc desc;
        desc.cellsAcross = 4;
        desc.cellsDown = 3;
        desc.cameraNames.assign(12, "VEP07C01");
        desc.lines = Floor(20, 60);
        desc.records.resize(12);
        desc.records[0] = {Door(10, 10)};
        desc.records[5] = {Transition(110, 90), Record(TlvTypes::Hoist_2, 120, 100, 130, 150)};
        desc.records[11] = {Teleporter(310, 170)};
        const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(desc);
        const std::uint16_t fields[] = {100, 80, static_cast<std::uint16_t>(layout.collisionOffset),
                                        static_cast<std::uint16_t>(desc.lines.size()),
                                        static_cast<std::uint16_t>(layout.objectOffset),
                                        static_cast<std::uint16_t>(layout.indexTableOffset)};
        std::vector<std::uint8_t> header = {7 - 2, 4, 3, 0};
        for (const std::uint16_t field : fields)
        {
            header.push_back(static_cast<std::uint8_t>(field));
            header.push_back(static_cast<std::uint8_t>(field >> 8));
        }
        seeds.emplace_back("grid-from-input", Seed(kFromInput, layout.bytes, header));
    }
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("path_resource", WritePathResourceSeeds);

} // namespace PathResourceCorpus
