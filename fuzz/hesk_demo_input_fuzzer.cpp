// The first game's demo input: a demo block whose input words are the fuzzed bytes after a head
// of five, fed to the input object frame by frame until the demo ends. Byte 0 steers: bit 0 makes
// pad 1 the active pad, bits 1 to 7 the step at which a player presses jump (0: never). Bytes 1 to
// 4 are the frame counter at the start. The frame counter jumps ahead to each word's read frame, so
// a word of 65535 frames costs one step. The block's size in its header is its length: a last
// partial word is never read, nor anything past the block.

#include "Game/HeskGameLoop.hpp"
#include "Input/HeskInputObject.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Hesk/HeskDemoBlock.hpp"

#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hesk_demo_input_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 5;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const bool padOneActive = (data[0] & 0x1) != 0;
    const std::size_t pressAtStep = data[0] >> 1;
    s32 startFrame = 0;
    std::memcpy(&startFrame, data + 1, sizeof(startFrame));

    std::vector<std::uint8_t> demoData(Fixtures::kHeskDemoFirstInputWord * 4, 0);
    demoData.insert(demoData.end(), data + kHeadBytes, data + size);
    const std::size_t wordCount = demoData.size() / 4;
    Fixtures::HeskDemoBlock demo(demoData, 0);

    return Fuzz::RunOneInput([&] {
        ::Input() = ::InputObject{};
        Hesk::InputObject input;
        Fixtures::ScriptedPads pads;
        Hesk::InputObject::SetCurrentController(padOneActive);
        Hesk::gnFrameCount_507670 = startFrame;
        input.InitPad_4331A0(1);
        input.SetDemoRes_433470(demo.Handle());

        // Each step reads at most one word, so the demo ends within a step per word and one more.
        const std::size_t maxSteps = wordCount - Fixtures::kHeskDemoFirstInputWord + 2;
        std::size_t step = 0;
        for (; input.IsDemoPlaying_4334A0() && step < maxSteps; ++step)
        {
            pads.mPads[0] = (pressAtStep != 0 && step >= pressAtStep) ? ::InputCommands::eJump : 0;
            input.Update(pads);
            if (input.mDemoReadIndex > static_cast<s32>(wordCount))
            {
                __builtin_trap();
            }
            const s32 next = input.mNextDemoReadFrame;
            Hesk::gnFrameCount_507670 = static_cast<s32>(static_cast<u32>(Hesk::gnFrameCount_507670) + 1);
            if (next > Hesk::gnFrameCount_507670)
            {
                Hesk::gnFrameCount_507670 = next;
            }
        }
        if (input.IsDemoPlaying_4334A0())
        {
            // Every word is read by now: the demo must have ended at its last word or its block's end.
            __builtin_trap();
        }
        Hesk::InputObject::SetCurrentController(false);
    });
}

} // namespace hesk_demo_input_fuzzer
