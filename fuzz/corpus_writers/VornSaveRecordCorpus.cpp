// Seeds of the vorn_save_record and vorn_spawner_save_record targets: beasts as the game writes them
// (standing on patrol, running at half size facing left, chasing the hero, fighting, steered with
// its camera to hand back, dying, shrinking, falling with no line under it, one built from the
// spawner's record with the filler kept), one whose record is gone, one in another level, one cut
// short, and the malformed ones: each field the loader refuses (a frame number below 0 among them)
// and a reference to a record of another kind; spawners waiting and with a beast out, found again
// or not, and the malformed ones.

#include "CorpusWriter.hpp"
#include "VornFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>

namespace VornSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::VornWorld;

// Puts the kind byte and then the frame count behind the save record. Seeds that call
// Fixtures::VornSaveRecord directly end with the record itself and carry neither byte.
Record Seed(const Fixtures::VornSaveFields& fields, std::uint8_t kind, std::uint8_t frames = 16)
{
    Record r = Fixtures::VornSaveRecord(fields);
    r.push_back(kind);
    r.push_back(frames);
    return r;
}

// References to three records of the path built by World::Describe(0), in the form the save fields
// and the spawner's save record take them.
struct References
{
    std::uint32_t vorn;
    std::uint32_t spawner;
    std::uint32_t stopper;
};

// Writes the path resource afresh and reads the references off its layout, so they follow the
// records when the layout moves. All three records lie in World::kCell and differ only by index.
References ReferencesOfPath()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    return {Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kVornIndex),
            Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kSpawnerIndex),
            Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kStopperIndex)};
}

// Each variant copies an earlier field set and changes only what its state needs, so a change to
// standing reaches nearly every seed below. The refused values are patched into finished records
// instead.
std::vector<Fuzz::Seed> VornSaveRecordSeeds()
{
    const References refs = ReferencesOfPath();
    constexpr std::uint8_t kHalf = 1;

    Fixtures::VornSaveFields standing;
    standing.objTlvInfo = static_cast<std::int32_t>(refs.vorn);
    standing.vornTlvInfo = static_cast<std::int32_t>(refs.vorn);
    // Raw fields hold whole units in their upper 16 bits, hence the shift. lastLineY takes the
    // same floor height in plain units, without it.
    standing.xRaw = (World::kVornX + 12) << 16;
    standing.yRaw = Fuzz::PathWorld::kFloorY << 16;
    standing.lastLineY = Fuzz::PathWorld::kFloorY;
    standing.level = 0;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("standing_on_patrol", Fixtures::VornSaveRecord(standing));

    Fixtures::VornSaveFields running = standing;
    // 0x8000 is half of 1 << 16, so a scale of 0.5. The kHalf passed to Seed below goes with it.
    running.scaleRaw = 0x8000;
    running.facingLeft = 1;
    running.animMotion = 2;
    running.currentMotion = 2;
    running.frame = 9;
    // Five whole units, negative to agree with facingLeft.
    running.velocityXRaw = -(5 << 16);
    running.lineType = 4;
    running.yRaw = 180 << 16;
    running.subState = 1;
    seeds.emplace_back("running_half_size_left", Seed(running, kHalf, 31));

    Fixtures::VornSaveFields chasing = standing;
    chasing.brainIndex = 1;
    chasing.subState = 2;
    chasing.animMotion = 2;
    chasing.currentMotion = 2;
    chasing.targetStableId = 0x4321;
    chasing.chargeNotBefore = 10;
    chasing.lostSightUntil = 40;
    seeds.emplace_back("chasing", Seed(chasing, 8, 31));

    Fixtures::VornSaveFields fighting = standing;
    fighting.brainIndex = 2;
    fighting.subState = 9;
    // The opponent is identified by its record reference, cast to the field's signed type;
    // out_found_again does the same for the spawner's beast.
    fighting.fightTargetStableId = static_cast<std::int32_t>(refs.spawner);
    fighting.vornFlags = 0x01;
    seeds.emplace_back("fighting", Seed(fighting, 0, 24));

    Fixtures::VornSaveFields steered = standing;
    steered.controlled = 1;
    steered.brainIndex = 5;
    steered.subState = 1;
    steered.returnLevel = 0;
    steered.returnPath = 1;
    steered.returnCamera = 1;
    steered.roused = 1;
    steered.chantHeld = 1;
    seeds.emplace_back("steered", Seed(steered, 0, 24));

    Fixtures::VornSaveFields dying = standing;
    dying.brainIndex = 3;
    dying.animMotion = 39;
    dying.currentMotion = 39;
    dying.resBlockIndex = 13;
    dying.healthRaw = 0;
    dying.timer = 60;
    dying.frame = 0xFFFF;
    seeds.emplace_back("dying", Seed(dying, 0, 31));

    // Copied from dying rather than standing, so health 0, timer 60 and the frame value stay; only
    // the brain, the motions and the resource slot change.
    Fixtures::VornSaveFields shrinking = dying;
    shrinking.brainIndex = 4;
    shrinking.animMotion = 19;
    shrinking.currentMotion = 19;
    shrinking.resBlockIndex = 0;
    seeds.emplace_back("shrinking", Seed(shrinking, 0, 31));

    Fixtures::VornSaveFields falling = standing;
    falling.animMotion = 8;
    falling.currentMotion = 8;
    falling.yRaw = 150 << 16;
    // Line type -1 stands for no line, while lastLineY still holds the floor height taken over
    // from standing.
    falling.lineType = -1;
    falling.fallDragRaw = 1 << 16;
    seeds.emplace_back("falling", Fixtures::VornSaveRecord(falling));

    Fixtures::VornSaveFields spawned = standing;
    spawned.vornTlvInfo = static_cast<std::int32_t>(refs.spawner);
    spawned.objTlvInfo = static_cast<std::int32_t>(refs.spawner);
    spawned.filler = 0xA5;
    seeds.emplace_back("spawned_with_filler", Seed(spawned, 2, 20));

    Fixtures::VornSaveFields gone = standing;
    // Two past the beast's reference, so it no longer names that record. Here and in the next two
    // seeds objTlvInfo keeps the valid reference; only vornTlvInfo is off.
    gone.vornTlvInfo = static_cast<std::int32_t>(refs.vorn + 2);
    seeds.emplace_back("record_gone", Fixtures::VornSaveRecord(gone));
    Fixtures::VornSaveFields elsewhere = standing;
    // Adding 0x10000 raises the upper half of the reference by one and leaves the lower 16 bits as
    // they were.
    elsewhere.vornTlvInfo = static_cast<std::int32_t>(refs.vorn + 0x10000);
    seeds.emplace_back("other_level", Fixtures::VornSaveRecord(elsewhere));
    Fixtures::VornSaveFields kind = standing;
    kind.vornTlvInfo = static_cast<std::int32_t>(refs.stopper);
    seeds.emplace_back("bad_record_kind", Fixtures::VornSaveRecord(kind));

    Record cut = Fixtures::VornSaveRecord(standing);
    cut.resize(159);
    seeds.emplace_back("cut_short", cut);

    const Record good = Fixtures::VornSaveRecord(standing);
    // Starts from steered because that record sets controlled and the return level, path and
    // camera.
    Record steeredNowhere = Fuzz::WithField(Fixtures::VornSaveRecord(steered), 126, 40, 2);
    // The arguments after the record are byte offset, new value and width in bytes. One field
    // changes per seed, so a refusal points to that field. The offsets, like the lengths given to
    // resize, depend on the save record's layout and must move with it.
    seeds.emplace_back("bad_anim_motion", Fuzz::WithField(good, 40, 40, 2));
    seeds.emplace_back("bad_current_motion", Fuzz::WithField(good, 52, 0xFFFF, 2));
    seeds.emplace_back("bad_next_motion", Fuzz::WithField(good, 54, 0xFFFE, 2));
    // One above 5, the highest brain index set by the seeds above.
    seeds.emplace_back("bad_brain", Fuzz::WithField(good, 72, 6, 4));
    seeds.emplace_back("bad_frame", Fuzz::WithField(good, 42, 200, 2));
    // 0x9000 is 0.5625, between the half size 0x8000 and the full size 0x10000.
    seeds.emplace_back("bad_sprite_scale", Fuzz::WithField(good, 28, 0x9000, 4));
    seeds.emplace_back("bad_line_type", Fuzz::WithField(good, 58, 256, 2));
    seeds.emplace_back("bad_resource_slot", Fuzz::WithField(good, 104, 7, 2));
    seeds.emplace_back("bad_return_camera", steeredNowhere);
    seeds.emplace_back("bad_last_call", Fuzz::WithField(good, 116, INT32_MIN, 4));
    seeds.emplace_back("bad_timer", Fuzz::WithField(good, 92, -1, 4));
    // Patched at the same offset as bad_line_type, but named without the bad_ prefix that marks
    // the malformed seeds.
    seeds.emplace_back("line_type_36", Fuzz::WithField(good, 58, 36, 2));
    return seeds;
}

std::vector<Fuzz::Seed> VornSpawnerSaveRecordSeeds()
{
    const References refs = ReferencesOfPath();
    // Takes the record by value, so the extra byte is added to the lambda's own copy.
    const auto seed = [](Record r, std::uint8_t extra) {
        r.push_back(extra);
        return r;
    };
    constexpr std::uint8_t kVornThere = 1;
    constexpr std::uint8_t kSwitchOn = 2;
    // The frame count sits above the two flag bits: 20 << 2 is 80, and with both flags the byte is
    // 83. Six bits remain for the count, so it can't pass 63.
    constexpr std::uint8_t kFrames = 20 << 2;
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("waiting", seed(Fixtures::VornSpawnerSaveRecord(refs.spawner, 0, -1), kFrames));
    seeds.emplace_back("waiting_called", seed(Fixtures::VornSpawnerSaveRecord(refs.spawner, 0, -1), kFrames | kSwitchOn));
    seeds.emplace_back("out_found_again",
                       seed(Fixtures::VornSpawnerSaveRecord(refs.spawner, 1, static_cast<std::int32_t>(refs.spawner)),
                            kFrames | kVornThere | kSwitchOn));
    // The state says a beast is out, but the id is 3 instead of the spawner's reference and
    // kVornThere is left clear.
    seeds.emplace_back("out_not_found", seed(Fixtures::VornSpawnerSaveRecord(refs.spawner, 1, 3), kFrames | kSwitchOn));
    seeds.emplace_back("record_gone", Fixtures::VornSpawnerSaveRecord(refs.spawner + 2, 0, -1));
    seeds.emplace_back("bad_record_kind", Fixtures::VornSpawnerSaveRecord(refs.vorn, 0, -1));
    // One past the two states used above, 0 for waiting and 1 for a beast out.
    seeds.emplace_back("bad_state", Fixtures::VornSpawnerSaveRecord(refs.spawner, 2, -1));
    Record cut = Fixtures::VornSpawnerSaveRecord(refs.spawner, 0, -1);
    cut.resize(15);
    seeds.emplace_back("cut_short", cut);
    return seeds;
}

} // namespace

// Beast seeds end in up to two extra bytes and spawner seeds in at most one, so each target name
// must stay with its own function.
VANTIR_CORPUS_WRITER("vorn_save_record", VornSaveRecordSeeds);
VANTIR_CORPUS_WRITER("vorn_spawner_save_record", VornSpawnerSaveRecordSeeds);

} // namespace VornSaveRecordCorpus
