// Seeds of the throwable_array_save_record target: records as the game writes them (an inventory
// of none kept for the hero's throws, a few, the most a count holds), one cut short, an empty one,
// and one with a count below none, which the game never writes.

#include "CorpusWriter.hpp"

#include <cstdint>

namespace ThrowableArraySaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;

Record Of(std::int32_t count)
{
    const auto bits = static_cast<std::uint32_t>(count);
    return Record{102, 0, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
}

std::vector<Fuzz::Seed> ThrowableArraySaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("none_left", Of(0));
    seeds.emplace_back("three", Of(3));
    seeds.emplace_back("most", Of(0x7FFF));
    Record cut = Of(3);
    cut.resize(3);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("empty", Record{});
    seeds.emplace_back("bad_count_negative", Of(-1));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("throwable_array_save_record", ThrowableArraySaveRecordSeeds);

} // namespace ThrowableArraySaveRecordCorpus
