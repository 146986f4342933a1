// Seeds of the lift_mover_save_record target: records as the game writes them in each state (waiting
// with its lift at the top, starting off, travelling out and reaching the bottom, holding while the
// switch goes off, starting and travelling back), one whose lift arrives late, one whose lift dies,
// one in a death reset, one whose record is gone, one in another level, one cut short, and the
// malformed ones: states past the six and a reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "TrapDoorFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace LiftMoverSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::TrapDoorWorld;

// The record, the scene byte, then where the lift is frame by frame.
Record Seed(std::uint32_t reference, std::int16_t state, std::uint8_t scene, const Record& script = {})
{
    Record r = Fixtures::LiftMoverSaveRecord(reference, state);
    r.push_back(scene);
    r.insert(r.end(), script.begin(), script.end());
    return r;
}

std::vector<Fuzz::Seed> LiftMoverSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t mover = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kMoverIndex);
    const std::uint32_t door = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kDoorIndex);
    constexpr std::uint8_t kLift = 0x1;
    constexpr std::uint8_t kTop = 0x2;
    constexpr std::uint8_t kUp = 0x4;
    constexpr std::uint8_t kSwitchOn = 0x8;
    constexpr std::uint8_t kLiftDies = 0x10;
    constexpr std::uint8_t kDeathReset = 0x20;
    constexpr std::uint8_t kLate = 0x40;
    // Between floors, top, bottom, an ignored middle floor.
    const Record outAndBack = {1, 1, 0, 0, 3, 2, 2, 2, 0, 0, 1, 1};

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("waiting", Seed(mover, 0, kLift | kTop | kSwitchOn, outAndBack));
    seeds.emplace_back("waiting_no_lift", Fixtures::LiftMoverSaveRecord(mover, 0));
    seeds.emplace_back("starting_up", Seed(mover, 1, kLift | kUp | kSwitchOn, {2, 2, 0, 0, 1}));
    seeds.emplace_back("travelling_out", Seed(mover, 2, kLift | kSwitchOn, {0, 3, 2, 2}));
    seeds.emplace_back("holding", Seed(mover, 5, kLift | kSwitchOn, {2, 2, 2, 2, 2, 2, 2, 0, 0, 1}));
    seeds.emplace_back("starting_back", Seed(mover, 3, kLift | kUp, {1, 1, 0, 0, 2}));
    seeds.emplace_back("travelling_back", Seed(mover, 4, kLift, {0, 0, 3, 1}));
    seeds.emplace_back("lift_late", Seed(mover, 2, kLift | kLate | kSwitchOn, outAndBack));
    seeds.emplace_back("lift_dies", Seed(mover, 2, kLift | kLiftDies | kSwitchOn, outAndBack));
    seeds.emplace_back("death_reset", Seed(mover, 0, kLift | kDeathReset | kSwitchOn));
    seeds.emplace_back("record_gone", Seed(mover + 2, 0, kLift));
    seeds.emplace_back("other_level", Seed(mover + 0x10000, 0, kLift));
    Record cut = Fixtures::LiftMoverSaveRecord(mover, 2);
    cut.resize(11);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(mover, 6, kLift));
    seeds.emplace_back("bad_state_negative", Seed(mover, -1, kLift));
    seeds.emplace_back("bad_record_kind", Seed(door, 0, kLift));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("lift_mover_save_record", LiftMoverSaveRecordSeeds);

} // namespace LiftMoverSaveRecordCorpus
