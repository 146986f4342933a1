// Seeds of the uxb_save_record target: records as the game writes them, armed and resting,
// flashing a red or the green light, on the last digit, going off, defused, re-armed from a
// defused start and laid defused; at half size, of one, three and four digits and of no digit
// count, without the blow-up files; pressed, walked into from either plane, hurt by each kind of
// attacker, hit by a thrown item and told of a hero's death after the load, left with the
// controlled character far from it; a record whose bomb is gone, one of another level, one cut
// short, and the malformed ones: states past three and below zero, a start state of neither kind,
// digit indexes past the digits and a reference to the death drop's record.

#include "CorpusWriter.hpp"
#include "UXBFuzzWorld.hpp"

#include "fixtures/Mivo/UXBFiles.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace UXBSaveRecordCorpus {

namespace {

using Record = std::vector<std::uint8_t>;
namespace World = Fuzz::UXBWorld;

// Scene bits (Fuzz::UXBWorld::FieldsOfScene).
constexpr std::uint8_t kNoDigits = 0x0;
constexpr std::uint8_t kOneDigit = 0x1;
constexpr std::uint8_t kThreeDigits = 0x2;
constexpr std::uint8_t kFourDigits = 0x3;
constexpr std::uint8_t kHalf = 0x4;
constexpr std::uint8_t kLaidDefused = 0x8;
constexpr std::uint8_t kStateByte = 0x10;
constexpr std::uint8_t kNoBlowUpFiles = 0x60;
constexpr std::uint8_t kPattern102 = 0x80;

// Action bytes (Fuzz::UXBWorld::Actions).
constexpr std::uint8_t kNoTouch = 0x7F;
constexpr std::uint8_t kOtherPlane = 0x80;
constexpr std::uint8_t kNoDamage = 0xFF;
constexpr std::uint8_t kNoEnd = 0x3F;
constexpr std::uint8_t kThrown = 0x40;
constexpr std::uint8_t kDeath = 0x80;

struct After
{
    std::uint8_t scene = kThreeDigits;
    std::uint32_t presses = 0;
    std::uint8_t touch = kNoTouch;
    std::uint8_t damage = kNoDamage;
    std::uint8_t end = kNoEnd;
    std::uint8_t far = 0;
    std::uint8_t frame = 0;
};

constexpr std::uint8_t Damage(std::uint8_t frame, std::uint8_t attacker)
{
    return static_cast<std::uint8_t>((frame << 3) | attacker);
}

Record Seed(const Fixtures::UXBSaveFields& f, const After& a = {})
{
    Record r = Fixtures::UnexplodedBombSaveRecord(f);
    r.insert(r.end(), {a.scene, static_cast<std::uint8_t>(a.presses), static_cast<std::uint8_t>(a.presses >> 8),
                       static_cast<std::uint8_t>(a.presses >> 16), static_cast<std::uint8_t>(a.presses >> 24), a.touch,
                       a.damage, a.end, a.far, a.frame});
    return r;
}

Fixtures::UXBSaveFields Fields(std::uint32_t reference, std::int16_t state, std::int16_t startState = 0,
                               std::uint32_t next = 3, std::uint16_t index = 0, std::uint16_t blinks = 3,
                               std::uint16_t red = 1)
{
    Fixtures::UXBSaveFields f;
    f.tlvInfo = reference;
    f.nextStateFrame = next;
    f.state = state;
    f.startState = startState;
    f.patternIndex = index;
    f.redBlinkCount = blinks;
    f.redPhase = red;
    return f;
}

std::vector<Fuzz::Seed> UXBSaveRecordSeeds()
{
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(World::Describe(0));
    const std::uint32_t bomb = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kBombIndex);
    const std::uint32_t drop = Fuzz::PathWorld::RecordReference(layout, World::kCell, World::kDropIndex);

    std::vector<Fuzz::Seed> seeds;
    Fixtures::UXBSaveFields plain;
    plain.tlvInfo = bomb;
    seeds.emplace_back("armed_bare", Fixtures::UnexplodedBombSaveRecord(plain));
    seeds.emplace_back("armed_resting", Seed(Fields(bomb, 0)));
    seeds.emplace_back("flashing_red", Seed(Fields(bomb, 1)));
    seeds.emplace_back("flashing_green", Seed(Fields(bomb, 1, 0, 3, 2, 0, 0)));
    seeds.emplace_back("flashing_last_digit", Seed(Fields(bomb, 1, 0, 3, 2, 1, 1)));
    seeds.emplace_back("red_phase_value_7", Seed(Fields(bomb, 1, 0, 3, 0, 2, 7)));
    seeds.emplace_back("going_off", Seed(Fields(bomb, 2, 0, 2)));
    seeds.emplace_back("defused", Seed(Fields(bomb, 3, 0, 5, 0, 0, 0)));
    seeds.emplace_back("defused_pressed", Seed(Fields(bomb, 3, 0, 5, 0, 0, 0), {.presses = 1u << 12}));
    seeds.emplace_back("defused_pressed_early", Seed(Fields(bomb, 3, 0, 5, 0, 0, 0), {.presses = 1u << 1}));
    seeds.emplace_back("rearmed_from_defused_start", Seed(Fields(bomb, 0, 3)));
    seeds.emplace_back("laid_defused", Seed(Fields(bomb, 3, 3, 0, 0, 0, 0), {.scene = kThreeDigits | kLaidDefused}));
    seeds.emplace_back("laid_defused_state_byte",
                       Seed(Fields(bomb, 0, 3), {.scene = kThreeDigits | kLaidDefused | kStateByte}));
    seeds.emplace_back("half_size_flashing", Seed(Fields(bomb, 1), {.scene = kThreeDigits | kHalf}));
    seeds.emplace_back("one_digit", Seed(Fields(bomb, 1, 0, 3, 0, 1), {.scene = kOneDigit}));
    seeds.emplace_back("four_digits_with_zeros",
                       Seed(Fields(bomb, 1, 0, 3, 2, 0), {.scene = kFourDigits | kPattern102}));
    seeds.emplace_back("no_digit_count_reads_one", Seed(Fields(bomb, 1, 0, 3, 0, 1), {.scene = kNoDigits}));
    seeds.emplace_back("no_blow_up_files", Seed(Fields(bomb, 1), {.scene = kThreeDigits | kNoBlowUpFiles}));
    seeds.emplace_back("pressed_every_frame", Seed(Fields(bomb, 1), {.presses = 0xFFFFFFFFu}));
    seeds.emplace_back("pressed_in_red", Seed(Fields(bomb, 1), {.presses = 1u << 1}));
    seeds.emplace_back("pressed_in_green", Seed(Fields(bomb, 1, 0, 3, 2, 0, 0), {.presses = 1u << 1}));
    seeds.emplace_back("walked_into", Seed(Fields(bomb, 0), {.touch = 2}));
    seeds.emplace_back("walked_into_other_plane", Seed(Fields(bomb, 0), {.touch = 2 | kOtherPlane}));
    seeds.emplace_back("walked_into_half_size",
                       Seed(Fields(bomb, 0), {.scene = kThreeDigits | kHalf, .touch = 2 | kOtherPlane}));
    for (std::uint8_t attacker = 0; attacker < 8; ++attacker)
    {
        seeds.emplace_back("hurt_by_attacker_" + std::to_string(attacker),
                           Seed(Fields(bomb, 0), {.damage = Damage(2, attacker)}));
    }
    seeds.emplace_back("hurt_while_defused", Seed(Fields(bomb, 3, 0, 5, 0, 0, 0), {.damage = Damage(2, 0)}));
    seeds.emplace_back("thrown_at", Seed(Fields(bomb, 1), {.end = 2 | kThrown}));
    seeds.emplace_back("death_reset_resting", Seed(Fields(bomb, 0), {.end = 2 | kDeath}));
    seeds.emplace_back("death_reset_going_off", Seed(Fields(bomb, 2, 0, 4), {.end = 1 | kDeath}));
    seeds.emplace_back("death_reset_defused", Seed(Fields(bomb, 3, 0, 5, 0, 0, 0), {.end = 1 | kDeath}));
    seeds.emplace_back("left_far_while_defused", Seed(Fields(bomb, 3, 0, 5, 0, 0, 0), {.far = 1}));
    seeds.emplace_back("left_far_while_armed", Seed(Fields(bomb, 0, 3), {.far = 1}));
    seeds.emplace_back("late_frame_counter", Seed(Fields(bomb, 1, 0, 0xFFFFFFF0u), {.frame = 200}));
    seeds.emplace_back("record_gone", Seed(Fields(bomb + 2, 0)));
    seeds.emplace_back("other_level", Seed(Fields(bomb + 0x10000, 0)));
    Record cut = Seed(Fields(bomb, 1));
    cut.resize(23);
    seeds.emplace_back("cut_short", cut);
    seeds.emplace_back("bad_state", Seed(Fields(bomb, 4)));
    seeds.emplace_back("bad_state_negative", Seed(Fields(bomb, -1)));
    seeds.emplace_back("bad_start_state", Seed(Fields(bomb, 0, 1)));
    seeds.emplace_back("bad_digit_index", Seed(Fields(bomb, 1, 0, 3, 3)));
    seeds.emplace_back("bad_digit_index_no_digit_count", Seed(Fields(bomb, 0, 0, 3, 1), {.scene = kNoDigits}));
    seeds.emplace_back("bad_record_kind", Seed(Fields(drop, 0)));
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("uxb_save_record", UXBSaveRecordSeeds);

} // namespace UXBSaveRecordCorpus
