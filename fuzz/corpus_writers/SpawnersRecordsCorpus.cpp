// Seeds of the spawners_records target: guard spawners one-shot and repeating, off, turned on, on
// from the start, with their guards living or gone, in a hero's death and through a camera change;
// dog spawners of each size and facing with intervals short and long, live limits met and not,
// counts carried in the state byte (one short of the total, at it, past it), a total of 0, in a
// hero's death and through a camera change; and records of both cut short before their last field
// and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"
#include "SpawnersFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace SpawnersRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kGuards = 0;
constexpr std::uint8_t kDogs = 1;
// Bit 6 of the toggles turns switch 40 over in frame 6, bit 14 in frame 14.
constexpr std::uint16_t kSwitch = 40;
constexpr std::uint8_t kGuardsLive = 0x10;
constexpr std::uint8_t kCameraChange = 0x20;

struct Head
{
    std::uint8_t kind = kGuards;
    std::uint8_t switches = 0;
    std::uint8_t state = 0;
    std::uint8_t frame = 0;
    std::uint8_t toggles[3] = {};
    std::uint8_t death = kNone;
    std::uint8_t seed = 0;
    std::uint8_t scene = 0;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.kind, h.switches, h.state, h.frame, h.toggles[0], h.toggles[1],
                                         h.toggles[2], h.death, h.seed, h.scene},
                                        record, payload);
}

Fixtures::PathRecordDesc Guards(std::int16_t repeats)
{
    return Fixtures::GroxSpawnerRecord(0, 0, 0, 0, kSwitch, repeats);
}

Fixtures::PathRecordDesc Dogs(std::int16_t total, std::int16_t mostAlive, std::int16_t interval,
                              std::int16_t scale = 0, std::int16_t facingLeft = 0)
{
    Fixtures::DurgSpawnerFields f;
    f.total = total;
    f.mostAlive = mostAlive;
    f.interval = interval;
    f.scale = scale;
    f.facingLeft = facingLeft;
    f.switchId = kSwitch;
    f.listenToGuards = 1;
    f.chaseDelay = 30;
    return Fixtures::DurgSpawnerRecord(0, 0, 0, 0, f);
}

std::vector<Fuzz::Seed> SpawnersRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("guards_off", Seed({}, Guards(0)));
    seeds.emplace_back("guards_one_shot_on", Seed({.toggles = {0x40, 0, 0}}, Guards(0)));
    seeds.emplace_back("guards_repeating_on", Seed({.toggles = {0x40, 0, 0}}, Guards(1)));
    seeds.emplace_back("guards_repeating_on_from_start", Seed({.switches = 1}, Guards(1)));
    seeds.emplace_back("guards_repeating_guard_lives",
                       Seed({.toggles = {0x40, 0, 0}, .scene = kGuardsLive}, Guards(1)));
    seeds.emplace_back("guards_repeating_on_twice",
                       Seed({.toggles = {0x40, 0x40, 0x40}, .scene = kGuardsLive}, Guards(1)));
    seeds.emplace_back("guards_camera_change_guard_out",
                       Seed({.switches = 1, .scene = kGuardsLive | kCameraChange}, Guards(1)));
    seeds.emplace_back("guards_death_reset", Seed({.switches = 1, .death = 3}, Guards(1)));
    seeds.emplace_back("guards_used_up_record", Seed({.switches = 1, .state = 200}, Guards(0)));
    seeds.emplace_back("dogs_off", Seed({.kind = kDogs}, Dogs(3, 1, 5)));
    seeds.emplace_back("dogs_one_at_a_time", Seed({.kind = kDogs, .switches = 1, .seed = 9}, Dogs(5, 1, 2)));
    seeds.emplace_back("dogs_limit_met", Seed({.kind = kDogs, .switches = 1, .scene = 1}, Dogs(5, 1, 0)));
    seeds.emplace_back("dogs_many_alive", Seed({.kind = kDogs, .switches = 1, .scene = 15}, Dogs(30, 20, 0)));
    seeds.emplace_back("dogs_half_size_facing_left",
                       Seed({.kind = kDogs, .switches = 1, .seed = 200}, Dogs(4, 4, 1, 1, 1)));
    seeds.emplace_back("dogs_long_interval", Seed({.kind = kDogs, .switches = 1, .frame = 250}, Dogs(9, 9, 32000)));
    seeds.emplace_back("dogs_negative_interval", Seed({.kind = kDogs, .switches = 1}, Dogs(9, 9, -32000)));
    seeds.emplace_back("dogs_one_short_of_total", Seed({.kind = kDogs, .switches = 1, .state = 4}, Dogs(5, 5, 0)));
    seeds.emplace_back("dogs_at_total", Seed({.kind = kDogs, .switches = 1, .state = 5}, Dogs(5, 5, 0)));
    seeds.emplace_back("dogs_past_total", Seed({.kind = kDogs, .switches = 1, .state = 255}, Dogs(5, 5, 0)));
    seeds.emplace_back("dogs_total_0", Seed({.kind = kDogs, .switches = 1}, Dogs(0, 5, 0)));
    seeds.emplace_back("dogs_switched_on_then_off",
                       Seed({.kind = kDogs, .toggles = {0x40, 0x40, 0}}, Dogs(20, 20, 0)));
    seeds.emplace_back("dogs_camera_change",
                       Seed({.kind = kDogs, .switches = 1, .scene = kCameraChange}, Dogs(20, 20, 1)));
    seeds.emplace_back("dogs_death_reset", Seed({.kind = kDogs, .switches = 1, .death = 5}, Dogs(20, 20, 1)));
    seeds.emplace_back("bad_guards_short", Seed({}, Guards(1), 62));
    seeds.emplace_back("bad_guards_no_payload", Seed({}, Guards(1), 0));
    seeds.emplace_back("bad_dogs_short", Seed({.kind = kDogs}, Dogs(3, 1, 5), 14));
    seeds.emplace_back("bad_dogs_no_payload", Seed({.kind = kDogs}, Dogs(3, 1, 5), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("spawners_records", SpawnersRecordsSeeds);

} // namespace SpawnersRecordsCorpus
