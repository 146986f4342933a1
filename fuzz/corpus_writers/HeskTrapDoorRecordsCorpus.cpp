// Seeds of the hesk_trap_door_records target: the switches' first value and the door's switch
// half way, then the record's fields as the fixture writer makes them: a plain door opened and
// closed again, a self-closing half-size mirrored one built open, one open at switch value 0, one
// whose open value names another switch, and records cut short before their last field and before
// their first.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskPathRecords.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace HeskTrapDoorRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Seed(std::uint8_t switches, std::uint8_t later, const Fixtures::HeskTrapDoorFields& fields,
           std::size_t fieldBytes = 14)
{
    const Fixtures::HeskPathRecord record = Fixtures::HeskTrapDoorRecord(400, 300, 461, 330, fields);
    Bytes bytes = {switches, later};
    const std::size_t count = std::min(fieldBytes, record.fields.size());
    bytes.insert(bytes.end(), record.fields.begin(), record.fields.begin() + static_cast<std::ptrdiff_t>(count));
    return bytes;
}

std::vector<Fuzz::Seed> HeskTrapDoorRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("door_opened_and_closed", Seed(0, 1, {.switchId = 40, .openValue = 1}));
    seeds.emplace_back("door_self_closing_half_built_open",
                       Seed(1, 1, {.switchId = 40, .openValue = 1, .selfClosing = 1, .scale = 1, .direction = 1,
                                   .xOffset = -6}));
    seeds.emplace_back("door_open_at_zero", Seed(0, 1, {.switchId = 40, .openValue = 0, .selfClosing = 1}));
    seeds.emplace_back("door_open_value_names_switch", Seed(5, 5, {.switchId = 40, .openValue = 5}));
    seeds.emplace_back("door_switch_past_255", Seed(1, 0, {.switchId = 300, .openValue = 1}));
    seeds.emplace_back("bad_door_short", Seed(0, 1, {.switchId = 40, .openValue = 1}, 12));
    seeds.emplace_back("bad_door_no_fields", Seed(0, 1, {}, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_trap_door_records", HeskTrapDoorRecordsSeeds);

} // namespace HeskTrapDoorRecordsCorpus
