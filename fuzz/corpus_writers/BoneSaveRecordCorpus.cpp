// Seeds of the bone_save_record target: records as the game writes them (a bone out of a bag, one
// thrown at a creature, one that has struck something thrown at a land mine, one at an unexploded
// bomb, one at a security orb off the controlled character's plane, one rolling, a pick-up at rest
// on the floor, one left out of view about to vanish, one falling, one waiting to be thrown, half
// size in flight and at rest on the background floor, one through a death and a change of camera),
// each with a scene; one cut short, and the malformed ones.

#include "CorpusWriter.hpp"
#include "ThrowableSeeds.hpp"

#include "fixtures/Mivo/BoneFiles.hpp"

#include <cstdint>
#include <string>

namespace BoneSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
using Fields = Fixtures::BoneSaveFields;
using ThrowableSeeds::kFloor;
using ThrowableSeeds::kHalfFloor;

constexpr std::uint8_t kMine = 0x1;
constexpr std::uint8_t kTargets = 0x2;
constexpr std::uint8_t kBomb = 0x4;
constexpr std::uint8_t kOrb = 0x1 | 0x4;
constexpr std::uint8_t kDeathReset = 0x8;
constexpr std::uint8_t kCameraChange = 0x10;
constexpr std::uint8_t kGivesWay = 0x20;
constexpr std::uint8_t kHalfSizeControlled = 0x40;

constexpr std::uint16_t kHitObject = 0x10;

Fields In(std::int16_t state, std::int32_t y)
{
    return ThrowableSeeds::ShownAt<Fields>(state, y);
}

Fields Flying(std::int16_t state)
{
    return ThrowableSeeds::FlyingAt<Fields>(state);
}

Record Seed(const Fields& f, std::uint8_t scene)
{
    return ThrowableSeeds::WithScene(Fixtures::BoneSaveRecord(f), scene);
}

std::vector<Fuzz::Seed> BoneSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    Fields bag = Flying(1);
    bag.count = 3;
    bag.vy = -0x30000;
    seeds.emplace_back("out_of_bag", Seed(bag, kTargets));
    seeds.emplace_back("thrown_at_creature", Seed(Flying(4), kTargets));
    Fields struck = Flying(4);
    struck.flags |= kHitObject;
    struck.bounceCount = 2;
    seeds.emplace_back("struck_then_at_mine", Seed(struck, kTargets | kMine));
    seeds.emplace_back("thrown_at_bomb", Seed(Flying(4), kTargets | kBomb));
    seeds.emplace_back("thrown_at_orb_off_plane", Seed(Flying(4), kTargets | kOrb | kHalfSizeControlled));
    Fields rolling = In(2, kFloor);
    rolling.vx = 0x30000;
    rolling.lineType = 0;
    seeds.emplace_back("rolling", Seed(rolling, kTargets));
    Fields resting = In(3, kFloor);
    resting.count = 1;
    resting.lineType = 0;
    resting.flags |= ThrowableSeeds::kInteractive;
    seeds.emplace_back("pick_up_resting", Seed(resting, kGivesWay));
    Fields vanishing = In(3, kFloor);
    vanishing.x = 100 << 16;
    vanishing.expiryFrame = 10;
    seeds.emplace_back("vanishing_out_of_view", Seed(vanishing, 0));
    seeds.emplace_back("falling", Seed(In(5, 150 << 16), 0));
    seeds.emplace_back("waiting_to_be_thrown", Seed(In(0, 150 << 16), 0));
    Fields half = Flying(4);
    half.spriteScale = 0x8000;
    seeds.emplace_back("half_size_background", Seed(half, kTargets));
    Fields halfResting = In(3, kHalfFloor);
    halfResting.spriteScale = 0x8000;
    halfResting.lineType = 4;
    halfResting.count = 4;
    seeds.emplace_back("half_size_resting", Seed(halfResting, 0));
    seeds.emplace_back("death_reset", Seed(Flying(4), kDeathReset));
    seeds.emplace_back("camera_change", Seed(rolling, kCameraChange));
    ThrowableSeeds::AppendRefusedSeeds<Fields>(seeds, 4, 5, 1, &Fixtures::BoneSaveRecord);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("bone_save_record", BoneSaveRecordSeeds);

} // namespace BoneSaveRecordCorpus
