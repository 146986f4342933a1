// Seeds of the door_blocker_tortured_tallek_records target: door blockers of each size closed,
// opened by their switch (and the switch turned off again during the opening), built with it on,
// and in a hero's death; tortured workers left in the rig from several random seeds and start
// frames, killed, freed, both in one frame, built from a record marked freed, and in a hero's
// death; and records of both cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace DoorBlockerTorturedTallekRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kBlocker = 0;
constexpr std::uint8_t kWorker = 1;
// Bit f of the toggles turns the switches 2 + (f mod 8) + 8k over in frame f: bit 6 switch 40, bit
// 7 switch 41.
constexpr std::uint16_t kFirstSwitch = 40;
constexpr std::uint16_t kSecondSwitch = 41;

struct Head
{
    std::uint8_t kind = kBlocker;
    std::uint8_t switches = 0;
    std::uint8_t state = 0;
    std::uint8_t frame = 3;
    std::uint8_t toggles[3] = {};
    std::uint8_t death = kNone;
    std::uint8_t seed = 0;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload(
        {h.kind, h.switches, h.state, h.frame, h.toggles[0], h.toggles[1], h.toggles[2], h.death, h.seed}, record,
        payload);
}

Fixtures::PathRecordDesc Blocker(std::int16_t scale = 0)
{
    return Fixtures::DoorBlockerRecord(0, 0, 0, 0, kFirstSwitch, scale);
}

Fixtures::PathRecordDesc Worker()
{
    return Fixtures::TorturedTallekRecord(0, 0, 0, 0, kFirstSwitch, kSecondSwitch);
}

std::vector<Fuzz::Seed> DoorBlockerTorturedTallekRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("blocker_closed", Seed({}, Blocker()));
    seeds.emplace_back("blocker_opens", Seed({.toggles = {0x40, 0, 0}}, Blocker()));
    seeds.emplace_back("blocker_opens_switch_off_again", Seed({.toggles = {0x40, 0x40, 0}}, Blocker()));
    seeds.emplace_back("blocker_half_size_opens", Seed({.toggles = {0x40, 0, 0}}, Blocker(1)));
    seeds.emplace_back("blocker_built_open", Seed({.switches = 1}, Blocker()));
    seeds.emplace_back("blocker_death_reset", Seed({.death = 4}, Blocker()));
    for (std::uint8_t seed : {0, 77, 200})
    {
        seeds.emplace_back("worker_tortured_" + std::to_string(seed),
                           Seed({.kind = kWorker, .frame = static_cast<std::uint8_t>(seed / 2), .seed = seed}, Worker()));
    }
    seeds.emplace_back("worker_killed", Seed({.kind = kWorker, .toggles = {0, 0x40, 0}, .seed = 9}, Worker()));
    seeds.emplace_back("worker_freed", Seed({.kind = kWorker, .toggles = {0, 0x80, 0}, .seed = 31}, Worker()));
    seeds.emplace_back("worker_killed_and_freed", Seed({.kind = kWorker, .switches = 1, .seed = 5}, Worker()));
    seeds.emplace_back("worker_record_freed", Seed({.kind = kWorker, .state = 1}, Worker()));
    seeds.emplace_back("worker_death_reset", Seed({.kind = kWorker, .death = 10, .seed = 3}, Worker()));
    seeds.emplace_back("bad_blocker_short", Seed({}, Blocker(), 2));
    seeds.emplace_back("bad_blocker_no_payload", Seed({}, Blocker(), 0));
    seeds.emplace_back("bad_worker_short", Seed({.kind = kWorker}, Worker(), 2));
    seeds.emplace_back("bad_worker_no_payload", Seed({.kind = kWorker}, Worker(), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("door_blocker_tortured_tallek_records", DoorBlockerTorturedTallekRecordsSeeds);

} // namespace DoorBlockerTorturedTallekRecordsCorpus
