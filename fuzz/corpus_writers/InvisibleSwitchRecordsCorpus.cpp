// Seeds of the invisible_switch_records target: areas with each action, short and long delays,
// with and without the alarm, each scale filter against characters of each size, the character on
// the area's edge, outside it and absent, the hero walking through a door in it, a hero's death, a
// camera change while an operation waits, and records cut short before their last field and
// before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace InvisibleSwitchRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kHero = 0x80;
constexpr std::uint8_t kHalf = 1;
constexpr std::uint8_t kBetween = 2;
// The area is (500, 100)-(541, 220); the character stands at 375 + 2x, y.
constexpr std::uint8_t kInsideX = 70;
constexpr std::uint8_t kInsideY = 150;

struct Head
{
    std::uint8_t level = 0;
    std::uint8_t switches = 0;
    std::uint8_t x = kInsideX;
    std::uint8_t y = kInsideY;
    std::uint8_t size = 0;
    std::uint8_t motion = 0;
    std::uint8_t death = kNone;
    std::uint8_t cameraChange = kNone;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.level, h.switches, h.x, h.y, h.size, h.motion, h.death, h.cameraChange},
                                        record, payload);
}

Fixtures::PathRecordDesc Area(std::uint16_t action, std::int16_t delay, std::int16_t alarm = 0,
                              std::int16_t filter = 2)
{
    return Fixtures::InvisibleSwitchRecord(0, 0, 0, 0, 20, action, delay, alarm, filter);
}

std::vector<Fuzz::Seed> InvisibleSwitchRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::uint16_t action = 0; action <= 4; ++action)
    {
        seeds.emplace_back("action_" + std::to_string(action), Seed({}, Area(action, 2)));
    }
    seeds.emplace_back("switch_off_over_off", Seed({1, 0}, Area(1, 0)));
    seeds.emplace_back("switch_off_over_on", Seed({1, 1}, Area(1, 0)));
    seeds.emplace_back("no_delay", Seed({}, Area(3, 0)));
    seeds.emplace_back("negative_delay", Seed({}, Area(3, -5)));
    seeds.emplace_back("long_delay", Seed({}, Area(0, 20)));
    seeds.emplace_back("alarm", Seed({3}, Area(0, 1, 1)));
    seeds.emplace_back("alarm_flag_2", Seed({3}, Area(0, 1, 2)));
    for (std::int16_t filter = 0; filter <= 3; ++filter)
    {
        for (const std::uint8_t size : {std::uint8_t{0}, kHalf, kBetween})
        {
            Head head;
            head.size = size;
            seeds.emplace_back("filter_" + std::to_string(filter) + "_size_" + std::to_string(size),
                               Seed(head, Area(2, 1, 0, filter)));
        }
    }
    seeds.emplace_back("on_the_edge", Seed({0, 0, 83, 100}, Area(2, 1)));
    seeds.emplace_back("outside", Seed({0, 0, 200, 150}, Area(2, 1)));
    seeds.emplace_back("no_character", Seed({0, 0, kNone, kNone}, Area(2, 1)));
    seeds.emplace_back("hero_entering_door", Seed({0, 0, kInsideX, kInsideY, kHero, 114}, Area(2, 1)));
    seeds.emplace_back("hero_leaving_door", Seed({0, 0, kInsideX, kInsideY, kHero, 115}, Area(2, 1)));
    seeds.emplace_back("hero_standing", Seed({0, 0, kInsideX, kInsideY, kHero, 0}, Area(2, 1, 1)));
    seeds.emplace_back("death_reset", Seed({0, 0, kInsideX, kInsideY, 0, 0, 3}, Area(2, 5)));
    seeds.emplace_back("camera_change_while_waiting",
                       Seed({0, 0, kInsideX, kInsideY, 0, 0, kNone, 2}, Area(0, 10)));
    seeds.emplace_back("camera_change_while_watching", Seed({0, 0, 200, 150, 0, 0, kNone, 2}, Area(0, 10)));
    seeds.emplace_back("bad_short", Seed({}, Area(2, 1), 8));
    seeds.emplace_back("bad_no_payload", Seed({}, Area(2, 1), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("invisible_switch_records", InvisibleSwitchRecordsSeeds);

} // namespace InvisibleSwitchRecordsCorpus
