// Seeds of the door_records target: doors as levels hold them (open and closed by their switch,
// either start, the record's switch 1, half size, with leaf offsets), hub doors of both kinds with
// their switches on, the hub level's doors with the levels visited, the door the hero walks out of
// and one closed behind him, doors of the levels with their own art and of the credits, the train
// door open and closed, mirrored, and records cut short before their last field and their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace DoorRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kTrain = 0x1;
constexpr std::uint8_t kStateSet = 0x2;
constexpr std::uint8_t kOverlay = 0x80;
constexpr std::uint8_t kHeroWalksIn = 1;
constexpr std::uint8_t kHeroWalksOut = 2;
constexpr std::uint8_t kHeroStands = 3;
constexpr std::uint8_t kCloseBehind = 0x4;
constexpr std::uint8_t kAllVisited = 0x38;

std::uint8_t Level(int level)
{
    return static_cast<std::uint8_t>((level & 0x1F) << 2);
}

// The head bytes, then the record's payload as the fixture writer makes it.
Bytes Seed(std::uint8_t kind, std::uint8_t hero, std::uint8_t switches, std::int16_t target,
           const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    const std::vector<std::uint8_t> head = {kind, hero, switches, static_cast<std::uint8_t>(target & 0xFF),
                                            static_cast<std::uint8_t>((target >> 8) & 0xFF)};
    return RecordSeeds::HeadThenPayload(head, record, payload);
}

Fixtures::PathRecordDesc Door(std::int16_t number, std::uint16_t switchId, std::int16_t startClosed,
                              std::int16_t type = 0, std::int16_t scale = 0, std::int16_t closeBehind = 0)
{
    Fixtures::DoorFields fields;
    fields.doorNumber = number;
    fields.switchId = switchId;
    fields.startClosed = startClosed;
    fields.doorType = type;
    fields.scale = scale;
    fields.closeBehind = closeBehind;
    fields.hubSwitchIds = {10, 11, 12, 13, 14, 15, 16, 17};
    fields.leafXOffset = static_cast<std::int16_t>(scale ? -3 : 2);
    fields.leafYOffset = static_cast<std::int16_t>(scale ? 4 : -1);
    return Fixtures::DoorRecord(0, 0, 0, 0, fields);
}

std::vector<Fuzz::Seed> DoorRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("door_open_closes", Seed(Level(1), 0, 0, 0, Door(3, 20, 0)));
    seeds.emplace_back("door_closed_opens", Seed(Level(1), 0, 1, 0, Door(3, 20, 0)));
    seeds.emplace_back("door_start_closed", Seed(Level(2), 0, 0, 0, Door(3, 20, 1)));
    seeds.emplace_back("door_switch_one", Seed(Level(0), 0, 1, 0, Door(3, 1, 1)));
    seeds.emplace_back("door_half_size_quiet", Seed(Level(8), 0, 1, 0, Door(3, 20, 0, 1, 1)));
    seeds.emplace_back("hub_door_jingle", Seed(Level(5), 0, 0, 0, Door(3, 20, 1, 2)));
    seeds.emplace_back("hub_door_jingle_switches_on", Seed(Level(5), 0, 1, 0, Door(3, 20, 1, 2)));
    seeds.emplace_back("hub_door", Seed(Level(5), 0, 1, 0, Door(3, 20, 1, 3)));
    seeds.emplace_back("hub_level_30002", Seed(Level(5), kAllVisited, 0, 0, Door(30002, 20, 0)));
    seeds.emplace_back("hub_level_30003", Seed(Level(5), kAllVisited, 0, 0, Door(30003, 20, 1)));
    seeds.emplace_back("hub_level_30000_first", Seed(Level(5), 0x08, 0, 0, Door(30000, 20, 0)));
    seeds.emplace_back("hero_walks_out", Seed(Level(1), kHeroWalksOut, 1, 3, Door(3, 20, 0)));
    seeds.emplace_back("hero_walks_in_elsewhere", Seed(Level(1), kHeroWalksIn, 1, 4, Door(3, 20, 0)));
    seeds.emplace_back("closed_behind_hero", Seed(Level(1), kHeroWalksOut | kCloseBehind, 0, 3, Door(3, 20, 0, 0, 0, 1)));
    seeds.emplace_back("closed_behind_before", Seed(Level(1) | kStateSet, kHeroStands, 0, 3, Door(3, 20, 0, 0, 0, 1)));
    seeds.emplace_back("overlay_art", Seed(Level(6) | kOverlay, 0, 1, 0, Door(3, 20, 0)));
    seeds.emplace_back("level_13_art", Seed(Level(13), 0, 1, 0, Door(3, 20, 0)));
    seeds.emplace_back("credits_no_art", Seed(Level(16), 0, 0, 0, Door(3, 20, 0)));
    seeds.emplace_back("credits_overlay", Seed(Level(16) | kOverlay, 0, 0, 0, Door(3, 20, 0)));
    seeds.emplace_back("train_door_open", Seed(kTrain, kHeroWalksOut, 0, 0, Fixtures::TrainDoorRecord(0, 0, 0, 0)));
    seeds.emplace_back("train_door_closed_mirrored",
                       Seed(kTrain | kStateSet, 0, 0, 0, Fixtures::TrainDoorRecord(0, 0, 0, 0, 1)));
    seeds.emplace_back("bad_door_short", Seed(Level(1), 0, 0, 0, Door(3, 20, 0), 48));
    seeds.emplace_back("bad_door_no_payload", Seed(Level(1), 0, 0, 0, Door(3, 20, 0), 0));
    seeds.emplace_back("bad_train_door_short", Seed(kTrain, 0, 0, 0, Fixtures::TrainDoorRecord(0, 0, 0, 0), 2));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("door_records", DoorRecordsSeeds);

} // namespace DoorRecordsCorpus
