// Seeds of the boom_machine_records target: machines of each size with the nozzle on either side
// (and sides and sizes of no known value), pressed once while lit, twice in quick succession, again
// after their drop, and while the hero holds a rock; an inventory that comes and goes under presses,
// one counting below none; records of no grenades, of the most and of fewer than none; a hero's
// death while the nozzle opens; presses as the frame counter turns negative; and records cut short
// before their count and before their first field.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace BoomMachineRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;

struct Head
{
    std::uint8_t inventory = kNone;
    std::uint8_t presses = 0x01;
    std::uint8_t changes = 0;
    std::uint8_t death = kNone;
    std::uint8_t frame = 0;
};

struct Machine
{
    std::int16_t scale = 0;
    std::int16_t nozzleLeft = 0;
    std::int16_t grenades = 3;
};

Bytes Seed(const Head& h, const Machine& m, std::size_t payload = 8)
{
    return RecordSeeds::HeadThenPayload({h.inventory, h.presses, h.changes, h.death, h.frame},
                                        Fixtures::GrenadeMachineRecord(0, 0, 0, 0, m.scale, m.nozzleLeft, 0, m.grenades),
                                        payload);
}

std::vector<Fuzz::Seed> BoomMachineRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("lit_press_right", Seed({}, {}));
    seeds.emplace_back("lit_press_left", Seed({}, {.nozzleLeft = 1}));
    seeds.emplace_back("lit_press_half_size_left", Seed({}, {.scale = 1, .nozzleLeft = 1}));
    seeds.emplace_back("lit_press_half_size_right", Seed({}, {.scale = 1}));
    seeds.emplace_back("unknown_scale_and_side", Seed({}, {.scale = 7, .nozzleLeft = 2}));
    seeds.emplace_back("two_quick_presses", Seed({.presses = 0x03}, {}));
    seeds.emplace_back("press_after_the_drop", Seed({.presses = 0x21}, {}));
    seeds.emplace_back("every_press", Seed({.presses = 0xFF}, {.nozzleLeft = 1}));
    seeds.emplace_back("rock_held", Seed({.inventory = 1}, {}));
    seeds.emplace_back("inventory_comes_and_goes", Seed({.inventory = 0, .presses = 0xFF, .changes = 0x55}, {}));
    seeds.emplace_back("inventory_made_by_a_change", Seed({.presses = 0xAA, .changes = 0x01}, {}));
    seeds.emplace_back("inventory_below_none", Seed({.inventory = 0xFE, .presses = 0x05}, {}));
    seeds.emplace_back("no_grenades", Seed({}, {.grenades = 0}));
    seeds.emplace_back("most_grenades", Seed({.presses = 0x09}, {.grenades = 0x7FFF}));
    seeds.emplace_back("fewer_than_no_grenades", Seed({.presses = 0x09}, {.grenades = -5}));
    seeds.emplace_back("death_while_opening", Seed({.death = 8}, {}));
    seeds.emplace_back("death_at_once", Seed({.death = 0}, {}));
    seeds.emplace_back("counter_turns_negative", Seed({.presses = 0x0F, .frame = 0x80}, {}));
    seeds.emplace_back("counter_turns_over", Seed({.presses = 0x0F, .frame = 0x00}, {.nozzleLeft = 1}));
    seeds.emplace_back("bad_short", Seed({}, {}, 4));
    seeds.emplace_back("bad_no_payload", Seed({}, {}, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("boom_machine_records", BoomMachineRecordsSeeds);

} // namespace BoomMachineRecordsCorpus
