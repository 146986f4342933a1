// Seeds of the mine_records target: land mines and timed mines at both sizes and of another scale
// value, stepped on (at their size and at the other), pressed and pressed twice over, hit by a thrown
// item, blown up by an explosion and left alone by a blast, two land mines sharing their beep, a
// land mine kept or ended by a camera change, a timed mine on a lift, with fuses short, long and 0,
// a hero's death, the camera drawn, and records cut short before their last field and before
// their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <vector>

namespace MineRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNever = 0xFF;
constexpr std::uint8_t kTimed = 0x1;
constexpr std::uint8_t kLift = 0x2;
constexpr std::uint8_t kBeside = 0x4;
constexpr std::uint8_t kStander = 0x8;
constexpr std::uint8_t kStanderHalf = 0x10;
constexpr std::uint8_t kDrawn = 0x20;
constexpr std::uint8_t kThrown = 0x80;
constexpr std::uint8_t kExplosion = 109;
constexpr std::uint8_t kBlast = 46;

struct Head
{
    std::uint8_t scene = kDrawn;
    std::uint8_t press = kNever;
    std::uint8_t hit = kNever;
    std::uint8_t attacker = 0;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::uint8_t frame = 3;
};

Bytes Seed(const Head& h, const Fixtures::PathRecordDesc& record, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.scene, h.press, h.hit, h.attacker, h.death, h.screen, h.frame}, record,
                                        payload);
}

Fixtures::PathRecordDesc Mine(std::uint16_t scale = 0, std::uint16_t disabled = 0, std::uint16_t stays = 0)
{
    return Fixtures::MineRecord(0, 0, 0, 0, scale, disabled, stays);
}

Fixtures::PathRecordDesc Timed(std::uint16_t fuse, std::uint16_t scale = 0)
{
    return Fixtures::TimedMineRecord(0, 0, 0, 0, fuse, scale);
}

std::vector<Fuzz::Seed> MineRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("mine_waiting", Seed({}, Mine()));
    seeds.emplace_back("mine_half_size", Seed({}, Mine(1)));
    seeds.emplace_back("mine_other_scale", Seed({}, Mine(7)));
    seeds.emplace_back("mine_stepped_on", Seed({.scene = kDrawn | kStander}, Mine()));
    seeds.emplace_back("mine_other_plane_steps_on", Seed({.scene = kDrawn | kStander | kStanderHalf}, Mine()));
    seeds.emplace_back("mine_pressed_twice", Seed({.press = 2, .hit = kNever}, Mine()));
    seeds.emplace_back("mine_thrown_at", Seed({.hit = 4, .attacker = kThrown}, Mine(0, 3)));
    seeds.emplace_back("mine_explosion", Seed({.hit = 4, .attacker = kExplosion}, Mine(1, 1)));
    seeds.emplace_back("mine_blast", Seed({.hit = 4, .attacker = kBlast}, Mine(0, 2)));
    seeds.emplace_back("mines_sharing_beep", Seed({.scene = kDrawn | kBeside}, Mine()));
    seeds.emplace_back("mine_kept_within_path", Seed({.screen = 6}, Mine(0, 0, 1)));
    seeds.emplace_back("mine_ended_by_camera", Seed({.screen = 6}, Mine()));
    seeds.emplace_back("mine_death", Seed({.death = 5}, Mine()));
    seeds.emplace_back("mine_pressed_then_death", Seed({.press = 1, .death = 3}, Mine()));
    seeds.emplace_back("timed_idle", Seed({.scene = kTimed | kDrawn}, Timed(60)));
    seeds.emplace_back("timed_half_size", Seed({.scene = kTimed | kDrawn, .press = 1}, Timed(20, 1)));
    seeds.emplace_back("timed_short_fuse", Seed({.scene = kTimed | kDrawn, .press = 1}, Timed(30)));
    seeds.emplace_back("timed_fuse_zero", Seed({.scene = kTimed, .press = 2}, Timed(0)));
    seeds.emplace_back("timed_long_fuse_kept", Seed({.scene = kTimed | kDrawn, .press = 0, .screen = 9}, Timed(300)));
    seeds.emplace_back("timed_on_lift", Seed({.scene = kTimed | kLift | kDrawn, .press = 5}, Timed(25)));
    seeds.emplace_back("timed_on_lift_thrown_at", Seed({.scene = kTimed | kLift, .hit = 6, .attacker = kThrown},
                                                        Timed(25)));
    seeds.emplace_back("timed_explosion", Seed({.scene = kTimed, .hit = 2, .attacker = kExplosion}, Timed(90)));
    seeds.emplace_back("timed_blast", Seed({.scene = kTimed, .hit = 2, .attacker = kBlast}, Timed(90)));
    seeds.emplace_back("timed_death_while_ticking", Seed({.scene = kTimed, .press = 1, .death = 8}, Timed(90)));
    seeds.emplace_back("timed_beside_another", Seed({.scene = kTimed | kBeside | kDrawn, .press = 3}, Timed(12)));
    seeds.emplace_back("timed_late_start", Seed({.scene = kTimed, .press = 0, .frame = 0xFE}, Timed(4)));
    seeds.emplace_back("bad_mine_short", Seed({}, Mine(), 8));
    seeds.emplace_back("bad_mine_no_payload", Seed({}, Mine(), 0));
    seeds.emplace_back("bad_timed_short", Seed({.scene = kTimed}, Timed(60), 4));
    seeds.emplace_back("bad_timed_no_payload", Seed({.scene = kTimed}, Timed(60), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("mine_records", MineRecordsSeeds);

} // namespace MineRecordsCorpus
