// Seeds of the slap_lock_records target: locks intact and shaking, punched with and without an orb
// for a door of the camera or of the cell below, of both or of no door at all, giving the power to a hero
// who can take it or not (invisible, holding a power, in another camera, half size, absent), built
// broken with and without the power, punched by a hero of the other plane, a hero's death and a
// camera change while the ring flies and while the orb does, half-size locks, an orb switch already
// on; and records cut short before their last fields and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"
#include "SlapLockFuzzWorld.hpp"

#include <cstdint>
#include <vector>

namespace SlapLockRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace World = Fuzz::SlapLockWorld;

constexpr std::uint8_t kNever = World::kNever;
constexpr std::uint8_t kInvisible = 0x1;
constexpr std::uint8_t kHoldingPower = 0x2;
constexpr std::uint8_t kElsewhere = 0x4;
constexpr std::uint8_t kHalfHero = 0x8;
constexpr std::uint8_t kNoHero = 0x10;
// The door below with the lock's door id.
constexpr std::uint8_t kDoorBelow = World::kDoorId << 1;

struct Head
{
    std::uint8_t switches = 0;
    std::uint8_t state = 0;
    std::uint8_t hero = 0;
    std::uint8_t punch = 3;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::uint8_t doors = 0;
    std::uint8_t frame = 1;
};

Fixtures::SlapLockFields Lock(std::int16_t hasOrb, std::int16_t give, std::int16_t scale = 0,
                              std::int16_t door = World::kDoorId)
{
    Fixtures::SlapLockFields f;
    f.scale = scale;
    f.targetDoorId = door;
    f.orbSwitchId = World::kOrbSwitch;
    f.hasOrb = hasOrb;
    f.giveInvisibility = give;
    f.invisibilityDuration = 200;
    f.toggleSwitchId = World::kToggleSwitch;
    return f;
}

Bytes Seed(const Head& h, const Fixtures::SlapLockFields& f, std::size_t payload = 16)
{
    return RecordSeeds::HeadThenPayload({h.switches, h.state, h.hero, h.punch, h.death, h.screen, h.doors, h.frame},
                                        Fixtures::SlapLockRecord(0, 0, 0, 0, f), payload);
}

std::vector<Fuzz::Seed> SlapLockRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("intact_shaking", Seed({.punch = kNever}, Lock(1, 0)));
    seeds.emplace_back("intact_offering", Seed({.punch = kNever, .frame = 0}, Lock(0, 1)));
    seeds.emplace_back("punched_plain", Seed({}, Lock(0, 0)));
    seeds.emplace_back("punched_orb_door_here", Seed({}, Lock(1, 0)));
    seeds.emplace_back("punched_orb_half_door", Seed({.doors = 1}, Lock(1, 0)));
    seeds.emplace_back("punched_orb_door_below", Seed({.doors = 5 << 1}, Lock(1, 0, 0, 5)));
    seeds.emplace_back("punched_orb_two_doors", Seed({.doors = kDoorBelow | 1}, Lock(1, 0)));
    seeds.emplace_back("punched_orb_no_door", Seed({}, Lock(1, 0, 0, 99)));
    seeds.emplace_back("punched_orb_value_2", Seed({}, Lock(2, 0)));
    seeds.emplace_back("punched_power", Seed({}, Lock(0, 1)));
    seeds.emplace_back("punched_power_invisible_hero", Seed({.hero = kInvisible}, Lock(1, 1)));
    seeds.emplace_back("punched_by_half_size_hero", Seed({.hero = kHalfHero}, Lock(0, 1)));
    seeds.emplace_back("half_size_lock", Seed({.hero = kHalfHero}, Lock(1, 1, 1)));
    seeds.emplace_back("scale_2", Seed({}, Lock(1, 1, 2)));
    seeds.emplace_back("no_hero", Seed({.hero = kNoHero}, Lock(1, 1)));
    seeds.emplace_back("broken_power_waiting", Seed({.state = 1, .punch = kNever}, Lock(0, 1)));
    seeds.emplace_back("broken_hero_holding_power", Seed({.state = 1, .hero = kHoldingPower}, Lock(0, 1)));
    seeds.emplace_back("broken_hero_elsewhere", Seed({.state = 1, .hero = kElsewhere}, Lock(0, 1)));
    seeds.emplace_back("broken_no_power", Seed({.state = 1}, Lock(1, 0)));
    seeds.emplace_back("death_while_ring_flies", Seed({.death = 8}, Lock(1, 1)));
    seeds.emplace_back("camera_change_while_flying", Seed({.screen = 7}, Lock(1, 1)));
    seeds.emplace_back("camera_change_while_orb_flies", Seed({.screen = 60}, Lock(1, 0)));
    seeds.emplace_back("orb_switch_on", Seed({.switches = 1}, Lock(1, 1)));
    seeds.emplace_back("bad_short", Seed({}, Lock(1, 1), 12));
    seeds.emplace_back("bad_no_payload", Seed({}, Lock(1, 1), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("slap_lock_records", SlapLockRecordsSeeds);

} // namespace SlapLockRecordsCorpus
