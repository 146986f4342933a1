// Seeds of the slam_door_save_record target: records as the game writes them (a door shut, one
// open, one shut and opened at half size, one hanging upside down, one that vanishes once opened,
// shut on the hero, a bone and a grenade, a dog behind a full-size door), one with its filler bytes
// set, and the malformed ones: cut short, a record of another path, a reference inside a record
// and one to a record of another kind.

#include "CorpusWriter.hpp"
#include "SlamDoorFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace SlamDoorSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::SlamDoorWorld;

// The record, then the scene bytes.
Record Seed(std::uint32_t reference, std::vector<std::uint8_t> scene)
{
    Record r = Fixtures::SlamDoorSaveRecord(reference);
    r.insert(r.end(), scene.begin(), scene.end());
    return r;
}

std::vector<Fuzz::Seed> SlamDoorSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t door = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kDoorIndex);
    const std::uint32_t blocker = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kBlockerIndex);
    constexpr std::uint8_t kSwitchOn = 0x1;
    constexpr std::uint8_t kStartClosed = 0x2;
    constexpr std::uint8_t kHalf = 0x4;
    constexpr std::uint8_t kUpsideDown = 0x8;
    constexpr std::uint8_t kVanish = 0x10;
    constexpr std::uint8_t kChange = 0x20;
    constexpr std::uint8_t kCaught = 0x40;
    constexpr std::uint8_t kLeavePath = 0x80;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("shut", Fixtures::SlamDoorSaveRecord(door));
    seeds.emplace_back("open", Seed(door, {kStartClosed | kSwitchOn}));
    seeds.emplace_back("half_size_changing", Seed(door, {kHalf | kSwitchOn | kChange}));
    seeds.emplace_back("upside_down_changing", Seed(door, {kUpsideDown | kChange | kLeavePath}));
    seeds.emplace_back("vanishing", Seed(door, {kVanish | kChange}));
    seeds.emplace_back("shut_on_the_hero", Seed(door, {kCaught | kChange, 69, 0, 0xFD}));
    seeds.emplace_back("shut_on_a_bone", Seed(door, {kCaught | kChange, 11, 0, 4}));
    seeds.emplace_back("shut_on_a_grenade", Seed(door, {kCaught, 65, 0, 0}));
    seeds.emplace_back("dog_behind", Seed(door, {kCaught | kSwitchOn | kChange, 126, 1, 2}));
    seeds.emplace_back("filler_set", Fixtures::SlamDoorSaveRecord(door, 0xAB));
    Record cut = Fixtures::SlamDoorSaveRecord(door);
    cut.resize(7);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("other_path", Seed(door + 0x10000, {0}));
    seeds.emplace_back("inside_a_record", Seed(door + 2, {0}));
    seeds.emplace_back("bad_record_kind", Seed(blocker, {0}));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("slam_door_save_record", SlamDoorSaveRecordSeeds);

} // namespace SlamDoorSaveRecordCorpus
