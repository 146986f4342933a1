// Seeds of the tallek_save_record target: records as the game writes them (a chiseller at work, a
// scrubber at half size, one steered, one alerted and following, one going to a portal that is
// gone, one turning a wheel whose file is not loaded, one pulling a lever, one sick, one falling,
// one answering), one whose record is gone, one in another level, one cut short, and the
// malformed ones: a brain past the table, motions outside the worker's, an emotion, an action and
// an answer past their tables, a frame outside the table and a key naming a record of another
// kind; and a fall to its death from the lowest timer, which no worker writes.

#include "CorpusWriter.hpp"
#include "TallekSaveFuzzWorld.hpp"

#include "fixtures/Mivo/CreatureSaveRecords.hpp"

#include <cstdint>
#include <string>

namespace TallekSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::TallekSaveWorld;

// The record, then the byte that picks the path's worker record and the frames.
Record Seed(const Fixtures::TallekSaveFields& fields, std::uint8_t kind)
{
    Record r = Fixtures::TallekSaveRecord(fields);
    r.push_back(kind);
    return r;
}

std::vector<Fuzz::Seed> TallekSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t worker = Fuzz::PathWorld::RecordReference(layout, World::kWorkerCell, World::kWorkerIndex);
    const std::uint32_t stopper = Fuzz::PathWorld::RecordReference(layout, World::kWorkerCell, World::kStopperIndex);
    constexpr std::uint8_t kHalf = 1;
    constexpr std::uint8_t kScrubber = 2;
    constexpr std::uint8_t kSick = 8;
    constexpr std::uint8_t kManyFrames = 12 << 4;

    Fixtures::TallekSaveFields chisel;
    chisel.tlvInfo = worker;
    chisel.level = 0;
    chisel.xRaw = World::kWorkerX << 16;
    chisel.yRaw = Fuzz::PathWorld::kFloorY << 16;
    chisel.brainIndex = 1;
    chisel.animMotion = 11;
    chisel.motion = 11;
    chisel.flags1 = 0x8;
    chisel.flags2 = 0x1;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("chiselling", Seed(chisel, kManyFrames));

    Fixtures::TallekSaveFields scrub = chisel;
    scrub.brainIndex = 2;
    scrub.animMotion = 14;
    scrub.motion = 14;
    scrub.spriteScaleRaw = 0x8000;
    scrub.lineType = 4;
    seeds.emplace_back("scrubbing_half_size", Seed(scrub, kHalf | kScrubber | kManyFrames));

    Fixtures::TallekSaveFields steered = chisel;
    steered.brainIndex = 3;
    steered.animMotion = 0;
    steered.motion = 0;
    steered.controlled = 1;
    seeds.emplace_back("steered", Seed(steered, kManyFrames));

    Fixtures::TallekSaveFields following = chisel;
    following.brainIndex = 3;
    following.animMotion = 2;
    following.motion = 2;
    following.flags1 = 0x8 | 0x20 | 0x80 | 0x4000;
    following.pendingAction = 1;
    following.queuedMotion = 4;
    seeds.emplace_back("alerted_and_following", Seed(following, kManyFrames));

    Fixtures::TallekSaveFields portal = following;
    portal.brainIndex = 5;
    portal.birdPortalTlvInfo = static_cast<std::int32_t>(worker + 0x40);
    seeds.emplace_back("going_to_a_portal_that_is_gone", Seed(portal, kManyFrames));

    Fixtures::TallekSaveFields wheel = chisel;
    wheel.brainIndex = 6;
    wheel.animMotion = 58;
    wheel.motion = 58;
    wheel.flags1 = 0x8 | 0x200;
    wheel.workWheelTlvInfo = static_cast<std::int32_t>(stopper);
    seeds.emplace_back("turning_a_wheel_not_loaded", Seed(wheel, kManyFrames));

    Fixtures::TallekSaveFields lever = chisel;
    lever.brainIndex = 3;
    lever.animMotion = 10;
    lever.motion = 10;
    seeds.emplace_back("pulling_a_lever", Seed(lever, 0));

    Fixtures::TallekSaveFields sick = chisel;
    sick.brainIndex = 9;
    sick.emotion = 7;
    sick.animMotion = 0;
    sick.motion = 0;
    seeds.emplace_back("sick", Seed(sick, kSick | kManyFrames));

    Fixtures::TallekSaveFields falling = chisel;
    falling.brainIndex = 3;
    falling.animMotion = 0;
    falling.motion = 0;
    falling.lineType = -1;
    falling.yRaw = 120 << 16;
    falling.velocityYRaw = 3 << 16;
    seeds.emplace_back("falling", Seed(falling, kManyFrames));

    Fixtures::TallekSaveFields answering = chisel;
    answering.brainIndex = 3;
    answering.animMotion = 0;
    answering.motion = 0;
    answering.emotion = 3;
    answering.responseIndex = 3 * 17 + 7;
    answering.flags2 = 0x1 | 0x20;
    seeds.emplace_back("answering_standing_up", Seed(answering, kManyFrames));

    // Falling to its death from the lowest timer once overflowed the music's lead.
    Fixtures::TallekSaveFields smack = chisel;
    smack.brainIndex = 7;
    smack.brainSubState = 1;
    smack.animMotion = 0;
    smack.motion = 0;
    smack.brainTimer = INT32_MIN;
    seeds.emplace_back("regression-fall_timer_at_its_lowest", Seed(smack, kManyFrames));

    Fixtures::TallekSaveFields gone = chisel;
    gone.tlvInfo = worker + 2;
    seeds.emplace_back("record_gone", Fixtures::TallekSaveRecord(gone));
    Fixtures::TallekSaveFields elsewhere = chisel;
    elsewhere.tlvInfo = worker + 0x10000;
    seeds.emplace_back("other_level", Fixtures::TallekSaveRecord(elsewhere));

    Record cut = Fixtures::TallekSaveRecord(chisel);
    cut.resize(135);
    seeds.emplace_back("cut_short", cut);

    const struct
    {
        const char* name;
        void (*change)(Fixtures::TallekSaveFields&);
    } malformed[] = {
        {"bad_brain", [](Fixtures::TallekSaveFields& f) { f.brainIndex = 10; }},
        {"bad_animation_motion", [](Fixtures::TallekSaveFields& f) { f.animMotion = 60; }},
        {"bad_current_motion", [](Fixtures::TallekSaveFields& f) { f.motion = -1; }},
        {"bad_next_motion", [](Fixtures::TallekSaveFields& f) { f.nextMotion = 60; }},
        {"bad_queued_motion", [](Fixtures::TallekSaveFields& f) { f.queuedMotion = -2; }},
        {"bad_pending_action", [](Fixtures::TallekSaveFields& f) { f.pendingAction = 18; }},
        {"bad_emotion", [](Fixtures::TallekSaveFields& f) { f.emotion = 8; }},
        {"bad_response", [](Fixtures::TallekSaveFields& f) { f.responseIndex = 136; }},
        {"bad_frame_past_table", [](Fixtures::TallekSaveFields& f) { f.frame = 500; }},
    };
    for (const auto& m : malformed)
    {
        Fixtures::TallekSaveFields f = chisel;
        m.change(f);
        seeds.emplace_back(m.name, Fixtures::TallekSaveRecord(f));
    }
    Fixtures::TallekSaveFields kind = chisel;
    kind.tlvInfo = stopper;
    seeds.emplace_back("bad_record_kind", Fixtures::TallekSaveRecord(kind));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("tallek_save_record", TallekSaveRecordSeeds);

} // namespace TallekSaveRecordCorpus
