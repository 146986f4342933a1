// Seeds of the grox_save_record target: records as the game writes them (a guard on patrol at full
// size, one at half size, one whose optional files are all left out, one steered, one obeying a
// boss that is gone, one asleep, one falling, one knocked back on its last frame, one shooting),
// one whose record is gone, one in another level, one cut short, and the malformed ones: a brain
// past the table, motions outside the guard's, a frame outside the table and a key naming a record
// of another kind.

#include "CorpusWriter.hpp"
#include "GroxSaveFuzzWorld.hpp"

#include "fixtures/Mivo/CreatureSaveRecords.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"

#include <cstdint>
#include <string>

namespace GroxSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::GroxSaveWorld;

// The record, then the byte that picks the path's guard record and the frames.
Record Seed(const Fixtures::GroxSaveFields& fields, std::uint8_t kind)
{
    Record r = Fixtures::GroxSaveRecord(fields);
    r.push_back(kind);
    return r;
}

std::int16_t LastFrame(std::int16_t animId)
{
    return static_cast<std::int16_t>(Fixtures::GroxTableShapeOf(animId).frames - 1);
}

std::vector<Fuzz::Seed> GroxSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t guard = Fuzz::PathWorld::RecordReference(layout, World::kGuardCell, World::kGuardIndex);
    const std::uint32_t persist = Fuzz::PathWorld::RecordReference(layout, World::kGuardCell, World::kPersistIndex);
    constexpr std::uint8_t kHalf = 1;
    constexpr std::uint8_t kFilesLeftOut = 2;
    constexpr std::uint8_t kManyFrames = 40 << 2;

    Fixtures::GroxSaveFields patrol;
    patrol.tlvInfo = guard;
    patrol.level = 0;
    patrol.xRaw = World::kGuardX << 16;
    patrol.yRaw = Fuzz::PathWorld::kFloorY << 16;
    patrol.brainIndex = 21;
    patrol.leftBoundX = 370;
    patrol.rightBoundX = 900;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("patrol_full_size", Seed(patrol, kManyFrames));

    Fixtures::GroxSaveFields half = patrol;
    half.spriteScaleRaw = 0x8000;
    half.scale = 0;
    half.lineType = 4;
    seeds.emplace_back("patrol_half_size", Seed(half, kHalf));

    Fixtures::GroxSaveFields leftOut = patrol;
    leftOut.animMotion = 42;
    leftOut.motion = 42;
    seeds.emplace_back("files_left_out_in_a_motion_of_them", Seed(leftOut, kFilesLeftOut));

    Fixtures::GroxSaveFields steered = patrol;
    steered.controlled = 1;
    steered.brainIndex = 2;
    steered.animMotion = 2;
    steered.motion = 2;
    steered.padBits = 0x20;
    seeds.emplace_back("steered_walking", Seed(steered, kManyFrames));

    Fixtures::GroxSaveFields obeying = patrol;
    obeying.brainIndex = 4;
    obeying.brainSubState = 3;
    obeying.bostrelTlvInfo = static_cast<std::int32_t>(guard + 0x40);
    obeying.listenBits = 0x12;
    obeying.commandSequence = 2;
    seeds.emplace_back("obeying_a_boss_that_is_gone", Seed(obeying, kManyFrames));

    Fixtures::GroxSaveFields asleep = patrol;
    asleep.brainIndex = 34;
    asleep.animMotion = 32;
    asleep.motion = 32;
    seeds.emplace_back("asleep", Seed(asleep, 0));

    Fixtures::GroxSaveFields falling = patrol;
    falling.animMotion = 7;
    falling.motion = 7;
    falling.lineType = -1;
    falling.yRaw = 120 << 16;
    falling.velocityYRaw = 3 << 16;
    seeds.emplace_back("falling", Seed(falling, kManyFrames));

    Fixtures::GroxSaveFields knocked = patrol;
    knocked.animMotion = 34;
    knocked.motion = 34;
    knocked.frame = LastFrame(482);
    knocked.brainIndex = 0;
    knocked.healthRaw = 0;
    seeds.emplace_back("knocked_back_last_frame", Seed(knocked, 0));

    Fixtures::GroxSaveFields shooting = patrol;
    shooting.animMotion = 6;
    shooting.motion = 6;
    shooting.brainIndex = 29;
    shooting.nextMotion = -1;
    shooting.shotCount = 3;
    shooting.shotMotion = 34;
    seeds.emplace_back("shooting", Seed(shooting, kManyFrames));

    Fixtures::GroxSaveFields gone = patrol;
    gone.tlvInfo = guard + 2;
    seeds.emplace_back("record_gone", Fixtures::GroxSaveRecord(gone));
    Fixtures::GroxSaveFields elsewhere = patrol;
    elsewhere.tlvInfo = guard + 0x10000;
    seeds.emplace_back("other_level", Fixtures::GroxSaveRecord(elsewhere));

    Record cut = Fixtures::GroxSaveRecord(patrol);
    cut.resize(163);
    seeds.emplace_back("cut_short", cut);

    Fixtures::GroxSaveFields brain = patrol;
    brain.brainIndex = 36;
    seeds.emplace_back("bad_brain", Fixtures::GroxSaveRecord(brain));
    Fixtures::GroxSaveFields motion = patrol;
    motion.animMotion = 52;
    seeds.emplace_back("bad_animation_motion", Fixtures::GroxSaveRecord(motion));
    Fixtures::GroxSaveFields current = patrol;
    current.motion = -1;
    seeds.emplace_back("bad_current_motion", Fixtures::GroxSaveRecord(current));
    Fixtures::GroxSaveFields next = patrol;
    next.nextMotion = 52;
    seeds.emplace_back("bad_next_motion", Fixtures::GroxSaveRecord(next));
    Fixtures::GroxSaveFields frame = patrol;
    frame.frame = static_cast<std::int16_t>(LastFrame(480) + 1);
    seeds.emplace_back("bad_frame_past_table", Fixtures::GroxSaveRecord(frame));
    Fixtures::GroxSaveFields kind = patrol;
    kind.tlvInfo = persist;
    seeds.emplace_back("bad_record_kind", Fixtures::GroxSaveRecord(kind));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("grox_save_record", GroxSaveRecordSeeds);

} // namespace GroxSaveRecordCorpus
