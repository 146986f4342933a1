// Seeds of the drill_records target: drills of each direction and size running free, tied to their
// switch (on, off, switched over while they rest and while they run, at an off speed), resetting
// their switch, at a fifth of a unit a step, starting at the far end, running backwards over a
// rectangle drawn the wrong way round and of no known direction; creatures to hurt under them, the
// hero hoisting off the camera, a falling item and creatures that refuse the blow; a hero's death;
// and records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace DrillRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kVictim = 0x1;
constexpr std::uint8_t kHalf = 0x2;
constexpr std::uint8_t kHoisting = 0x4;
constexpr std::uint8_t kFallingItem = 0x8;
constexpr std::uint8_t kRefuses = 0x10;
// Bit 6 of each toggle byte (frames 6, 14 and 22) turns switch 40, the drills' switch, over.
constexpr std::uint8_t kToggleSwitch = 0x40;
constexpr std::uint16_t kSwitch = 40;

struct Head
{
    std::uint8_t level = 1;
    std::uint8_t switches = 0;
    std::uint8_t creatures = kVictim;
    std::uint8_t frame = 5;
    std::uint8_t toggles[3] = {};
    std::uint8_t death = kNone;
    std::uint8_t halfWidth = 50;
    std::uint8_t halfHeight = 45;
};

Bytes Seed(const Head& h, const Fixtures::DrillFields& f, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.level, h.switches, h.creatures, h.frame, h.toggles[0], h.toggles[1],
                                         h.toggles[2], h.death, h.halfWidth, h.halfHeight},
                                        Fixtures::DrillRecord(0, 0, 0, 0, f), payload);
}

Fixtures::DrillFields Drill(std::int16_t direction, std::int16_t behaviour = 0, std::int16_t onSpeed = 9)
{
    Fixtures::DrillFields f;
    f.direction = direction;
    f.behaviour = behaviour;
    f.onSpeed = onSpeed;
    f.onPauseMin = 2;
    f.onPauseMax = 6;
    f.offPauseMin = 1;
    f.offPauseMax = 2;
    f.switchId = kSwitch;
    return f;
}

std::vector<Fuzz::Seed> DrillRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    const char* names[] = {"down", "left", "right"};
    for (std::int16_t direction = 0; direction < 3; ++direction)
    {
        const std::string name = names[direction];
        seeds.emplace_back("free_" + name, Seed({}, Drill(direction)));
        Fixtures::DrillFields half = Drill(direction);
        half.scale = 1;
        seeds.emplace_back("free_" + name + "_half_size", Seed({.creatures = kVictim | kHalf}, half));
        Fixtures::DrillFields farEnd = Drill(direction);
        farEnd.startAtFarEnd = 1;
        seeds.emplace_back("far_end_" + name, Seed({}, farEnd));
    }
    seeds.emplace_back("tied_switch_on", Seed({.switches = 1}, Drill(0, 1)));
    seeds.emplace_back("tied_switch_off", Seed({.switches = 0}, Drill(1, 1)));
    Fixtures::DrillFields whileOff = Drill(2, 1);
    whileOff.startState = 1;
    seeds.emplace_back("tied_runs_while_off", Seed({.switches = 0}, whileOff));
    seeds.emplace_back("tied_switched_over", Seed({.toggles = {kToggleSwitch, kToggleSwitch, 0}}, Drill(0, 1)));
    Fixtures::DrillFields offRun = Drill(0, 1);
    offRun.offSpeed = 2;
    seeds.emplace_back("tied_off_speed_2", Seed({.switches = 0}, offRun));
    offRun.offSpeed = 250;
    seeds.emplace_back("tied_off_speed_250", Seed({.switches = 0}, offRun));
    seeds.emplace_back("resetting_switch", Seed({.toggles = {kToggleSwitch, 0, kToggleSwitch}}, Drill(1, 2)));
    seeds.emplace_back("speed_250", Seed({}, Drill(0, 0, 250)));
    seeds.emplace_back("speed_negative", Seed({}, Drill(1, 0, -4)));
    seeds.emplace_back("speed_zero", Seed({}, Drill(2, 0, 0)));
    seeds.emplace_back("backwards_rectangle", Seed({.halfWidth = 0xEC, .halfHeight = 0xE0}, Drill(2)));
    seeds.emplace_back("no_known_direction", Seed({}, Drill(5)));
    seeds.emplace_back("hero_hoisting", Seed({.creatures = kHoisting}, Drill(0)));
    seeds.emplace_back("falling_item", Seed({.creatures = kFallingItem}, Drill(0)));
    seeds.emplace_back("refused_blows", Seed({.creatures = kVictim | kFallingItem | kRefuses}, Drill(0)));
    seeds.emplace_back("death_reset", Seed({.death = 7}, Drill(0)));
    seeds.emplace_back("level_two_tint", Seed({.level = 2}, Drill(1)));
    seeds.emplace_back("bad_short", Seed({}, Drill(0), 20));
    seeds.emplace_back("bad_no_payload", Seed({}, Drill(0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("drill_records", DrillRecordsSeeds);

} // namespace DrillRecordsCorpus
