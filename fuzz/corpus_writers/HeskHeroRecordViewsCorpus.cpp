// Seeds of the hesk_hero_record_views target, the records as the fixture writer makes them: hoists
// within the camera and into the one above, wide for the full-size hero and narrow for the half-size
// one, faced and not; edges that can and cannot be caught, from a sideways fall and a straight one;
// wells of both sizes; and records cut short of their last word, of every word, or with a length
// the block's rule refuses.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskPathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace HeskHeroRecordViewsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The target's record types, by its first byte.
constexpr std::uint8_t kHoist = 0;
constexpr std::uint8_t kEdge = 1;
constexpr std::uint8_t kWellLocal = 2;
constexpr std::uint8_t kWellExpress = 3;

constexpr std::uint8_t kFacesLeft = 0x1;
constexpr std::uint8_t kHalfSize = 0x2;
constexpr std::uint8_t kSideways = 0x4;

Bytes Seed(std::uint8_t type, const Fixtures::HeskPathRecord& record, std::uint8_t hero, std::size_t fieldBytes,
           std::uint8_t length = 0)
{
    const std::size_t count = fieldBytes < record.fields.size() ? fieldBytes : record.fields.size();
    Bytes bytes = {type, static_cast<std::uint8_t>(count), hero, length,
                   static_cast<std::uint8_t>(record.x2 - record.x1)};
    bytes.insert(bytes.end(), record.fields.begin(), record.fields.begin() + static_cast<std::ptrdiff_t>(count));
    return bytes;
}

Fixtures::HeskPathRecord Hoist(std::int16_t width, std::int16_t kind, std::int16_t grab)
{
    return Fixtures::HeskHoistRecord(480, 150, static_cast<std::int16_t>(480 + width), 310,
                                     {.kind = kind, .grabDirection = grab});
}

Fixtures::HeskPathRecord Edge(std::int16_t grab, std::int16_t canGrab)
{
    return Fixtures::HeskEdgeRecord(480, 150, 520, 310, {.grabDirection = grab, .canGrab = canGrab});
}

// A well's scale word and the words after it, zero.
Fixtures::HeskPathRecord Well(Hesk::TlvTypes type, std::int16_t scale)
{
    Fixtures::HeskPathRecord record = Fixtures::HeskRecordOfType(type, 480, 150, 520, 310);
    record.fields = {static_cast<std::uint8_t>(scale), 0, 0, 0, 0, 0, 0, 0};
    return record;
}

std::vector<Fuzz::Seed> HeskHeroRecordViewsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("hoist_faced", Seed(kHoist, Hoist(40, 0, 1), kSideways, 4));
    seeds.emplace_back("hoist_either_side_facing_left", Seed(kHoist, Hoist(40, 0, 2), kFacesLeft | kSideways, 4));
    seeds.emplace_back("hoist_into_the_camera_above", Seed(kHoist, Hoist(40, 2, 1), kSideways, 4));
    seeds.emplace_back("hoist_narrow_half_size", Seed(kHoist, Hoist(18, 0, 1), kHalfSize | kSideways, 4));
    seeds.emplace_back("hoist_narrow_full_size", Seed(kHoist, Hoist(18, 0, 1), kSideways, 4));
    seeds.emplace_back("hoist_faced_away", Seed(kHoist, Hoist(40, 0, 0), 0, 4));
    seeds.emplace_back("edge_caught", Seed(kEdge, Edge(1, 1), kSideways, 4));
    seeds.emplace_back("edge_falling_straight", Seed(kEdge, Edge(2, 1), 0, 4));
    seeds.emplace_back("edge_cannot_be_caught", Seed(kEdge, Edge(0, 0), kFacesLeft | kSideways, 4));
    seeds.emplace_back("well_local_full_size", Seed(kWellLocal, Well(Hesk::TlvTypes::WellLocal_11, 0), 0, 8));
    seeds.emplace_back("well_express_half_size", Seed(kWellExpress, Well(Hesk::TlvTypes::WellExpress_45, 1), kHalfSize, 8));
    seeds.emplace_back("bad_hoist_without_its_grab_word", Seed(kHoist, Hoist(40, 0, 1), kSideways, 2));
    seeds.emplace_back("bad_edge_without_its_can_grab_word", Seed(kEdge, Edge(1, 1), kSideways, 2));
    seeds.emplace_back("bad_well_of_its_head_alone", Seed(kWellLocal, Well(Hesk::TlvTypes::WellLocal_11, 0), 0, 0));
    seeds.emplace_back("bad_edge_length_refused", Seed(kEdge, Edge(1, 1), kSideways, 4, 20));
    seeds.emplace_back("bad_hoist_length_past_its_words", Seed(kHoist, Hoist(40, 0, 1), kSideways, 4, 200));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_hero_record_views", HeskHeroRecordViewsSeeds);

} // namespace HeskHeroRecordViewsCorpus
