// Seeds of the rock_save_record target: records as the game writes them (a rock made and not yet
// thrown, one out of a sack falling, one rolling and one at rest on the floor, a thrown rock in
// flight among targets and between walls under a ceiling, one dropping out of the world, a sack's
// rock falling too fast, half size at rest on the background floor), each with a scene; one cut
// short, and the malformed ones: states past either end, a sprite scale other than half or full,
// line types past either end.

#include "CorpusWriter.hpp"
#include "ThrowableSeeds.hpp"

#include "fixtures/Mivo/RockFiles.hpp"

#include <cstdint>
#include <string>

namespace RockSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
using Fields = Fixtures::RockSaveFields;

using ThrowableSeeds::kFloor;
using ThrowableSeeds::kHalfFloor;

constexpr std::uint8_t kWalls = 0x1;
constexpr std::uint8_t kTargets = 0x2;
constexpr std::uint8_t kDeathReset = 0x8;
constexpr std::uint8_t kCameraChange = 0x10;

Fields In(std::int16_t state, std::int32_t y)
{
    return ThrowableSeeds::ShownAt<Fields>(state, y);
}

Record Seed(const Fields& f, std::uint8_t scene)
{
    return ThrowableSeeds::WithScene(Fixtures::RockSaveRecord(f), scene);
}

std::vector<Fuzz::Seed> RockSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    Fields made = In(0, 150 << 16);
    made.flags = 0x2;
    seeds.emplace_back("made", Seed(made, 0));
    Fields falling = In(1, 150 << 16);
    falling.count = 3;
    falling.vx = 0x20000;
    falling.vy = -0x40000;
    seeds.emplace_back("out_of_a_sack", Seed(falling, kDeathReset));
    Fields rolling = In(2, kFloor);
    rolling.count = 2;
    rolling.vx = -0x28000;
    rolling.lineType = 0;
    seeds.emplace_back("rolling", Seed(rolling, kCameraChange));
    Fields resting = In(3, kFloor);
    resting.count = 1;
    resting.lineType = 0;
    resting.flags = 0x1 | 0x2 | 0x8;
    seeds.emplace_back("at_rest", Seed(resting, 0));
    Fields flying = In(4, 150 << 16);
    flying.vx = 0x30000;
    flying.vy = 0x60000;
    flying.bounceCount = 1;
    seeds.emplace_back("thrown_among_targets", Seed(flying, kTargets));
    Fields walled = In(4, 100 << 16);
    walled.vx = -0x80000;
    walled.vy = -0x90000;
    seeds.emplace_back("thrown_between_walls", Seed(walled, kWalls | kTargets));
    Fields rightwards = walled;
    rightwards.vx = 0x80000;
    seeds.emplace_back("thrown_to_the_right_wall", Seed(rightwards, kWalls));
    Fields dropping = In(5, kFloor);
    dropping.vy = 0x20000;
    seeds.emplace_back("dropping_out", Seed(dropping, 0));
    Fields tooFast = In(1, 20 << 16);
    tooFast.count = 2;
    tooFast.vy = 0x1F0000;
    seeds.emplace_back("sack_rock_too_fast", Seed(tooFast, 0));
    Fields half = In(3, kHalfFloor);
    half.spriteScale = 0x8000;
    half.lineType = 4;
    half.count = 4;
    half.flags |= 0x8;
    seeds.emplace_back("half_size_at_rest", Seed(half, kTargets));
    Fields halfFlying = In(4, 120 << 16);
    halfFlying.spriteScale = 0x8000;
    halfFlying.vx = -0x20000;
    seeds.emplace_back("half_size_thrown", Seed(halfFlying, kWalls | kTargets));
    ThrowableSeeds::AppendRefusedSeeds<Fields>(seeds, 4, 5, 2, &Fixtures::RockSaveRecord);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("rock_save_record", RockSaveRecordSeeds);

} // namespace RockSaveRecordCorpus
