// Seeds of the grenade_save_record target: records as the game writes them (a pick-up falling,
// rolling and at rest on the floor, a drawn grenade, one in flight about to bounce, one sliding,
// one just gone off and one finished, one held by a creature and an impact grenade in flight, half
// size on the background floor, a pick-up about to count down from 0), each with a scene; one cut
// short, and the malformed ones: states past either end, a sprite scale other than half or full,
// line types past either end.

#include "CorpusWriter.hpp"
#include "ThrowableSeeds.hpp"

#include "fixtures/Mivo/GrenadeFiles.hpp"

#include <cstdint>
#include <string>

namespace GrenadeSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
using Fields = Fixtures::GrenadeSaveFields;

using ThrowableSeeds::kFloor;
using ThrowableSeeds::kHalfFloor;

constexpr std::uint8_t kDeathDrop = 0x1;
constexpr std::uint8_t kTargets = 0x2;
constexpr std::uint8_t kDeathReset = 0x8;
constexpr std::uint8_t kCameraChange = 0x10;
constexpr std::uint8_t kGivesWay = 0x20;

Fields In(std::int16_t state, std::int32_t y, std::int16_t fuse = 90)
{
    Fields f = ThrowableSeeds::ShownAt<Fields>(state, y);
    f.fuse = fuse;
    return f;
}

Record Seed(const Fields& f, std::uint8_t scene)
{
    return ThrowableSeeds::WithScene(Fixtures::GrenadeSaveRecord(f), scene);
}

std::vector<Fuzz::Seed> GrenadeSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    Fields falling = In(0, 150 << 16, 0);
    falling.count = 3;
    seeds.emplace_back("pick_up_falling", Seed(falling, kGivesWay));
    Fields rolling = In(1, kFloor, 0);
    rolling.count = 2;
    rolling.vx = 0x28000;
    rolling.lineType = 0;
    seeds.emplace_back("pick_up_rolling", Seed(rolling, 0));
    Fields resting = In(2, kFloor, 0);
    resting.count = 1;
    resting.lineType = 0;
    resting.flags |= 0x8;
    seeds.emplace_back("pick_up_resting", Seed(resting, kGivesWay));
    seeds.emplace_back("drawn", Seed(In(3, 150 << 16, 17), kDeathReset));
    Fields flying = In(4, 150 << 16, 33);
    flying.vx = 0x30000;
    flying.vy = 0x60000;
    flying.bounceCount = 2;
    seeds.emplace_back("in_flight", Seed(flying, kTargets));
    seeds.emplace_back("into_death_drop", Seed(In(4, 120 << 16, 70), kDeathDrop));
    Fields sliding = In(5, kFloor, 20);
    sliding.vx = -0x40000;
    sliding.lineType = 0;
    seeds.emplace_back("sliding", Seed(sliding, kCameraChange));
    seeds.emplace_back("gone_off", Seed(In(6, kFloor, 0), 0));
    seeds.emplace_back("finished", Seed(In(7, kFloor, 0), 0));
    Fields held = In(8, 150 << 16, 0);
    held.flags |= 0x40;
    seeds.emplace_back("held_by_creature", Seed(held, 0));
    Fields impact = In(9, 150 << 16, 0);
    impact.flags |= 0x40 | 0x10;
    impact.vy = 0x20000;
    seeds.emplace_back("impact_in_flight", Seed(impact, kTargets));
    Fields half = In(4, 150 << 16, 40);
    half.spriteScale = 0x8000;
    seeds.emplace_back("half_size_background", Seed(half, kTargets));
    Fields halfResting = In(2, kHalfFloor, 0);
    halfResting.spriteScale = 0x8000;
    halfResting.lineType = 4;
    halfResting.count = 4;
    seeds.emplace_back("half_size_resting", Seed(halfResting, 0));
    seeds.emplace_back("pick_up_live_from_zero", Seed(In(5, kFloor, 0), 0));
    ThrowableSeeds::AppendRefusedSeeds<Fields>(seeds, 4, 9, 1, &Fixtures::GrenadeSaveRecord);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("grenade_save_record", GrenadeSaveRecordSeeds);

} // namespace GrenadeSaveRecordCorpus
