// Seeds of the spindrel_web_line_record target: lines at full and half size, inside the camera and
// reaching above it, upside down, left out, wobbled at their middle, above their top and at their
// bottom; and records cut short before their field.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include <cstdint>
#include <vector>

namespace SpindrelWebLineRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

// byte 2: bit 0 no line, bit 1 ends swapped, the rest the wobble's frame.
Bytes Seed(std::uint8_t frames, std::int8_t height, std::uint8_t flags, std::int8_t wobble, std::int16_t scale,
           std::size_t payload = 4)
{
    return RecordSeeds::HeadThenPayload(
        {frames, static_cast<std::uint8_t>(height), flags, static_cast<std::uint8_t>(wobble)},
        Fixtures::SpindrelWebLineRecord(0, 0, scale), payload);
}

std::vector<Fuzz::Seed> SpindrelWebLineRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("full_size_shining", Seed(60, 25, 0xFC, 0, 0));
    seeds.emplace_back("half_size", Seed(40, 25, 0xFC, 0, 1));
    seeds.emplace_back("reaching_above_the_camera", Seed(30, 100, 5 << 2, 0, 0));
    seeds.emplace_back("upside_down", Seed(20, 25, 2 | (3 << 2), 0, 0));
    seeds.emplace_back("no_line", Seed(5, 25, 1, 0, 0));
    seeds.emplace_back("wobbled_in_the_middle", Seed(20, 30, 2 << 2, 0, 0));
    seeds.emplace_back("wobbled_above_its_top", Seed(20, 30, 2 << 2, -100, 0));
    seeds.emplace_back("wobbled_at_its_bottom", Seed(20, 30, 2 << 2, 40, 1));
    seeds.emplace_back("cut_before_its_field", Seed(5, 25, 0, 0, 0, 1));
    seeds.emplace_back("cut_before_any_payload", Seed(5, 25, 0, 0, 0, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("spindrel_web_line_record", SpindrelWebLineRecordSeeds);

} // namespace SpindrelWebLineRecordsCorpus
