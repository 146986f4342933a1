// Seeds of the ambient_decor_records target: background animations on each layer choice, with and
// without semi-transparency, moved by the debug offset, one whose art is not loaded; letter
// spawners of each scale, switched on and off, a death and a screen change; rock-dropping hoists
// of both sizes and another kind of hoist; and records cut short.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "Animation/AnimResources.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace AmbientDecorRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Default of both the death and screen bytes of the head, so a seed that sets neither carries 0xFF
// in each.
constexpr std::uint8_t kNever = 0xFF;
// The scene byte has to agree with the builder of the record behind it: kAnimation goes with
// Animation(), kSpawner with Spawner() and kHoist with Hoist().
constexpr std::uint8_t kAnimation = 0;
constexpr std::uint8_t kSpawner = 1;
constexpr std::uint8_t kHoist = 2;
constexpr std::uint16_t kDecoration = static_cast<std::uint16_t>(BgAnimId::Menu_Decoration_1201);

// Members stand in the order Seed() writes them. Designated initialisers must follow the same
// order, so moving a member breaks seeds that name several of them.
struct Head
{
    std::uint8_t scene = 0;
    std::uint8_t switches = 0;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::uint8_t tweakX = 0;
    std::int16_t left = 100;
    std::int16_t top = 60;
    std::int16_t right = 121;
    std::int16_t bottom = 150;
};

// Lays out 13 head bytes, five single ones and then four 16-bit coordinates, low byte first, with
// the record's payload behind them. The last argument is the payload length asked for; the short
// seeds lower it from 64 and leave the head whole.
Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    // Masking after the shift keeps the two's complement bytes of negative coordinates: -600 is
    // 0xFDA8, written as 0xA8 and then 0xFD.
    const auto lo = [](std::int16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
    const auto hi = [](std::int16_t v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); };
    return RecordSeeds::HeadThenPayload({h.scene, h.switches, h.death, h.screen, h.tweakX, lo(h.left), hi(h.left),
                                         lo(h.top), hi(h.top), lo(h.right), hi(h.right), lo(h.bottom), hi(h.bottom)},
                                        record, payload);
}

// The first four arguments of the record stay zero, here and in the two builders below; the
// rectangle a seed uses travels in the head.
Fixtures::PathRecordDesc Animation(std::int16_t semiTrans, std::uint8_t blend, std::int16_t layer,
                                   std::uint16_t id = kDecoration)
{
    return Fixtures::BackgroundAnimationRecord(0, 0, 0, 0, id, semiTrans, blend, layer);
}

Fixtures::PathRecordDesc Spawner(std::int16_t scale, std::int16_t interval)
{
    return Fixtures::ZzzSpawnerRecord(0, 0, 0, 0, scale, 5, interval);
}

Fixtures::PathRecordDesc Hoist(std::int16_t kind, std::int16_t scale)
{
    return Fixtures::HoistRecord(0, 0, 0, 0, kind, Fixtures::kHoistGrabEither, scale);
}

std::vector<Fuzz::Seed> AmbientDecorRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("animation_low_layer", Seed({.scene = kAnimation}, Animation(0, 0, 0)));
    seeds.emplace_back("animation_middle_semi_trans", Seed({.scene = kAnimation}, Animation(1, 1, 1)));
    seeds.emplace_back("animation_high_blend_3", Seed({.scene = kAnimation}, Animation(1, 3, 2)));
    seeds.emplace_back("animation_default_layer_moved",
                       Seed({.scene = kAnimation, .tweakX = 0xF0}, Animation(2, 2, 7)));
    seeds.emplace_back("animation_negative_layer_death",
                       Seed({.scene = kAnimation, .death = 4}, Animation(0, 0, -5)));
    // Differs from the other animations by its id, 1202 in place of the default 1201.
    seeds.emplace_back("animation_art_not_loaded",
                       Seed({.scene = kAnimation},
                            Animation(0, 0, 3, static_cast<std::uint16_t>(BgAnimId::Menu_Decoration_1202))));
    seeds.emplace_back("spawner_full_size", Seed({.scene = kSpawner}, Spawner(0, 4)));
    seeds.emplace_back("spawner_half_size_every_frame", Seed({.scene = kSpawner}, Spawner(1, 0)));
    seeds.emplace_back("spawner_size_zero", Seed({.scene = kSpawner}, Spawner(2, 3)));
    seeds.emplace_back("spawner_switched_on", Seed({.scene = kSpawner, .switches = 1}, Spawner(0, 4)));
    seeds.emplace_back("spawner_negative_interval", Seed({.scene = kSpawner}, Spawner(0, -30)));
    // The two events get different frame values, 30 and 50, so that the death comes before the
    // screen change.
    seeds.emplace_back("spawner_death_then_screen_change",
                       Seed({.scene = kSpawner, .death = 30, .screen = 50}, Spawner(0, 2)));
    seeds.emplace_back("hoist_rocks_full_size", Seed({.scene = kHoist}, Hoist(2, 0)));
    seeds.emplace_back("hoist_rocks_half_size", Seed({.scene = kHoist}, Hoist(2, 1)));
    // All four edges are negative, yet left stays below right and top below bottom, so the
    // rectangle keeps its order.
    seeds.emplace_back("hoist_rocks_off_camera",
                       Seed({.scene = kHoist, .left = -600, .top = -400, .right = -500, .bottom = -300}, Hoist(2, 0)));
    seeds.emplace_back("hoist_rocks_screen_change", Seed({.scene = kHoist, .screen = 20}, Hoist(2, 0)));
    seeds.emplace_back("hoist_plain", Seed({.scene = kHoist}, Hoist(0, 0)));
    seeds.emplace_back("bad_animation_short", Seed({.scene = kAnimation}, Animation(0, 0, 0), 8));
    // The payload keeps its full 64 bytes here; only the id, 4321, sets this record apart from the
    // first seed.
    seeds.emplace_back("bad_animation_no_row", Seed({.scene = kAnimation}, Animation(0, 0, 0, 4321)));
    seeds.emplace_back("bad_spawner_short", Seed({.scene = kSpawner}, Spawner(0, 4), 4));
    seeds.emplace_back("bad_hoist_short", Seed({.scene = kHoist}, Hoist(2, 0), 4));
    // A length of 0 asks for none of the payload, where the seed above still asks for 4 bytes.
    seeds.emplace_back("bad_hoist_no_kind", Seed({.scene = kHoist}, Hoist(2, 0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("ambient_decor_records", AmbientDecorRecordsSeeds);

} // namespace AmbientDecorRecordsCorpus
