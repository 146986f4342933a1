// Seeds of the voice_panel_records target: security doors of each size greeted and left
// unanswered, greeted with another word, reciting codes of one part, of two and of ten digits and
// answered rightly, wrongly and after a pause the silence mark reaches, opened and built again,
// built from each kind of state byte, without a character, with the character leaving, in a hero's
// death and without the voice-command buffer; boss switches given the boss's two words (the
// character staying and leaving after them), another speaker's word, a word above the boss's and
// none; and records of both cut short, with state bytes past their last state, and a door code too
// long for 32 bits.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VoicePanelRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kNoWord = 0xFF;
constexpr std::uint8_t kDoor = 0;
constexpr std::uint8_t kBoss = 1;
constexpr std::uint8_t kNoBuffer = 0x2;
constexpr std::uint8_t kInside = 1;
constexpr std::uint8_t kOutside = 2;
constexpr std::uint8_t kOnTheEdge = 3;
constexpr std::uint16_t kSwitch = 40;
constexpr std::uint16_t kFailure = 41;

// Each word: the frames after the one before, and the word.
using Words = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

struct Head
{
    std::uint8_t kind = kDoor;
    std::uint8_t switches = 0;
    std::uint8_t state = 0;
    std::uint8_t frame = 3;
    std::uint8_t where = kInside;
    std::uint8_t move = kNone;
    std::uint8_t death = kNone;
    Words words;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    Bytes head = {h.kind, h.switches, h.state, h.frame, h.where, h.move, h.death};
    for (std::size_t i = 0; i < 8; ++i)
    {
        // The words not used say nothing.
        const auto word = i < h.words.size() ? h.words[i] : std::pair<std::uint8_t, std::uint8_t>{0, kNoWord};
        head.push_back(word.first);
        head.push_back(word.second);
    }
    return RecordSeeds::HeadThenPayload(head, record, payload);
}

Fixtures::PathRecordDesc Door(std::uint16_t part1, std::uint16_t part2 = 0, std::int16_t scale = 0)
{
    Fixtures::SecurityDoorFields f;
    f.scale = scale;
    f.switchId = kSwitch;
    f.codePart1 = part1;
    f.codePart2 = part2;
    return Fixtures::SecurityDoorRecord(0, 0, 0, 0, f);
}

Fixtures::PathRecordDesc Boss(std::int16_t scale = 1)
{
    Fixtures::BostrelSwitchFields f;
    f.scale = scale;
    f.successSwitchId = kSwitch;
    f.failureSwitchId = kFailure;
    return Fixtures::BostrelSwitchRecord(0, 0, 0, 0, f);
}

// The guards' greeting 20 frames after the start, when the door listens for it; its first digit
// follows 33 frames later, the next ones 32 frames apart.
Words GreetedThenAnswered(const std::vector<std::uint8_t>& answer, std::uint8_t afterRecital, std::uint8_t gap)
{
    Words words = {{20, 27}};
    for (std::size_t i = 0; i < answer.size(); ++i)
    {
        words.emplace_back(i == 0 ? afterRecital : gap, answer[i]);
    }
    return words;
}

std::vector<Fuzz::Seed> VoicePanelRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("door_unanswered", Seed({}, Door(57)));
    seeds.emplace_back("door_half_size_unanswered", Seed({}, Door(57, 0, 1)));
    seeds.emplace_back("door_wrong_greeting", Seed({.words = {{20, 28}}}, Door(57)));
    // The recital of 57 ends 85 frames after the greeting word's frame.
    seeds.emplace_back("door_answered", Seed({.words = GreetedThenAnswered({5, 7}, 75, 10)}, Door(57)));
    seeds.emplace_back("door_one_part_answered", Seed({.words = GreetedThenAnswered({5}, 45, 1)}, Door(5)));
    seeds.emplace_back("door_two_parts_answered",
                       Seed({.words = GreetedThenAnswered({5, 7, 8}, 107, 5)}, Door(57, 8)));
    seeds.emplace_back("door_answered_wrongly", Seed({.words = GreetedThenAnswered({5, 8}, 75, 10)}, Door(57)));
    seeds.emplace_back("door_answer_paused", Seed({.words = GreetedThenAnswered({5, 7}, 75, 62)}, Door(57)));
    // The recital of ten digits ends 321 frames after the greeting word's: a word during it, which
    // the door does not hear, brings the answer's start within reach.
    seeds.emplace_back("door_ten_digits",
                       Seed({.words = {{20, 27}, {200, 0}, {130, 4}, {4, 2}, {4, 9}, {4, 4}, {4, 9}, {4, 6}}},
                            Door(42949, 65535)));
    seeds.emplace_back("door_opened", Seed({.state = 2}, Door(57)));
    seeds.emplace_back("door_reciting", Seed({.state = 7}, Door(5787)));
    seeds.emplace_back("door_comparing", Seed({.state = 11, .words = {{5, 5}, {3, 7}}}, Door(57)));
    seeds.emplace_back("door_last_state", Seed({.state = 14}, Door(57)));
    seeds.emplace_back("door_no_character", Seed({.where = 0, .words = {{20, 27}}}, Door(57)));
    seeds.emplace_back("door_on_the_edge", Seed({.where = kOnTheEdge, .words = {{20, 27}}}, Door(57)));
    seeds.emplace_back("door_character_comes", Seed({.where = kOutside, .move = 10}, Door(57)));
    seeds.emplace_back("door_character_leaves", Seed({.move = 10, .words = {{20, 27}}}, Door(57)));
    seeds.emplace_back("door_death_reset", Seed({.death = 12, .words = {{20, 27}}}, Door(57)));
    seeds.emplace_back("door_no_buffer", Seed({.kind = kDoor | kNoBuffer, .words = {{20, 27}}}, Door(57)));
    seeds.emplace_back("door_switches_on", Seed({.switches = 1}, Door(57)));
    seeds.emplace_back("boss_pair", Seed({.kind = kBoss, .words = {{20, 36}, {40, 37}}}, Boss()));
    seeds.emplace_back("boss_pair_then_leaves", Seed({.kind = kBoss, .move = 40, .words = {{20, 36}, {40, 37}}}, Boss()));
    seeds.emplace_back("boss_half_size_pair", Seed({.kind = kBoss, .words = {{20, 36}, {40, 37}}}, Boss(0)));
    seeds.emplace_back("boss_other_speaker", Seed({.kind = kBoss, .words = {{20, 9}}}, Boss()));
    seeds.emplace_back("boss_other_speaker_second", Seed({.kind = kBoss, .words = {{20, 36}, {40, 21}}}, Boss()));
    seeds.emplace_back("boss_word_above", Seed({.kind = kBoss, .words = {{20, 36}, {40, 44}}}, Boss()));
    seeds.emplace_back("boss_no_second_word", Seed({.kind = kBoss, .words = {{20, 36}}}, Boss()));
    seeds.emplace_back("boss_leaves_listening", Seed({.kind = kBoss, .move = 6, .words = {{20, 36}}}, Boss()));
    seeds.emplace_back("boss_record_done", Seed({.kind = kBoss, .state = 2}, Boss()));
    seeds.emplace_back("boss_record_alarm", Seed({.kind = kBoss, .state = 9}, Boss()));
    seeds.emplace_back("boss_death_reset", Seed({.kind = kBoss, .death = 8}, Boss()));
    seeds.emplace_back("boss_no_buffer", Seed({.kind = kBoss | kNoBuffer, .words = {{20, 36}}}, Boss()));
    seeds.emplace_back("bad_door_code_too_long", Seed({}, Door(42950, 10000)));
    seeds.emplace_back("bad_door_state", Seed({.state = 15}, Door(57)));
    seeds.emplace_back("bad_door_short", Seed({}, Door(57), 6));
    seeds.emplace_back("bad_door_no_payload", Seed({}, Door(57), 0));
    seeds.emplace_back("bad_boss_state", Seed({.kind = kBoss, .state = 10}, Boss()));
    seeds.emplace_back("bad_boss_short", Seed({.kind = kBoss}, Boss(), 6));
    seeds.emplace_back("bad_boss_no_payload", Seed({.kind = kBoss}, Boss(), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("voice_panel_records", VoicePanelRecordsSeeds);

} // namespace VoicePanelRecordsCorpus
