// Seeds of the lcd_screen_brew_machine_records target: screens showing built-in messages, messages
// of the path's own list with button codes, ids past the list and the table and id 0 of a list,
// random messages from a range, the switched message, a camera swap, a hero's death and a screen
// manager; brew machines new, part drunk, drunk dry, holding more than their byte can keep, and in
// a hero's death; and records of both cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace LCDScreenBrewMachineRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kScreen = 0;
constexpr std::uint8_t kMachine = 1;
constexpr std::uint8_t kSwaps = 0x2;
constexpr std::uint8_t kWithScreenManager = 0x4;
constexpr std::size_t kFullPayload = 12;

struct Head
{
    std::uint8_t kind = kScreen;
    std::uint8_t switchesOrState = 0;
    std::uint8_t death = kNone;
    std::uint8_t seed = 0;
    std::uint8_t drinks = 0;
    std::uint8_t list = kNone;
};

// The record's payload padded to the target's full payload, then the messages, each ended by 0.
Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, const std::vector<std::string>& messages = {},
           std::size_t payload = kFullPayload)
{
    Bytes bytes = RecordSeeds::HeadThenPayload({h.kind, h.switchesOrState, h.death, h.seed, h.drinks, h.list}, record,
                                               payload);
    if (payload < kFullPayload)
    {
        return bytes;
    }
    bytes.resize(6 + kFullPayload, 0);
    for (const std::string& message : messages)
    {
        bytes.insert(bytes.end(), message.begin(), message.end());
        bytes.push_back(0);
    }
    return bytes;
}

Fixtures::PathRecordDesc Screen(std::uint16_t message, std::uint16_t randomMin = 0, std::uint16_t randomMax = 0,
                                std::uint16_t alternative = 0, std::uint16_t switchId = 40)
{
    Fixtures::LCDScreenFields fields;
    fields.messageId = message;
    fields.randomMinId = randomMin;
    fields.randomMaxId = randomMax;
    fields.alternativeMessageId = alternative;
    fields.switchId = switchId;
    return Fixtures::LCDScreenRecord(0, 0, 0, 0, fields);
}

Fixtures::PathRecordDesc Machine(std::uint16_t drinks)
{
    return Fixtures::BrewMachineRecord(0, 0, 0, 0, drinks);
}

std::vector<Fuzz::Seed> LCDScreenBrewMachineRecordsSeeds()
{
    const std::vector<std::string> messages = {"WELCOME", "PRESS \x06 TO PULL", "HOLD \x05 AND \x09", "", "LAST"};
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("screen_built_in", Seed({}, Screen(1, 2, 5, 3)));
    seeds.emplace_back("screen_built_in_empty_ids", Seed({}, Screen(0, 29, 48, 100)));
    seeds.emplace_back("screen_built_in_past_the_table", Seed({}, Screen(150, 101, 400, 65535)));
    seeds.emplace_back("screen_switched", Seed({.switchesOrState = 1}, Screen(1, 2, 2, 4)));
    seeds.emplace_back("screen_own_list", Seed({.list = 0}, Screen(1, 2, 3, 4), messages));
    seeds.emplace_back("screen_own_list_past_it", Seed({.list = 0}, Screen(5, 0, 9, 7), messages));
    seeds.emplace_back("screen_own_list_empty", Seed({.list = 0}, Screen(1, 2, 3, 4)));
    seeds.emplace_back("screen_own_list_of_one", Seed({.list = 0}, Screen(0, 0, 1, 1), {"ONLY"}));
    seeds.emplace_back("screen_long_message",
                       Seed({.list = 0}, Screen(1, 1, 1, 1), {std::string(600, 'W'), std::string(40, ' ')}));
    seeds.emplace_back("screen_camera_swap", Seed({.kind = kScreen | kSwaps}, Screen(1, 2, 5, 3)));
    seeds.emplace_back("screen_with_screen_manager", Seed({.kind = kScreen | kWithScreenManager, .seed = 9},
                                                          Screen(7, 1, 28, 3)));
    seeds.emplace_back("screen_death_reset", Seed({.death = 5}, Screen(1, 2, 5, 3)));
    seeds.emplace_back("screen_switch_out_of_range", Seed({}, Screen(1, 2, 5, 3, 300)));
    seeds.emplace_back("machine_new", Seed({.kind = kMachine}, Machine(12)));
    seeds.emplace_back("machine_part_drunk", Seed({.kind = kMachine, .switchesOrState = 9, .drinks = 0x15}, Machine(12)));
    seeds.emplace_back("machine_drunk_dry", Seed({.kind = kMachine, .switchesOrState = 2, .drinks = 0xFF}, Machine(12)));
    seeds.emplace_back("machine_empty", Seed({.kind = kMachine, .switchesOrState = 50}, Machine(12)));
    seeds.emplace_back("machine_too_full", Seed({.kind = kMachine | kWithScreenManager, .drinks = 0x3}, Machine(261)));
    seeds.emplace_back("machine_negative", Seed({.kind = kMachine}, Machine(40000)));
    seeds.emplace_back("machine_death_reset", Seed({.kind = kMachine, .death = 3, .drinks = 0x1}, Machine(5)));
    seeds.emplace_back("bad_screen_short", Seed({}, Screen(1, 2, 5, 3), {}, 8));
    seeds.emplace_back("bad_screen_no_payload", Seed({}, Screen(1), {}, 0));
    seeds.emplace_back("bad_machine_no_payload", Seed({.kind = kMachine}, Machine(3), {}, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("lcd_screen_brew_machine_records", LCDScreenBrewMachineRecordsSeeds);

} // namespace LCDScreenBrewMachineRecordsCorpus
