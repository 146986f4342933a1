// Seeds of the ability_ring_save_record target: records as the game writes them, of an emitted ring
// growing, the damaging and the healing rings beside a figure they strike or heal, a given ring
// shrinking onto the figure it follows, a fading aura, the half-scale portal ring; drawn and not,
// with the figure dying, with a change of path; records the reader refuses, one cut short and an
// empty one.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/AbilityRingRecords.hpp"

#include <cstdint>
#include <vector>

namespace AbilityRingSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
using Fixtures::AbilityRingRecordDesc;

constexpr std::uint8_t kFigure = 0x1;
constexpr std::uint8_t kSickWorker = 0x2;
constexpr std::uint8_t kTargetRecord = 0x4;
constexpr std::uint8_t kDrawn = 0x8;
constexpr std::uint8_t kFigureDies = 0x10;
constexpr std::uint8_t kOtherPath = 0x20;

// The middle of the fuzz world's camera, cell (1, 0) of 375 x 260.
constexpr std::int32_t kMidX = (375 + 184) << 16;
constexpr std::int32_t kMidY = 120 << 16;

AbilityRingRecordDesc Ring(std::int16_t kind, std::int32_t outer, std::int16_t r, std::int16_t g, std::int16_t b)
{
    AbilityRingRecordDesc d;
    d.xRaw = kMidX;
    d.yRaw = kMidY;
    d.kind = kind;
    d.outerRadiusRaw = outer << 16;
    d.r = r;
    d.g = g;
    d.b = b;
    return d;
}

Record Seed(const AbilityRingRecordDesc& desc, std::uint8_t scene, std::uint8_t frames)
{
    Record r = Fixtures::AbilityRingSaveRecord(desc);
    r.insert(r.end(), {scene, frames});
    return r;
}

std::vector<Fuzz::Seed> AbilityRingSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("emit_growing", Seed(Ring(2, 60, 80, 0, 0), kDrawn, 40));
    seeds.emplace_back("emit_off_the_screen", Seed(Ring(9, 510, 0, 255, 32), kDrawn, 10));
    seeds.emplace_back("damage_beside_a_guard", Seed(Ring(1, 6, 80, 0, 0), kFigure | kDrawn, 30));
    seeds.emplace_back("damage_not_drawn", Seed(Ring(1, 30, 80, 0, 0), kFigure, 20));
    seeds.emplace_back("heal_a_sick_worker", Seed(Ring(12, 12, 255, 255, 32), kFigure | kSickWorker | kDrawn, 30));
    AbilityRingRecordDesc give = Ring(3, 300, 80, 0, 0);
    give.targetRecordId = 0x1234;
    seeds.emplace_back("give_onto_its_target", Seed(give, kFigure | kTargetRecord | kDrawn, 60));
    seeds.emplace_back("give_target_dies", Seed(give, kFigure | kTargetRecord | kDrawn | kFigureDies, 60));
    seeds.emplace_back("give_target_lost", Seed(give, kFigure | kDrawn, 20));
    AbilityRingRecordDesc aura = Ring(0, 12, 142, 0, 0);
    aura.segmentCount = 16;
    seeds.emplace_back("aura_fading", Seed(aura, kDrawn, 15));
    AbilityRingRecordDesc portal = Ring(6, 6, 190, 96, 48);
    portal.scaleRaw = 0x8000;
    portal.segmentCount = 16;
    seeds.emplace_back("half_scale_portal", Seed(portal, kDrawn | kOtherPath, 12));
    seeds.emplace_back("other_path", Seed(Ring(11, 100, 255, 255, 32), kOtherPath, 1));
    seeds.emplace_back("record_only", Fixtures::AbilityRingSaveRecord(Ring(2, 6, 80, 0, 0)));
    AbilityRingRecordDesc kind = Ring(15, 6, 0, 0, 0);
    seeds.emplace_back("kind_out_of_range", Seed(kind, kDrawn, 5));
    AbilityRingRecordDesc count = Ring(1, 6, 80, 0, 0);
    count.segmentCount = 65;
    seeds.emplace_back("segments_out_of_range", Seed(count, kFigure | kDrawn, 5));
    AbilityRingRecordDesc scale = Ring(2, 6, 80, 0, 0);
    scale.scaleRaw = 0x20000;
    seeds.emplace_back("scale_out_of_range", Seed(scale, kDrawn, 5));
    Record cut = Fixtures::AbilityRingSaveRecord(Ring(2, 6, 80, 0, 0));
    cut.resize(39);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("empty", Record{});
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("ability_ring_save_record", AbilityRingSaveRecordSeeds);

} // namespace AbilityRingSaveRecordCorpus
