// Seeds of the quicksave_image target: images as the game writes them (the hero alone; the hero with
// a gas cloud, the greeter, the bird portal, an inventory and an orb whirlwind; records of classes
// not built yet; the path records' bytes behind the records), one whose records run to the image's
// last bytes, and the refused ones: never written, a level or path the tables lack, a camera
// number out of range, a hero whose render layer is out of range, an unknown type id, a record past
// the image, no end; and one the check takes whose greeter names a record of another kind.

#include "CorpusWriter.hpp"
#include "QuicksaveFuzzWorld.hpp"

#include "fixtures/Mivo/SaveImage.hpp"
#include "fixtures/Mivo/SlapLockFiles.hpp"

#include <cstdint>
#include <string>

namespace QuicksaveImageCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace World = Fuzz::QuicksaveWorld;

Fixtures::SaveImageDesc Loadable()
{
    Fixtures::SaveImageDesc desc;
    desc.title = "VAP01C02";
    desc.playTime = "000:05";
    desc.world.level = 0;
    desc.world.path = 1;
    desc.world.camera = 2;
    desc.world.frame = 900;
    desc.switches[1] = 1;
    Fixtures::HeroSaveFields hero;
    hero.xRaw = World::kHeroX << 16;
    desc.records = {Fixtures::HeroSaveRecord(hero)};
    return desc;
}

std::vector<Fuzz::Seed> QuicksaveImageSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe());
    const std::uint32_t greeter = Fuzz::PathWorld::RecordReference(layout, World::kGreeterCell, World::kGreeterIndex);
    const std::uint32_t portal = Fuzz::PathWorld::RecordReference(layout, World::kGreeterCell, World::kPortalIndex);
    const std::uint32_t door = Fuzz::PathWorld::RecordReference(layout, 0, 0);

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("hero_only", Fixtures::SaveImage(Loadable()));

    Fixtures::SaveImageDesc all = Loadable();
    Fixtures::GreeterSaveFields patrol;
    patrol.tlvInfo = greeter;
    patrol.xRaw = World::kGreeterX << 16;
    patrol.yRaw = Fuzz::PathWorld::kFloorY << 16;
    all.records.push_back(Fixtures::EvilFartSaveRecord({}));
    all.records.push_back(Fixtures::GreeterSaveRecord(patrol));
    all.records.push_back(Fixtures::BirdPortalSaveRecord(6, 0, portal));
    all.records.push_back(Fixtures::ThrowableArraySaveRecord(3));
    all.records.push_back(Fixtures::SlapLockWhirlWindSaveRecord(5));
    // The door (created), the resetter, the greeter and the portal.
    all.pathRecordBytes = {0x01, 0, 0x07, 2, 0x03, 0, 0x01, 4};
    seeds.emplace_back("every_built_kind", Fixtures::SaveImage(all));

    Fixtures::SaveImageDesc unbuilt = Loadable();
    unbuilt.records.push_back(Bytes{25, 0, 0, 0, 100, 0, 0, 0});
    unbuilt.records.push_back(Bytes{122, 0, 0, 0, 5, 0, 0, 0});
    unbuilt.records.push_back(Bytes(16, 0));
    unbuilt.records.back()[0] = 136;
    seeds.emplace_back("records_not_built", Fixtures::SaveImage(unbuilt));

    Fixtures::SaveImageDesc full = Loadable();
    const Bytes whirlwind{60, 0, 0, 0};
    while (Fixtures::kSaveImageObjects + 216 + 4 * full.records.size() < Fixtures::kSaveImageBytes - 8)
    {
        full.records.push_back(whirlwind);
    }
    full.pathRecordBytes = {0x00, 1, 0xFF, 2};
    seeds.emplace_back("records_to_the_end", Fixtures::SaveImage(full));

    seeds.emplace_back("never_written", Bytes(Fixtures::kSaveImageBytes, 0));
    Fixtures::SaveImageDesc level = Loadable();
    level.world.level = 17;
    seeds.emplace_back("refused_level", Fixtures::SaveImage(level));
    level.world.level = 0;
    level.world.path = 40;
    seeds.emplace_back("refused_path", Fixtures::SaveImage(level));
    level.world.path = 1;
    level.world.camera = 100;
    seeds.emplace_back("refused_camera", Fixtures::SaveImage(level));
    Fixtures::SaveImageDesc layer = Loadable();
    layer.records.back()[44] = 43;
    seeds.emplace_back("refused_hero_layer", Fixtures::SaveImage(layer));
    Fixtures::SaveImageDesc unknown = Loadable();
    unknown.records.push_back(Bytes{3, 0, 0, 0});
    seeds.emplace_back("refused_type", Fixtures::SaveImage(unknown));
    Fixtures::SaveImageDesc past = full;
    past.records.push_back(Fixtures::HeroSaveRecord({}));
    past.records.back().resize(8);
    past.terminator = false;
    past.pathRecordBytes.clear();
    seeds.emplace_back("refused_past_the_end", Fixtures::SaveImage(past));
    past.records.pop_back();
    past.records.push_back(whirlwind);
    past.records.push_back(whirlwind);
    seeds.emplace_back("refused_no_end", Fixtures::SaveImage(past));

    Fixtures::SaveImageDesc wrong = Loadable();
    patrol.tlvInfo = door;
    wrong.records.push_back(Fixtures::GreeterSaveRecord(patrol));
    seeds.emplace_back("greeter_names_the_door", Fixtures::SaveImage(wrong));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("quicksave_image", QuicksaveImageSeeds);

} // namespace QuicksaveImageCorpus
