// Seeds of the uxb_records target: bombs armed and laid defused, with the record's state byte set
// and not, at half size, of no, one, three and four digits, digits of zero and too many digits, without either
// blow-up file, in another level; pressed once, early and late, and every frame, walked into from
// either plane, hurt by each kind of attacker, hit by a thrown item, told of a hero's death, left
// with the controlled character far from it; and records cut short before their last field and
// before their first.

#include "CorpusWriter.hpp"
#include "RecordSeeds.hpp"

#include "fixtures/Mivo/UXBFiles.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace UXBRecordsCorpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kNoTouch = 0x7F;
constexpr std::uint8_t kOtherPlane = 0x80;
constexpr std::uint8_t kNoDamage = 0xFF;
constexpr std::uint8_t kNoEnd = 0x3F;
constexpr std::uint8_t kThrown = 0x40;
constexpr std::uint8_t kDeath = 0x80;

struct Head
{
    std::uint8_t state = 0;
    std::uint8_t level = 1;
    std::uint32_t presses = 0;
    std::uint8_t touch = kNoTouch;
    std::uint8_t damage = kNoDamage;
    std::uint8_t end = kNoEnd;
    std::uint8_t far = 0;
};

Fixtures::UXBFields Bomb(std::uint16_t digits = 3, std::uint16_t pattern = 213, std::uint16_t scale = 0,
                         std::uint16_t startState = 0, std::uint16_t disabled = 0)
{
    Fixtures::UXBFields f;
    f.patternLength = digits;
    f.pattern = pattern;
    f.scale = scale;
    f.startState = startState;
    f.disabledResources = disabled;
    return f;
}

Bytes Seed(const Head& h, const Fixtures::UXBFields& f, std::size_t payload = 12)
{
    return RecordSeeds::HeadThenPayload({h.state, h.level, static_cast<std::uint8_t>(h.presses),
                                         static_cast<std::uint8_t>(h.presses >> 8),
                                         static_cast<std::uint8_t>(h.presses >> 16),
                                         static_cast<std::uint8_t>(h.presses >> 24), h.touch, h.damage, h.end, h.far},
                                        Fixtures::UnexplodedBombRecord(0, 0, 0, 0, f), payload);
}

std::vector<Fuzz::Seed> UXBRecordsSeeds()
{
    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("armed", Seed({}, Bomb()));
    seeds.emplace_back("armed_state_byte", Seed({.state = 1}, Bomb()));
    seeds.emplace_back("laid_defused", Seed({}, Bomb(3, 213, 0, 1)));
    seeds.emplace_back("laid_defused_state_byte", Seed({.state = 1}, Bomb(3, 213, 0, 1)));
    seeds.emplace_back("start_state_7", Seed({}, Bomb(3, 213, 0, 7)));
    seeds.emplace_back("half_size", Seed({}, Bomb(3, 213, 1)));
    seeds.emplace_back("scale_2", Seed({}, Bomb(3, 213, 2)));
    seeds.emplace_back("no_digits", Seed({.presses = 1u << 3}, Bomb(0, 0)));
    seeds.emplace_back("one_digit", Seed({}, Bomb(1, 2)));
    seeds.emplace_back("four_digits_with_zeros", Seed({}, Bomb(4, 102)));
    seeds.emplace_back("digit_count_5", Seed({}, Bomb(5, 12345)));
    seeds.emplace_back("digit_count_9", Seed({}, Bomb(9, 65535)));
    seeds.emplace_back("no_hero_blow_up", Seed({}, Bomb(3, 213, 0, 0, 1)));
    seeds.emplace_back("no_blow_up_files", Seed({}, Bomb(3, 213, 0, 0, 3)));
    seeds.emplace_back("level_16", Seed({.level = 16}, Bomb()));
    seeds.emplace_back("pressed_early", Seed({.presses = 1u << 1}, Bomb()));
    seeds.emplace_back("pressed_late", Seed({.presses = 1u << 20}, Bomb()));
    seeds.emplace_back("pressed_twice", Seed({.presses = (1u << 2) | (1u << 9)}, Bomb()));
    seeds.emplace_back("pressed_every_frame", Seed({.presses = 0xFFFFFFFFu}, Bomb()));
    seeds.emplace_back("defused_pressed", Seed({.presses = (1u << 1) | (1u << 25)}, Bomb(3, 213, 0, 1)));
    seeds.emplace_back("walked_into", Seed({.touch = 3}, Bomb()));
    seeds.emplace_back("walked_into_other_plane", Seed({.touch = 3 | kOtherPlane}, Bomb()));
    seeds.emplace_back("walked_into_half_size", Seed({.touch = 3 | kOtherPlane}, Bomb(3, 213, 1)));
    seeds.emplace_back("walked_into_defused", Seed({.touch = 3}, Bomb(3, 213, 0, 1)));
    for (std::uint8_t attacker = 0; attacker < 8; ++attacker)
    {
        seeds.emplace_back("hurt_by_attacker_" + std::to_string(attacker),
                           Seed({.damage = static_cast<std::uint8_t>((4 << 3) | attacker)}, Bomb()));
    }
    seeds.emplace_back("thrown_at", Seed({.end = 4 | kThrown}, Bomb()));
    seeds.emplace_back("thrown_at_defused", Seed({.end = 4 | kThrown}, Bomb(3, 213, 0, 1)));
    seeds.emplace_back("death_reset", Seed({.end = 4 | kDeath}, Bomb()));
    seeds.emplace_back("death_reset_going_off", Seed({.touch = 3, .end = 4 | kDeath}, Bomb()));
    seeds.emplace_back("left_far", Seed({.far = 1}, Bomb()));
    seeds.emplace_back("left_far_defused", Seed({.far = 1}, Bomb(3, 213, 0, 1)));
    seeds.emplace_back("bad_short", Seed({}, Bomb(), 6));
    seeds.emplace_back("bad_no_payload", Seed({}, Bomb(), 0));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("uxb_records", UXBRecordsSeeds);

} // namespace UXBRecordsCorpus
