// Seeds of the switch_logic_records target: the multi-switch controller solved in time, too late,
// with a limit of 0 and undone again; the wheel syncer in each mode with its inputs changing; the
// status light dark, steady and blinking, keeping its place and at half size; hero deaths; and
// records of each kind cut short before their last field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace SwitchLogicRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
// Byte 0 modulo 3.
constexpr std::uint8_t kController = 0;
constexpr std::uint8_t kSyncer = 1;
constexpr std::uint8_t kLamp = 2;

// What the head bytes ask for: a set bit f of the toggles toggles switches 2 + (f mod 8) + 8k in
// frame f.
struct Head
{
    std::uint8_t kind = kController;
    std::uint8_t deathFrame = kNone;
    std::uint8_t startFrame = 100;
    std::uint8_t switches = 0;
    std::uint32_t toggles = 0;
};

Bytes Seed(const Head& head, const Fixtures::PathRecordDesc& record, std::size_t payload = 20)
{
    return RecordSeeds::HeadThenPayload({head.kind, head.deathFrame, head.startFrame, head.switches,
                                         static_cast<std::uint8_t>(head.toggles),
                                         static_cast<std::uint8_t>(head.toggles >> 8),
                                         static_cast<std::uint8_t>(head.toggles >> 16)},
                                        record, payload);
}

// Inputs 2, 3 and 4 (toggled in frames 0, 1, 2, then 8, 9, 10, ...), the other slots switch 1.
Fixtures::PathRecordDesc Controller(std::uint16_t timeLimit, std::uint16_t action = 2)
{
    Fixtures::MultiSwitchControllerFields fields;
    fields.outputSwitchId = 40;
    fields.action = action;
    fields.timeLimit = timeLimit;
    fields.inputSwitchIds = {2, 1, 3, 1, 4, 1};
    return Fixtures::MultiSwitchControllerRecord(0, 0, 0, 0, fields);
}

Fixtures::PathRecordDesc Syncer(std::int16_t mode)
{
    Fixtures::WheelSyncerFields fields;
    fields.outputSwitchId = 40;
    fields.mode = mode;
    fields.inputSwitchIds = {2, 3, 4, 5, 6, 7};
    return Fixtures::WheelSyncerRecord(0, 0, 0, 0, fields);
}

Fixtures::PathRecordDesc Lamp(std::array<std::uint16_t, 5> links, std::int16_t scale = 0, std::uint16_t keep = 0)
{
    Fixtures::StatusLightFields fields;
    fields.inputSwitchId = 2;
    fields.scale = scale;
    fields.linkedSwitchIds = links;
    fields.keepPosition = keep;
    return Fixtures::StatusLightRecord(0, 0, 0, 0, fields);
}

std::vector<Fuzz::Seed> SwitchLogicRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    const auto add = [&](const std::string& name, const Head& head, const Fixtures::PathRecordDesc& record,
                         std::size_t payload = 20) { seeds.emplace_back(name, Seed(head, record, payload)); };

    // The controller: inputs on in frames 0 to 2 and off in frames 8 to 10.
    add("controller_solved_and_undone", {kController, kNone, 100, 0, 0x000707}, Controller(5));
    add("controller_too_late", {kController, kNone, 100, 0, 0x000103}, Controller(1));
    // Every switch on from the start: all inputs on in the first frame.
    add("controller_limit_0_one_frame", {kController, kNone, 100, 1, 0}, Controller(0));
    add("controller_limit_0_spread", {kController, kNone, 100, 0, 0x000007}, Controller(0));
    for (std::uint16_t action = 0; action <= 5; ++action)
    {
        add("controller_action_" + std::to_string(action), {kController, kNone, 100, 0, 0x000707},
            Controller(30, action));
    }
    add("controller_from_frame_0", {kController, kNone, 0, 0, 0x000707}, Controller(3));
    add("controller_all_on_at_first", {kController, kNone, 100, 1, 0x000700}, Controller(5));
    add("controller_dies_mid_puzzle", {kController, 1, 100, 0, 0x000007}, Controller(5));

    // The syncer: inputs toggled in the first frames.
    for (std::int16_t mode : {0, 1, 2, 3, 4, -1})
    {
        add("syncer_mode_" + std::to_string(mode), {kSyncer, kNone, 100, 0, 0x3F3F01}, Syncer(mode));
    }
    add("syncer_dies", {kSyncer, 3, 100, 1, 0}, Syncer(2));

    // The lamp: its input is switch 2 (frames 0, 8, 16), its links 3 and 4 (frames 1, 9, 17 and
    // 2, 10, 18).
    add("lamp_on_no_links", {kLamp, kNone, 100, 0, 0x000001}, Lamp({}));
    add("lamp_on_link_off", {kLamp, kNone, 100, 0, 0x000001}, Lamp({3, 0, 0, 0, 0}));
    add("lamp_off_link_on", {kLamp, kNone, 100, 0, 0x000002}, Lamp({3, 4, 0, 0, 0}));
    add("lamp_changing", {kLamp, kNone, 100, 0, 0x070707}, Lamp({3, 4, 0, 0, 4}));
    add("lamp_keeps_its_place", {kLamp, kNone, 100, 1, 0}, Lamp({}, 0, 1));
    add("lamp_half_size", {kLamp, kNone, 100, 1, 0}, Lamp({3}, 1));
    add("lamp_dies", {kLamp, 2, 100, 1, 0}, Lamp({}));

    // Records cut short: before their last field and with no payload at all.
    add("bad_controller_short", {kController, kNone, 100, 0, 0x000007}, Controller(5), 16);
    add("bad_syncer_short", {kSyncer, kNone, 100, 0, 0x000007}, Syncer(0), 12);
    add("bad_lamp_short", {kLamp, kNone, 100, 0, 0x000007}, Lamp({}), 12);
    add("bad_controller_no_payload", {kController, kNone, 100, 0, 0}, Controller(5), 0);
    add("bad_syncer_no_payload", {kSyncer, kNone, 100, 0, 0}, Syncer(0), 0);
    add("bad_lamp_no_payload", {kLamp, kNone, 100, 0, 0}, Lamp({}), 0);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("switch_logic_records", SwitchLogicRecordsSeeds);

} // namespace SwitchLogicRecordsCorpus
