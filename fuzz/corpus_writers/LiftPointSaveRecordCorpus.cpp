// Seeds of the lift_point_save_record target: records as the game writes them (a lift standing at
// its top floor, one between floors going down, one settling onto the middle floor at half size,
// one kept to the middle floor, one at the bottom having passed a changed floor, one with every
// saved flag), one whose record is gone, one in another path, one cut short, and the malformed
// ones: stop types 3 and -1, a flag bit past the seven and a reference to the pulley's record.

#include "CorpusWriter.hpp"
#include "LiftFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>

namespace LiftPointSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::LiftWorld;

constexpr std::uint8_t kHalf = 1;
constexpr std::uint8_t kPushUp = 2;
constexpr std::uint8_t kPushDown = 4;

std::int32_t Raw(std::int32_t whole)
{
    return whole * 65536;
}

Record WithKind(Record r, std::uint8_t kind)
{
    r.push_back(kind);
    return r;
}

std::vector<Fuzz::Seed> LiftPointSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const auto ref = [&layout](std::size_t index) {
        return Fuzz::PathWorld::RecordReference(layout, World::kCell, index);
    };
    const std::uint32_t top = ref(World::kTopIndex);
    const auto middle = static_cast<std::int32_t>(ref(World::kMiddleIndex));
    const auto bottom = static_cast<std::int32_t>(ref(World::kBottomIndex));
    const std::int32_t x = Raw(World::kX);
    const std::int32_t atTop = Raw(World::kTopY + World::kBelowLine);

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("at_top", WithKind(Fixtures::LiftPointSaveRecord(x, atTop, top, static_cast<std::int32_t>(top),
                                                                        atTop, 0, 0x02 | 0x20),
                                          kPushDown));
    seeds.emplace_back("going_down", WithKind(Fixtures::LiftPointSaveRecord(x, Raw(90), top, -1, 0, 4, 0x01), 0));
    seeds.emplace_back("settling_middle_half_size",
                       WithKind(Fixtures::LiftPointSaveRecord(x, Raw(World::kMiddleY + 12), top, middle,
                                                              Raw(World::kMiddleY + 15), 2, 0x01 | 0x04 | 0x10),
                                kHalf));
    seeds.emplace_back("kept_to_middle",
                       WithKind(Fixtures::LiftPointSaveRecord(x, Raw(80), top, -1, 0, 4, 0x01 | 0x40), kPushDown));
    seeds.emplace_back("at_bottom_pushed_up",
                       WithKind(Fixtures::LiftPointSaveRecord(x, Raw(World::kBottomY + World::kBelowLine), top, bottom,
                                                              Raw(World::kBottomY + World::kBelowLine), 1, 0x08 | 0x20),
                                kPushUp));
    seeds.emplace_back("every_flag", Fixtures::LiftPointSaveRecord(x, Raw(150), top, bottom, Raw(231), 1, 0x7F));

    seeds.emplace_back("record_gone", Fixtures::LiftPointSaveRecord(x, atTop, top + 2, -1, 0, 0, 0x02));
    seeds.emplace_back("other_path", Fixtures::LiftPointSaveRecord(x, atTop, top + (1u << 24), -1, 0, 0, 0x02));
    Record cut = Fixtures::LiftPointSaveRecord(x, atTop, top, -1, 0, 0, 0x02);
    cut.resize(27);
    seeds.emplace_back("cut_short", cut);

    seeds.emplace_back("bad_stop_type_3", Fixtures::LiftPointSaveRecord(x, atTop, top, -1, 0, 3, 0));
    seeds.emplace_back("bad_stop_type_negative", Fixtures::LiftPointSaveRecord(x, atTop, top, -1, 0, -1, 0));
    seeds.emplace_back("bad_flag_128", Fixtures::LiftPointSaveRecord(x, atTop, top, -1, 0, 0, 0x80));
    seeds.emplace_back("bad_record_kind", Fixtures::LiftPointSaveRecord(x, atTop, ref(World::kPulleyIndex), -1, 0, 0, 0));
    seeds.emplace_back("bad_current_stop_kind", Fixtures::LiftPointSaveRecord(
                                                    x, atTop, top, static_cast<std::int32_t>(ref(World::kPulleyIndex)),
                                                    0, 0, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("lift_point_save_record", LiftPointSaveRecordSeeds);

} // namespace LiftPointSaveRecordCorpus
