// Seeds of the work_wheel_save_record target: records as the game writes them idle and turning, at
// each size, with the count past the activation and off times and at its 16-bit end, one stopped
// with a reset, one started again, one out of view, one in a death reset, one whose record is gone,
// one in another level and one in another path, one cut short, and the malformed ones: states other
// than 0 and 1 and a reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "WheelsFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace WorkWheelSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::WheelsWorld;

Record Seed(std::uint32_t reference, std::uint16_t count, std::int16_t state, std::uint8_t scene)
{
    Record r = Fixtures::WorkWheelSaveRecord(reference, count, state);
    r.push_back(scene);
    return r;
}

std::vector<Fuzz::Seed> WorkWheelSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t wheel = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kWheelIndex);
    const std::uint32_t timer = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kTimerIndex);
    constexpr std::uint8_t kHalf = 0x1;
    constexpr std::uint8_t kTurnOff = 0x2;
    constexpr std::uint8_t kStop = 0x4;
    constexpr std::uint8_t kStart = 0x8;
    constexpr std::uint8_t kDeathReset = 0x10;
    constexpr std::uint8_t kAway = 0x20;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("idle", Fixtures::WorkWheelSaveRecord(wheel, 0, 0));
    seeds.emplace_back("idle_started", Seed(wheel, 0, 0, kStart));
    seeds.emplace_back("turning", Seed(wheel, 2, 1, 0));
    seeds.emplace_back("turning_half_size", Seed(wheel, 8, 1, kHalf));
    seeds.emplace_back("turning_past_off_time", Seed(wheel, 11, 1, 0));
    seeds.emplace_back("turning_count_wraps", Seed(wheel, 0xFFF0, 1, 0));
    seeds.emplace_back("stopped_with_reset", Seed(wheel, 5, 1, kTurnOff | kStop));
    seeds.emplace_back("stopped_and_started", Seed(wheel, 5, 1, kTurnOff | kStop | kStart));
    seeds.emplace_back("out_of_view", Seed(wheel, 9, 1, kAway));
    seeds.emplace_back("death_reset", Seed(wheel, 4, 1, kDeathReset));
    seeds.emplace_back("record_gone", Seed(wheel + 2, 0, 1, 0));
    seeds.emplace_back("other_level", Seed(wheel + 0x10000, 0, 1, 0));
    seeds.emplace_back("other_path", Seed(wheel + 0x1000000, 0, 1, 0));
    Record cut = Fixtures::WorkWheelSaveRecord(wheel, 3, 1);
    cut.resize(15);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(wheel, 0, 2, 0));
    seeds.emplace_back("bad_state_negative", Seed(wheel, 0, -1, 0));
    seeds.emplace_back("bad_record_kind", Seed(timer, 0, 1, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("work_wheel_save_record", WorkWheelSaveRecordSeeds);

} // namespace WorkWheelSaveRecordCorpus
