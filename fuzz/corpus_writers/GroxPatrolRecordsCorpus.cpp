// Seeds of the grox_patrol_records target: an inactive guard that starts its patrol at once, facing
// the stopper or away from it, with the stopper's switch on and off, stopping either way or both,
// and cut short before each of its fields; the hero in front or behind, invisible or in a zone,
// steered or not, speaking, chanting or shooting; a paused guard and a half-size one.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "Creatures/Grox/Grox.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace GroxPatrolRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Head
{
    std::uint8_t frames = 24;
    std::uint8_t switchOn = 1;
    std::uint8_t stopperBytes = 4;
    std::int16_t direction = 2;
    std::int16_t switchId = 30;
    std::int8_t heroOffset = 40;
    std::uint8_t flags = 4;
};

struct Guard
{
    std::int16_t startState = 1;
    std::int16_t startDirection = 1;
    std::int16_t scale = 0;
};

void Put(Bytes& payload, std::int32_t recordOffset, std::int16_t value)
{
    const std::size_t at = static_cast<std::size_t>(recordOffset - 16);
    payload[at] = static_cast<std::uint8_t>(value & 0xFF);
    payload[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

Bytes Seed(const Head& h, const Guard& g = {})
{
    Fixtures::GroxFields f;
    f.startState = g.startState;
    f.startDirection = g.startDirection;
    f.scale = g.scale;
    f.boundId = 3;
    Fixtures::PathRecordDesc record = Fixtures::GroxPathRecord(0, 0, f);
    Put(record.payload, GroxRecord::kPauseLeftMin, 4);
    Put(record.payload, GroxRecord::kPauseLeftMax, 9);
    Put(record.payload, GroxRecord::kPauseRightMin, 6);
    Put(record.payload, GroxRecord::kPauseRightMax, 6);
    Put(record.payload, GroxRecord::kPanicTimeout, 50);
    Put(record.payload, GroxRecord::kPercentBeatWorker, 20);
    Bytes head{h.frames,
               h.switchOn,
               h.stopperBytes,
               static_cast<std::uint8_t>(h.direction & 0xFF),
               static_cast<std::uint8_t>(h.direction >> 8),
               static_cast<std::uint8_t>(h.switchId & 0xFF),
               static_cast<std::uint8_t>(h.switchId >> 8),
               static_cast<std::uint8_t>(h.heroOffset),
               h.flags};
    return RecordSeeds::HeadThenPayload(head, record, 64);
}

std::vector<Fuzz::Seed> GroxPatrolRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("walks_into_stopper", Seed({}));
    seeds.emplace_back("stopper_switched_off", Seed({.switchOn = 0}));
    seeds.emplace_back("stopper_for_left_only", Seed({.direction = 0}));
    seeds.emplace_back("stopper_for_right_only", Seed({.direction = 1}));
    seeds.emplace_back("stopper_direction_unknown", Seed({.direction = 7}));
    seeds.emplace_back("stopper_switch_out_of_range", Seed({.switchId = 999}));
    seeds.emplace_back("stopper_without_switch", Seed({.stopperBytes = 2}));
    seeds.emplace_back("stopper_without_fields", Seed({.stopperBytes = 0}));
    seeds.emplace_back("walks_away_from_stopper", Seed({}, {.startDirection = 0}));
    seeds.emplace_back("hero_behind", Seed({.heroOffset = -60}));
    seeds.emplace_back("hero_invisible", Seed({.flags = 4 | 1}));
    seeds.emplace_back("hero_in_zone", Seed({.flags = 4 | 2}));
    seeds.emplace_back("hero_not_steered", Seed({.flags = 0}));
    seeds.emplace_back("hero_speaks", Seed({.heroOffset = -60, .flags = 4 | 8}));
    seeds.emplace_back("hero_chants", Seed({.flags = 4 | 16}));
    seeds.emplace_back("hero_shoots", Seed({.heroOffset = -60, .flags = 4 | 32}));
    seeds.emplace_back("paused_guard_hears", Seed({.flags = 4 | 8}, {.startState = 0}));
    seeds.emplace_back("half_size", Seed({}, {.scale = 1}));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("grox_patrol_records", GroxPatrolRecordsSeeds);

} // namespace GroxPatrolRecordsCorpus
