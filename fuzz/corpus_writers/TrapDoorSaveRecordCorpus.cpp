// Seeds of the trap_door_save_record target: records as the game writes them (a door closed, one
// swinging open, one open with its stay-open time running, one swinging shut at half size, one
// self closing whose time is up), one restored open while its switch says closed, one ridden when
// it opens, one whose record is gone, one in another level, one cut short, and the malformed ones:
// states past the four and a reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "TrapDoorFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace TrapDoorSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::TrapDoorWorld;

// The record, then the scene byte.
Record Seed(std::int16_t state, std::int32_t timer, std::uint32_t reference, std::uint8_t scene)
{
    Record r = Fixtures::TrapDoorSaveRecord(state, timer, reference);
    r.push_back(scene);
    return r;
}

std::vector<Fuzz::Seed> TrapDoorSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t door = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kDoorIndex);
    const std::uint32_t mover = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kMoverIndex);
    constexpr std::uint8_t kOpen = 0x1;
    constexpr std::uint8_t kSelfClosing = 0x2;
    constexpr std::uint8_t kHalf = 0x4;
    constexpr std::uint8_t kChange = 0x8;
    constexpr std::uint8_t kLeavePath = 0x10;
    constexpr std::uint8_t kOpenAtZero = 0x20;
    constexpr std::uint8_t kRidden = 0x40;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("closed", Fixtures::TrapDoorSaveRecord(0, 2, door));
    seeds.emplace_back("closed_ridden_opens", Seed(0, 2, door, kRidden | kChange));
    seeds.emplace_back("opening", Seed(1, 2, door, kOpen));
    seeds.emplace_back("open_self_closing", Seed(2, 5, door, kOpen | kSelfClosing));
    seeds.emplace_back("open_time_up", Seed(2, -1, door, kOpen | kSelfClosing | kLeavePath));
    seeds.emplace_back("closing_half_size", Seed(3, 0, door, kHalf));
    seeds.emplace_back("open_at_zero", Seed(2, 0, door, kOpen | kOpenAtZero | kChange));
    // Built closed from its switch, it kept its floor while open; closing once laid a second one.
    seeds.emplace_back("regression-open_while_switch_closed", Seed(2, 0, door, kChange));
    // Counting down from the lowest timer once overflowed.
    seeds.emplace_back("regression-open_timer_at_its_lowest", Seed(2, INT32_MIN, door, kOpen));
    seeds.emplace_back("record_gone", Seed(0, 0, door + 2, 0));
    seeds.emplace_back("other_level", Seed(0, 0, door + 0x10000, 0));
    Record cut = Fixtures::TrapDoorSaveRecord(1, 0, door);
    cut.resize(11);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(4, 0, door, 0));
    seeds.emplace_back("bad_state_negative", Seed(-1, 0, door, 0));
    seeds.emplace_back("bad_record_kind", Seed(0, 0, mover, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("trap_door_save_record", TrapDoorSaveRecordSeeds);

} // namespace TrapDoorSaveRecordCorpus
