// A first-game sound bank as its loader takes it: the header is opened, then the body's inline
// records are transferred into sample slots, then every bank is closed. Header and body sit in
// buffers of their exact length; the input's rest is not read.

#include "FuzzSupport.hpp"
#include "SoundFuzzInput.hpp"

#include "Sound/HeskPsxSpuApiVars.hpp"
#include "Sound/HeskSound.hpp"
#include "Sound/MidiVoices.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBank.hpp"
#include "Sys/SysTicks.hpp"

#include <cstdlib>
#include <cstring>

namespace hesk_vab_body_fuzzer {

namespace {

u64 sHeskNow = 0;

u64 HeskSteppingClock()
{
    return sHeskNow++;
}

void HeskNoPause()
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Sys_SetTicksSource(&HeskSteppingClock);
    MIDI_SetWaitPause(&HeskNoPause);
    Hesk::SND_InstallVars();
    GetSoundAPI().mCreateDS(22050, 16, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::SoundBankInput input = Fuzz::SplitSoundBankInput(data, size);

    Fuzz::RunOneInput([&] {
        const s16 bank = SsVabOpenHead_4FC620(input.header.empty() ? nullptr : input.header.data(),
                                              static_cast<u32>(input.header.size()));
        Hesk::SsVabTransBody_49D3E0(input.body.empty() ? nullptr : input.body.data(),
                                    static_cast<u32>(input.body.size()), bank, "FUZZ.VB");
    });

    SsVabCloseAll();
    std::memset(Hesk::sHeskMidi_Channels, 0, sizeof(Hesk::sHeskMidi_Channels));
    for (auto& header : Hesk::spHeskVabHeaders)
    {
        header = nullptr;
    }
    return 0;
}

} // namespace hesk_vab_body_fuzzer
