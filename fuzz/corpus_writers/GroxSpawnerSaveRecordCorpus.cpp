// Seeds of the grox_spawner_save_record target: records as the game writes them, waiting and with
// a guard out, of one-shot and repeating spawners, the guard found again by its identity or
// carried by none, its switch on and toggled, the guard dying, a hero's death, a camera change
// within the path and a change to another path; one whose record is gone, one in another level and
// one in another path, one cut short, and the malformed ones: states past the two and a reference
// to a record of another kind.

#include "CorpusWriter.hpp"
#include "SpawnersFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace GroxSpawnerSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::SpawnersWorld;

constexpr std::uint8_t kRepeats = 0x1;
constexpr std::uint8_t kGuardCarries = 0x2;
constexpr std::uint8_t kSwitchOn = 0x4;
constexpr std::uint8_t kGuardDies = 0x8;
constexpr std::uint8_t kDeathReset = 0x10;
constexpr std::uint8_t kCameraChange = 0x20;
constexpr std::uint8_t kOtherPath = 0x40;
// The saved guard's identity: a record reference of the path, as a built guard's would be.
constexpr std::int32_t kGuardIdentity = 0x01000004;

Record Seed(std::uint32_t reference, std::int16_t state, std::int32_t guard, std::uint8_t scene,
            std::uint8_t toggles = 0)
{
    Record r = Fixtures::GroxSpawnerSaveRecord(reference, state, guard);
    r.insert(r.end(), {scene, toggles, toggles, 0});
    return r;
}

std::vector<Fuzz::Seed> GroxSpawnerSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t spawner = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kSpawnerIndex);
    const std::uint32_t trigger = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kTriggerIndex);

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("waiting", Fixtures::GroxSpawnerSaveRecord(spawner, 0, -1));
    seeds.emplace_back("waiting_switch_on", Seed(spawner, 0, -1, kSwitchOn));
    seeds.emplace_back("waiting_repeating_toggled", Seed(spawner, 0, -1, kRepeats, 0x40));
    seeds.emplace_back("guard_out_found", Seed(spawner, 1, kGuardIdentity, kRepeats | kGuardCarries | kSwitchOn));
    seeds.emplace_back("guard_out_found_dies",
                       Seed(spawner, 1, kGuardIdentity, kRepeats | kGuardCarries | kSwitchOn | kGuardDies));
    seeds.emplace_back("guard_out_carried_by_none", Seed(spawner, 1, kGuardIdentity, kRepeats | kSwitchOn));
    seeds.emplace_back("guard_out_no_guard", Seed(spawner, 1, -1, kSwitchOn));
    seeds.emplace_back("guard_out_camera_change",
                       Seed(spawner, 1, kGuardIdentity, kRepeats | kGuardCarries | kCameraChange));
    seeds.emplace_back("guard_out_leaves_path", Seed(spawner, 1, kGuardIdentity, kGuardCarries | kOtherPath));
    seeds.emplace_back("death_reset", Seed(spawner, 1, kGuardIdentity, kGuardCarries | kDeathReset));
    seeds.emplace_back("record_gone", Seed(spawner + 2, 1, -1, kSwitchOn));
    seeds.emplace_back("other_level", Seed(spawner + 0x10000, 0, -1, 0));
    seeds.emplace_back("other_path", Seed(spawner + 0x1000000, 0, -1, 0));
    Record cut = Fixtures::GroxSpawnerSaveRecord(spawner, 1, -1);
    cut.resize(15);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(spawner, 2, -1, 0));
    seeds.emplace_back("bad_state_negative", Seed(spawner, -1, -1, 0));
    seeds.emplace_back("bad_record_kind", Seed(trigger, 0, -1, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("grox_spawner_save_record", GroxSpawnerSaveRecordSeeds);

} // namespace GroxSpawnerSaveRecordCorpus
