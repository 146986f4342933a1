// Seeds of the alarm_records target: records as the fixture writer lays them out, waiting for a
// switch that never comes on, turned on at once or later, on and off again, while a coded alarm
// runs, with a death reset and a dying hero before and after the start, through camera swaps, of
// no duration and of the longest; records cut short and one of its head alone.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/AlarmRecords.hpp"

#include <cstdint>
#include <vector>

namespace AlarmRecordsCorpus {

namespace {

using Record = std::vector<std::uint8_t>;

constexpr std::uint8_t kCodedFirst = 0x1;
constexpr std::uint8_t kCameraSwaps = 0x2;
constexpr std::uint8_t kHeroDying = 0x4;
constexpr std::uint8_t kNever = 0xFF;
constexpr std::uint16_t kSwitch = 40;

Record Seed(std::uint16_t switchId, std::uint16_t duration, std::uint8_t scene, std::uint32_t toggles,
            std::uint8_t deathFrame = kNever, std::uint8_t screenFrame = kNever)
{
    Record r = {scene,
                deathFrame,
                screenFrame,
                static_cast<std::uint8_t>(toggles),
                static_cast<std::uint8_t>(toggles >> 8),
                static_cast<std::uint8_t>(toggles >> 16),
                static_cast<std::uint8_t>(toggles >> 24)};
    const Record payload = Fixtures::AlarmRecord(500, 40, 541, 80, switchId, duration).payload;
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

std::vector<Fuzz::Seed> AlarmRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("waits", Seed(kSwitch, 100, 0, 0));
    seeds.emplace_back("no_switch", Seed(0, 100, 0, 0x1));
    seeds.emplace_back("on_at_once", Seed(kSwitch, 100, 0, 0x1));
    seeds.emplace_back("on_later_then_off", Seed(kSwitch, 30, 0, 0x00100020));
    seeds.emplace_back("while_a_coded_alarm_runs", Seed(kSwitch, 100, kCodedFirst, 0x4));
    seeds.emplace_back("death_reset_while_waiting", Seed(kSwitch, 100, 0, 0x100, 3));
    seeds.emplace_back("death_reset_after_the_start", Seed(kSwitch, 100, 0, 0x1, 10));
    seeds.emplace_back("hero_dying_in_the_dark", Seed(kSwitch, 100, kHeroDying, 0x1, 30));
    seeds.emplace_back("camera_swaps_and_change", Seed(kSwitch, 100, kCameraSwaps, 0x1, kNever, 12));
    seeds.emplace_back("no_duration", Seed(kSwitch, 0, 0, 0x1));
    seeds.emplace_back("longest", Seed(kSwitch, 0xFFFF, kCodedFirst | kCameraSwaps, 0x3));
    Record cut = Seed(kSwitch, 100, 0, 0x1);
    cut.resize(cut.size() - 2);
    seeds.emplace_back("no_duration_field", cut);
    cut.resize(7);
    seeds.emplace_back("head_alone", cut);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("alarm_records", AlarmRecordsSeeds);

} // namespace AlarmRecordsCorpus
