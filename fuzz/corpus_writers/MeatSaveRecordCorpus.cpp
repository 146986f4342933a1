// Seeds of the meat_save_record target: records as the game writes them (a piece out of a sack, one
// thrown at a creature and one at land mines, one landed and sliding, a pick-up at rest on the floor,
// one left out of view about to rot away, one falling, one waiting to be thrown, half size in flight
// and at rest on the background floor, one through a camera swap, a death and a change of camera),
// each with a scene; one cut short, and the malformed ones.

#include "CorpusWriter.hpp"
#include "ThrowableSeeds.hpp"

#include "fixtures/Mivo/MeatFiles.hpp"

#include <cstdint>
#include <string>

namespace MeatSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
using Fields = Fixtures::MeatSaveFields;
using ThrowableSeeds::kFloor;
using ThrowableSeeds::kHalfFloor;

constexpr std::uint8_t kMines = 0x1;
constexpr std::uint8_t kTargets = 0x2;
constexpr std::uint8_t kCameraSwap = 0x4;
constexpr std::uint8_t kDeathReset = 0x8;
constexpr std::uint8_t kCameraChange = 0x10;
constexpr std::uint8_t kGivesWay = 0x20;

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
    return ThrowableSeeds::WithScene(Fixtures::MeatSaveRecord(f), scene);
}

std::vector<Fuzz::Seed> MeatSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    Fields sack = Flying(1);
    sack.count = 3;
    sack.vy = -0x30000;
    seeds.emplace_back("out_of_sack", Seed(sack, kTargets));
    seeds.emplace_back("thrown_at_creature", Seed(Flying(2), kTargets));
    seeds.emplace_back("thrown_at_mines", Seed(Flying(2), kTargets | kMines));
    Fields sliding = In(3, kFloor);
    sliding.vx = 0x10000;
    sliding.lineType = 0;
    seeds.emplace_back("sliding", Seed(sliding, 0));
    Fields resting = In(4, kFloor);
    resting.count = 2;
    resting.lineType = 0;
    resting.flags |= ThrowableSeeds::kInteractive;
    seeds.emplace_back("pick_up_resting", Seed(resting, kGivesWay));
    Fields rotting = In(4, kFloor);
    rotting.x = 100 << 16;
    rotting.expiryFrame = 10;
    seeds.emplace_back("rotting_out_of_view", Seed(rotting, 0));
    seeds.emplace_back("falling", Seed(In(5, 150 << 16), 0));
    seeds.emplace_back("waiting_to_be_thrown", Seed(In(0, 150 << 16), 0));
    Fields half = Flying(2);
    half.spriteScale = 0x8000;
    seeds.emplace_back("half_size_background", Seed(half, kTargets));
    Fields halfResting = In(4, kHalfFloor);
    halfResting.spriteScale = 0x8000;
    halfResting.lineType = 4;
    halfResting.count = 4;
    seeds.emplace_back("half_size_resting", Seed(halfResting, 0));
    seeds.emplace_back("through_camera_swap", Seed(Flying(2), kCameraSwap));
    seeds.emplace_back("death_reset", Seed(Flying(2), kDeathReset));
    seeds.emplace_back("camera_change", Seed(resting, kCameraChange));
    ThrowableSeeds::AppendRefusedSeeds<Fields>(seeds, 2, 5, 1, &Fixtures::MeatSaveRecord);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("meat_save_record", MeatSaveRecordSeeds);

} // namespace MeatSaveRecordCorpus
