// Seeds of the xa_record target: records with every filter, the ranges whose shift goes past 12
// and a record cut short.

#include "CorpusWriter.hpp"

#include "fixtures/Hesk/HeskMovieData.hpp"

#include <string>

namespace XaRecordCorpus {

namespace {

std::vector<Fuzz::Seed> XaRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    for (std::uint8_t filter = 0; filter < 4; ++filter)
    {
        seeds.emplace_back("filter" + std::to_string(filter), Fixtures::XaPatternRecord(filter * 3, filter, filter + 1u));
    }
    seeds.emplace_back("range15", Fixtures::XaPatternRecord(15, 1, 9));
    std::vector<std::uint8_t> cut = Fixtures::XaPatternRecord(4, 2, 5);
    cut.resize(1000);
    seeds.emplace_back("cut-short", cut);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("xa_record", XaRecordSeeds);

} // namespace XaRecordCorpus
