// Seeds of the quibb_save_record target: records as the game writes them (a critter moving right
// at full size, one pausing at half size facing left, one bursting on its last frame, one stepped
// on over the frames, one not drawable), one whose record is gone, one in another level, one cut
// short, and the malformed ones: a state past the three, a frame outside the moving table and a
// reference to a record of another kind.

#include "CorpusWriter.hpp"
#include "QuibbSaveFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>

namespace QuibbSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::QuibbWorld;

Record Seed(const Fixtures::QuibbSaveFields& fields, std::uint8_t kind)
{
    Record r = Fixtures::QuibbSaveRecord(fields);
    r.push_back(kind);
    return r;
}

std::vector<Fuzz::Seed> QuibbSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t quibb = Fuzz::PathWorld::RecordReference(layout, World::kQuibbCell, World::kQuibbIndex);
    const std::uint32_t bound = Fuzz::PathWorld::RecordReference(layout, World::kQuibbCell, World::kBoundIndex);
    constexpr std::uint8_t kHalf = 1;
    constexpr std::uint8_t kLeft = 2;
    constexpr std::uint8_t kSteppedOn = 0x14;

    Fixtures::QuibbSaveFields moving;
    moving.tlvInfo = quibb;
    moving.xRaw = World::kQuibbX << 16;
    moving.yRaw = Fuzz::PathWorld::kFloorY << 16;
    moving.velocityXRaw = 1 << 16;
    moving.flags = 0x2;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("moving_full_size", Fixtures::QuibbSaveRecord(moving));

    Fixtures::QuibbSaveFields pausing = moving;
    pausing.scaleRaw = 0x8000;
    pausing.yRaw = 180 << 16;
    pausing.velocityXRaw = 0;
    pausing.facingLeft = 1;
    pausing.state = 1;
    pausing.flags = 0x1;
    pausing.frame = 1;
    seeds.emplace_back("pausing_half_size_left", Seed(pausing, kHalf | kLeft));

    Fixtures::QuibbSaveFields bursting = moving;
    bursting.state = 2;
    bursting.frame = 2;
    bursting.filler = 0xA5;
    seeds.emplace_back("bursting_with_filler", Seed(bursting, 0));

    seeds.emplace_back("stepped_on", Seed(moving, kSteppedOn));

    Fixtures::QuibbSaveFields hidden = moving;
    hidden.drawable = 0;
    hidden.render = 0;
    seeds.emplace_back("not_drawable", Fixtures::QuibbSaveRecord(hidden));

    Fixtures::QuibbSaveFields gone = moving;
    gone.tlvInfo = quibb + 2;
    seeds.emplace_back("record_gone", Fixtures::QuibbSaveRecord(gone));
    Fixtures::QuibbSaveFields elsewhere = moving;
    elsewhere.tlvInfo = quibb + 0x10000;
    seeds.emplace_back("other_level", Fixtures::QuibbSaveRecord(elsewhere));

    Record cut = Fixtures::QuibbSaveRecord(moving);
    cut.resize(43);
    seeds.emplace_back("cut_short", cut);

    Fixtures::QuibbSaveFields state = moving;
    state.state = 3;
    seeds.emplace_back("bad_state", Fixtures::QuibbSaveRecord(state));
    Fixtures::QuibbSaveFields frame = moving;
    frame.frame = 200;
    seeds.emplace_back("bad_frame_past_table", Fixtures::QuibbSaveRecord(frame));
    Fixtures::QuibbSaveFields below = moving;
    below.frame = -2;
    seeds.emplace_back("bad_frame_below", Fixtures::QuibbSaveRecord(below));
    Fixtures::QuibbSaveFields kind = moving;
    kind.tlvInfo = bound;
    seeds.emplace_back("bad_record_kind", Fixtures::QuibbSaveRecord(kind));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("quibb_save_record", QuibbSaveRecordSeeds);

} // namespace QuibbSaveRecordCorpus
