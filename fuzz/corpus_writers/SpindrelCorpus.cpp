// Seeds of the spindrel_record and spindrel_save_record targets: Spindrels at full and half size by
// each entrance, the hero near, far and out of range, steered, bitten, released by their switch and
// removed when far; records cut short before their last field and before their first; save records
// as the game writes them (idle on patrol, running at half size facing left, steered with its camera
// to hand back, dying, falling with no line under it, hanging with a strand, waiting for its switch),
// one whose record is gone, one cut short, and the malformed ones: each field the loader refuses and
// a reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"
#include "SpindrelFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace SpindrelCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace World = Fuzz::SpindrelWorld;

// Puts three head bytes (frames, hero offset, flags) before the record's payload. A payload below
// the default 22 cuts the record short, and 0 leaves the head alone.
Bytes RecordSeed(std::uint8_t frames, std::int8_t heroOffset, std::uint8_t flags, const Fixtures::SpindrelFields& f,
                 std::size_t payload = 22)
{
    // The offset is signed but travels as a raw byte, so -6 is written as 250. The cast is
    // required because narrowing inside a braced list does not compile.
    return RecordSeeds::HeadThenPayload({frames, static_cast<std::uint8_t>(heroOffset), flags},
                                        Fixtures::SpindrelRecord(0, 0, 25, 10, f), payload);
}

std::vector<Fuzz::Seed> SpindrelRecordSeeds()
{
    Fixtures::SpindrelFields patrol;
    // Set before the copies below are made, so every variant in this function inherits the delay.
    patrol.attackDelay = 2;
    Fixtures::SpindrelFields half = patrol;
    half.scale = 1;
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("patrol_hero_near", RecordSeed(63, 6, 0, patrol));
    seeds.emplace_back("half_size_stopper_on", RecordSeed(40, -6, 1, half));
    seeds.emplace_back("steered", RecordSeed(50, 20, 2, patrol));
    seeds.emplace_back("bitten", RecordSeed(30, 4, 8, patrol));
    seeds.emplace_back("hero_out_of_range", RecordSeed(20, 127, 0, patrol));
    // Each entrance gets its own copy of patrol, so nothing carries over between rounds. Flag 4
    // goes with the release switch set in the record, and the entrance number keeps the seed names
    // distinct.
    for (const std::int16_t entrance : {1, 2, 3, 4})
    {
        Fixtures::SpindrelFields f = patrol;
        f.entrance = entrance;
        f.switchId = static_cast<std::int16_t>(World::kReleaseSwitch);
        f.deleteWhenFar = 1;
        seeds.emplace_back("entrance_" + std::to_string(entrance) + "_released", RecordSeed(40, 4, 4, f));
    }
    Fixtures::SpindrelFields odd = patrol;
    odd.scale = 7;
    odd.entrance = -3;
    seeds.emplace_back("odd_scale_and_entrance", RecordSeed(20, 4, 0, odd));
    // One byte less than the default 22, so only the end of the last field is lost.
    seeds.emplace_back("cut_before_last_field", RecordSeed(5, 4, 0, patrol, 21));
    seeds.emplace_back("cut_before_first_field", RecordSeed(5, 4, 0, patrol, 0));
    return seeds;
}

// Appends the kind and frames bytes after the save record. Seeds that call SpindrelSaveRecord
// directly lack both bytes, so the target also gets input that stops where the record does.
Bytes SaveSeed(const Fixtures::SpindrelSaveFields& fields, std::uint8_t kind = 0, std::uint8_t frames = 16)
{
    Bytes r = Fixtures::SpindrelSaveRecord(fields);
    r.push_back(kind);
    r.push_back(frames);
    return r;
}

std::vector<Fuzz::Seed> SpindrelSaveRecordSeeds()
{
    // The references are worked out from the world's own layout instead of being written as
    // numbers, so they follow the records if the layout changes.
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t own = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kSpindrelIndex);
    const std::uint32_t stopper = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kStopperIndex);

    Fixtures::SpindrelSaveFields idle;
    idle.tlvInfo = own;
    // Raw positions carry 16 fraction bits, hence the shift, while lastLineY holds the same floor
    // height as a plain number.
    idle.xRaw = (World::kSpindrelX + 12) << 16;
    idle.yRaw = Fuzz::PathWorld::kFloorY << 16;
    idle.lastLineY = Fuzz::PathWorld::kFloorY;
    idle.level = 0;
    idle.possessedPath = 1;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("idle_on_patrol", Fixtures::SpindrelSaveRecord(idle));

    // Every variant starts as a copy of idle and overrides only what differs, so a change to idle
    // reaches nearly all the seeds below.
    Fixtures::SpindrelSaveFields running = idle;
    // With 16 fraction bits 0x10000 is 1.0, so 0x8000 is half size.
    running.scaleRaw = 0x8000;
    running.facingLeft = 1;
    running.animMotion = 3;
    running.currentMotion = 3;
    running.frame = 9;
    // Five units a frame to the left, -327680 in raw form, which agrees with facingLeft.
    running.velocityXRaw = -(5 << 16);
    running.lineType = 4;
    running.yRaw = 180 << 16;
    running.brainRow = 2;
    running.subState = 1;
    seeds.emplace_back("running_half_size_left", SaveSeed(running, 1, 31));

    Fixtures::SpindrelSaveFields steered = idle;
    steered.flags = 0x01 | 0x08 | 0x40;
    steered.brainRow = 6;
    steered.subState = 1;
    steered.possessedCamera = 4;
    steered.inputButtons = -128;
    seeds.emplace_back("steered", SaveSeed(steered));

    Fixtures::SpindrelSaveFields dying = idle;
    // No health is left, and the brain row and both motions are changed along with it so that the
    // record describes one consistent moment.
    dying.healthRaw = 0;
    dying.brainRow = 1;
    dying.animMotion = 41;
    dying.currentMotion = 41;
    dying.brainTimer = 30;
    seeds.emplace_back("dying", SaveSeed(dying, 0, 31));

    Fixtures::SpindrelSaveFields falling = idle;
    // With -1 for no line, yRaw is moved to 120 as well, while lastLineY keeps the floor height
    // copied from idle.
    falling.lineType = -1;
    falling.animMotion = 11;
    falling.currentMotion = 11;
    falling.yRaw = 120 << 16;
    falling.velocityYRaw = 3 << 16;
    // 0x4CCC is 19660 of 65536, just under 0.3.
    falling.fallFactorRaw = 0x4CCC;
    seeds.emplace_back("falling", SaveSeed(falling));

    Fixtures::SpindrelSaveFields hanging = idle;
    hanging.webStableId = 1234;
    hanging.animMotion = 35;
    hanging.currentMotion = 35;
    hanging.brainRow = 3;
    hanging.lineType = -1;
    hanging.yRaw = 140 << 16;
    seeds.emplace_back("hanging_with_a_strand", SaveSeed(hanging, 2));

    Fixtures::SpindrelSaveFields waiting = idle;
    // One below the row 10 that bad_brain_row writes further down.
    waiting.brainRow = 9;
    waiting.render = 0;
    waiting.flags = 0;
    seeds.emplace_back("waiting_for_its_switch", SaveSeed(waiting, 6));

    Fixtures::SpindrelSaveFields brain4 = idle;
    brain4.brainRow = 4;
    // Only the current motion changes here; animMotion keeps the value from idle, unlike in the
    // seeds above that set both.
    brain4.currentMotion = 4;
    seeds.emplace_back("brain_4", SaveSeed(brain4));

    Fixtures::SpindrelSaveFields gone = idle;
    // Two past the Spindrel's own reference, so it no longer names the start of that record.
    gone.tlvInfo = own + 2;
    seeds.emplace_back("record_gone", Fixtures::SpindrelSaveRecord(gone));
    Fixtures::SpindrelSaveFields otherKind = idle;
    otherKind.tlvInfo = stopper;
    seeds.emplace_back("bad_record_kind", Fixtures::SpindrelSaveRecord(otherKind));
    Bytes cut = Fixtures::SpindrelSaveRecord(idle);
    // resize would pad with zeros if the record were shorter, so this count must stay below the
    // record's full length to be a cut.
    cut.resize(119);
    seeds.emplace_back("cut_short", cut);

    // Each seed below patches one field of this intact record, given as offset, value and width in
    // bytes, so a refusal can be traced to that field alone. The offsets are plain numbers and
    // must be kept in step with the record's layout.
    const Bytes good = Fixtures::SpindrelSaveRecord(idle);
    seeds.emplace_back("bad_anim_motion", Fuzz::WithField(good, 36, 44, 2));
    seeds.emplace_back("bad_current_motion", Fuzz::WithField(good, 48, -1, 2));
    seeds.emplace_back("bad_next_motion", Fuzz::WithField(good, 50, 44, 2));
    seeds.emplace_back("bad_brain_row", Fuzz::WithField(good, 80, 10, 4));
    seeds.emplace_back("bad_frame", Fuzz::WithField(good, 38, 200, 2));
    // 0x9000 is 0.5625, between the half size 0x8000 and the full size 0x10000.
    seeds.emplace_back("bad_sprite_scale", Fuzz::WithField(good, 24, 0x9000, 4));
    seeds.emplace_back("bad_line_type", Fuzz::WithField(good, 54, 256, 2));
    seeds.emplace_back("line_type_36", Fuzz::WithField(good, 54, 36, 2));
    // Built from the steered record instead of good, so that the camera number is tested on a
    // Spindrel that is under possession.
    Bytes steeredNowhere = Fixtures::SpindrelSaveRecord(steered);
    steeredNowhere = Fuzz::WithField(steeredNowhere, 108, 40, 2);
    seeds.emplace_back("bad_possession_camera", steeredNowhere);
    return seeds;
}

} // namespace

// The two seed sets are not interchangeable: the first begins with the three head bytes, the
// second with the save record itself.
VANTIR_CORPUS_WRITER("spindrel_record", SpindrelRecordSeeds);
VANTIR_CORPUS_WRITER("spindrel_save_record", SpindrelSaveRecordSeeds);

} // namespace SpindrelCorpus
