// Seeds of the durg_save_record target: records as the game writes them (an idle dog made from its
// record, one asleep at half size facing left, a spawned one chasing, one leaping with the filler
// kept, one dying, one falling with no line under it, one shot and taken off the count), one whose
// record is gone, one in another level, one cut short, and the malformed ones: each field the
// loader refuses, and a reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "DurgFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>

namespace DurgSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::DurgWorld;

// Adds the two bytes that follow the record, kind first and then frames; kind is an OR of the bits
// kAsleep, kHalf and kLeft defined below. Seeds that call Fixtures::DurgSaveRecord directly carry
// neither byte and end with the record itself.
Record Seed(const Fixtures::DurgSaveFields& fields, std::uint8_t kind, std::uint8_t frames = 16)
{
    Record r = Fixtures::DurgSaveRecord(fields);
    r.push_back(kind);
    r.push_back(frames);
    return r;
}

std::vector<Fuzz::Seed> DurgSaveRecordSeeds()
{
    // References are worked out from the resource that World::Describe(0) yields, so they keep
    // naming the right records when that world is edited. The stopper serves only as a record of
    // the wrong kind.
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t dog = Fuzz::PathWorld::RecordReference(layout, World::kDurgCell, World::kDurgIndex);
    const std::uint32_t stopper = Fuzz::PathWorld::RecordReference(layout, World::kDurgCell, World::kStopperIndex);
    constexpr std::uint8_t kAsleep = 1;
    constexpr std::uint8_t kHalf = 2;
    constexpr std::uint8_t kLeft = 4;

    // Base of all the seeds: the later field sets are copies of it, or of a copy, so a value
    // changed here reaches each one that doesn't overwrite it.
    Fixtures::DurgSaveFields idle;
    idle.objTlvInfo = static_cast<std::int32_t>(dog);
    idle.durgTlvInfo = static_cast<std::int32_t>(dog);
    // Raw values are 16.16 fixed point, with whole units in the upper half. Below, scaleRaw 0x8000
    // is 0.5, velocityXRaw 667156 is about 10.18 and fallSlowdownRaw 19660 is about 0.3.
    idle.xRaw = World::kDurgX << 16;
    idle.yRaw = Fuzz::PathWorld::kFloorY << 16;
    idle.lastLineY = Fuzz::PathWorld::kFloorY;
    idle.lineType = 0;
    idle.path = 1;
    idle.level = 0;
    idle.flags = 0x200 | 0x40;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("idle_from_record", Fixtures::DurgSaveRecord(idle));

    Fixtures::DurgSaveFields asleep = idle;
    asleep.scaleRaw = 0x8000;
    asleep.facingLeft = 1;
    asleep.animMotion = 15;
    asleep.currentMotion = 15;
    asleep.frame = 2;
    asleep.subState = 1;
    asleep.anger = 3;
    seeds.emplace_back("asleep_half_size_left", Seed(asleep, kAsleep | kHalf | kLeft, 31));

    Fixtures::DurgSaveFields chasing = idle;
    // Both references are replaced, and by different values, so this dog no longer names the path
    // record that idle holds in both fields.
    chasing.durgTlvInfo = 0xFFFF;
    chasing.objTlvInfo = 0x1234;
    chasing.brain = 2;
    chasing.subState = 2;
    chasing.animMotion = 2;
    chasing.currentMotion = 2;
    chasing.velocityXRaw = 8 << 16;
    chasing.targetTlvInfo = 0x4321;
    chasing.chaseDelay = 3;
    chasing.flags = 0x40 | 0x80;
    seeds.emplace_back("spawned_chasing", Seed(chasing, 0, 24));

    Fixtures::DurgSaveFields leaping = idle;
    leaping.brain = 2;
    leaping.subState = 4;
    leaping.animMotion = 18;
    leaping.currentMotion = 18;
    leaping.frame = 3;
    leaping.velocityXRaw = 667156;
    leaping.velocityYRaw = -(8 << 16);
    leaping.lineType = -1;
    leaping.filler = 0xA5;
    seeds.emplace_back("leaping_with_filler", Seed(leaping, 0, 20));

    Fixtures::DurgSaveFields dying = idle;
    dying.brain = 3;
    dying.animMotion = 21;
    dying.currentMotion = 21;
    dying.healthRaw = 0;
    dying.timer = 60;
    dying.frame = 0xFFFF;
    seeds.emplace_back("dying", Seed(dying, 0, 31));

    Fixtures::DurgSaveFields falling = idle;
    falling.animMotion = 4;
    falling.currentMotion = 4;
    falling.yRaw = 150 << 16;
    falling.lineType = -1;
    falling.fallSlowdownRaw = 19660;
    seeds.emplace_back("falling", Fixtures::DurgSaveRecord(falling));

    // Copied from dying rather than idle, so it keeps brain 3, motion 21, no health and the timer
    // of 60. The flags are assigned, not added to: 0x240 becomes 0x220.
    Fixtures::DurgSaveFields shot = dying;
    shot.flags = 0x200 | 0x20;
    seeds.emplace_back("shot_uncounted", Fixtures::DurgSaveRecord(shot));

    Fixtures::DurgSaveFields gone = idle;
    // Only durgTlvInfo moves in these three seeds; objTlvInfo still names the dog. Adding 0x10000
    // changes the upper half of the reference and leaves the lower 16 bits alone.
    gone.durgTlvInfo = static_cast<std::int32_t>(dog + 2);
    seeds.emplace_back("record_gone", Fixtures::DurgSaveRecord(gone));
    Fixtures::DurgSaveFields elsewhere = idle;
    elsewhere.durgTlvInfo = static_cast<std::int32_t>(dog + 0x10000);
    seeds.emplace_back("other_level", Fixtures::DurgSaveRecord(elsewhere));
    Fixtures::DurgSaveFields kind = idle;
    kind.durgTlvInfo = static_cast<std::int32_t>(stopper);
    seeds.emplace_back("bad_record_kind", Fixtures::DurgSaveRecord(kind));

    Record cut = Fixtures::DurgSaveRecord(idle);
    cut.resize(119);
    seeds.emplace_back("cut_short", cut);

    const Record good = Fixtures::DurgSaveRecord(idle);
    // Each call starts from the same const record, so a seed differs from idle in one field, given
    // by its offset, new value and width in bytes. As signed 16-bit numbers 0xFFFF is -1 and
    // 0xFFFE is -2.
    seeds.emplace_back("bad_anim_motion", Fuzz::WithField(good, 0x28, 24, 2));
    seeds.emplace_back("bad_current_motion", Fuzz::WithField(good, 0x34, 0xFFFF, 2));
    seeds.emplace_back("bad_next_motion", Fuzz::WithField(good, 0x36, 0xFFFE, 2));
    seeds.emplace_back("bad_brain", Fuzz::WithField(good, 0x48, 4, 2));
    seeds.emplace_back("bad_frame", Fuzz::WithField(good, 0x2A, 200, 2));
    // 0x9000 is 0.5625 in 16.16, close to the half size 0x8000 but not equal to it.
    seeds.emplace_back("bad_sprite_scale", Fuzz::WithField(good, 0x1C, 0x9000, 4));
    seeds.emplace_back("bad_line_type", Fuzz::WithField(good, 0x3A, 256, 2));
    // Unlike 256, which no longer fits in a byte, 36 is not named as a bad value.
    seeds.emplace_back("line_type_36", Fuzz::WithField(good, 0x3A, 36, 2));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("durg_save_record", DurgSaveRecordSeeds);

} // namespace DurgSaveRecordCorpus
