// Seeds of the timer_trigger_save_record target: records as the game writes them in each state, a
// toggle due in 5 frames, one overdue, one far off, the frame counter near the signed limit with
// the most and the least frames remaining, the input moved while it waits, a camera change while a
// delay runs, one in a death reset, one whose record is gone, one in another level and one in
// another path, one cut short, and the malformed ones: states past the four and a reference to a
// record of another kind.

#include "CorpusWriter.hpp"
#include "WheelsFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <limits>
#include <string>

namespace TimerTriggerSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::WheelsWorld;

Record Seed(std::uint32_t reference, std::int32_t remaining, std::int16_t state, std::int16_t rest,
            std::uint8_t scene)
{
    Record r = Fixtures::TimerTriggerSaveRecord(reference, remaining, state, rest);
    r.push_back(scene);
    return r;
}

std::vector<Fuzz::Seed> TimerTriggerSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t timer = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kTimerIndex);
    const std::uint32_t wheel = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kWheelIndex);
    constexpr std::uint8_t kInputOn = 0x1;
    constexpr std::uint8_t kOffHalfway = 0x2;
    constexpr std::uint8_t kOnAgain = 0x4;
    constexpr std::uint8_t kDeathReset = 0x8;
    constexpr std::uint8_t kCameraChange = 0x10;
    constexpr std::uint8_t kNearLimit = 0x20;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("waiting", Fixtures::TimerTriggerSaveRecord(timer, 0, 0, 0));
    seeds.emplace_back("waiting_input_moves", Seed(timer, 0, 0, 0, kInputOn | kOffHalfway | kOnAgain));
    seeds.emplace_back("first_delay_5_left", Seed(timer, 5, 1, 0, kInputOn));
    seeds.emplace_back("first_delay_overdue", Seed(timer, -40, 1, 0, kInputOn));
    seeds.emplace_back("first_delay_far_off", Seed(timer, 100000, 1, 0, kInputOn | kCameraChange));
    seeds.emplace_back("waiting_for_return", Seed(timer, 0, 2, 0, kInputOn | kOffHalfway));
    seeds.emplace_back("second_delay", Seed(timer, 3, 3, 0, 0));
    seeds.emplace_back("second_delay_camera_change", Seed(timer, 20, 3, 1, kCameraChange));
    seeds.emplace_back("near_limit_most_left",
                       Seed(timer, std::numeric_limits<std::int32_t>::max(), 1, 0, kNearLimit | kInputOn));
    seeds.emplace_back("near_limit_least_left",
                       Seed(timer, std::numeric_limits<std::int32_t>::min(), 3, 0, kNearLimit));
    seeds.emplace_back("near_limit_5_left", Seed(timer, 5, 1, 0, kNearLimit | kInputOn));
    seeds.emplace_back("death_reset", Seed(timer, 10, 1, 0, kDeathReset));
    seeds.emplace_back("record_gone", Seed(timer + 2, 0, 1, 0, 0));
    seeds.emplace_back("other_level", Seed(timer + 0x10000, 0, 1, 0, 0));
    seeds.emplace_back("other_path", Seed(timer + 0x1000000, 0, 1, 0, 0));
    Record cut = Fixtures::TimerTriggerSaveRecord(timer, 5, 1, 0);
    cut.resize(15);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(timer, 0, 4, 0, 0));
    seeds.emplace_back("bad_state_negative", Seed(timer, 0, -1, 0, 0));
    seeds.emplace_back("bad_record_kind", Seed(wheel, 0, 1, 0, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("timer_trigger_save_record", TimerTriggerSaveRecordSeeds);

} // namespace TimerTriggerSaveRecordCorpus
