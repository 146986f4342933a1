// Seeds of the drill_save_record target: records as the game writes them (resting at home, driving
// out, driving back one step past the far end, resting one step past home), for drills of each
// direction and size, tied to their switch, resetting it, at a fifth of a unit, starting at the far
// end, of no known direction; one with a creature at home, one leaving the path, one whose record
// is gone, one in another level, one cut short, and the malformed ones: states past the three,
// offsets past either end and a reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "DrillFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace DrillSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::DrillWorld;

constexpr std::uint8_t kLeft = 0x1;
constexpr std::uint8_t kRight = 0x2;
constexpr std::uint8_t kUnknownDirection = 0x3;
constexpr std::uint8_t kHalf = 0x4;
constexpr std::uint8_t kTied = 0x08;
constexpr std::uint8_t kResetting = 0x10;
constexpr std::uint8_t kFarEnd = 0x20;
constexpr std::uint8_t kWhileOff = 0x40;
constexpr std::uint8_t kSlow = 0x80;
constexpr std::uint8_t kVictim = 0x1;
constexpr std::uint8_t kLeavePath = 0x2;

// The record, then the scene, the switches, the toggles and the last byte.
Record Seed(std::uint32_t reference, std::int32_t timer, std::int16_t state, std::int16_t offset, std::uint8_t scene,
            std::uint8_t switches = 0, std::uint8_t toggles = 0, std::uint8_t more = 0)
{
    Record r = Fixtures::DrillSaveRecord(reference, timer, state, offset);
    r.insert(r.end(), {scene, switches, toggles, toggles, 0, more});
    return r;
}

std::vector<Fuzz::Seed> DrillSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t drill = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kDrillIndex);
    const std::uint32_t mover = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kMoverIndex);
    // The drill's record runs 100 down and 80 sideways.
    constexpr std::int16_t kDown = 100;
    constexpr std::int16_t kSideways = 80;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("resting_down", Fixtures::DrillSaveRecord(drill, 0, 0, kDown));
    seeds.emplace_back("driving_out_down", Seed(drill, 3, 1, 50, 0, 0, 0, kVictim));
    seeds.emplace_back("driving_back_past_far_end", Seed(drill, 3, 2, -6, kLeft));
    seeds.emplace_back("resting_past_home", Seed(drill, 40, 0, kSideways + 6, kRight));
    seeds.emplace_back("half_size_out", Seed(drill, 0, 1, 30, kHalf | kLeft));
    seeds.emplace_back("tied_on", Seed(drill, 0, 0, kDown, kTied, 1));
    seeds.emplace_back("tied_while_off_off_run", Seed(drill, 0, 1, 90, kTied | kWhileOff | kSlow, 1));
    seeds.emplace_back("resetting_switched_over", Seed(drill, 0, 0, kDown, kResetting, 0, 0x40));
    seeds.emplace_back("far_end_resting", Seed(drill, 0, 0, 0, kFarEnd | kRight));
    seeds.emplace_back("slow_back", Seed(drill, 0, 2, 99, kSlow));
    seeds.emplace_back("no_known_direction", Seed(drill, 0, 1, 0, kUnknownDirection));
    seeds.emplace_back("leaves_path", Seed(drill, 0, 1, 20, 0, 0, 0, kLeavePath));
    seeds.emplace_back("record_gone", Seed(drill + 2, 0, 0, kDown, 0));
    seeds.emplace_back("other_level", Seed(drill + 0x10000, 0, 0, kDown, 0));
    Record cut = Fixtures::DrillSaveRecord(drill, 0, 1, 10);
    cut.resize(19);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(drill, 0, 3, kDown, 0));
    seeds.emplace_back("bad_state_negative", Seed(drill, 0, -1, kDown, 0));
    seeds.emplace_back("bad_offset_past_home", Seed(drill, 0, 0, kDown + 9, 0));
    seeds.emplace_back("bad_offset_past_far_end", Seed(drill, 0, 2, -9, kLeft));
    seeds.emplace_back("bad_record_kind", Seed(mover, 0, 0, kDown, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("drill_save_record", DrillSaveRecordSeeds);

} // namespace DrillSaveRecordCorpus
