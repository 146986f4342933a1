// Seeds of the flying_grox_records target: guards patrolling a chain of three lines between bounds
// and without them, facing either way, at full and half scale, starting at once, the next frame or
// late; guards flown by the player in each direction; a guard over no line; chains that loop back
// on themselves, that name lines the path does not hold, and whose lengths are stored as 0; and
// records cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace FlyingGroxRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

struct SeedLine
{
    std::int8_t x1;
    std::int8_t y1;
    std::int8_t x2;
    std::int8_t y2;
    std::int8_t previous;
    std::int8_t next;
    std::int16_t length;
};

// Three level lines across the middle, 60 pixels each, linked by index after the two floors.
std::vector<SeedLine> Chain()
{
    return {{-45, 0, -15, 0, -1, 3, 60}, {-15, 0, 15, 0, 2, 4, 60}, {15, 0, 45, 0, 3, -1, 60}};
}

struct Head
{
    std::uint8_t frames = 24;
    std::uint8_t tint = 100;
    std::uint8_t flags = 0x2;
    std::uint8_t held = 0;
    std::vector<SeedLine> lines = Chain();
};

Bytes Seed(const Head& h, const Fixtures::FlyingGroxFields& f, std::size_t payload = 32)
{
    Bytes head{h.frames, h.tint, static_cast<std::uint8_t>(h.lines.size()), h.flags, h.held};
    for (std::size_t i = 0; i < 4; i++)
    {
        const SeedLine line = i < h.lines.size() ? h.lines[i] : SeedLine{};
        for (const std::int8_t b : {line.x1, line.y1, line.x2, line.y2, line.previous, line.next})
        {
            head.push_back(static_cast<std::uint8_t>(b));
        }
        head.push_back(static_cast<std::uint8_t>(line.length & 0xFF));
        head.push_back(static_cast<std::uint8_t>((line.length >> 8) & 0xFF));
    }
    return RecordSeeds::HeadThenPayload(head, Fixtures::FlyingGroxRecord(0, 0, 20, 20, f), payload);
}

Fixtures::FlyingGroxFields Patrol(std::int16_t startState = 0, std::int16_t direction = 0)
{
    Fixtures::FlyingGroxFields f;
    f.startState = startState;
    f.startDelay = 3;
    f.patrolPauseMax = 6;
    f.patrolPauseMin = 2;
    f.startDirection = direction;
    f.panicDelay = 5;
    f.giveUpChaseDelay = 5;
    f.spottedDelay = 2;
    f.listenTime = 5;
    f.grenadeDelay = 20;
    f.maxVelocity = 3;
    return f;
}

std::vector<Fuzz::Seed> FlyingGroxRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::int16_t state = 0; state <= 2; state++)
    {
        seeds.emplace_back("start_state_" + std::to_string(state), Seed({}, Patrol(state)));
    }
    seeds.emplace_back("facing_right", Seed({}, Patrol(0, 1)));
    seeds.emplace_back("without_bounds", Seed({.flags = 0}, Patrol()));
    Fixtures::FlyingGroxFields half = Patrol();
    half.scale = 1;
    seeds.emplace_back("half_scale", Seed({}, half));
    const std::array<std::pair<const char*, std::uint8_t>, 5> steering = {
        {{"flown_still", 0}, {"flown_up_left", 0x5}, {"flown_down_right", 0xA}, {"flown_left", 0x4}, {"flown_up", 0x1}}};
    for (const auto& [name, held] : steering)
    {
        seeds.emplace_back(name, Seed({.frames = 31, .flags = 0x7, .held = held}, Patrol()));
    }
    Fixtures::FlyingGroxFields confined = Patrol();
    confined.confinedToPath = 1;
    seeds.emplace_back("flown_confined", Seed({.flags = 0x5, .held = 0x2}, confined));
    seeds.emplace_back("no_line", Seed({.lines = {}}, Patrol()));
    std::vector<SeedLine> loop = Chain();
    loop[0].previous = 4;
    loop[2].next = 2;
    seeds.emplace_back("chain_loops", Seed({.frames = 31, .lines = loop}, Patrol()));
    std::vector<SeedLine> outside = Chain();
    outside[1].next = 90;
    outside[1].previous = -7;
    seeds.emplace_back("links_outside_the_path", Seed({.frames = 31, .lines = outside}, Patrol()));
    std::vector<SeedLine> zero = Chain();
    for (SeedLine& line : zero)
    {
        line.length = 0;
    }
    seeds.emplace_back("lengths_zero", Seed({.frames = 31, .lines = zero}, Patrol()));
    std::vector<SeedLine> steep = {{-10, -60, 10, 60, -1, -1, 121}};
    seeds.emplace_back("one_steep_line", Seed({.lines = steep}, Patrol()));
    seeds.emplace_back("bad_short", Seed({}, Patrol(), 30));
    seeds.emplace_back("bad_no_payload", Seed({}, Patrol(), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("flying_grox_records", FlyingGroxRecordsSeeds);

} // namespace FlyingGroxRecordsCorpus
