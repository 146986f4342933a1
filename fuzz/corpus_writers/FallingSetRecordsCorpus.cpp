// Seeds of the falling_set_records target: rocks and bones that drop once, three times with the
// switch held or put back after each smash, endlessly, at half size, never (switch 0) or after a
// delay; the item striking a creature, a mine car drawn into and out of its way, a drill and a
// web-spinner; a bombardment set up from the left and the right, at half size, with random blasts on
// the first level, enabled by its record, its switch, the alarm or a bombardment already on, a
// second set made by code; a hero's death and camera changes; records cut short before their last
// field and before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/FallingItemFiles.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace FallingSetRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNever = 0xFF;
// The eight bits from here to kSecondSet share Head::scene and fill the byte, so another scene
// option needs a byte of its own.
constexpr std::uint8_t kVictim = 0x1;
constexpr std::uint8_t kHalf = 0x2;
constexpr std::uint8_t kMineCar = 0x4;
constexpr std::uint8_t kDrill = 0x8;
constexpr std::uint8_t kSpinner = 0x10;
constexpr std::uint8_t kBombardment = 0x20;
constexpr std::uint8_t kAlarm = 0x40;
constexpr std::uint8_t kSecondSet = 0x80;
// These two belong in Head::records, not in scene, where the same values mean kSpinner and
// kBombardment.
constexpr std::uint8_t kNoItem = 0x10;
constexpr std::uint8_t kNoSet = 0x20;
// Bit 3 of the first toggle byte (frame 3) turns switch 45, the records' switch, over.
constexpr std::uint8_t kToggleSwitch = 0x08;
// Item and Set both write this id, so one toggle of the switch acts on both records.
constexpr std::int16_t kSwitch = 45;

// The defaults describe an ordinary run, and a seed names just the members it changes. Designated
// initializers must follow the order of declaration, so moving a member breaks the seeds that name
// it out of turn.
struct Head
{
    std::uint8_t level = 2;
    std::uint8_t switches = 1;
    std::uint8_t scene = 0;
    std::uint8_t frame = 3;
    std::uint8_t toggles[2] = {};
    std::uint8_t death = kNever;
    std::uint8_t cameraChange = kNever;
    // Two things in one byte: the low four bits give the length of the item's payload, the bits
    // above hold kNoItem and kNoSet. For example 10 | kNoSet is 0x2A, and 0x2A & 0xF gives back
    // 10. A length above 15 would spill into the flags.
    std::uint8_t records = 10;
    std::uint8_t itemHalfWidth = 20;
    std::uint8_t setHalfWidth = 50;
    std::uint8_t carOffset = 0;
};

// A dropCount of 0 means endless drops, and a nonzero resetSwitch has the switch put back after
// each smash. Scale is left alone here; the half-size seed sets it afterwards.
Fixtures::FallingItemFields Item(std::int16_t dropCount = 1, std::uint16_t resetSwitch = 0, std::int16_t delay = 0)
{
    Fixtures::FallingItemFields f;
    f.switchId = kSwitch;
    f.dropCount = dropCount;
    f.resetSwitch = resetSwitch;
    f.fallDelay = delay;
    return f;
}

// With startEnabled 0 the set waits for something else to enable it, such as its switch or the
// alarm.
Fixtures::ExplosionSetFields Set(std::uint16_t startEnabled = 1, std::uint16_t fromTheRight = 0)
{
    Fixtures::ExplosionSetFields f;
    f.startEnabled = startEnabled;
    f.switchId = kSwitch;
    f.dropItems = 1;
    f.startDelay = 2;
    f.fromTheRight = fromTheRight;
    f.dropInterval = 4;
    f.edgeGap = 1;
    f.dropSpacing = 2;
    return f;
}

// The two payload lengths come by different routes: the item's from h.records, the set's from
// setPayload. Cutting one short therefore leaves the other whole.
Bytes Seed(const Head& h, const Fixtures::FallingItemFields& item, const Fixtures::ExplosionSetFields& set,
           std::size_t setPayload = 18)
{
    // The order of this list is the byte layout of the head, twelve bytes in all. It is
    // positional, so a member added to Head has no effect until it is listed here too.
    Bytes bytes = RecordSeeds::HeadThenPayload(
        {h.level, h.switches, h.scene, h.frame, h.toggles[0], h.toggles[1], h.death, h.cameraChange, h.records,
         h.itemHalfWidth, h.setHalfWidth, h.carOffset},
        Fixtures::FallingItemRecord(0, 0, 0, 0, item), h.records & 0xF);
    const Fixtures::PathRecordDesc setRecord = Fixtures::ExplosionSetRecord(0, 0, 0, 0, set);
    // The whole result of the first call serves as the head of the second, which places the item's
    // payload between the head and the set's payload.
    return RecordSeeds::HeadThenPayload(bytes, setRecord, setPayload);
}

std::vector<Fuzz::Seed> FallingSetRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    // Stands in wherever the set must not start by itself. Seeds with kNoSet still carry its full
    // payload, since the flag changes only the records byte and not the length.
    const Fixtures::ExplosionSetFields quiet = Set(0);
    seeds.emplace_back("rock_once", Seed({.records = 10 | kNoSet}, Item(), quiet));
    seeds.emplace_back("rock_three_held", Seed({.records = 10 | kNoSet}, Item(3), quiet));
    // The switch starts on and is turned over at frame 3, while resetSwitch is 1; rock_three_held
    // has the same three drops with neither.
    seeds.emplace_back("rock_three_reset", Seed({.toggles = {kToggleSwitch, 0}, .records = 10 | kNoSet}, Item(3, 1),
                                                quiet));
    seeds.emplace_back("rock_endless", Seed({.records = 10 | kNoSet}, Item(0), quiet));
    Fixtures::FallingItemFields half = Item(2);
    half.scale = 1;
    seeds.emplace_back("rock_half_size", Seed({.scene = kVictim | kHalf, .records = 10 | kNoSet}, half, quiet));
    Fixtures::FallingItemFields never = Item();
    never.switchId = 0;
    seeds.emplace_back("switch_zero", Seed({.records = 10 | kNoSet}, never, quiet));
    seeds.emplace_back("delayed", Seed({.records = 10 | kNoSet}, Item(1, 0, 9), quiet));
    // The item's kind isn't in its record: these seeds differ from the rock ones in the level
    // byte.
    seeds.emplace_back("bones_level_8", Seed({.level = 8, .records = 10 | kNoSet}, Item(2), quiet));
    seeds.emplace_back("bones_level_14", Seed({.level = 14, .records = 10 | kNoSet}, Item(), quiet));
    seeds.emplace_back("level_16", Seed({.level = 16, .records = 10 | kNoSet}, Item(), quiet));
    seeds.emplace_back("hits_creature", Seed({.scene = kVictim, .records = 10 | kNoSet}, Item(), quiet));
    seeds.emplace_back("stops_on_mine_car", Seed({.scene = kMineCar, .records = 10 | kNoSet}, Item(), quiet));
    seeds.emplace_back("mine_car_drawn_away", Seed({.scene = kMineCar, .records = 10 | kNoSet, .carOffset = 40},
                                                   Item(), quiet));
    seeds.emplace_back("stops_on_drill", Seed({.scene = kDrill, .records = 10 | kNoSet}, Item(0), quiet));
    seeds.emplace_back("spares_spinner", Seed({.scene = kSpinner, .records = 10 | kNoSet}, Item(), quiet));
    // 0xE0 is -32 when read as a signed byte, which puts the right edge left of the left one; 0xF0
    // in set_narrow_backwards is -16.
    seeds.emplace_back("backwards_rectangle", Seed({.records = 10 | kNoSet, .itemHalfWidth = 0xE0}, Item(0), quiet));
    seeds.emplace_back("set_from_left", Seed({.records = 10 | kNoItem}, Item(), Set()));
    seeds.emplace_back("set_from_right", Seed({.records = 10 | kNoItem}, Item(), Set(1, 1)));
    Fixtures::ExplosionSetFields back = Set();
    back.background = 1;
    seeds.emplace_back("set_half_size", Seed({.records = 10 | kNoItem}, Item(), back));
    seeds.emplace_back("set_level_1_blasts", Seed({.level = 1, .scene = kVictim, .records = 10 | kNoItem}, Item(),
                                                  Set()));
    // Nothing enables the set at first: startEnabled is 0 and the switch is off. The toggle at
    // frame 3 then turns the switch on. The alarm seed below starts the same way but has kAlarm in
    // place of the toggle.
    seeds.emplace_back("set_by_switch", Seed({.switches = 0, .toggles = {kToggleSwitch, 0}, .records = 10 | kNoItem},
                                             Item(), quiet));
    seeds.emplace_back("set_by_alarm", Seed({.switches = 0, .scene = kAlarm, .records = 10 | kNoItem}, Item(), quiet));
    seeds.emplace_back("set_bombardment_on", Seed({.scene = kBombardment, .records = 10 | kNoItem}, Item(), quiet));
    Fixtures::ExplosionSetFields trembling = Set();
    // The set is still enabled from the start; only its items are withheld.
    trembling.dropItems = 0;
    seeds.emplace_back("set_trembles_only", Seed({.records = 10 | kNoItem}, Item(), trembling));
    seeds.emplace_back("set_narrow_backwards", Seed({.records = 10 | kNoItem, .setHalfWidth = 0xF0}, Item(), Set()));
    // From here on neither kNoItem nor kNoSet is given, so the item and the set are both in play.
    seeds.emplace_back("second_set", Seed({.scene = kSecondSet, .records = 10}, Item(), Set()));
    // Endless drops keep the item from finishing before the death, or before the camera change in
    // the next seed.
    seeds.emplace_back("both_death_reset", Seed({.death = 12, .records = 10}, Item(0), Set()));
    seeds.emplace_back("both_camera_change", Seed({.cameraChange = 9, .records = 10}, Item(0), Set()));
    // The low bits of records shorten the item to 8 bytes, then to none, with the set complete at
    // 18. The last two seeds do the reverse: a 10-byte item with a set of 16 bytes, then of none.
    seeds.emplace_back("bad_short_item", Seed({.records = 8}, Item(), Set()));
    seeds.emplace_back("bad_no_item_payload", Seed({.records = 0}, Item(), Set()));
    seeds.emplace_back("bad_short_set", Seed({.records = 10}, Item(), Set(), 16));
    seeds.emplace_back("bad_no_set_payload", Seed({.records = 10}, Item(), Set(), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("falling_set_records", FallingSetRecordsSeeds);

} // namespace FallingSetRecordsCorpus
