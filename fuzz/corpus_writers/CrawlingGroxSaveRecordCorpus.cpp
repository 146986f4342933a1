// Seeds of the crawling_grox_save_record target: records as the game writes them (a guard asleep
// at full size on its floor, one on the half plane awake and facing left, one panicking with its
// switch set, one possessed and controlled, one falling without a line, one on the last frame of
// its crawl, one dying of a death drop, one fading away at half scale below a sprite scale of 0
// and one neither drawn nor drawable), one whose record is gone, one in another level, one cut
// short, and the malformed ones: a brain past the six, a motion past the eighteen, a next motion
// below -1, a frame outside its table, a word past the twenty-one and a reference to a record of
// another kind; and a death drop whose timer lies far ahead, which no guard writes.

#include "CorpusWriter.hpp"
#include "CrawlingGroxFuzzWorld.hpp"

#include "fixtures/Mivo/CrawlingGroxFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace CrawlingGroxSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::CrawlingGroxWorld;

constexpr std::uint8_t kHalf = 1;
constexpr std::uint8_t kAwake = 2;
constexpr std::uint8_t kRespawn = 4;
constexpr std::uint8_t kPanic = 8;

void Put(Record& r, std::size_t at, std::size_t size, std::int32_t value)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        r[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// The record, then the byte that picks the path's guard record.
Record Seed(const Fixtures::CrawlingGroxSaveFields& fields, std::uint8_t kind)
{
    Record r = Fixtures::CrawlingGroxSaveRecord(fields);
    r.push_back(kind);
    return r;
}

std::int16_t Frames(std::int16_t motion)
{
    return static_cast<std::int16_t>(
        Fixtures::CrawlingGroxTableShapeOf(Fixtures::kCrawlingGroxFirstAnim + motion).frames);
}

std::vector<Fuzz::Seed> CrawlingGroxSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t guard = Fuzz::PathWorld::RecordReference(layout, World::kGuardCell, World::kGuardIndex);
    const std::uint32_t stopper = Fuzz::PathWorld::RecordReference(layout, World::kGuardCell, World::kStopperIndex);

    Fixtures::CrawlingGroxSaveFields asleep;
    asleep.tlvInfo = guard;
    asleep.baseTlvInfo = 5;
    asleep.xRaw = World::kGuardX << 16;
    asleep.yRaw = Fuzz::PathWorld::kFloorY << 16;
    asleep.lastLineY = Fuzz::PathWorld::kFloorY;
    asleep.lineType = 0;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("asleep_full_size", Fixtures::CrawlingGroxSaveRecord(asleep));

    Fixtures::CrawlingGroxSaveFields idle = asleep;
    idle.scaleRaw = 0x8000;
    idle.yRaw = 180 << 16;
    idle.lastLineY = 180;
    idle.lineType = 4;
    idle.animMotion = 0;
    idle.currentMotion = 0;
    idle.brainIndex = 1;
    Record halfIdle = Seed(idle, kHalf | kAwake);
    Put(halfIdle, 38, 2, 1);
    seeds.emplace_back("idle_half_size_left", halfIdle);

    Fixtures::CrawlingGroxSaveFields panic = asleep;
    panic.animMotion = 3;
    panic.currentMotion = 3;
    panic.frame = 4;
    panic.brainIndex = 2;
    panic.brainSubState = 2;
    panic.nextMotion = 0;
    seeds.emplace_back("panic_crawling", Seed(panic, kAwake | kPanic));

    Fixtures::CrawlingGroxSaveFields possessed = asleep;
    possessed.animMotion = 0;
    possessed.currentMotion = 0;
    possessed.brainIndex = 3;
    possessed.brainSubState = 1;
    possessed.controlled = 1;
    possessed.speakWord = 9;
    seeds.emplace_back("possessed_controlled", Seed(possessed, kAwake));

    Fixtures::CrawlingGroxSaveFields falling = asleep;
    falling.yRaw = 120 << 16;
    falling.lineType = -1;
    falling.animMotion = 5;
    falling.currentMotion = 5;
    falling.brainIndex = 2;
    falling.brainSubState = 1;
    Record fall = Seed(falling, kAwake);
    Put(fall, 20, 4, 0x20000);
    Put(fall, 88, 4, 0x10000);
    seeds.emplace_back("falling_without_line", fall);

    Fixtures::CrawlingGroxSaveFields lastFrame = panic;
    lastFrame.frame = static_cast<std::int16_t>(Frames(3) - 1);
    seeds.emplace_back("crawl_last_frame", Seed(lastFrame, kAwake));

    Fixtures::CrawlingGroxSaveFields drop = asleep;
    drop.healthRaw = 0;
    drop.brainIndex = 4;
    drop.brainSubState = 5;
    drop.brainTimer = 40;
    seeds.emplace_back("death_drop_screaming", Seed(drop, kAwake | kRespawn));
    // Screaming at twice the frames left from a timer far ahead once overflowed.
    Fixtures::CrawlingGroxSaveFields farDrop = drop;
    farDrop.brainTimer = 0x7FFFFFF0;
    seeds.emplace_back("regression-death_drop_timer_far_ahead", Seed(farDrop, kAwake | kRespawn));

    // Fading at half scale shrinks it below 0: 0.5 - 80 x 0.008.
    Fixtures::CrawlingGroxSaveFields fading = idle;
    fading.scaleRaw = 0x8000 - 80 * 0x20C;
    fading.healthRaw = 0;
    fading.brainIndex = 4;
    fading.brainSubState = 1;
    fading.brainTimer = 60;
    seeds.emplace_back("fading_below_zero_scale", Seed(fading, kHalf));

    // Neither drawn nor drawable: its animation must still leave the lists with it.
    Record hidden = Fixtures::CrawlingGroxSaveRecord(asleep);
    hidden[46] = 0;
    hidden[47] = 0;
    seeds.emplace_back("not_drawable", hidden);

    Fixtures::CrawlingGroxSaveFields gone = asleep;
    gone.tlvInfo = guard + 2;
    seeds.emplace_back("record_gone", Fixtures::CrawlingGroxSaveRecord(gone));
    Fixtures::CrawlingGroxSaveFields elsewhere = asleep;
    elsewhere.tlvInfo = guard + 0x10000;
    seeds.emplace_back("other_level", Fixtures::CrawlingGroxSaveRecord(elsewhere));

    Record cut = Fixtures::CrawlingGroxSaveRecord(asleep);
    cut.resize(127);
    seeds.emplace_back("cut_short", cut);

    Fixtures::CrawlingGroxSaveFields brain = asleep;
    brain.brainIndex = 6;
    seeds.emplace_back("bad_brain", Fixtures::CrawlingGroxSaveRecord(brain));
    Fixtures::CrawlingGroxSaveFields motion = asleep;
    motion.animMotion = 18;
    seeds.emplace_back("bad_motion", Fixtures::CrawlingGroxSaveRecord(motion));
    Fixtures::CrawlingGroxSaveFields next = asleep;
    next.nextMotion = -2;
    seeds.emplace_back("bad_next_motion", Fixtures::CrawlingGroxSaveRecord(next));
    Fixtures::CrawlingGroxSaveFields frame = asleep;
    frame.frame = Frames(9);
    seeds.emplace_back("bad_frame_past_table", Fixtures::CrawlingGroxSaveRecord(frame));
    Fixtures::CrawlingGroxSaveFields word = asleep;
    word.speakWord = 21;
    seeds.emplace_back("bad_word", Fixtures::CrawlingGroxSaveRecord(word));
    Fixtures::CrawlingGroxSaveFields kind = asleep;
    kind.tlvInfo = stopper;
    seeds.emplace_back("bad_record_kind", Fixtures::CrawlingGroxSaveRecord(kind));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("crawling_grox_save_record", CrawlingGroxSaveRecordSeeds);

} // namespace CrawlingGroxSaveRecordCorpus
