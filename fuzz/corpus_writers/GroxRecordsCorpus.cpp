// Seeds of the grox_records target: guards in each start state (asleep before and after being
// woken, staying awake or not), at full, half and no known scale, facing either way, with bounds of
// their id around them and with none, files left out, palettes of black, of full colours and of
// the made-up one, tints dark and bright; and records cut short before their last field and before
// their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace GroxRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Head
{
    std::uint8_t level = 1;
    std::uint8_t frames = 6;
    std::uint8_t state = 0;
    std::uint8_t tint = 100;
    std::uint8_t leftOffset = 0;
    std::uint8_t rightOffset = 0;
};

Bytes Palette(std::uint16_t colour)
{
    Bytes bytes;
    for (int i = 0; i < 32; i++)
    {
        const std::uint16_t c = colour == 0xFFFF ? Fixtures::GroxPalette()[i] : colour;
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

Bytes Seed(const Head& h, const Fixtures::GroxFields& f, std::uint16_t colour = 0xFFFF, std::size_t payload = 64)
{
    Bytes head{h.level, h.frames, h.state, h.tint, h.leftOffset, h.rightOffset};
    const Bytes palette = Palette(colour);
    head.insert(head.end(), palette.begin(), palette.end());
    return RecordSeeds::HeadThenPayload(head, Fixtures::GroxPathRecord(0, 0, f), payload);
}

Fixtures::GroxFields Guard(std::int16_t startState, std::int16_t boundId = 7)
{
    Fixtures::GroxFields f;
    f.startState = startState;
    f.pauseTime = 5;
    f.chaseDelay = 3;
    f.boundId = boundId;
    f.startDirection = 1;
    return f;
}

std::vector<Fuzz::Seed> GroxRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::int16_t state = 0; state <= 7; state++)
    {
        seeds.emplace_back("start_state_" + std::to_string(state), Seed({}, Guard(state)));
    }
    Fixtures::GroxFields awake = Guard(2);
    awake.stayAwake = 1;
    seeds.emplace_back("woken_stays_awake", Seed({.state = 1}, awake));
    seeds.emplace_back("woken_sleeps_again", Seed({.state = 1}, Guard(2)));
    Fixtures::GroxFields half = Guard(1);
    half.scale = 1;
    seeds.emplace_back("half_scale", Seed({}, half));
    Fixtures::GroxFields odd = Guard(1);
    odd.scale = 9;
    seeds.emplace_back("unknown_scale", Seed({}, odd));
    Fixtures::GroxFields left = Guard(0);
    left.startDirection = 0;
    seeds.emplace_back("facing_left", Seed({}, left));
    seeds.emplace_back("bounds_crossed", Seed({.leftOffset = 0x7F, .rightOffset = 0x80}, Guard(0)));
    seeds.emplace_back("no_bounds_of_its_id", Seed({}, Guard(0, 0)));
    Fixtures::GroxFields without = Guard(2);
    without.disabledResources = 0xFFFF;
    seeds.emplace_back("every_file_left_out", Seed({}, without));
    seeds.emplace_back("black_palette", Seed({.tint = 255}, Guard(0), 0x0000));
    seeds.emplace_back("full_palette", Seed({.tint = 255}, Guard(0), 0xFFFF - 1));
    seeds.emplace_back("dark_tint", Seed({.tint = 1}, Guard(0)));
    seeds.emplace_back("level_eight", Seed({.level = 8, .frames = 15}, Guard(0)));
    seeds.emplace_back("bad_short", Seed({}, Guard(0), 0xFFFF, 58));
    seeds.emplace_back("bad_no_payload", Seed({}, Guard(0), 0xFFFF, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("grox_records", GroxRecordsSeeds);

} // namespace GroxRecordsCorpus
