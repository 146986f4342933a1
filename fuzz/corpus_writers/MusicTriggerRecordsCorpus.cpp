// Seeds of the music_trigger_records target: each music type by touch with the character inside,
// outside and absent, by delay, at once, a hero's death while it plays, an unknown type, and
// records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace MusicTriggerRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;

// The head bytes, then the first payload bytes of the record as the fixture writer makes it.
Bytes Seed(std::uint8_t x, std::uint8_t y, std::uint8_t deathFrame, std::int16_t type, std::int16_t triggeredBy,
           std::int16_t value, std::size_t payload = 6)
{
    const Fixtures::PathRecordDesc record = Fixtures::MusicTriggerRecord(0, 0, 0, 0, type, triggeredBy, value);
    return RecordSeeds::HeadThenPayload({x, y, deathFrame}, record, payload);
}

std::vector<Fuzz::Seed> MusicTriggerRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    // The record's rectangle is (400, 100)-(600, 220); the character stands at 375 + 2x, y.
    for (std::int16_t type = 0; type <= 6; ++type)
    {
        seeds.emplace_back("touch_inside_type_" + std::to_string(type), Seed(50, 150, kNone, type, 1, 3));
    }
    seeds.emplace_back("touch_on_the_edge", Seed(12, 100, kNone, 1, 1, 0));
    seeds.emplace_back("touch_outside", Seed(200, 150, kNone, 0, 1, 0));
    seeds.emplace_back("touch_without_character", Seed(kNone, kNone, kNone, 3, 1, 0));
    seeds.emplace_back("by_delay", Seed(kNone, kNone, kNone, 0, 0, 5));
    seeds.emplace_back("at_once_held", Seed(kNone, kNone, kNone, 4, 2, 0));
    seeds.emplace_back("hero_dies_while_playing", Seed(50, 150, 4, 0, 1, 0));
    seeds.emplace_back("bad_unknown_type", Seed(50, 150, kNone, 9, 1, 0));
    seeds.emplace_back("bad_short", Seed(50, 150, kNone, 0, 1, 0, 4));
    seeds.emplace_back("bad_no_payload", Seed(50, 150, kNone, 0, 1, 0, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("music_trigger_records", MusicTriggerRecordsSeeds);

} // namespace MusicTriggerRecordsCorpus
