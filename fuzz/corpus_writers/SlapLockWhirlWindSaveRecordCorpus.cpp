// Seeds of the slap_lock_whirl_wind_save_record target: records as the game writes them (a switch
// of the table, the never-on and always-on switches, a switch past the table, a negative one) and
// one cut short.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/SlapLockFiles.hpp"

#include <cstdint>
#include <vector>

namespace SlapLockWhirlWindSaveRecordCorpus {

namespace {

std::vector<Fuzz::Seed> SlapLockWhirlWindSaveRecordSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("switch_41", Fixtures::SlapLockWhirlWindSaveRecord(41));
    std::vector<std::uint8_t> switchesOn = Fixtures::SlapLockWhirlWindSaveRecord(41);
    switchesOn.push_back(1);
    seeds.emplace_back("switch_41_already_on", switchesOn);
    seeds.emplace_back("switch_0", Fixtures::SlapLockWhirlWindSaveRecord(0));
    seeds.emplace_back("switch_1", Fixtures::SlapLockWhirlWindSaveRecord(1));
    seeds.emplace_back("switch_past_table", Fixtures::SlapLockWhirlWindSaveRecord(300));
    seeds.emplace_back("switch_negative", Fixtures::SlapLockWhirlWindSaveRecord(-5));
    std::vector<std::uint8_t> cut = Fixtures::SlapLockWhirlWindSaveRecord(41);
    cut.resize(3);
    seeds.emplace_back("cut_short", cut);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("slap_lock_whirl_wind_save_record", SlapLockWhirlWindSaveRecordSeeds);

} // namespace SlapLockWhirlWindSaveRecordCorpus
