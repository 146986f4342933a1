// Seeds of the electric_hazards_records target: orbs at both sizes humming, chanted at with the
// hero near, struck by a bullet and by the mine car, hit by a thrown item; walls off and on at both
// sizes with a living thing on their strip and the hero there; bombs waiting for their switch and
// for an alarm, rolling into a living thing, hit by a thrown item and by a blast, kept near; a bomb
// braking at a stopper of short and of long waits; a hero's death and a screen change; and records
// cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/ElectricHazardsFiles.hpp"

#include <cstdint>
#include <vector>

namespace ElectricHazardsRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNever = 0xFF;
constexpr std::uint8_t kOrb = 0;
constexpr std::uint8_t kWall = 1;
constexpr std::uint8_t kBomb = 2;
constexpr std::uint8_t kStopper = 3;
constexpr std::uint8_t kStander = 0x4;
constexpr std::uint8_t kStanderHalf = 0x8;
constexpr std::uint8_t kHeroNear = 0x10;
constexpr std::uint8_t kThrown = 0x80;
constexpr std::uint8_t kBullet = 15;
constexpr std::uint8_t kMineCar = 89;
constexpr std::uint8_t kExplosion = 109;

struct Head
{
    std::uint8_t scene = 0;
    std::uint8_t event = kNever;
    std::uint8_t hit = kNever;
    std::uint8_t attacker = 0;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::uint8_t switches = 1;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.scene, h.event, h.hit, h.attacker, h.death, h.screen, h.switches}, record,
                                        payload);
}

Fixtures::PathRecordDesc Orb(std::int16_t scale = 0)
{
    return Fixtures::SecurityOrbRecord(0, 0, 0, 0, scale);
}

Fixtures::PathRecordDesc Wall(std::int16_t offValue, std::int16_t scale = 0)
{
    return Fixtures::ElectricWallRecord(0, 0, 0, 0, 5, offValue, scale);
}

Fixtures::PathRecordDesc Bomb(std::uint16_t startMode = 0, std::uint16_t scale = 0, std::uint16_t keepNear = 0)
{
    Fixtures::MovingBombFields f;
    f.topSpeed = 0x180;
    f.startSpeed = 0x80;
    f.switchId = 5;
    f.startMode = startMode;
    f.scale = scale;
    f.keepNear = keepNear;
    return Fixtures::MovingBombRecord(0, 0, 0, 0, f);
}

std::vector<Fuzz::Seed> ElectricHazardsRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("orb_humming", Seed({.scene = kOrb}, Orb()));
    seeds.emplace_back("orb_half_size", Seed({.scene = kOrb}, Orb(1)));
    seeds.emplace_back("orb_chanted_at", Seed({.scene = kOrb | kHeroNear, .event = 2}, Orb()));
    seeds.emplace_back("orb_chanted_at_half_size", Seed({.scene = kOrb | kHeroNear, .event = 2}, Orb(1)));
    seeds.emplace_back("orb_shot", Seed({.scene = kOrb, .hit = 4, .attacker = kBullet}, Orb()));
    seeds.emplace_back("orb_run_over", Seed({.scene = kOrb, .event = 1, .hit = 30, .attacker = kMineCar}, Orb()));
    seeds.emplace_back("orb_thrown_at", Seed({.scene = kOrb, .hit = 3, .attacker = kThrown}, Orb()));
    seeds.emplace_back("orb_death", Seed({.scene = kOrb, .event = 1, .death = 10}, Orb()));
    seeds.emplace_back("orb_screen_change", Seed({.scene = kOrb, .screen = 5}, Orb()));
    seeds.emplace_back("wall_off", Seed({.scene = kWall | kStander, .switches = 0}, Wall(0)));
    seeds.emplace_back("wall_on_strikes", Seed({.scene = kWall | kStander}, Wall(0)));
    seeds.emplace_back("wall_on_hero_there", Seed({.scene = kWall | kHeroNear}, Wall(0)));
    seeds.emplace_back("wall_half_size", Seed({.scene = kWall | kStander | kStanderHalf}, Wall(0, 1)));
    seeds.emplace_back("wall_screen_change", Seed({.scene = kWall, .screen = 7}, Wall(3)));
    seeds.emplace_back("bomb_waits_for_switch", Seed({.scene = kBomb, .switches = 0}, Bomb()));
    seeds.emplace_back("bomb_rolls_into_stander", Seed({.scene = kBomb | kStander | kHeroNear}, Bomb()));
    seeds.emplace_back("bomb_hidden_until_alarm", Seed({.scene = kBomb, .event = 4}, Bomb(1)));
    seeds.emplace_back("bomb_half_size", Seed({.scene = kBomb | kStander | kStanderHalf}, Bomb(0, 1)));
    seeds.emplace_back("bomb_thrown_at", Seed({.scene = kBomb, .hit = 6, .attacker = kThrown}, Bomb()));
    seeds.emplace_back("bomb_blasted", Seed({.scene = kBomb, .hit = 6, .attacker = kExplosion}, Bomb()));
    seeds.emplace_back("bomb_kept_near", Seed({.scene = kBomb | kHeroNear, .screen = 5}, Bomb(0, 0, 1)));
    seeds.emplace_back("bomb_death", Seed({.scene = kBomb, .death = 8}, Bomb()));
    seeds.emplace_back("stopper_short_wait",
                       Seed({.scene = kStopper}, Fixtures::MovingBombStopperRecord(0, 0, 0, 0, 2, 2)));
    seeds.emplace_back("stopper_long_wait",
                       Seed({.scene = kStopper | kHeroNear}, Fixtures::MovingBombStopperRecord(0, 0, 0, 0, 5, 30)));
    seeds.emplace_back("bad_orb_no_payload", Seed({.scene = kOrb}, Orb(), 0));
    seeds.emplace_back("bad_wall_short", Seed({.scene = kWall}, Wall(0), 4));
    seeds.emplace_back("bad_bomb_short", Seed({.scene = kBomb}, Bomb(), 14));
    seeds.emplace_back("bad_stopper_short",
                       Seed({.scene = kStopper}, Fixtures::MovingBombStopperRecord(0, 0, 0, 0, 2, 2), 2));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("electric_hazards_records", ElectricHazardsRecordsSeeds);

} // namespace ElectricHazardsRecordsCorpus
