// Seeds of the teleporter_records target: teleports between each pair of sizes, through each
// camera swap and one outside the table, with a lasting electrocution, a switch toggled twice at
// once, characters outside the record, absent, without a body or already teleporting, a target id
// the landing cell does not hold, a camera change to a cell without teleporters, to another level
// in the middle of a teleport and while waiting, and records cut short.

#include "CorpusWriter.hpp"

#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace TeleporterRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kHalf = 0x1;
constexpr std::uint8_t kBodiless = 0x40;
constexpr std::uint8_t kTeleporting = 0x80;
// The record is (500, 100)-(541, 220); the character stands at 375 + 2x, y.
constexpr std::uint8_t kInsideX = 72;
constexpr std::uint8_t kInsideY = 190;
// Serves as the length of both payload slices in Seed. The slices use plain iterator arithmetic,
// so no length may exceed the payload the fixture builds.
constexpr std::uint8_t kFullPayload = 24;

// Field order matters: the seeds below fill it by position and leave the trailing fields at these
// defaults, so a field moved or inserted would silently give those seeds another meaning.
struct Head
{
    std::uint8_t switches = 0;
    std::uint8_t x = kInsideX;
    std::uint8_t y = kInsideY;
    std::uint8_t kind = 0;
    std::uint8_t toggle = 1;
    std::uint8_t secondToggle = kNone;
    std::uint8_t shockFrames = 0;
    std::uint8_t cameraChange = 3;
    std::uint8_t where = 0;
    // Used twice: written as the last head byte and taken as the length of this record's slice.
    // The target's length is not written, its payload simply runs to the end of the input.
    std::uint8_t ownBytes = kFullPayload;
};

// Its target id of 2 matches the default id in Target, whose own target id of 1 points back here.
Fixtures::TeleporterFields Own(std::int16_t scale = 0, std::int16_t effect = 2)
{
    Fixtures::TeleporterFields f;
    f.teleporterId = 1;
    f.targetTeleporterId = 2;
    f.camera = 3;
    f.path = 1;
    f.switchId = 30;
    f.scale = scale;
    f.effect = effect;
    f.electricX = 120;
    f.electricY = 60;
    return f;
}

Fixtures::TeleporterFields Target(std::int16_t scale = 0, std::int16_t id = 2)
{
    Fixtures::TeleporterFields f;
    f.teleporterId = id;
    f.targetTeleporterId = 1;
    f.switchId = 31;
    f.scale = scale;
    f.electricX = 500;
    f.electricY = 40;
    return f;
}

// Lays out ten head bytes, then the two payloads back to back without their record headers: 10 +
// 24 + 24 = 58 bytes for a full seed.
Bytes Seed(const Head& h, const Fixtures::TeleporterFields& own, const Fixtures::TeleporterFields& target,
           std::size_t targetBytes = kFullPayload)
{
    Bytes bytes = {h.switches, h.x, h.y, h.kind, h.toggle, h.secondToggle, h.shockFrames, h.cameraChange, h.where,
                   h.ownBytes};
    const Fixtures::PathRecordDesc ownRecord = Fixtures::TeleporterRecord(0, 0, 0, 0, own);
    const Fixtures::PathRecordDesc targetRecord = Fixtures::TeleporterRecord(0, 0, 0, 0, target);
    bytes.insert(bytes.end(), ownRecord.payload.begin(), ownRecord.payload.begin() + h.ownBytes);
    bytes.insert(bytes.end(), targetRecord.payload.begin(), targetRecord.payload.begin() + targetBytes);
    return bytes;
}

std::vector<Fuzz::Seed> TeleporterRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    // The same kind value sets the head's size bit and the scale of the first record, so those two
    // agree in all four combinations; only the target's scale varies independently.
    for (const std::uint8_t kind : {std::uint8_t{0}, kHalf})
    {
        for (const std::int16_t targetScale : {std::int16_t{0}, std::int16_t{1}})
        {
            Head head;
            head.kind = kind;
            // The std::string around the first choice is needed, since two character pointers
            // cannot be joined with +.
            seeds.emplace_back("teleport_" + std::string(kind ? "half" : "full") + "_to_" +
                                   (targetScale ? "half" : "full"),
                               Seed(head, Own(kind ? 1 : 0), Target(targetScale)));
        }
    }
    for (std::int16_t effect = 0; effect <= 9; ++effect)
    {
        seeds.emplace_back("effect_" + std::to_string(effect), Seed({}, Own(0, effect), Target()));
    }
    seeds.emplace_back("effect_negative", Seed({}, Own(0, -1), Target()));
    seeds.emplace_back("lasting_electrocution", Seed({0, kInsideX, kInsideY, 0, 1, kNone, 5, 9}, Own(), Target()));
    seeds.emplace_back("double_toggle", Seed({0, kInsideX, kInsideY, 0, 1, 1}, Own(), Target()));
    seeds.emplace_back("switch_starts_on", Seed({1}, Own(), Target()));
    // An x of 10 gives 375 + 20 = 395, left of the record's edge at 500, while y stays within it.
    seeds.emplace_back("outside", Seed({0, 10, kInsideY}, Own(), Target()));
    seeds.emplace_back("no_character", Seed({0, kNone, kNone}, Own(), Target()));
    seeds.emplace_back("bodiless", Seed({0, kInsideX, kInsideY, kBodiless}, Own(), Target()));
    seeds.emplace_back("already_teleporting", Seed({0, kInsideX, kInsideY, kTeleporting}, Own(), Target()));
    // The first record still asks for id 2, but the second now carries 7, so neither matches.
    seeds.emplace_back("missing_target", Seed({}, Own(), Target(0, 7)));
    seeds.emplace_back("camera_to_empty_cell", Seed({0, kInsideX, kInsideY, 0, 1, kNone, 0, 3, 2}, Own(), Target()));
    // The change value of 2 comes just after the toggle value of 1; the waiting seed below
    // reverses this with a toggle of 4 and a change of 1.
    seeds.emplace_back("level_change_mid_teleport",
                       Seed({0, kInsideX, kInsideY, 0, 1, kNone, 0, 2, 1}, Own(), Target()));
    seeds.emplace_back("screen_change_while_waiting",
                       Seed({0, kInsideX, kInsideY, 0, 4, kNone, 0, 1, 0}, Own(), Target()));
    seeds.emplace_back("teleport_back_and_again",
                       Seed({0, kInsideX, kInsideY, 0, 1, 8, 0, 3, 0}, Own(), Target()));
    // Only the second payload is cut, giving 10 + 24 + 10 = 44 bytes.
    seeds.emplace_back("bad_target_short", Seed({}, Own(), Target(), 10));
    // Here the target's payload follows directly after the 12 bytes kept of the first, with no
    // padding.
    seeds.emplace_back("bad_own_short", Seed({0, kInsideX, kInsideY, 0, 1, kNone, 0, 3, 0, 12}, Own(), Target()));
    // Both lengths must be 0 to leave the ten head bytes alone.
    seeds.emplace_back("bad_no_payload", Seed({0, kInsideX, kInsideY, 0, 1, kNone, 0, 3, 0, 0}, Own(), Target(), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("teleporter_records", TeleporterRecordsSeeds);

} // namespace TeleporterRecordsCorpus
