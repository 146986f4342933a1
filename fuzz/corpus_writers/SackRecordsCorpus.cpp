// Seeds of the sack_records target: each sack at both sizes touched by a hero with no inventory,
// with an empty one and with throwables counted, in his running jump, on the other plane and out
// of reach, with no hero, on level 2, swinging through its hit to hanging again and in a hero's
// death; art ending just after, inside and well before the hanging table's header; and records cut
// short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/ThrowableSackFiles.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace SackRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kNoHero = 0x1;
constexpr std::uint8_t kHalfSizeHero = 0x2;
constexpr std::uint8_t kRunJump = 0x4;
constexpr std::uint8_t kEmptyInventory = 0x08;
constexpr std::uint8_t kCountingInventory = 0x18;
constexpr std::uint8_t kArtCutShort = 0x20;

struct Head
{
    std::uint8_t kind = 0;
    std::uint8_t level = 1;
    std::int8_t dx = 0;
    std::int8_t dy = 0;
    std::uint8_t who = 0;
    std::uint8_t shortBy = 0;
    std::uint8_t frames = 12;
    std::uint8_t death = kNone;
    std::uint8_t seed = 0;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.kind, h.level, static_cast<std::uint8_t>(h.dx),
                                         static_cast<std::uint8_t>(h.dy), h.who, h.shortBy, h.frames, h.death, h.seed},
                                        record, payload);
}

Fixtures::PathRecordDesc Record(std::uint8_t kind, std::uint16_t scale = 0, std::uint16_t direction = 1)
{
    Fixtures::ThrowableSackFields f;
    f.direction = direction;
    f.xVelocity = 0x180;
    f.yVelocity = 0x300;
    f.scale = scale;
    f.count = 3;
    switch (kind)
    {
        case 0:
            return Fixtures::RockSackRecord(0, 0, 0, 0, f);
        case 1:
            return Fixtures::MeatSackRecord(0, 0, 0, 0, f);
        default:
            return Fixtures::BoneBagRecord(0, 0, 0, 0, f);
    }
}

std::vector<Fuzz::Seed> SackRecordsSeeds()
{
    const char* names[] = {"rock", "meat", "bone"};
    std::vector<Fuzz::Seed> seeds;
    for (std::uint8_t kind = 0; kind < 3; ++kind)
    {
        const std::string name = names[kind];
        const Fixtures::PathRecordDesc full = Record(kind);
        const Fixtures::PathRecordDesc half = Record(kind, 1, 0);
        seeds.emplace_back(name + "_thrown_out", Seed({.kind = kind}, full));
        seeds.emplace_back(name + "_thrown_out_left_half_size",
                           Seed({.kind = kind, .who = kHalfSizeHero, .seed = 40}, half));
        seeds.emplace_back(name + "_empty_inventory", Seed({.kind = kind, .who = kEmptyInventory}, full));
        seeds.emplace_back(name + "_swings_while_counted",
                           Seed({.kind = kind, .who = kCountingInventory, .frames = 20}, full));
        seeds.emplace_back(name + "_run_jump", Seed({.kind = kind, .who = kRunJump, .seed = 9}, full));
        seeds.emplace_back(name + "_other_plane", Seed({.kind = kind, .who = kHalfSizeHero}, full));
        seeds.emplace_back(name + "_out_of_reach", Seed({.kind = kind, .dx = 60, .frames = 31, .seed = 77}, full));
        seeds.emplace_back(name + "_no_hero", Seed({.kind = kind, .who = kNoHero, .frames = 31, .seed = 200}, full));
        seeds.emplace_back(name + "_level_2", Seed({.kind = kind, .level = 2, .dy = -30}, full));
        seeds.emplace_back(name + "_death_reset", Seed({.kind = kind, .death = 3}, full));
        seeds.emplace_back(name + "_art_ends_after_table_header",
                           Seed({.kind = kind, .who = kArtCutShort, .shortBy = 0}, full));
        seeds.emplace_back(name + "_art_ends_inside_table_header",
                           Seed({.kind = kind, .who = kArtCutShort, .shortBy = 6}, full));
        seeds.emplace_back(name + "_art_ends_before_table",
                           Seed({.kind = kind, .who = kArtCutShort, .shortBy = 200}, full));
        seeds.emplace_back("bad_" + name + "_short", Seed({.kind = kind}, full, 8));
        seeds.emplace_back("bad_" + name + "_no_payload", Seed({.kind = kind}, full, 0));
    }
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("sack_records", SackRecordsSeeds);

} // namespace SackRecordsCorpus
