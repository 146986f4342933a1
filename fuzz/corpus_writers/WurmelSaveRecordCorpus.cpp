// Seeds of the wurmel_save_record target: crawlers as the game writes them (idle on patrol, asleep,
// hanging by its tongue, at half size facing left, chasing with the claim held and the tongue out,
// reeling in, dying with frames left, falling with no line under it), one whose record is gone,
// one in another level, one cut short, and the malformed ones: each field the loader refuses and a
// reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "WurmelFuzzWorld.hpp"

#include "fixtures/Mivo/WurmelFiles.hpp"

#include <cstdint>

namespace WurmelSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::WurmelWorld;

// Appends two bytes after the record, first the kind and then the frames, so their order matters.
// Seeds that call WurmelSaveRecord directly go without both.
Record Seed(const Fixtures::WurmelSaveFields& fields, std::uint8_t kind, std::uint8_t frames = 16)
{
    Record r = Fixtures::WurmelSaveRecord(fields);
    r.push_back(kind);
    r.push_back(frames);
    return r;
}

std::vector<Fuzz::Seed> WurmelSaveRecordSeeds()
{
    // The references are worked out from a path resource written for kind 0 and then reused with
    // kinds 1, 2 and 4. They hold only as long as the kind does not move the records within the
    // path.
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t own = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kWurmelIndex);
    const std::uint32_t drop = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kDropIndex);
    constexpr std::uint8_t kHalf = 1;
    constexpr std::uint8_t kAsleep = 2;
    constexpr std::uint8_t kHanging = 4;

    // The base of the whole list: the seeds below copy it, directly or through another copy, and
    // change a few fields, so a change here reaches them all.
    Fixtures::WurmelSaveFields idle;
    idle.objTlvInfo = static_cast<std::int32_t>(own);
    idle.tlvInfo = own;
    // Positions are 16.16 fixed point, so whole coordinates are shifted up by 16; one unit is
    // 0x10000.
    idle.xRaw = World::kWurmelX << 16;
    idle.yRaw = Fuzz::PathWorld::kFloorY << 16;
    idle.level = 0;
    idle.path = 1;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("idle", Seed(idle, 0));

    Fixtures::WurmelSaveFields asleep = idle;
    asleep.animMotion = 0;
    asleep.currentMotion = 0;
    asleep.flags = 0x10;
    seeds.emplace_back("asleep", Seed(asleep, kAsleep));

    Fixtures::WurmelSaveFields hanging = idle;
    // The 40 is taken off in whole units before the shift, which puts the crawler 40 above the
    // floor. With no line to stand on, lineType is -1.
    hanging.yRaw = (Fuzz::PathWorld::kFloorY - 40) << 16;
    hanging.animMotion = 17;
    hanging.currentMotion = 17;
    hanging.lineType = -1;
    hanging.tongue[0] = 2;
    // Unlike xRaw, this is a whole coordinate without the shift, ten to the right of the crawler.
    hanging.tongue[6] = World::kWurmelX + 10;
    hanging.tongue[7] = 0;
    hanging.tongueDrawn = 1;
    seeds.emplace_back("hanging", Seed(hanging, kHanging));

    Fixtures::WurmelSaveFields half = idle;
    // 0x8000 is one half in 16.16. The kHalf byte after the record goes with it, so that the
    // path's record and the saved scale agree.
    half.scaleRaw = 0x8000;
    half.facingLeft = 1;
    half.lineType = 4;
    seeds.emplace_back("half_size_facing_left", Seed(half, kHalf));

    Fixtures::WurmelSaveFields chasing = idle;
    chasing.animMotion = 15;
    chasing.currentMotion = 15;
    chasing.brainIndex = 1;
    chasing.subState = 10;
    chasing.targetStableId = 0x4321;
    // The claim names the crawler's own objTlvInfo, so it is the holder itself; bad_claim below
    // puts a fixed number there instead.
    chasing.claimStableId = chasing.objTlvInfo;
    chasing.tongue[0] = 6;
    chasing.tongue[1] = 3;
    chasing.tongueActive = 1;
    chasing.tongueDrawn = 1;
    seeds.emplace_back("chasing_tongue_out", Seed(chasing, 0, 31));

    // Copied from chasing and not from idle, so the claim, the target and the brain stay as they
    // were; only two tongue entries and the next motion change.
    Fixtures::WurmelSaveFields reeling = chasing;
    reeling.tongue[0] = 7;
    reeling.tongue[1] = 4;
    reeling.nextMotion = 18;
    seeds.emplace_back("reeling_in", Seed(reeling, 0, 31));

    Fixtures::WurmelSaveFields dying = idle;
    dying.healthRaw = 0;
    dying.brainIndex = 3;
    dying.deathTimerLeft = 100;
    dying.flags = 0x04;
    seeds.emplace_back("dying", Seed(dying, 0, 31));

    Fixtures::WurmelSaveFields falling = idle;
    falling.yRaw = 100 << 16;
    falling.animMotion = 9;
    falling.currentMotion = 9;
    falling.lineType = -1;
    // In the same fixed point as the position: 0x40000 is 4.0.
    falling.velocityYRaw = 0x40000;
    seeds.emplace_back("falling", Seed(falling, 0, 31));

    Fixtures::WurmelSaveFields gone = idle;
    // Only tlvInfo moves, by two bytes, so it no longer points to the start of the record;
    // objTlvInfo still holds the proper reference. Adding 0x10000, as other_level does, leaves the
    // low 16 bits alone and changes the half above them.
    gone.tlvInfo = own + 2;
    seeds.emplace_back("record_gone", Fixtures::WurmelSaveRecord(gone));
    Fixtures::WurmelSaveFields elsewhere = idle;
    elsewhere.tlvInfo = own + 0x10000;
    seeds.emplace_back("other_level", Fixtures::WurmelSaveRecord(elsewhere));
    Fixtures::WurmelSaveFields kind = idle;
    kind.tlvInfo = drop;
    seeds.emplace_back("bad_record_kind", Fixtures::WurmelSaveRecord(kind));

    Record cut = Fixtures::WurmelSaveRecord(idle);
    // 179 bytes still cover every offset patched below, the last being the four bytes from 172 to
    // 175, so what is lost here lies behind them.
    cut.resize(179);
    seeds.emplace_back("cut_short", cut);

    // Each seed below is this record with one field overwritten, given as offset, value and width
    // in bytes. Since the rest stays valid, a refusal can be traced to that field. The offsets are
    // plain numbers and must follow the record's layout if it changes.
    const Record good = Fixtures::WurmelSaveRecord(idle);
    // One above 18, the highest motion the seeds above use.
    seeds.emplace_back("bad_anim_motion", Fuzz::WithField(good, 40, 19, 2));
    // 0xFFFF is -1 when read as a signed 16-bit value; the next motion below gets -2 instead.
    seeds.emplace_back("bad_current_motion", Fuzz::WithField(good, 52, 0xFFFF, 2));
    seeds.emplace_back("bad_next_motion", Fuzz::WithField(good, 54, 0xFFFE, 2));
    seeds.emplace_back("bad_brain", Fuzz::WithField(good, 94, 4, 2));
    seeds.emplace_back("bad_tongue_state", Fuzz::WithField(good, 74, 11, 2));
    seeds.emplace_back("bad_frame", Fuzz::WithField(good, 42, 200, 2));
    // 0x9000 is 0.5625, which lies between half size at 0x8000 and full size at 0x10000 and equals
    // neither.
    seeds.emplace_back("bad_sprite_scale", Fuzz::WithField(good, 28, 0x9000, 4));
    // 256 is the first value that does not fit in a byte; cut to 8 bits it would pass as 0. The
    // line type 32 at the end of the list is no malformed case and so has no bad_ prefix.
    seeds.emplace_back("bad_line_type", Fuzz::WithField(good, 58, 256, 2));
    seeds.emplace_back("bad_claim", Fuzz::WithField(good, 172, 0x1234, 4));
    seeds.emplace_back("line_type_32", Fuzz::WithField(good, 58, 32, 2));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("wurmel_save_record", WurmelSaveRecordSeeds);

} // namespace WurmelSaveRecordCorpus
