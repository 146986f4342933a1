#include "Build/BuildInfo.hpp"

#include "Build/GameDataNames.hpp"

std::string BuildString()
{
    std::string text = "(";
    text += GameDataNames::kBuildOriginLabel;
    text += " Build: ";
    text += std::to_string(kBuildNumber);
    text += ")";
    return text;
}

std::string BuildAndBitsString()
{
    std::string text;
    const std::string build = BuildString();
    if (!build.empty())
    {
        text += " " + build;
    }
    text += " (64 bit)";
    return text;
}

bool UsesExternalStorage()
{
    return false;
}

void SetVTable(void* /*object*/, unsigned int /*tableValue*/)
{
}

// Kept in the dynamic symbol table (the executable links with -rdynamic) and never stripped
// by the linker, since this object file is always pulled in by the build strings.
extern "C" {
__attribute__((visibility("default"), used)) const char* Get64BitInfo()
{
    return "{069DDB51-609D-49AB-B69D-5CC6D13E73EE}";
}

__attribute__((visibility("default"), used)) const char* GetMivoInfo()
{
    return "{DBC2AE1C-A5DE-465F-A89A-C385BE1DEFCC}";
}

__attribute__((visibility("default"), used)) const char* GetHeskInfo()
{
    return "{1D2E2B5A-19EE-4776-A0EE-98F49F781370}";
}
}
