// A ".sav" file of the save folder as every door that takes one reads it: the input is the file,
// read by name into a save image through the image check. An input of exactly one image that the
// check takes must come in byte for byte; any other must be refused with the image left as it was.
//
// Input: the file's bytes.

#include "FuzzSupport.hpp"

#include "Menus/Quicksave.hpp"
#include "Menus/SaveFileList.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace save_file_fuzzer {

namespace {

constexpr u8 kUntouched = 0xC3;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "save_file: %s\n", what);
    std::abort();
}

// The save folder is the working directory: the scratch folder while an input is read, so that
// the fuzzer's own paths keep their meaning.
class InSaveFolder
{
public:
    InSaveFolder()
    {
        if (!::getcwd(mPrevious, sizeof(mPrevious)) || ::chdir(Fuzz::ScratchFolder().c_str()) != 0)
        {
            Broken("the scratch folder cannot be the working directory");
        }
    }
    ~InSaveFolder()
    {
        if (::chdir(mPrevious) != 0)
        {
            Broken("the working directory cannot be gone back to");
        }
    }

private:
    char mPrevious[4096] = {};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static u8 image[kQuicksaveImageBytes];
    std::memset(image, kUntouched, sizeof(image));
    Fuzz::WriteScratchFile("Fuzz Slot.sav", data, size);
    const InSaveFolder folder;
    return Fuzz::RunOneInput([&] {
        const bool taken = Quicksave_ReadSaveFile("Fuzz Slot", image);
        const bool loadable = size == kQuicksaveImageBytes && Quicksave_CheckImage(data, "input");
        if (taken != loadable)
        {
            Broken(taken ? "the reader took what the check refuses" : "the reader refused what the check takes");
        }
        for (std::size_t i = 0; i < kQuicksaveImageBytes; ++i)
        {
            if (image[i] != (taken ? data[i] : kUntouched))
            {
                Broken(taken ? "the image is not the file's bytes" : "a refused file changed the image");
            }
        }
    });
}

} // namespace save_file_fuzzer
