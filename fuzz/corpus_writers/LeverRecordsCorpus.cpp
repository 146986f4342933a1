// Seeds of the lever_records target: levers of each size pulled from either side, pulled again
// while busy, with each sound kind switching on and off, a persisting one, one whose action leaves
// its switch alone, a hero's death mid-pull, and records cut short before their last field and
// before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace LeverRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kFromLeft = 0x80;

// The head bytes, then the record's payload as the fixture writer makes it.
Bytes Seed(std::uint8_t level, std::uint8_t switches, std::uint8_t pull, std::uint8_t pullAgain,
           std::uint8_t death, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({level, switches, pull, pullAgain, death}, record, payload);
}

Fixtures::PathRecordDesc Lever(std::uint16_t action, std::int16_t on, std::int16_t off, std::int16_t direction,
                               std::int16_t scale = 0, std::int16_t persists = 0)
{
    return Fixtures::LeverRecord(0, 0, 0, 0, {20, action, on, off, direction}, scale, persists);
}

std::vector<Fuzz::Seed> LeverRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::int16_t kind = 1; kind <= 6; ++kind)
    {
        const auto direction = static_cast<std::int16_t>(kind % 3);
        seeds.emplace_back("kind_" + std::to_string(kind) + "_on",
                           Seed(1, 0, 1 | kFromLeft, kNone, kNone, Lever(2, kind, 0, direction)));
        seeds.emplace_back("kind_" + std::to_string(kind) + "_off",
                           Seed(5, 1, 1, kNone, kNone, Lever(2, 0, kind, direction)));
    }
    seeds.emplace_back("half_size_pulled_twice", Seed(8, 0, 0, 3 | kFromLeft, kNone, Lever(3, 1, 2, 1, 1)));
    seeds.emplace_back("other_scale_persisting", Seed(2, 0, 2, 9, kNone, Lever(4, 3, 3, 2, 2, 1)));
    seeds.emplace_back("unchanged_switch", Seed(9, 1, 0, kNone, kNone, Lever(0, 1, 1, 0)));
    seeds.emplace_back("unknown_action", Seed(10, 0, 0, kNone, kNone, Lever(7, 1, 1, 0)));
    seeds.emplace_back("death_mid_pull", Seed(1, 0, 0, kNone, 3, Lever(2, 1, 1, 0, 0, 1)));
    seeds.emplace_back("never_pulled", Seed(0, 0, kNone, kNone, kNone, Lever(2, 1, 1, 0)));
    seeds.emplace_back("bad_short", Seed(1, 0, 0, kNone, kNone, Lever(2, 1, 1, 0), 12));
    seeds.emplace_back("bad_no_payload", Seed(1, 0, 0, kNone, kNone, Lever(2, 1, 1, 0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("lever_records", LeverRecordsSeeds);

} // namespace LeverRecordsCorpus
