// Seeds of the greeter_save_record target: records as the game writes them (a greeter patrolling
// at full size, one chasing on the half plane facing left, one falling, one knocked back on the
// last frame of its animation with ten hits taken, one about to turn at its bound, one not
// drawable, one whose last turn lies far back), one whose record is gone, one in another level,
// one cut short, and the malformed ones: a scale other than half or full, a frame outside the
// table, a state past the eight and a reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "GreeterFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace GreeterSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::GreeterWorld;

void Put(Record& r, std::size_t at, std::size_t size, std::int32_t value)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        r[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// The record, then the byte that picks the path's greeter record.
Record Seed(const Fixtures::GreeterSaveFields& fields, std::uint8_t kind)
{
    Record r = Fixtures::GreeterSaveRecord(fields);
    r.push_back(kind);
    return r;
}

std::vector<Fuzz::Seed> GreeterSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t greeter = Fuzz::PathWorld::RecordReference(layout, World::kGreeterCell, World::kGreeterIndex);
    const std::uint32_t stopper = Fuzz::PathWorld::RecordReference(layout, World::kGreeterCell, World::kStopperIndex);
    constexpr std::uint8_t kHalf = 1;
    constexpr std::uint8_t kLeft = 2;

    Fixtures::GreeterSaveFields patrol;
    patrol.tlvInfo = greeter;
    patrol.xRaw = World::kGreeterX << 16;
    patrol.yRaw = Fuzz::PathWorld::kFloorY << 16;
    patrol.laserXRaw = (World::kGreeterX - 40) << 16;

    std::vector<Fuzz::Seed> seeds;
    Record rolling = Fixtures::GreeterSaveRecord(patrol);
    Put(rolling, 20, 4, 3 << 16);
    seeds.emplace_back("patrol_full_size", rolling);

    Fixtures::GreeterSaveFields chase = patrol;
    chase.scaleRaw = 0x8000;
    chase.yRaw = 180 << 16;
    chase.state = 4;
    chase.chasing = 1;
    chase.frame = 3;
    Record chasing = Seed(chase, kHalf | kLeft);
    Put(chasing, 20, 4, -(5 << 15));
    Put(chasing, 70, 2, 1);
    seeds.emplace_back("chase_half_size_left", chasing);

    Fixtures::GreeterSaveFields fall = patrol;
    fall.state = 7;
    fall.yRaw = 150 << 16;
    Record falling = Seed(fall, 0);
    Put(falling, 24, 4, 0x20000);
    seeds.emplace_back("falling", falling);

    Fixtures::GreeterSaveFields knocked = patrol;
    knocked.state = 5;
    knocked.hits = 10;
    knocked.frame = 7;
    Record knockback = Seed(knocked, 0);
    Put(knockback, 20, 4, -(2 << 16));
    seeds.emplace_back("knockback_last_frame", knockback);

    Fixtures::GreeterSaveFields atBound = patrol;
    atBound.xRaw = 676 << 16;
    Record bound = Seed(atBound, 0);
    Put(bound, 20, 4, 3 << 16);
    seeds.emplace_back("patrol_at_right_bound", bound);

    // Restored not drawable, it once stayed in the animation list after its deletion, and the next
    // input's animation step read freed memory.
    Record hidden = Fixtures::GreeterSaveRecord(patrol);
    hidden[37] = 0;
    seeds.emplace_back("regression-not_drawable_left_in_animation_list", hidden);

    // The rolling sound's pace once overflowed subtracting a turn frame this far back.
    Record farBack = Fixtures::GreeterSaveRecord(patrol);
    Put(farBack, 48, 4, static_cast<std::int32_t>(0x80008000u));
    seeds.emplace_back("regression-turn_frame_far_back", farBack);

    Fixtures::GreeterSaveFields gone = patrol;
    gone.tlvInfo = greeter + 2;
    seeds.emplace_back("record_gone", Fixtures::GreeterSaveRecord(gone));
    Fixtures::GreeterSaveFields elsewhere = patrol;
    elsewhere.tlvInfo = greeter + 0x10000;
    seeds.emplace_back("other_level", Fixtures::GreeterSaveRecord(elsewhere));

    Record cut = Fixtures::GreeterSaveRecord(patrol);
    cut.resize(79);
    seeds.emplace_back("cut_short", cut);

    Fixtures::GreeterSaveFields scale = patrol;
    scale.scaleRaw = 0x18000;
    seeds.emplace_back("bad_scale", Fixtures::GreeterSaveRecord(scale));
    Fixtures::GreeterSaveFields frame = patrol;
    frame.frame = 8;
    seeds.emplace_back("bad_frame_past_table", Fixtures::GreeterSaveRecord(frame));
    Fixtures::GreeterSaveFields below = patrol;
    below.frame = -2;
    seeds.emplace_back("bad_frame_below", Fixtures::GreeterSaveRecord(below));
    Fixtures::GreeterSaveFields state = patrol;
    state.state = 8;
    seeds.emplace_back("bad_state", Fixtures::GreeterSaveRecord(state));
    Fixtures::GreeterSaveFields kind = patrol;
    kind.tlvInfo = stopper;
    seeds.emplace_back("bad_record_kind", Fixtures::GreeterSaveRecord(kind));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("greeter_save_record", GreeterSaveRecordSeeds);

} // namespace GreeterSaveRecordCorpus
