// Seeds of the trap_door_records target: the trap door's and the lift mover's records as a level
// holds them (a plain door, a self-closing half-size mirrored one, one open at switch value 0, a
// mover going down to its lift, one going up, one whose lift has another id), and records cut
// short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace TrapDoorRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kDoor = 0;
constexpr std::uint8_t kMover = 1;
constexpr std::uint8_t kWithLift = 2;

// The head bytes, then the record's payload as the fixture writer makes it.
Bytes Seed(std::uint8_t kind, std::uint8_t liftId, std::uint8_t switches, const Fixtures::PathRecordDesc& record,
           std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({kind, liftId, switches}, record, payload);
}

std::vector<Fuzz::Seed> TrapDoorRecordsSeeds()
{
    const auto door = [](std::int16_t openValue, std::int16_t selfClosing, std::int16_t scale, std::int16_t stay) {
        return Fixtures::TrapDoorRecord(0, 0, 0, 0, 20, openValue, selfClosing, scale, scale, 4, stay);
    };
    const auto mover = [](std::int16_t liftId, std::int16_t direction) {
        return Fixtures::LiftMoverRecord(0, 0, 0, 0, 30, liftId, direction);
    };

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("door_plain", Seed(kDoor, 0, 0, door(1, 0, 0, 0)));
    seeds.emplace_back("door_self_closing_half", Seed(kDoor, 0, 1, door(1, 1, 1, 3)));
    seeds.emplace_back("door_open_at_zero", Seed(kDoor, 0, 0, door(0, 1, 0, 0)));
    seeds.emplace_back("mover_down", Seed(kMover | kWithLift, 3, 1, mover(3, 0)));
    seeds.emplace_back("mover_up", Seed(kMover | kWithLift, 3, 2, mover(3, 1)));
    seeds.emplace_back("mover_other_lift", Seed(kMover | kWithLift, 4, 1, mover(3, 0)));
    seeds.emplace_back("bad_door_short", Seed(kDoor, 0, 0, door(1, 0, 0, 0), 12));
    seeds.emplace_back("bad_door_no_payload", Seed(kDoor, 0, 0, door(1, 0, 0, 0), 0));
    seeds.emplace_back("bad_mover_short", Seed(kMover, 0, 1, mover(3, 0), 4));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("trap_door_records", TrapDoorRecordsSeeds);

} // namespace TrapDoorRecordsCorpus
