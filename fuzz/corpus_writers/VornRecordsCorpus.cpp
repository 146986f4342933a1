// Seeds of the vorn_record and vorn_spawner_record targets: beasts at full and half size, patrolling
// by walk or run, staying or going when far, the hero near, far and out of range, the beast steered,
// spawned to either side, the stopper on and off; spawners whose switch goes on early or late and
// whose beast is killed or not; and records cut short before their last field and before their
// first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace VornRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BeastSeed(std::uint8_t frames, std::int8_t heroOffset, std::uint8_t flags, const Fixtures::VornFields& f,
                std::size_t payload = 28)
{
    return RecordSeeds::HeadThenPayload({frames, static_cast<std::uint8_t>(heroOffset), flags},
                                        Fixtures::VornRecord(0, 0, 25, 10, f), payload);
}

Bytes SpawnerSeed(std::uint8_t frames, std::uint8_t switchFrame, std::uint8_t killFrame, const Fixtures::VornFields& f,
                  std::uint16_t direction, std::size_t payload = 32)
{
    return RecordSeeds::HeadThenPayload({frames, switchFrame, killFrame},
                                        Fixtures::VornSpawnerRecord(0, 0, 25, 10, f, 9, direction), payload);
}

Fixtures::VornFields Quick()
{
    Fixtures::VornFields f;
    f.attackDelay = 2;
    f.leftMinDelay = 1;
    f.leftMaxDelay = 3;
    f.rightMinDelay = 1;
    f.rightMaxDelay = 3;
    f.attackSpinTime = 5;
    return f;
}

std::vector<Fuzz::Seed> VornRecordSeeds()
{
    const Fixtures::VornFields walker = Quick();
    Fixtures::VornFields runner = Quick();
    runner.patrolType = 3;
    Fixtures::VornFields half = Quick();
    half.scale = 1;
    Fixtures::VornFields stays = Quick();
    stays.staysWhenFar = 1;
    stays.pathFlag34 = 1;
    stays.killFilter = 1;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("walker_hero_near", BeastSeed(63, 6, 0, walker));
    seeds.emplace_back("runner_stopper_on", BeastSeed(63, 12, 1, runner));
    seeds.emplace_back("half_size", BeastSeed(40, -6, 0, half));
    seeds.emplace_back("steered", BeastSeed(50, 20, 2, walker));
    seeds.emplace_back("spawned_left", BeastSeed(30, 4, 4, walker));
    seeds.emplace_back("spawned_right", BeastSeed(30, 4, 8, runner));
    seeds.emplace_back("stays_when_far", BeastSeed(20, 127, 0, stays));
    seeds.emplace_back("goes_when_far", BeastSeed(20, 127, 0, walker));
    seeds.emplace_back("cut_before_last_field", BeastSeed(5, 4, 0, walker, 27));
    seeds.emplace_back("cut_before_first_field", BeastSeed(5, 4, 0, walker, 0));
    return seeds;
}

std::vector<Fuzz::Seed> VornSpawnerRecordSeeds()
{
    const Fixtures::VornFields f = Quick();
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("called_and_killed", SpawnerSeed(63, 2, 20, f, 0));
    seeds.emplace_back("called_left_kept", SpawnerSeed(40, 0, 63, f, 1));
    seeds.emplace_back("called_right_late", SpawnerSeed(63, 50, 55, f, 2));
    seeds.emplace_back("never_called", SpawnerSeed(30, 63, 63, f, 0));
    seeds.emplace_back("cut_before_its_fields", SpawnerSeed(10, 0, 5, f, 0, 28));
    seeds.emplace_back("cut_before_last_field", SpawnerSeed(10, 0, 5, f, 0, 31));
    seeds.emplace_back("cut_before_first_field", SpawnerSeed(10, 0, 5, f, 0, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("vorn_record", VornRecordSeeds);
VANTIR_CORPUS_WRITER("vorn_spawner_record", VornSpawnerRecordSeeds);

} // namespace VornRecordsCorpus
