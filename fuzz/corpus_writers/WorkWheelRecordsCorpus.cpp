// Seeds of the work_wheel_records target: wheels of each size turned past their activation time,
// one with an off time, one in view and one out of it, stops that reset the switch and stops that
// do not, a restart, the final level's switch-100 wheel, a hero's death while turning, one never
// turned, and records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace WorkWheelRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kReset = 0x80;
constexpr std::uint8_t kAway = 0x1;
constexpr std::uint8_t kRestart = 0x2;

// The head bytes, then the record's payload as the fixture writer makes it.
Bytes Seed(std::uint8_t level, std::uint8_t start, std::uint8_t stop, std::uint8_t death, std::uint8_t flags,
           const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({level, 0, start, stop, death, flags}, record, payload);
}

Fixtures::PathRecordDesc Wheel(std::int16_t scale, std::uint16_t switchId, std::uint16_t activation,
                               std::uint16_t off, std::int16_t turnOff)
{
    return Fixtures::WorkWheelRecord(0, 0, 0, 0, scale, switchId, activation, off, turnOff);
}

std::vector<Fuzz::Seed> WorkWheelRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::int16_t scale = 0; scale <= 2; ++scale)
    {
        seeds.emplace_back("turned_scale_" + std::to_string(scale),
                           Seed(1, 0, kNone, kNone, 0, Wheel(scale, 20, 5, 0, 0)));
    }
    seeds.emplace_back("off_time", Seed(1, 0, kNone, kNone, 0, Wheel(0, 20, 3, 12, 0)));
    seeds.emplace_back("out_of_view", Seed(1, 0, kNone, kNone, kAway, Wheel(0, 20, 0, 0, 0)));
    seeds.emplace_back("stop_resets", Seed(1, 2, 25 | kReset, kNone, 0, Wheel(0, 20, 3, 0, 1)));
    seeds.emplace_back("stop_without_reset", Seed(1, 2, 25, kNone, 0, Wheel(0, 20, 3, 0, 1)));
    seeds.emplace_back("restart", Seed(6, 0, 15 | kReset, kNone, kRestart, Wheel(1, 20, 8, 30, 1)));
    seeds.emplace_back("final_level_switch_100", Seed(10, 0, kNone, kNone, 0, Wheel(0, 100, 2, 0, 0)));
    seeds.emplace_back("death_while_turning", Seed(1, 0, kNone, 12, 0, Wheel(0, 20, 0, 0, 0)));
    seeds.emplace_back("never_turned", Seed(1, kNone, 5, kNone, 0, Wheel(0, 20, 0, 0, 1)));
    seeds.emplace_back("bad_short", Seed(1, 0, kNone, kNone, 0, Wheel(0, 20, 5, 0, 0), 8));
    seeds.emplace_back("bad_no_payload", Seed(1, 0, kNone, kNone, 0, Wheel(0, 20, 5, 0, 0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("work_wheel_records", WorkWheelRecordsSeeds);

} // namespace WorkWheelRecordsCorpus
