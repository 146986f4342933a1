// Seeds of the bostrel_save_record target: records as the boss writes them (calm and standing,
// walking possessed and controlled, panicking with a word queued, shaking under fire and bursting,
// knocked back and lying dead, waiting invisibly for its spawn switch, at half size, facing left on
// the last frame of its animation), each hit once by one of the attackers it tells apart, in a
// level whose archive is another kind's; one whose record is gone, one in another level, one cut
// short, and the malformed ones: motions outside the 25, a frame outside its table, a brain past
// the six, a word that is none, a type neither the boss's nor 0, and a reference to a record of
// another kind; and one calming down from a threat frame near the lowest, which no boss writes.

#include "BostrelSaveFuzzWorld.hpp"
#include "CorpusWriter.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace BostrelSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::BostrelSaveWorld;

struct After
{
    std::uint8_t shape = 0;
    std::uint8_t level = 0;
    std::uint8_t frames = 30;
    std::uint8_t attacker = 0;
    std::uint8_t hitFrame = 2;
    std::uint8_t how = 0;
};

Record Seed(const Fixtures::BostrelSaveFields& fields, const After& a)
{
    Record r = Fixtures::BostrelSaveRecord(fields);
    r.insert(r.end(), {a.shape, a.level, a.frames, a.attacker, a.hitFrame, a.how});
    return r;
}

std::vector<Fuzz::Seed> BostrelSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t boss = Fuzz::PathWorld::RecordReference(layout, World::kBossCell, World::kBossIndex);
    const std::uint32_t stopper = Fuzz::PathWorld::RecordReference(layout, World::kBossCell, World::kStopperIndex);

    Fixtures::BostrelSaveFields calm;
    calm.tlvInfo = boss;
    calm.xRaw = World::kBossX << 16;
    calm.yRaw = Fuzz::PathWorld::kFloorY << 16;
    calm.previousYRaw = calm.yRaw;
    calm.lastLineY = Fuzz::PathWorld::kFloorY;
    calm.lineType = 0;
    calm.level = 0;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("calm_standing", Seed(calm, {}));
    // Each attacker row once, on the calm boss (row 1 the bullet, 6 the hero).
    for (std::uint8_t row = 1; row <= 11; ++row)
    {
        After a;
        a.attacker = row;
        a.how = 1;
        seeds.emplace_back("calm_hit_by_row_" + std::to_string(row), Seed(calm, a));
    }
    After leftZShot;
    leftZShot.attacker = 1;
    leftZShot.how = 8 | (1 << 1);
    seeds.emplace_back("calm_shot_from_the_right_kind_1", Seed(calm, leftZShot));

    Fixtures::BostrelSaveFields possessed = calm;
    possessed.brain = 3;
    possessed.brainSubState = 1;
    possessed.controlled = 1;
    possessed.animMotion = 1;
    possessed.motion = 1;
    possessed.frame = 4;
    possessed.returnLevel = 0;
    possessed.returnPath = 1;
    possessed.returnCamera = 1;
    After dropping;
    dropping.frames = 47;
    seeds.emplace_back("possessed_walking", Seed(possessed, dropping));
    After possessedShot = dropping;
    possessedShot.attacker = 1;
    seeds.emplace_back("possessed_shot", Seed(possessed, possessedShot));

    Fixtures::BostrelSaveFields panic = calm;
    panic.brain = 1;
    panic.brainSubState = 2;
    panic.speechWord = 6;
    panic.lastThreatFrame = 10;
    seeds.emplace_back("panic_with_a_word", Seed(panic, {}));
    // Calming down long after a threat frame near the lowest once overflowed.
    Fixtures::BostrelSaveFields calming = calm;
    calming.brain = 1;
    calming.brainSubState = 1;
    calming.lastThreatFrame = INT32_MIN + 10;
    seeds.emplace_back("regression-threat_frame_near_the_lowest", Seed(calming, {}));

    Fixtures::BostrelSaveFields shaking = calm;
    shaking.brain = 4;
    shaking.brainSubState = 4;
    shaking.animMotion = 21;
    shaking.motion = 21;
    shaking.healthRaw = 0;
    shaking.velocityXRaw = 0x41;
    shaking.shotKnockbackTime = 5;
    shaking.shotExplodeTime = 20;
    seeds.emplace_back("shaking_under_fire", Seed(shaking, {}));
    After moreFire;
    moreFire.attacker = 1;
    moreFire.hitFrame = 3;
    seeds.emplace_back("shaking_shot_again", Seed(shaking, moreFire));

    Fixtures::BostrelSaveFields lying = calm;
    lying.brain = 4;
    lying.brainSubState = 1;
    lying.animMotion = 3;
    lying.motion = 3;
    lying.frame = 11;
    lying.healthRaw = 0;
    lying.brainTimer = 20;
    After respawning;
    respawning.shape = 16;
    respawning.frames = 47;
    seeds.emplace_back("lying_dead_then_respawning", Seed(lying, respawning));

    Fixtures::BostrelSaveFields waiting = calm;
    waiting.brain = 5;
    waiting.drawable = 0;
    waiting.possessable = 0;
    waiting.type = 0;
    After onSwitch;
    onSwitch.shape = 16;
    seeds.emplace_back("waiting_for_switch_1", Seed(waiting, onSwitch));
    After offSwitch;
    offSwitch.shape = 32;
    seeds.emplace_back("waiting_for_switch_7", Seed(waiting, offSwitch));

    Fixtures::BostrelSaveFields half = calm;
    half.scaleRaw = 0x8000;
    half.yRaw = 180 << 16;
    half.lineType = 4;
    half.facingLeft = 1;
    After halfShape;
    halfShape.shape = 8 | 64 | 2;
    halfShape.level = 6;
    seeds.emplace_back("half_size_facing_left_kind_2", Seed(half, halfShape));

    Fixtures::BostrelSaveFields shrunk = lying;
    shrunk.scaleRaw = 0x3000;
    seeds.emplace_back("shrinking_scale", Seed(shrunk, {}));

    Fixtures::BostrelSaveFields walkingIntoDrop = calm;
    walkingIntoDrop.xRaw = (World::kDropX - 5) << 16;
    walkingIntoDrop.animMotion = 1;
    walkingIntoDrop.motion = 1;
    walkingIntoDrop.brain = 0;
    After dropShape;
    dropShape.shape = 32 | 3;
    dropShape.frames = 47;
    seeds.emplace_back("walking_into_the_death_drop_kind_3", Seed(walkingIntoDrop, dropShape));

    Fixtures::BostrelSaveFields last = calm;
    last.animMotion = 8;
    last.motion = 8;
    last.frame = 5;
    last.brain = 4;
    seeds.emplace_back("death_fall_last_frame", Seed(last, {}));

    Fixtures::BostrelSaveFields gone = calm;
    gone.tlvInfo = boss + 2;
    seeds.emplace_back("record_gone", Fixtures::BostrelSaveRecord(gone));
    Fixtures::BostrelSaveFields elsewhere = calm;
    elsewhere.tlvInfo = boss + 0x10000;
    seeds.emplace_back("other_level", Fixtures::BostrelSaveRecord(elsewhere));

    Record cut = Fixtures::BostrelSaveRecord(calm);
    cut.resize(143);
    seeds.emplace_back("cut_short", cut);

    const auto bad = [&](const char* name, auto change) {
        Fixtures::BostrelSaveFields f = calm;
        change(f);
        seeds.emplace_back(name, Fixtures::BostrelSaveRecord(f));
    };
    bad("bad_anim_motion", [](auto& f) { f.animMotion = 25; });
    bad("bad_motion", [](auto& f) { f.motion = -1; });
    bad("bad_next_motion", [](auto& f) { f.nextMotion = -2; });
    bad("bad_frame_past_table", [](auto& f) { f.frame = 1; });
    bad("bad_frame_below", [](auto& f) { f.frame = -2; });
    bad("bad_brain", [](auto& f) { f.brain = 6; });
    bad("bad_word", [](auto& f) { f.speechWord = 12; });
    bad("bad_type", [](auto& f) { f.type = 68; });
    bad("bad_record_kind", [stopper](auto& f) { f.tlvInfo = stopper; });
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("bostrel_save_record", BostrelSaveRecordSeeds);

} // namespace BostrelSaveRecordCorpus
