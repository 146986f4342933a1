// Seeds of the durg_record target: dogs awake and asleep, full and half size, facing either way,
// with low and high thresholds, the hero near, far and out of range, the anger switch on and off;
// and records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace DurgRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Seed(std::uint8_t frames, std::int8_t heroOffset, std::uint8_t switchOn, const Fixtures::DurgFields& f,
           std::size_t payload = 20)
{
    return RecordSeeds::HeadThenPayload({frames, static_cast<std::uint8_t>(heroOffset), switchOn},
                                        Fixtures::DurgRecord(0, 0, 20, 10, f), payload);
}

std::vector<Fuzz::Seed> DurgRecordsSeeds()
{
    Fixtures::DurgFields awake;
    awake.wakeThreshold = 1;
    awake.barkThresholdAdd = 1;
    awake.chaseThresholdAdd = 1;
    awake.angerSwitchId = 7;

    Fixtures::DurgFields asleep = awake;
    asleep.startAsleep = 1;
    asleep.wakeThreshold = 5;

    Fixtures::DurgFields half = awake;
    half.scale = 1;
    half.direction = 0;

    Fixtures::DurgFields calm;
    calm.wakeThreshold = 100;
    calm.barkThresholdAdd = 100;
    calm.chaseThresholdAdd = 100;
    calm.chaseDelay = 20;
    calm.boneEatingTime = 5;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("awake_hero_near", Seed(47, 4, 0, awake));
    seeds.emplace_back("awake_switch_on", Seed(47, 10, 1, awake));
    seeds.emplace_back("asleep_hero_near", Seed(40, 2, 0, asleep));
    seeds.emplace_back("half_size_facing_left", Seed(30, -6, 0, half));
    seeds.emplace_back("calm_hero_far", Seed(20, 80, 0, calm));
    seeds.emplace_back("hero_out_of_range", Seed(10, 127, 0, awake));
    seeds.emplace_back("cut_before_last_field", Seed(5, 4, 0, awake, 19));
    seeds.emplace_back("cut_before_first_field", Seed(5, 4, 0, awake, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("durg_record", DurgRecordsSeeds);

} // namespace DurgRecordsCorpus
