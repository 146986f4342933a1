// Seeds of the mines_alarm_save_record target: records as the game writes them, counting down,
// at a beep, about to start the explosion set, at zero and below it, beside a set and beside a
// countdown that exists already, with a death reset and with a change of path; one cut short and
// an empty one.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/AlarmRecords.hpp"

#include <cstdint>
#include <vector>

namespace MinesAlarmSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;

constexpr std::uint8_t kSetBefore = 0x1;
constexpr std::uint8_t kAlarmBefore = 0x2;
constexpr std::uint8_t kDeathReset = 0x4;
constexpr std::uint8_t kOtherPath = 0x8;

constexpr std::uint8_t DeathAt(std::uint8_t frame)
{
    return static_cast<std::uint8_t>(kDeathReset | (frame << 4));
}

Record Seed(std::int32_t framesLeft, std::uint8_t scene, std::uint8_t frames)
{
    Record r = Fixtures::MinesAlarmSaveRecord(framesLeft);
    r.insert(r.end(), {scene, frames});
    return r;
}

std::vector<Fuzz::Seed> MinesAlarmSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("counting", Seed(450, 0, 40));
    seeds.emplace_back("at_a_beep", Seed(31, 0, 3));
    seeds.emplace_back("starts_the_set", Seed(4, 0, 10));
    seeds.emplace_back("starts_the_set_there_is", Seed(2, kSetBefore, 8));
    seeds.emplace_back("at_zero", Seed(0, kSetBefore | kOtherPath, 2));
    seeds.emplace_back("below_zero", Seed(-30, 0, 2));
    seeds.emplace_back("most_frames", Seed(0x7FFFFFFF, 0, 5));
    seeds.emplace_back("beside_a_countdown", Seed(90, kAlarmBefore, 6));
    seeds.emplace_back("death_reset", Seed(60, DeathAt(3), 8));
    seeds.emplace_back("death_reset_after_the_start", Seed(1, DeathAt(4) | kSetBefore, 9));
    seeds.emplace_back("other_path", Seed(450, kOtherPath, 1));
    seeds.emplace_back("record_only", Fixtures::MinesAlarmSaveRecord(450));
    Record cut = Fixtures::MinesAlarmSaveRecord(450);
    cut.resize(7);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("empty", Record{});
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("mines_alarm_save_record", MinesAlarmSaveRecordSeeds);

} // namespace MinesAlarmSaveRecordCorpus
