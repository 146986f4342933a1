// Seeds of the mine_car_save_record target: records as the game writes them (a car parked at full
// size, one ridden on the half-size floor, one rolling right with right held, one braking, one
// climbing the wall, one under the ceiling, one falling, one restored standing whose first move
// stops, one whose hero leaves it), one whose record is gone, one in another level, one cut short,
// and the malformed ones: a state and a direction outside 0 to 3, frames outside their tables,
// animation codes the car does not know, line types the masks cannot hold, and a reference to a
// record of another kind.

#include "CorpusWriter.hpp"
#include "MineCarFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace MineCarSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::MineCarWorld;

constexpr std::uint8_t kRight = 0x8;
constexpr std::uint8_t kUp = 0x1;
constexpr std::uint8_t kLeaves = 0x40;
constexpr std::uint8_t kHalfRecord = 0x8;
constexpr std::uint8_t kEveryone = 0x7;

constexpr std::int32_t Fp(double v)
{
    return static_cast<std::int32_t>(v * 65536.0);
}

// The record, the byte of who is there and the pad script.
Record Seed(const Fixtures::MineCarSaveFields& fields, std::uint8_t who, std::vector<std::uint8_t> script)
{
    Record r = Fixtures::MineCarSaveRecord(fields);
    r.push_back(who);
    script.resize(16, script.empty() ? 0 : script.back());
    r.insert(r.end(), script.begin(), script.end());
    return r;
}

std::vector<Fuzz::Seed> MineCarSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(World::CarRecord(0)));
    const std::uint32_t car = Fuzz::PathWorld::RecordReference(layout, World::kCarCell, World::kCarIndex);
    const std::uint32_t trapDoor = Fuzz::PathWorld::RecordReference(layout, World::kCarCell, World::kTrapDoorIndex);

    Fixtures::MineCarSaveFields parked;
    parked.tlvInfo = car;
    parked.xRaw = World::kCarX << 16;
    parked.yRaw = Fuzz::PathWorld::kFloorY << 16;
    parked.healthRaw = 0x10000;
    parked.lineType = 0;
    parked.lastLineY = Fuzz::PathWorld::kFloorY;

    Fixtures::MineCarSaveFields ridden = parked;
    ridden.state = 1;
    ridden.direction = 3;
    ridden.controlled = 1;
    ridden.bodyCode = 10908;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("parked", Seed(parked, 0, {}));

    Fixtures::MineCarSaveFields half = ridden;
    half.scaleRaw = 0x8000;
    half.yRaw = World::kHalfFloorY << 16;
    half.lineType = 4;
    seeds.emplace_back("ridden_half_size", Seed(half, kHalfRecord | kEveryone, {kRight, kRight, 0}));

    Fixtures::MineCarSaveFields rolling = ridden;
    rolling.state = 2;
    rolling.velocityXRaw = Fp(6.25);
    rolling.bodyCode = 10944;
    rolling.wheelCode = 10920;
    rolling.heldCommand = kRight;
    seeds.emplace_back("rolling_right", Seed(rolling, kEveryone, {kRight}));
    seeds.emplace_back("rolling_let_go", Seed(rolling, 0, {0}));

    Fixtures::MineCarSaveFields climbing = ridden;
    climbing.state = 2;
    climbing.direction = 2;
    climbing.xRaw = 662 << 16;
    climbing.yRaw = 150 << 16;
    climbing.velocityYRaw = Fp(-5);
    climbing.lineType = -1;
    climbing.heldCommand = kRight;
    climbing.turnCommand = kUp;
    seeds.emplace_back("climbing_the_wall", Seed(climbing, 0, {kRight, kRight, 0, 0x10}));

    Fixtures::MineCarSaveFields ceiling = ridden;
    ceiling.direction = 0;
    ceiling.xRaw = 562 << 16;
    ceiling.yRaw = (World::kCeilingY + 60) << 16;
    ceiling.lineType = 3;
    ceiling.bodyFlipped = 1;
    seeds.emplace_back("under_the_ceiling", Seed(ceiling, 0, {kRight, kRight, 0x4, 0x4}));

    Fixtures::MineCarSaveFields falling = ridden;
    falling.state = 3;
    falling.yRaw = 120 << 16;
    falling.velocityXRaw = Fp(-6.25);
    falling.fallCounter = 6;
    falling.lineType = -1;
    seeds.emplace_back("falling", Seed(falling, kEveryone, {}));

    seeds.emplace_back("standing_first_move_stops", Seed(ridden, 0, {kRight, kRight, kRight, 0}));
    seeds.emplace_back("hero_leaves", Seed(ridden, 0, {kLeaves}));

    Fixtures::MineCarSaveFields gone = parked;
    gone.tlvInfo = car + 2;
    seeds.emplace_back("record_gone", Seed(gone, 0, {}));
    Fixtures::MineCarSaveFields elsewhere = parked;
    elsewhere.tlvInfo = car + 0x10000;
    seeds.emplace_back("other_level", Seed(elsewhere, 0, {}));

    Record cut = Fixtures::MineCarSaveRecord(parked);
    cut.resize(103);
    seeds.emplace_back("cut_short", cut);

    Fixtures::MineCarSaveFields state = parked;
    state.state = 4;
    seeds.emplace_back("bad_state", Seed(state, 0, {}));
    Fixtures::MineCarSaveFields direction = parked;
    direction.direction = -1;
    seeds.emplace_back("bad_direction", Seed(direction, 0, {}));
    Fixtures::MineCarSaveFields body = parked;
    body.bodyFrame = 1;
    seeds.emplace_back("bad_body_frame", Seed(body, 0, {}));
    Fixtures::MineCarSaveFields wheels = rolling;
    wheels.wheelFrame = -2;
    seeds.emplace_back("bad_wheel_frame", Seed(wheels, 0, {}));
    Fixtures::MineCarSaveFields codes = ridden;
    codes.bodyCode = 4242;
    codes.wheelCode = -1;
    seeds.emplace_back("unknown_codes", Seed(codes, 0, {kRight}));
    Fixtures::MineCarSaveFields lineType = ridden;
    lineType.lineType = 32;
    seeds.emplace_back("line_type_past_the_mask", Seed(lineType, 0, {kRight}));
    lineType.lineType = -32768;
    seeds.emplace_back("line_type_negative", Seed(lineType, 0, {kRight}));
    Fixtures::MineCarSaveFields kind = parked;
    kind.tlvInfo = trapDoor;
    seeds.emplace_back("bad_record_kind", Seed(kind, 0, {}));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("mine_car_save_record", MineCarSaveRecordSeeds);

} // namespace MineCarSaveRecordCorpus
