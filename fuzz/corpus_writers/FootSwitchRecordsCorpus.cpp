// Seeds of the foot_switch_records target: plates of each size pressed by the hero and by a
// creature under each trigger, with each action, on wooden and other levels, stepped on exactly at
// an edge, standing there as the plate is built, leaving, jumping and dying on it, a creature of
// the other size beside it, a level without plates, and records cut short before their last field
// and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace FootSwitchRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kHero = 0x1;
constexpr std::uint8_t kHalf = 0x2;
constexpr std::uint8_t kBystander = 0x4;
// The plate's full-size box reaches 16 either side of its middle.
constexpr std::uint8_t kOnTheEdge = 16;

struct Head
{
    std::uint8_t level = 0;
    std::uint8_t switches = 0;
    std::uint8_t who = 0;
    std::uint8_t offset = 0;
    std::uint8_t stepOn = 2;
    std::uint8_t stepOff = kNone;
    std::uint8_t jump = kNone;
    std::uint8_t death = kNone;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.level, h.switches, h.who, h.offset, h.stepOn, h.stepOff, h.jump, h.death},
                                        record, payload);
}

Fixtures::PathRecordDesc Plate(std::uint16_t action, std::uint16_t triggerBy, std::int16_t scale = 0)
{
    return Fixtures::FootSwitchRecord(0, 0, 0, 0, 20, action, triggerBy, scale);
}

std::vector<Fuzz::Seed> FootSwitchRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::uint16_t action = 0; action <= 4; ++action)
    {
        const auto level = static_cast<std::uint8_t>(action * 3);
        seeds.emplace_back("hero_action_" + std::to_string(action),
                           Seed({level, 1, kHero, 0, 2, 8, kNone, kNone}, Plate(action, 0)));
        seeds.emplace_back("creature_anyone_action_" + std::to_string(action),
                           Seed({static_cast<std::uint8_t>(level + 1), 0, 0, 3, 1, 9, kNone, kNone}, Plate(action, 1)));
    }
    seeds.emplace_back("creature_on_hero_plate", Seed({1, 0, 0, 0, 1, kNone, kNone, kNone}, Plate(2, 0)));
    seeds.emplace_back("hero_unknown_trigger", Seed({5, 0, kHero, 0, 1, kNone, kNone, kNone}, Plate(2, 7)));
    seeds.emplace_back("half_size_plate", Seed({6, 0, kHalf, 0, 1, 5, kNone, kNone}, Plate(2, 1, 1)));
    seeds.emplace_back("other_size_bystander", Seed({9, 0, kBystander, 0, 1, kNone, kNone, kNone}, Plate(2, 1, 1)));
    seeds.emplace_back("on_the_edge", Seed({2, 0, 0, kOnTheEdge, 1, kNone, kNone, kNone}, Plate(0, 1)));
    seeds.emplace_back("standing_as_built", Seed({8, 0, kHero, 0, 0, 6, kNone, kNone}, Plate(2, 0)));
    seeds.emplace_back("jump_on_plate", Seed({1, 0, kHero, 0, 1, kNone, 4, kNone}, Plate(2, 0)));
    seeds.emplace_back("dies_on_plate", Seed({1, 0, 0, 0, 1, kNone, kNone, 5}, Plate(2, 1)));
    seeds.emplace_back("hero_dies_on_plate", Seed({5, 0, kHero, 0, 1, kNone, kNone, 5}, Plate(2, 0)));
    seeds.emplace_back("never_pressed", Seed({0, 0, 0, 0, kNone, kNone, kNone, kNone}, Plate(2, 1)));
    seeds.emplace_back("level_without_plates", Seed({15, 0, kHero, 0, 1, kNone, kNone, kNone}, Plate(2, 0)));
    seeds.emplace_back("bad_short", Seed({1, 0, kHero, 0, 1, kNone, kNone, kNone}, Plate(2, 0), 6));
    seeds.emplace_back("bad_no_payload", Seed({1, 0, kHero, 0, 1, kNone, kNone, kNone}, Plate(2, 0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("foot_switch_records", FootSwitchRecordsSeeds);

} // namespace FootSwitchRecordsCorpus
