// Seeds of the motion_detector_records target: detectors sweeping from either bound at both sizes,
// fast, slow and still, with and without their flare, at the area's corner and at a device point,
// the hero walking through at its size and at the other, a guard moving in the beam, an alarm
// already running, the disable switch going on and off, a camera swap, a hero's death, a screen
// change, the camera drawn, start directions it refuses and records cut short before their last
// field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/MotionDetectorFiles.hpp"

#include <cstdint>
#include <vector>

namespace MotionDetectorRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Fields = Fixtures::MotionDetectorFields;

constexpr std::uint8_t kNever = 0xFF;
constexpr std::uint8_t kHero = 0x1;
constexpr std::uint8_t kHeroHalf = 0x2;
constexpr std::uint8_t kDrawn = 0x4;
constexpr std::uint8_t kGuard = 0x8;
constexpr std::uint8_t kAlarm = 0x10;
constexpr std::uint8_t kSwap = 0x20;

struct Head
{
    std::uint8_t scene = kDrawn;
    std::uint8_t disableOn = kNever;
    std::uint8_t disableOff = kNever;
    std::uint8_t death = kNever;
    std::uint8_t screen = kNever;
    std::uint8_t frame = 3;
};

Bytes Seed(const Head& h, const Fields& fields, std::size_t payload = 64)
{
    return RecordSeeds::HeadThenPayload({h.scene, h.disableOn, h.disableOff, h.death, h.screen, h.frame},
                                        Fixtures::MotionDetectorRecord(0, 0, 0, 0, fields), payload);
}

std::vector<Fuzz::Seed> MotionDetectorRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("sweeping_right", Seed({}, {.speed = 512}));
    seeds.emplace_back("sweeping_left_half_size", Seed({}, {.scale = 1, .speed = 512, .startDirection = 1}));
    seeds.emplace_back("fast_turns", Seed({}, {.speed = 0xFFFF}));
    seeds.emplace_back("still_beam", Seed({}, {.speed = 0}));
    seeds.emplace_back("no_flare", Seed({}, {.speed = 300, .drawFlare = 0}));
    seeds.emplace_back("device_point", Seed({}, {.deviceX = 480, .deviceY = 120, .speed = 256}));
    seeds.emplace_back("hero_walks_through", Seed({.scene = kDrawn | kHero}, {.speed = 128, .alarmSwitch = 40,
                                                                               .alarmDuration = 60}));
    seeds.emplace_back("hero_at_other_size", Seed({.scene = kDrawn | kHero | kHeroHalf}, {.speed = 128}));
    seeds.emplace_back("half_size_hero_and_beam",
                       Seed({.scene = kHero | kHeroHalf}, {.scale = 1, .speed = 128, .alarmDuration = 20}));
    seeds.emplace_back("guard_in_beam", Seed({.scene = kDrawn | kGuard}, {.speed = 256, .alarmDuration = 30}));
    seeds.emplace_back("alarm_already_running", Seed({.scene = kDrawn | kHero | kAlarm}, {.speed = 128}));
    seeds.emplace_back("disabled_then_enabled",
                       Seed({.scene = kDrawn | kHero, .disableOn = 2, .disableOff = 12}, {.speed = 256,
                                                                                           .disableSwitch = 9}));
    seeds.emplace_back("disable_switch_past_table",
                       Seed({.disableOn = 1}, {.speed = 256, .disableSwitch = 300, .alarmSwitch = -2}));
    seeds.emplace_back("camera_swap", Seed({.scene = kDrawn | kHero | kSwap}, {.speed = 256}));
    seeds.emplace_back("hero_death", Seed({.scene = kHero, .death = 6}, {.speed = 256}));
    seeds.emplace_back("screen_change", Seed({.scene = kDrawn, .screen = 5}, {.speed = 256}));
    seeds.emplace_back("late_frame_counter", Seed({.scene = kDrawn | kHero, .frame = 0xFE}, {.speed = 700}));
    seeds.emplace_back("bad_start_direction", Seed({}, {.startDirection = 2}));
    seeds.emplace_back("bad_start_direction_negative", Seed({}, {.startDirection = -1}));
    seeds.emplace_back("bad_short", Seed({}, {.speed = 256}, 16));
    seeds.emplace_back("bad_no_payload", Seed({}, {}, 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("motion_detector_records", MotionDetectorRecordsSeeds);

} // namespace MotionDetectorRecordsCorpus
