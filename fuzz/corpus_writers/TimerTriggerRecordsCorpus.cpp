// Seeds of the timer_trigger_records target: triggers whose input goes away and back with delays
// of 0, a few frames and more than the run, outputs of 0 skipped, an output that is the input, a
// camera change while a delay runs and one while it waits, a hero's death, one never touched, and
// records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace TimerTriggerRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;

// The head bytes, then the record's payload as the fixture writer makes it.
Bytes Seed(std::uint8_t away, std::uint8_t back, std::uint8_t death, std::uint8_t cameraChange,
           const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({1, 0, away, back, death, cameraChange}, record, payload);
}

Fixtures::PathRecordDesc Trigger(std::uint16_t delay, const std::array<std::uint16_t, 4>& outputs = {40, 41, 42, 43})
{
    return Fixtures::TimerTriggerRecord(0, 0, 0, 0, 30, delay, outputs);
}

std::vector<Fuzz::Seed> TimerTriggerRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (const std::uint16_t delay : {0, 1, 5, 300})
    {
        seeds.emplace_back("delay_" + std::to_string(delay), Seed(1, 12, kNone, kNone, Trigger(delay)));
    }
    seeds.emplace_back("outputs_skipped", Seed(0, 6, kNone, kNone, Trigger(2, {0, 41, 0, 0})));
    seeds.emplace_back("output_is_input", Seed(0, kNone, kNone, kNone, Trigger(1, {30, 0, 0, 0})));
    seeds.emplace_back("camera_change_while_delaying", Seed(0, kNone, kNone, 2, Trigger(8)));
    seeds.emplace_back("camera_change_while_waiting", Seed(kNone, kNone, kNone, 2, Trigger(8)));
    seeds.emplace_back("death_while_delaying", Seed(0, kNone, 3, kNone, Trigger(8)));
    seeds.emplace_back("high_switch_ids", Seed(0, 10, kNone, kNone, Fixtures::TimerTriggerRecord(
                                                                        0, 0, 0, 0, 300, 1, {256, 65535, 1, 0})));
    seeds.emplace_back("never_touched", Seed(kNone, kNone, kNone, kNone, Trigger(0)));
    seeds.emplace_back("bad_short", Seed(0, 5, kNone, kNone, Trigger(0), 8));
    seeds.emplace_back("bad_no_payload", Seed(0, 5, kNone, kNone, Trigger(0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("timer_trigger_records", TimerTriggerRecordsSeeds);

} // namespace TimerTriggerRecordsCorpus
