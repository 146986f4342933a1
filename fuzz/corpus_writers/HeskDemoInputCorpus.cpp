// Seeds of the hesk_demo_input target: a demo that ends at its last word, one without a last word,
// one with a partial word at its end, one started near the end of the frame counter's range, one a
// player takes over, one with pad 1 active and one with no input words at all.

#include "CorpusWriter.hpp"

#include "Input/HeskInputCommands.hpp"
#include "fixtures/Hesk/HeskDemoBlock.hpp"

#include <climits>
#include <cstring>

namespace HeskDemoInputCorpus {

namespace {

using namespace Hesk::InputCommands;
using Fixtures::HeskDemoWord;

std::vector<std::uint8_t> SeedInput(std::uint8_t steer, std::int32_t startFrame, const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> bytes(5 + words.size() * 4);
    bytes[0] = steer;
    std::memcpy(bytes.data() + 1, &startFrame, 4);
    if (!words.empty())
    {
        std::memcpy(bytes.data() + 5, words.data(), words.size() * 4);
    }
    return bytes;
}

std::vector<Fuzz::Seed> HeskDemoInputSeeds()
{
    const std::vector<std::uint32_t> demo = {HeskDemoWord(eJump, 5), HeskDemoWord(eUp | eRight, 16),
                                             HeskDemoWord(eSpeakSecondModifier | eFartRoll, 3),
                                             HeskDemoWord(eAction, Fixtures::kHeskDemoLastWord)};
    const std::vector<std::uint32_t> noLastWord = {HeskDemoWord(eRun | eLeft, 0xFFFF), HeskDemoWord(eDown, 2)};
    std::vector<std::uint8_t> partial = SeedInput(0, 0, noLastWord);
    partial.insert(partial.end(), {0x10, 0x00, 0x00});
    constexpr std::uint8_t kPadOneActive = 0x1;
    constexpr std::uint8_t kPressAtStepTwo = 2 << 1;
    return {
        {"last-word", SeedInput(0, 100, demo)},
        {"no-last-word", SeedInput(0, 0, noLastWord)},
        {"partial-word", partial},
        {"frame-near-end", SeedInput(0, INT_MAX - 2, demo)},
        {"player-takes-over", SeedInput(kPressAtStepTwo, 0, demo)},
        {"pad-one-active", SeedInput(kPadOneActive | kPressAtStepTwo, 0, noLastWord)},
        {"no-words", SeedInput(0, 0, {})},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_demo_input", HeskDemoInputSeeds);

} // namespace HeskDemoInputCorpus
