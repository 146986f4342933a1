// Seeds of the slap_lock_save_record target: records as the game writes them in each of the eight
// states, intact and shaking, breaking, broken with the power waiting, the ring flying (found again
// or not), the hero flickering and the power granted; at half size, punched after the load, a
// hero's death and a camera change after it, a record whose lock is gone, one of another level, one
// cut short, and the malformed ones: states past seven and a reference to a door's record.

#include "CorpusWriter.hpp"
#include "SlapLockFuzzWorld.hpp"

#include "fixtures/Mivo/SlapLockFiles.hpp"

#include <cstdint>
#include <vector>

namespace SlapLockSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::SlapLockWorld;

constexpr std::uint8_t kHalf = 0x1;
constexpr std::uint8_t kOrb = 0x2;
constexpr std::uint8_t kPower = 0x4;
constexpr std::uint8_t kNever = World::kNever;
constexpr std::uint8_t kRingFlies = 0x1;

struct After
{
    std::uint8_t scene = kOrb | kPower;
    std::uint8_t switches = 0;
    std::uint8_t hero = 0;
    std::uint8_t punch = kNever;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::uint8_t more = 0;
};

Record Seed(std::uint32_t reference, std::int16_t state, std::uint8_t recordState, std::int32_t ring,
            const After& a = {})
{
    Fixtures::SlapLockSaveFields f;
    f.visible = state < 2 ? 1 : 0;
    f.tlvInfo = reference;
    f.recordState = recordState;
    f.state = state;
    f.timer = 20;
    f.ringIdentity = ring;
    f.sparkleTimer = 30;
    Record r = Fixtures::SlapLockSaveRecord(f);
    r.insert(r.end(), {a.scene, a.switches, a.hero, a.punch, a.death, a.screen, a.more});
    return r;
}

std::vector<Fuzz::Seed> SlapLockSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t lock = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kLockIndex);
    const std::uint32_t door = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kDoorIndex);
    const std::int32_t ring = static_cast<std::int32_t>(lock);

    std::vector<Fuzz::Seed> seeds;
    Fixtures::SlapLockSaveFields plain;
    plain.tlvInfo = lock;
    seeds.emplace_back("intact_bare", Fixtures::SlapLockSaveRecord(plain));
    seeds.emplace_back("intact", Seed(lock, 0, 0, -1));
    seeds.emplace_back("shaking", Seed(lock, 1, 0, -1));
    seeds.emplace_back("intact_punched", Seed(lock, 0, 0, -1, {.punch = 2}));
    seeds.emplace_back("breaking", Seed(lock, 2, 1, -1));
    seeds.emplace_back("broken", Seed(lock, 3, 1, -1, {.scene = kOrb}));
    seeds.emplace_back("broken_power_waiting", Seed(lock, 4, 1, -1));
    seeds.emplace_back("ring_flying_found", Seed(lock, 5, 1, ring, {.more = kRingFlies}));
    seeds.emplace_back("ring_flying_lost", Seed(lock, 5, 1, ring));
    seeds.emplace_back("ring_flying_camera_change", Seed(lock, 5, 1, ring, {.screen = 3, .more = kRingFlies}));
    seeds.emplace_back("flickering", Seed(lock, 6, 1, -1));
    seeds.emplace_back("flickering_invisible_hero", Seed(lock, 5, 1, -1, {.hero = 0x1}));
    seeds.emplace_back("granting", Seed(lock, 7, 1, -1));
    seeds.emplace_back("granting_no_hero", Seed(lock, 7, 1, -1, {.hero = 0x10}));
    seeds.emplace_back("half_size_shaking", Seed(lock, 1, 0, -1, {.scene = kHalf | kOrb}));
    seeds.emplace_back("death_reset", Seed(lock, 0, 0, -1, {.death = 4}));
    seeds.emplace_back("record_gone", Seed(lock + 2, 0, 0, -1));
    seeds.emplace_back("other_level", Seed(lock + 0x10000, 0, 0, -1));
    Record cut = Seed(lock, 1, 0, -1);
    cut.resize(23);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(lock, 8, 0, -1));
    seeds.emplace_back("bad_state_negative", Seed(lock, -1, 0, -1));
    seeds.emplace_back("bad_record_kind", Seed(door, 0, 0, -1));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("slap_lock_save_record", SlapLockSaveRecordSeeds);

} // namespace SlapLockSaveRecordCorpus
