// Seeds of the bostrel_records target: bosses of each kind and of kinds outside the table, standing
// and walking to and fro, waiting for a spawn switch that is on or off with each spawn type, at
// full, half and no known scale, steered by the player walking, running, jumping and speaking, in
// the level whose archive lacks their file; and records cut short before their last field and
// before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace BostrelRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Head
{
    std::uint8_t level = 1;
    std::uint8_t frames = 24;
    std::uint8_t tint = 100;
    std::uint8_t steered = 0;
    std::uint16_t held = 0; // before the shift by 2
    std::uint8_t switchOn = 0;
};

Bytes Seed(const Head& h, const Fixtures::BostrelFields& f, std::size_t payload = 28)
{
    const Bytes head{h.level,
                     h.frames,
                     h.tint,
                     h.steered,
                     static_cast<std::uint8_t>(h.held & 0xFF),
                     static_cast<std::uint8_t>(h.held >> 8),
                     h.switchOn};
    return RecordSeeds::HeadThenPayload(head, Fixtures::BostrelRecord(0, 0, 20, 20, f), payload);
}

Fixtures::BostrelFields Boss(std::int16_t kind, std::int16_t behaviour = 1)
{
    Fixtures::BostrelFields f;
    f.kind = kind;
    f.behaviour = behaviour;
    f.screamHelpDelay = 10;
    f.helpSwitchId = 9;
    f.toCalmDelay = 20;
    return f;
}

// The held word's bits before the shift: left 0x1, right 0x2, run 0x4, jump 0x40, the first voice
// button 0x100.
constexpr std::uint16_t kRight = 0x2;
constexpr std::uint16_t kRun = 0x4;
constexpr std::uint16_t kJump = 0x40;
constexpr std::uint16_t kVoice = 0x100;

std::vector<Fuzz::Seed> BostrelRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::int16_t kind : {0, 1, 2, 3, 4, 5, 9, -1})
    {
        seeds.emplace_back("kind_" + (kind < 0 ? std::string("minus_one") : std::to_string(kind)), Seed({}, Boss(kind)));
    }
    seeds.emplace_back("standing", Seed({}, Boss(0, 0)));
    for (std::int16_t type : {0, 1, 2, 3})
    {
        Fixtures::BostrelFields f = Boss(0);
        f.spawnSwitchId = 7;
        f.spawnType = type;
        f.spawnDelay = 3;
        seeds.emplace_back("spawn_type_" + std::to_string(type), Seed({.switchOn = 7}, f));
    }
    Fixtures::BostrelFields waiting = Boss(0);
    waiting.spawnSwitchId = 7;
    seeds.emplace_back("spawn_switch_off", Seed({}, waiting));
    Fixtures::BostrelFields half = Boss(0);
    half.scale = 1;
    seeds.emplace_back("half_scale", Seed({}, half));
    Fixtures::BostrelFields odd = Boss(0);
    odd.scale = 9;
    seeds.emplace_back("unknown_scale", Seed({}, odd));
    Fixtures::BostrelFields left = Boss(0);
    left.startDirection = 1;
    seeds.emplace_back("facing_left", Seed({}, left));
    seeds.emplace_back("steered_walking", Seed({.frames = 31, .steered = 1, .held = kRight}, Boss(0)));
    seeds.emplace_back("steered_running_jump", Seed({.frames = 31, .steered = 1, .held = kRight | kRun}, Boss(0)));
    seeds.emplace_back("steered_jump", Seed({.frames = 31, .steered = 1, .held = kJump}, Boss(0)));
    seeds.emplace_back("steered_speaking", Seed({.steered = 1, .held = kVoice}, Boss(0)));
    seeds.emplace_back("level_eight_kind_two", Seed({.level = 8}, Boss(2)));
    seeds.emplace_back("dark_tint", Seed({.tint = 1}, Boss(1)));
    seeds.emplace_back("bad_short", Seed({}, Boss(0), 24));
    seeds.emplace_back("bad_no_payload", Seed({}, Boss(0), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("bostrel_records", BostrelRecordsSeeds);

} // namespace BostrelRecordsCorpus
