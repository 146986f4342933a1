// Seeds of the gas_records target: vents of each colour and one out of range, on and off, with the
// gas out; laughing gases and grey clouds, on and off, over a small area, the whole screen and the
// largest area the tables hold, left of the camera and past its right; a death and a screen change;
// areas of negative width and height and of too many columns and rows; and records cut short.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace GasRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Default of both death and screen in Head, so a seed that sets neither asks for no death and no
// screen change.
constexpr std::uint8_t kNever = 0xFF;
constexpr std::uint8_t kVent = 0;
constexpr std::uint8_t kCloud = 1;
// A bit beside the vent or cloud choice in bit 0: kVent is 0, so kVent | kGasOut is 2, while a
// cloud alone is 1.
constexpr std::uint8_t kGasOut = 2;

// The seeds name these fields with designated initializers, which must follow the declaration
// order, so moving a field breaks the lists that name it. The defaults give an area 100 wide and
// 100 high.
struct Head
{
    std::uint8_t scene = 0;
    std::uint8_t switches = 1;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::int16_t left = 20;
    std::int16_t top = 20;
    std::int16_t right = 120;
    std::int16_t bottom = 120;
};

// Lays the head out as 12 bytes: four single bytes, then left, top, right and bottom, each low
// byte first. The payload size is passed on with the record, and a small one gives the records cut
// short.
Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    const auto lo = [](std::int16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
    // The mask keeps the sign's bits within one byte: -300 is 0xFED4, so lo gives 0xD4 and hi
    // gives 0xFE.
    const auto hi = [](std::int16_t v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); };
    return RecordSeeds::HeadThenPayload({h.scene, h.switches, h.death, h.screen, lo(h.left), hi(h.left), lo(h.top),
                                         hi(h.top), lo(h.right), hi(h.right), lo(h.bottom), hi(h.bottom)},
                                        record, payload);
}

Fixtures::PathRecordDesc Vent(std::int16_t colour)
{
    return Fixtures::GasEmitterRecord(0, 0, 0, 0, 5, colour);
}

// The four leading zeros stay the same for every cloud; a seed varies its area through the head
// alone.
Fixtures::PathRecordDesc Cloud(std::int16_t kind)
{
    return Fixtures::LaughingGasRecord(0, 0, 0, 0, kind, 5);
}

std::vector<Fuzz::Seed> GasRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("vent_yellow_on", Seed({.scene = kVent}, Vent(0)));
    seeds.emplace_back("vent_red_off", Seed({.scene = kVent, .switches = 0}, Vent(1)));
    seeds.emplace_back("vent_green_gas_out", Seed({.scene = kVent | kGasOut, .switches = 0}, Vent(2)));
    seeds.emplace_back("vent_blue_gas_out_on", Seed({.scene = kVent | kGasOut}, Vent(3)));
    seeds.emplace_back("vent_grey_screen_change", Seed({.scene = kVent, .screen = 6}, Vent(4)));
    seeds.emplace_back("vent_colour_out_of_range", Seed({.scene = kVent}, Vent(9)));
    seeds.emplace_back("cloud_laughing_on", Seed({.scene = kCloud}, Cloud(1)));
    seeds.emplace_back("cloud_laughing_off", Seed({.scene = kCloud, .switches = 0}, Cloud(1)));
    seeds.emplace_back("cloud_grey_off", Seed({.scene = kCloud, .switches = 0}, Cloud(0)));
    seeds.emplace_back("cloud_full_screen",
                       Seed({.scene = kCloud, .left = 0, .top = 0, .right = 368, .bottom = 240}, Cloud(1)));
    // 739 wide and 241 high, with both the left and top edges below zero.
    seeds.emplace_back("cloud_largest",
                       Seed({.scene = kCloud, .left = -100, .top = -1, .right = 639, .bottom = 240}, Cloud(2)));
    seeds.emplace_back("cloud_left_of_camera",
                       Seed({.scene = kCloud, .left = -300, .top = 10, .right = -10, .bottom = 100}, Cloud(1)));
    // Starts inside the 368 by 240 area of the full screen seed and runs beyond it both to the
    // right and below.
    seeds.emplace_back("cloud_past_the_right",
                       Seed({.scene = kCloud, .left = 300, .top = 200, .right = 700, .bottom = 330}, Cloud(0)));
    seeds.emplace_back("cloud_death", Seed({.scene = kCloud, .death = 5}, Cloud(1)));
    seeds.emplace_back("cloud_screen_change", Seed({.scene = kCloud, .screen = 3}, Cloud(1)));
    // Only the width is negative, at -100; top and bottom keep their defaults, so the height stays
    // 100.
    seeds.emplace_back("bad_cloud_negative_width",
                       Seed({.scene = kCloud, .left = 200, .right = 100}, Cloud(1)));
    seeds.emplace_back("bad_cloud_negative_height",
                       Seed({.scene = kCloud, .top = 100, .bottom = 90}, Cloud(1)));
    seeds.emplace_back("bad_cloud_too_many_columns",
                       Seed({.scene = kCloud, .left = 0, .right = 800}, Cloud(1)));
    seeds.emplace_back("bad_cloud_too_many_rows", Seed({.scene = kCloud, .top = 0, .bottom = 300}, Cloud(1)));
    // Each edge fits in 16 bits but the width between them, 64000, does not, so it has to be
    // worked out in a wider type.
    seeds.emplace_back("bad_cloud_far_off",
                       Seed({.scene = kCloud, .left = -32000, .right = 32000}, Cloud(1)));
    // A payload size of 2 here and 0 in the next seed, against the usual 64.
    seeds.emplace_back("bad_vent_short", Seed({.scene = kVent}, Vent(0), 2));
    seeds.emplace_back("bad_cloud_short", Seed({.scene = kCloud}, Cloud(1), 0));
    return seeds;
}

} // namespace

// The string is the target's name and has to match it; the function is handed over by name, not
// called here.
VANTIR_CORPUS_WRITER("gas_records", GasRecordsSeeds);

} // namespace GasRecordsCorpus
