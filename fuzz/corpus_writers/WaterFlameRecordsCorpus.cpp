// Seeds of the water_flame_records target: streams fresh, saved flowing and saved off, with a time
// limit, a sideways drift, more than 128 drops, fewer than 16, none and a negative count, far from
// the camera and over a thin area; a state byte above 4; flames full and half size, on and off, left
// of the camera; a death and a screen change; and records cut short.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace WaterFlameRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Default of both the death and the screen byte, so a seed has neither event unless it names a
// smaller number, as water_death does with 5.
constexpr std::uint8_t kNever = 0xFF;
constexpr std::uint8_t kWater = 0;
constexpr std::uint8_t kFlame = 1;

// Moves a state above bit 0, which holds the scene, so that the two join with | and neither
// disturbs the other. State(2) is 4, so kWater | State(2) is the byte 4; State(5) gives 10. States
// up to 127 fit, while 128 would be shifted out of the byte and leave 0.
constexpr std::uint8_t State(std::uint8_t state)
{
    return static_cast<std::uint8_t>(state << 1);
}

// The defaults let a seed name only what it changes. Designated initializers must follow the order
// of declaration, so moving a field here stops the seeds that name both fields in the old order
// from compiling.
struct Head
{
    std::uint8_t scene = 0;
    std::uint8_t switches = 1;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::int16_t left = 60;
    std::int16_t top = 20;
    std::int16_t right = 120;
    std::int16_t bottom = 200;
};

// Writes the head as twelve bytes, four single ones and then four 16-bit edges, and puts the
// record after it. The payload argument stays at 64 except in the seeds that cut the record short,
// which pass 8 or 0.
Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    // Each edge is split low byte first. The mask also drops the sign bits that promotion to int
    // adds: -100 is 0xFF9C and becomes 0x9C, 0xFF, and 2000 is 0x07D0 and becomes 0xD0, 0x07.
    const auto lo = [](std::int16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
    const auto hi = [](std::int16_t v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); };
    // The bytes have no names once written, so this order is the format itself: swapping two
    // entries compiles but changes what every seed of this file means.
    return RecordSeeds::HeadThenPayload({h.scene, h.switches, h.death, h.screen, lo(h.left), hi(h.left), lo(h.top),
                                         hi(h.top), lo(h.right), hi(h.right), lo(h.bottom), hi(h.bottom)},
                                        record, payload);
}

// The drop count is handed on unchecked, which is how 2000, 0 and -5 get into the fields. Switch 5
// is the one Flame uses too, so the head's switches byte can serve both scenes.
Fixtures::PathRecordDesc Stream(std::int16_t drops, std::int16_t speed = 0, std::int16_t duration = 0)
{
    Fixtures::WaterFields f;
    f.dropCount = drops;
    f.switchId = 5;
    f.speed = speed;
    f.duration = duration;
    return Fixtures::WaterRecord(0, 0, 0, 0, f);
}

Fixtures::PathRecordDesc Flame(std::int16_t scale)
{
    return Fixtures::DoorFlameRecord(0, 0, 0, 0, 5, scale);
}

std::vector<Fuzz::Seed> WaterFlameRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("water_fresh_on", Seed({.scene = kWater}, Stream(128)));
    seeds.emplace_back("water_fresh_off", Seed({.scene = kWater, .switches = 0}, Stream(64)));
    seeds.emplace_back("water_saved_flowing", Seed({.scene = kWater | State(2)}, Stream(128, 300)));
    seeds.emplace_back("water_saved_flowing_switch_off",
                       Seed({.scene = kWater | State(2), .switches = 0}, Stream(128)));
    seeds.emplace_back("water_saved_off", Seed({.scene = kWater | State(4)}, Stream(32)));
    // The third argument is the duration, here 6; the negative speed gives the drift the opposite
    // sign to the 300 of water_saved_flowing.
    seeds.emplace_back("water_time_limit", Seed({.scene = kWater | State(2)}, Stream(128, -200, 6)));
    seeds.emplace_back("water_too_many_drops", Seed({.scene = kWater | State(2)}, Stream(2000)));
    seeds.emplace_back("water_few_drops", Seed({.scene = kWater | State(2)}, Stream(8)));
    seeds.emplace_back("water_no_drops", Seed({.scene = kWater | State(2)}, Stream(0, 0, 3)));
    seeds.emplace_back("water_negative_drops", Seed({.scene = kWater}, Stream(-5)));
    // All four edges are replaced together, since the defaults of 120 and 200 for right and bottom
    // would lie before the new left and top.
    seeds.emplace_back("water_far_off",
                       Seed({.scene = kWater | State(2), .left = 2000, .top = 900, .right = 2040, .bottom = 1000},
                            Stream(128)));
    // Left and right are both 80 and the bottom is one below the top, so the area is 0 wide and 1
    // high: the edge case for anything that spreads drops across it.
    seeds.emplace_back("water_thin_area",
                       Seed({.scene = kWater | State(2), .left = 80, .top = 200, .right = 80, .bottom = 201},
                            Stream(128, 1000)));
    seeds.emplace_back("water_death", Seed({.scene = kWater | State(2), .death = 5}, Stream(128)));
    seeds.emplace_back("water_screen_change", Seed({.scene = kWater | State(2), .screen = 4}, Stream(128)));
    // 5 is the first state above 4, the highest one the other water seeds use.
    seeds.emplace_back("bad_water_state", Seed({.scene = kWater | State(5)}, Stream(128)));
    seeds.emplace_back("bad_water_short", Seed({.scene = kWater}, Stream(128), 8));
    seeds.emplace_back("flame_on", Seed({.scene = kFlame}, Flame(0)));
    seeds.emplace_back("flame_half_on", Seed({.scene = kFlame}, Flame(1)));
    seeds.emplace_back("flame_off", Seed({.scene = kFlame, .switches = 0}, Flame(0)));
    // Only the horizontal edges change; top and bottom keep 20 and 200. Both edges are negative,
    // so this seed also covers the sign in the high byte.
    seeds.emplace_back("flame_left_of_camera", Seed({.scene = kFlame, .left = -100, .right = -80}, Flame(0)));
    seeds.emplace_back("flame_near_right_edge", Seed({.scene = kFlame, .left = 360, .right = 367}, Flame(0)));
    seeds.emplace_back("flame_screen_change", Seed({.scene = kFlame, .screen = 6}, Flame(0)));
    seeds.emplace_back("flame_death", Seed({.scene = kFlame, .death = 3}, Flame(1)));
    // A payload of 0 leaves the head with no record bytes after it, whereas bad_water_short still
    // keeps 8.
    seeds.emplace_back("bad_flame_short", Seed({.scene = kFlame}, Flame(0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("water_flame_records", WaterFlameRecordsSeeds);

} // namespace WaterFlameRecordsCorpus
