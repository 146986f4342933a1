// Seeds of the shadow_zone_records target: zones 100 and 300 wide, one lying past the path's edges,
// a rectangle given backwards, a zero-width one, overlapping copies adding up past 255, each scale
// kind and one past them, a hero's death and a screen change, and records cut short before their
// last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ShadowZoneRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;

struct Head
{
    std::int16_t x1 = 400;
    std::int16_t y1 = 50;
    std::int16_t x2 = 500;
    std::int16_t y2 = 200;
    std::uint8_t copies = 0;
    std::uint8_t death = kNone;
    std::uint8_t screen = kNone;
};

void PutS16(Bytes& bytes, std::int16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

Bytes Seed(const Head& h, const Fixtures::ShadowZoneFields& fields, std::size_t payload = 64)
{
    Bytes head;
    PutS16(head, h.x1);
    PutS16(head, h.y1);
    PutS16(head, h.x2);
    PutS16(head, h.y2);
    head.push_back(h.copies);
    head.push_back(h.death);
    head.push_back(h.screen);
    return RecordSeeds::HeadThenPayload(head, Fixtures::ShadowZoneRecord(0, 0, 0, 0, fields), payload);
}

std::vector<Fuzz::Seed> ShadowZoneRecordsSeeds()
{
    const Fixtures::ShadowZoneFields red{.red = 200, .green = 0, .blue = 0, .id = 1, .scaleKind = 0};
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("zone_100_wide", Seed({}, red));
    seeds.emplace_back("zone_300_wide", Seed({.x2 = 700}, red));
    seeds.emplace_back("zone_past_the_path", Seed({.x1 = -30000, .y1 = -30000, .x2 = 30000, .y2 = 30000}, red));
    seeds.emplace_back("zone_backwards", Seed({.x1 = 600, .y1 = 200, .x2 = 400, .y2 = 50}, red));
    seeds.emplace_back("zone_zero_width", Seed({.x2 = 400}, red));
    seeds.emplace_back("zones_overlapping", Seed({.copies = 2}, red));
    seeds.emplace_back("zone_all_colours", Seed({}, {.red = 0xFFFF, .green = 0x8000, .blue = 300, .id = -1}));
    for (std::int16_t kind : {1, 2, 3, -1})
    {
        seeds.emplace_back("zone_scale_kind_" + std::to_string(kind),
                           Seed({}, {.red = 50, .green = 60, .blue = 70, .id = 2, .scaleKind = kind}));
    }
    seeds.emplace_back("zone_death_reset", Seed({.copies = 1, .death = 3}, red));
    seeds.emplace_back("zone_screen_change", Seed({.screen = 5}, red));
    seeds.emplace_back("bad_zone_short", Seed({}, red, 12));
    seeds.emplace_back("bad_zone_no_payload", Seed({}, red, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("shadow_zone_records", ShadowZoneRecordsSeeds);

} // namespace ShadowZoneRecordsCorpus
