// Seeds of the bird_portal_save_record target: saved states as the game writes them for each kind
// of portal (open with workers rescued, growing its ends at full and half size, doves joining,
// the destroyer power's grant, and states a restore starts again from), one whose record is gone,
// one cut short, and the malformed ones: the state the game never uses and a reference to a record
// of another kind.

#include "BirdPortalFuzzWorld.hpp"
#include "CorpusWriter.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>

namespace BirdPortalSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::BirdPortalWorld;

// The record, then the byte that picks the path's portal.
Record Seed(std::uint8_t state, std::uint8_t rescued, std::uint32_t reference, std::uint8_t kind)
{
    Record r = Fixtures::BirdPortalSaveRecord(state, rescued, reference);
    r.push_back(kind);
    return r;
}

std::vector<Fuzz::Seed> BirdPortalSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(World::kDefaultKind));
    const std::uint32_t portal = Fuzz::PathWorld::RecordReference(layout, World::kPortalCell, World::kPortalIndex);
    const std::uint32_t deathDrop =
        Fuzz::PathWorld::RecordReference(layout, World::kPortalCell, World::kDeathDropIndex);
    constexpr std::uint8_t kJex = 0;
    constexpr std::uint8_t kQel = 1;
    constexpr std::uint8_t kVortaal = 2;
    constexpr std::uint8_t kHalf = 4;

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("vortaal_open_two_rescued", Fixtures::BirdPortalSaveRecord(6, 2, portal));
    seeds.emplace_back("vortaal_grow_ends", Seed(4, 0, portal, kVortaal));
    seeds.emplace_back("vortaal_grow_ends_half", Seed(4, 0, portal, kVortaal | kHalf));
    seeds.emplace_back("vortaal_join_doves", Seed(2, 0, portal, kVortaal));
    seeds.emplace_back("vortaal_get_doves", Seed(7, 0, portal, kVortaal));
    seeds.emplace_back("vortaal_grant_half", Seed(9, 3, portal, kVortaal | kHalf));
    seeds.emplace_back("vortaal_idle_doves", Seed(1, 0, portal, kVortaal));
    seeds.emplace_back("vortaal_jex_inside", Seed(16, 0, portal, kVortaal));
    seeds.emplace_back("vortaal_state_200", Seed(200, 0, portal, kVortaal));
    seeds.emplace_back("jex_open", Seed(6, 0, portal, kJex));
    seeds.emplace_back("jex_exiting_half", Seed(20, 0, portal, kJex | kHalf));
    seeds.emplace_back("qel_open_one_rescued", Seed(6, 1, portal, kQel));
    seeds.emplace_back("record_gone", Seed(6, 0, portal + 2, kJex));
    seeds.emplace_back("other_path", Seed(6, 0, portal + 0x10000, kJex));
    Record cut = Fixtures::BirdPortalSaveRecord(6, 0, portal);
    cut.resize(5);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_unused_state", Seed(8, 0, portal, kVortaal));
    seeds.emplace_back("bad_record_kind", Seed(6, 0, deathDrop, kJex));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("bird_portal_save_record", BirdPortalSaveRecordSeeds);

} // namespace BirdPortalSaveRecordCorpus
