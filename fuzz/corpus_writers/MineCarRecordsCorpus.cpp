// Seeds of the mine_car_records target: cars of each size boarded and driven right along the floor
// to the wall and up it with right still held, driven left, let go between columns, dropped off
// the wall with action, left by the hero and boarded again, running over the living things about,
// never boarded, and a record cut short before its first field.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace MineCarRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kUp = 0x1;
constexpr std::uint8_t kDown = 0x2;
constexpr std::uint8_t kLeft = 0x4;
constexpr std::uint8_t kRight = 0x8;
constexpr std::uint8_t kAction = 0x10;
constexpr std::uint8_t kLeaves = 0x40;
constexpr std::uint8_t kBack = 0x80;
constexpr std::uint8_t kEveryone = 0x7;
constexpr std::uint8_t kNotInCar = 0x8;

Bytes Seed(std::uint8_t who, std::vector<std::uint8_t> script, std::int16_t scale, std::size_t payload = 4)
{
    script.resize(16, script.empty() ? 0 : script.back());
    std::vector<std::uint8_t> head = {who};
    head.insert(head.end(), script.begin(), script.end());
    return RecordSeeds::HeadThenPayload(head, Fixtures::MineCarRecord(0, 0, 0, 0, scale, 3), payload);
}

std::vector<Fuzz::Seed> MineCarRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("right_to_the_wall_and_up", Seed(0, std::vector<std::uint8_t>(16, kRight), 0));
    seeds.emplace_back("right_half_size", Seed(0, std::vector<std::uint8_t>(16, kRight), 1));
    seeds.emplace_back("left_then_let_go", Seed(0, {kLeft, kLeft, kLeft, 0}, 0));
    seeds.emplace_back("tap_right_brakes", Seed(0, {kRight, 0}, 0));
    std::vector<std::uint8_t> upThenDrop(15, kRight);
    upThenDrop.push_back(kAction);
    seeds.emplace_back("up_the_wall_then_drop", Seed(0, upThenDrop, 0));
    seeds.emplace_back("down_from_the_floor", Seed(0, {kDown, kDown, kDown}, 0));
    seeds.emplace_back("up_without_a_wall", Seed(0, {kUp, kUp, kUp}, 0));
    seeds.emplace_back("run_over_everyone", Seed(kEveryone, {kRight, kRight, kRight, kRight, kLeft, kLeft}, 0));
    seeds.emplace_back("run_over_half_size", Seed(kEveryone, {kLeft, kLeft, kLeft, kRight, kRight}, 1));
    seeds.emplace_back("hero_leaves_and_comes_back", Seed(0, {kRight, 0, kLeaves, 0, kBack, kRight}, 0));
    seeds.emplace_back("never_boarded", Seed(kNotInCar, {kRight, kAction}, 0));
    seeds.emplace_back("bad_no_payload", Seed(0, {kRight}, 0, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("mine_car_records", MineCarRecordsSeeds);

} // namespace MineCarRecordsCorpus
