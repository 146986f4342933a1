// Seeds of the game_ender_save_record target: records as the game writes them in each of the
// controller's states, with the scenes that take each on (the switch turned, the hero carried off
// with the counts of each ending, a button, a death reset, a new level), one cut short, an empty
// one, and states outside 0 to 6, which the game never writes.

#include "CorpusWriter.hpp"

#include <cstdint>

namespace GameEnderSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;

constexpr std::uint8_t kSwitchOn = 0x1;
constexpr std::uint8_t kCarriedOff = 0x2;
constexpr std::uint8_t kConfirm = 0x4;
constexpr std::uint8_t kDeathReset = 0x8;
constexpr std::uint8_t kPauseMenu = 0x10;
constexpr std::uint8_t kAlarm = 0x20;
constexpr std::uint8_t kNewLevel = 0x40;

void Put(Record& r, std::size_t at, std::size_t bytes, std::uint32_t value)
{
    for (std::size_t i = 0; i < bytes; ++i)
    {
        r[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

Record Of(std::int16_t state, std::int32_t timer = -1000)
{
    Record r(16, 0);
    Put(r, 0, 2, 57);
    Put(r, 4, 4, 0x00000400);
    Put(r, 8, 4, static_cast<std::uint32_t>(timer));
    Put(r, 12, 2, static_cast<std::uint16_t>(state));
    return r;
}

Record InScene(std::int16_t state, std::uint8_t scene, std::uint8_t rescued, std::uint8_t killed)
{
    Record r = Of(state);
    r.insert(r.end(), {scene, rescued, killed});
    return r;
}

std::vector<Fuzz::Seed> GameEnderSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("waiting", Of(0));
    seeds.emplace_back("switch_turned", InScene(0, kSwitchOn, 0, 0));
    seeds.emplace_back("best_ending", InScene(1, kCarriedOff | kPauseMenu | kAlarm | kConfirm, 200, 0));
    seeds.emplace_back("good_ending", InScene(1, kCarriedOff | kPauseMenu | kConfirm, 150, 10));
    seeds.emplace_back("bad_ending_bullet_proof", InScene(1, kCarriedOff | kAlarm | kConfirm, 20, 40));
    seeds.emplace_back("bad_ending_restart", InScene(1, kCarriedOff | kConfirm, 20, 39));
    seeds.emplace_back("portal_still_open", InScene(1, kSwitchOn, 200, 0));
    seeds.emplace_back("finished", InScene(2, kConfirm, 0, 0));
    seeds.emplace_back("bad_movie_shown", InScene(3, kConfirm, 0, 0));
    seeds.emplace_back("good_movie_shown", InScene(4, kConfirm | kNewLevel, 150, 0));
    seeds.emplace_back("best_first_shown", InScene(5, kConfirm, 200, 0));
    seeds.emplace_back("best_second_shown", InScene(6, kConfirm | kNewLevel, 200, 0));
    seeds.emplace_back("death_reset", InScene(1, kCarriedOff | kDeathReset, 150, 0));
    seeds.emplace_back("timer_past_wrap", Of(4, 0x7FFFFFFF));
    Record cut = Of(3);
    cut.resize(13);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("empty", Record{});
    seeds.emplace_back("bad_state_7", Of(7));
    seeds.emplace_back("bad_state_negative", Of(-1));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("game_ender_save_record", GameEnderSaveRecordSeeds);

} // namespace GameEnderSaveRecordCorpus
