// Seeds of the pull_ring_rope_records target: rings of each size pulled and let go, with each
// sound kind switching on and off, let go while still on the way down, never let go, a puller that
// dies mid-pull, a bodiless puller, a hero's death, an action that leaves the switch alone, a long
// rope, and records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace PullRingRopeRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kBodiless = 0x80;

// The head bytes, then the record's payload as the fixture writer makes it.
Bytes Seed(std::uint8_t level, std::uint8_t switches, std::uint8_t hold, std::uint8_t letGo, std::uint8_t dies,
           std::uint8_t death, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({level, switches, hold, letGo, dies, death}, record, payload);
}

Fixtures::PathRecordDesc Ring(std::uint16_t action, std::int16_t on, std::int16_t off, std::int16_t direction,
                              std::uint16_t length = 40, std::int16_t scale = 0)
{
    return Fixtures::PullRingRopeRecord(0, 0, 0, 0, {20, action, on, off, direction}, length, scale);
}

std::vector<Fuzz::Seed> PullRingRopeRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::int16_t kind = 1; kind <= 3; ++kind)
    {
        const auto direction = static_cast<std::int16_t>(kind % 3);
        seeds.emplace_back("kind_" + std::to_string(kind) + "_on",
                           Seed(1, 0, 1, 9, kNone, kNone, Ring(2, kind, 0, direction)));
        seeds.emplace_back("kind_" + std::to_string(kind) + "_off",
                           Seed(5, 1, 1, 9, kNone, kNone, Ring(2, 0, kind, direction)));
    }
    seeds.emplace_back("half_size", Seed(6, 0, 0, 8, kNone, kNone, Ring(3, 1, 2, 1, 30, 1)));
    seeds.emplace_back("let_go_on_the_way_down", Seed(8, 0, 0, 2, kNone, kNone, Ring(2, 1, 1, 0)));
    seeds.emplace_back("never_let_go", Seed(9, 0, 0, kNone, kNone, kNone, Ring(2, 1, 1, 0)));
    seeds.emplace_back("puller_dies_mid_pull", Seed(1, 0, 0, kNone, 3, kNone, Ring(2, 1, 1, 0)));
    seeds.emplace_back("bodiless_puller", Seed(2, 0, 0 | kBodiless, 9, kNone, kNone, Ring(2, 1, 1, 0)));
    seeds.emplace_back("death_mid_pull", Seed(1, 0, 0, kNone, kNone, 4, Ring(2, 1, 1, 0)));
    seeds.emplace_back("unchanged_switch", Seed(1, 1, 0, 8, kNone, kNone, Ring(0, 1, 1, 0)));
    seeds.emplace_back("unknown_kind_and_action", Seed(1, 0, 0, 8, kNone, kNone, Ring(6, 9, 9, 0)));
    seeds.emplace_back("long_rope", Seed(11, 0, 0, 8, kNone, kNone, Ring(2, 1, 1, 0, 65535)));
    seeds.emplace_back("never_pulled", Seed(0, 0, kNone, kNone, kNone, kNone, Ring(2, 1, 1, 0)));
    seeds.emplace_back("bad_short", Seed(1, 0, 0, 8, kNone, kNone, Ring(2, 1, 1, 0), 12));
    seeds.emplace_back("bad_no_payload", Seed(1, 0, 0, 8, kNone, kNone, Ring(2, 1, 1, 0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("pull_ring_rope_records", PullRingRopeRecordsSeeds);

} // namespace PullRingRopeRecordsCorpus
