// Seeds of the flying_grox_save_record and flying_grox_spawner_save_record targets: records as the
// game writes them, of a guard waiting, patrolling, flown by the player, dying, flying to a lever
// that is there or gone, built from a spawner's record, bobbing, with a word queued or a grenade
// asked for, off its line, at half scale and with a brain past the table; of a spawner waiting and
// with its guard out, found again by its key or carried by none, its switch on and toggled, its
// guard dying, a hero's death, a camera change within the path and a change to another path; ones
// whose record is gone or in another level or path, ones cut short, and the malformed ones.

#include "CorpusWriter.hpp"
#include "FlyingGroxSaveFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace FlyingGroxSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
using Fixtures::FlyingGroxSaveFields;
namespace World = Fuzz::FlyingGroxSaveWorld;

// One in 16.16 fixed point. The raw fields hold a number times this, so 550 is stored as 550 *
// 65536 = 36044800, and whole numbers up to 32767 fit the signed 32 bits.
constexpr std::int32_t kFullScale = 0x10000;

// Works the reference out from the layout of the world's path as written, not from a constant, so
// after a change to World::Describe() the seeds need writing again to name the same records.
std::uint32_t Reference(std::size_t index)
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe());
    return Fuzz::PathWorld::RecordReference(layout, World::kCell, index);
}

// A guard patrolling rightward along the chain's middle line, halfway along it.
FlyingGroxSaveFields Patrolling()
{
    FlyingGroxSaveFields f;
    f.xRaw = 550 * kFullScale;
    f.yRaw = World::kLineY * kFullScale;
    // The path position equals the guard's own, which puts it on its line. The x of 550 also
    // belongs with the distance of 50 out of 100 below: change one and the guard no longer stands
    // where its line says.
    f.pathXRaw = f.xRaw;
    f.pathYRaw = f.yRaw;
    f.animMotion = 1;
    f.motion = 1;
    f.lineIndex = World::kFirstFlightLine + 1;
    f.lineDistanceRaw = 50 * kFullScale;
    f.lineLengthRaw = 100 * kFullScale;
    f.pathSpeedRaw = 2 * kFullScale;
    f.flags = 0x200;
    f.launchSwitchId = static_cast<std::uint8_t>(World::kLaunchSwitch);
    // The guard's own record. Seeds that need another origin, or a broken one, replace or shift
    // this reference.
    f.tlvInfo = Reference(World::kGuardIndex);
    f.brainTimer = 1010;
    f.nextGrenadeFrame = 990;
    f.brainIndex = 2;
    return f;
}

// Appends five bytes to the record: scene, held, toggles twice and a zero. With scene 0x2 and
// toggles 0x55 the tail is 02 00 55 55 00.
Record Seed(const FlyingGroxSaveFields& f, std::uint8_t scene = 0, std::uint8_t held = 0, std::uint8_t toggles = 0)
{
    Record r = Fixtures::FlyingGroxSaveRecord(f);
    r.insert(r.end(), {scene, held, toggles, toggles, 0});
    return r;
}

// Change is taken by value on purpose: for a fields argument both overloads then match equally and
// the plain one wins. As a forwarding reference this template would win instead, and the call at
// its end would pick itself and fail to compile.
template <class Change>
Record Seed(Change change, std::uint8_t scene = 0, std::uint8_t held = 0)
{
    // A fresh copy per seed, so no change leaks into the next. The change sees the patrolling
    // values: it may add to them, but assigning flags drops the 0x200 unless it is named again.
    FlyingGroxSaveFields f = Patrolling();
    change(f);
    return Seed(f, scene, held);
}

std::vector<Fuzz::Seed> FlyingGroxSaveRecordSeeds()
{
    // Bits of the scene byte that follows the guard's record. The spawner's seeds number theirs
    // differently.
    constexpr std::uint8_t kLeverThere = 0x1;
    constexpr std::uint8_t kLaunchOn = 0x2;
    constexpr std::uint8_t kDeathReset = 0x4;
    constexpr std::uint8_t kCameraChange = 0x8;
    constexpr std::uint8_t kOtherPath = 0x10;
    const std::uint32_t spawner = Reference(World::kSpawnerIndex);
    const std::uint32_t bound = Reference(World::kBoundIndex);

    std::vector<Fuzz::Seed> seeds;
    // Stored without the five trailing bytes, so this input ends with the record itself.
    seeds.emplace_back("patrolling", Fixtures::FlyingGroxSaveRecord(Patrolling()));
    seeds.emplace_back("patrolling_launch_on", Seed(Patrolling(), kLaunchOn, 0, 0x55));
    seeds.emplace_back("waiting", Seed([](FlyingGroxSaveFields& f) {
                           f.animMotion = 0;
                           f.motion = 0;
                           f.brainIndex = 0;
                           f.pathSpeedRaw = 0;
                       }));
    seeds.emplace_back("flown", Seed(
                                    [](FlyingGroxSaveFields& f) {
                                        // The line index goes to -1 while the line's distance and
                                        // length keep their patrolling values. The held byte, 0x5,
                                        // sets bits 0x1 and 0x4.
                                        f.flags = 0x1 | 0x200;
                                        f.brainIndex = 12;
                                        f.lineIndex = -1;
                                    },
                                    0, 0x5));
    seeds.emplace_back("dying", Seed([](FlyingGroxSaveFields& f) {
                           f.brainIndex = 1;
                           f.healthRaw = 0;
                       }));
    // Shared by the next two seeds, whose records are identical: the scene bit alone decides
    // whether the lever is there.
    const auto toLever = [](FlyingGroxSaveFields& f) {
        f.brainIndex = 15;
        f.flags = 0x1 | 0x8;
        f.leverKey = World::kLeverKey;
        f.leverPointXRaw = 600 * kFullScale;
        f.leverPointYRaw = 100 * kFullScale;
    };
    seeds.emplace_back("to_the_lever", Seed(toLever, kLeverThere));
    seeds.emplace_back("to_a_lever_gone", Seed(toLever));
    seeds.emplace_back("from_the_spawners_record", Seed([spawner](FlyingGroxSaveFields& f) { f.tlvInfo = spawner; }));
    seeds.emplace_back("bobbing", Seed([](FlyingGroxSaveFields& f) {
                           f.bobTableIndex = 2;
                           f.bobStep = 4;
                           // Less than one whole unit: 59312 / 65536 is about 0.9.
                           f.bobOffsetRaw = 59312;
                       }));
    seeds.emplace_back("word_queued", Seed([](FlyingGroxSaveFields& f) {
                           f.flags = 0x40 | 0x20;
                           f.speechWord = 5;
                           f.animMotion = 8;
                           f.motion = 8;
                       }));
    seeds.emplace_back("grenade_asked", Seed([](FlyingGroxSaveFields& f) { f.flags = 0x2 | 0x200; }, kLaunchOn));
    seeds.emplace_back("half_scale", Seed([](FlyingGroxSaveFields& f) { f.spriteScaleRaw = kFullScale / 2; }));
    seeds.emplace_back("brain_past_table", Seed([](FlyingGroxSaveFields& f) { f.brainIndex = 40; }));
    seeds.emplace_back("death_reset", Seed(Patrolling(), kDeathReset));
    seeds.emplace_back("camera_change", Seed(Patrolling(), kCameraChange));
    seeds.emplace_back("leaves_path", Seed(Patrolling(), kOtherPath));
    // Two past the start of the guard's record, with the level and path parts of the reference
    // left alone.
    seeds.emplace_back("record_gone", Seed([](FlyingGroxSaveFields& f) { f.tlvInfo += 2; }));
    // Adds one to the third byte of the reference, and the next seed one to the top byte, so the
    // low 16 bits still match: 0x01020304 would become 0x01030304 here and 0x02020304 there.
    seeds.emplace_back("other_level", Seed([](FlyingGroxSaveFields& f) { f.tlvInfo += 0x10000; }));
    seeds.emplace_back("other_path", Seed([](FlyingGroxSaveFields& f) { f.tlvInfo += 0x1000000; }));
    Record cut = Fixtures::FlyingGroxSaveRecord(Patrolling());
    // resize would pad with zeros if the record were shorter, so 171 must stay below its full
    // length for this to be a cut.
    cut.resize(171);
    seeds.emplace_back("cut_short", cut);
    // Unlike record_gone, this names a record that exists but is of the wrong kind.
    seeds.emplace_back("bad_record_kind", Seed([bound](FlyingGroxSaveFields& f) { f.tlvInfo = bound; }));
    // The two motion fields go wrong in separate seeds, so that neither bad value hides the other.
    seeds.emplace_back("bad_motion", Seed([](FlyingGroxSaveFields& f) { f.animMotion = 26; }));
    seeds.emplace_back("bad_motion_again", Seed([](FlyingGroxSaveFields& f) { f.motion = -1; }));
    seeds.emplace_back("bad_bob_table", Seed([](FlyingGroxSaveFields& f) { f.bobTableIndex = 4; }));
    seeds.emplace_back("bad_bob_step", Seed([](FlyingGroxSaveFields& f) {
                           // Table 1 is below the bad index 4 of the seed above, which leaves the
                           // step as the value at fault.
                           f.bobTableIndex = 1;
                           f.bobStep = 9;
                       }));
    seeds.emplace_back("bad_word", Seed([](FlyingGroxSaveFields& f) {
                           // Bit 0x40 goes with a queued word, as in word_queued. Here word 21
                           // takes the place of 5.
                           f.flags = 0x40;
                           f.speechWord = 21;
                       }));
    // Far past the path's lines, as opposed to the -1 of the flown seed, which stands for no line.
    seeds.emplace_back("bad_line", Seed([](FlyingGroxSaveFields& f) { f.lineIndex = 500; }));
    seeds.emplace_back("bad_frame", Seed([](FlyingGroxSaveFields& f) { f.frame = 300; }));
    return seeds;
}

// The tail is four bytes here: scene, then toggles three times. A toggles byte covers eight
// frames, one per bit, so bit 6 (0x40) comes up in frames 6, 8 + 6 = 14 and 16 + 6 = 22.
Record SpawnerSeed(std::uint32_t reference, std::int32_t hasSpawned, std::int32_t key, std::uint8_t scene,
                   std::uint8_t toggles = 0)
{
    Record r = Fixtures::FlyingGroxSpawnerSaveRecord(reference, hasSpawned, key);
    r.insert(r.end(), {scene, toggles, toggles, toggles});
    return r;
}

std::vector<Fuzz::Seed> FlyingGroxSpawnerSaveRecordSeeds()
{
    // These values don't match the guard's scene bits: 0x4 kills the guard here but is the death
    // reset there, so the two sets must not be mixed.
    constexpr std::uint8_t kGuardCarries = 0x1;
    constexpr std::uint8_t kSwitchOn = 0x2;
    constexpr std::uint8_t kGuardDies = 0x4;
    constexpr std::uint8_t kDeathReset = 0x8;
    constexpr std::uint8_t kCameraChange = 0x10;
    constexpr std::uint8_t kOtherPath = 0x20;
    // The spawner's switch turns over in frames 6, 14 and 22.
    constexpr std::uint8_t kToggleSpawnSwitch = 0x40;
    const std::uint32_t spawner = Reference(World::kSpawnerIndex);
    const std::uint32_t guard = Reference(World::kGuardIndex);
    // The key that ties a guard to its spawner is the spawner's own reference, held as a signed
    // number. Seeds with no guard to look for pass -1.
    const auto key = static_cast<std::int32_t>(spawner);

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("waiting", Fixtures::FlyingGroxSpawnerSaveRecord(spawner, 0, -1));
    seeds.emplace_back("waiting_switch_on", SpawnerSeed(spawner, 0, -1, kSwitchOn));
    seeds.emplace_back("waiting_switch_toggled", SpawnerSeed(spawner, 0, -1, 0, kToggleSpawnSwitch));
    seeds.emplace_back("guard_out_found", SpawnerSeed(spawner, 1, key, kGuardCarries | kSwitchOn));
    seeds.emplace_back("guard_out_found_dies", SpawnerSeed(spawner, 1, key, kGuardCarries | kSwitchOn | kGuardDies));
    // Same record as guard_out_found; without kGuardCarries no guard in the scene has the key.
    seeds.emplace_back("guard_out_carried_by_none", SpawnerSeed(spawner, 1, key, kSwitchOn));
    seeds.emplace_back("guard_out_no_guard", SpawnerSeed(spawner, 1, -1, kSwitchOn));
    seeds.emplace_back("guard_out_camera_change", SpawnerSeed(spawner, 1, key, kGuardCarries | kCameraChange));
    seeds.emplace_back("guard_out_leaves_path", SpawnerSeed(spawner, 1, key, kGuardCarries | kOtherPath));
    seeds.emplace_back("death_reset", SpawnerSeed(spawner, 1, key, kGuardCarries | kDeathReset));
    seeds.emplace_back("record_gone", SpawnerSeed(spawner + 2, 1, -1, kSwitchOn));
    seeds.emplace_back("other_level", SpawnerSeed(spawner + 0x10000, 0, -1, 0));
    seeds.emplace_back("other_path", SpawnerSeed(spawner + 0x1000000, 0, -1, 0));
    Record cut = Fixtures::FlyingGroxSpawnerSaveRecord(spawner, 1, key);
    // As with the guard's cut record, 15 must stay below the full length.
    cut.resize(15);
    seeds.emplace_back("cut_short", cut);
    // The reverse case is no error: a guard may name a spawner's record, as
    // from_the_spawners_record does, but a spawner may not name a guard's.
    seeds.emplace_back("bad_record_kind", SpawnerSeed(guard, 0, -1, 0));
    return seeds;
}

} // namespace

// Each list goes with its own target name, since the record, the tail's length and the scene bits
// differ between the two.
VANTIR_CORPUS_WRITER("flying_grox_save_record", FlyingGroxSaveRecordSeeds);
VANTIR_CORPUS_WRITER("flying_grox_spawner_save_record", FlyingGroxSpawnerSaveRecordSeeds);

} // namespace FlyingGroxSaveRecordCorpus
