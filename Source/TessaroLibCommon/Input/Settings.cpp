/*
 * Converts the controller choice, the bindings and the options to and from ini text. Loading
 * passes the file's bytes through the auto player; ApplyIniText then walks the lines, remembers
 * the current section and hands each pair to the binding functions or the option table. Saving
 * composes the text from the live state and replaces the file. The option table serves both
 * directions, while the command tables decide which bindings are written and which ones a section
 * header resets.
 */
#include "Input/Settings.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/StringSplit.hpp"
#include "IO/FileIO.hpp"
#include "Input/Input.hpp"
#include "Input/InputJoystick.hpp"
#include "Logging/Logging.hpp"
#include "Sdl/SdlFileStream.hpp"

#include <cstdlib>
#include <iterator>
#include <strings.h>

namespace Settings {

bool keep_aspect = true;
bool filter_screen = false;
bool debug_mode = false;
bool overwrite_ini_by_game = true;

// Covers the options only; bindings and the controller choice are untouched. The values repeat the
// initialisers above and in SoundSettings.cpp, so a new default must be entered in both places.
void ResetToDefaults()
{
    keep_aspect = true;
    filter_screen = false;
    reverb = false;
    audio_stereo = true;
    debug_mode = false;
    overwrite_ini_by_game = true;
    latency_hack = true;
}

namespace {

constexpr const char* kIniFileName = "jex2.ini";

// Names the type that the untyped pointer in IniOption is cast back to. It must match the
// variable, since the compiler cannot check the cast.
enum class IniKind
{
    Boolean,
    AtomicBoolean, // read by the audio side while the main thread may change it
    Integer,
};

struct IniOption
{
    const char* name;
    // Points at the live variable, so a loaded value takes effect at once.
    void* value;
    IniKind kind;
};

// In the order of writing.
const IniOption kIniOptions[] = {
    {"keep_aspect", &keep_aspect, IniKind::Boolean},
    {"filter_screen", &filter_screen, IniKind::Boolean},
    {"reverb", &reverb, IniKind::AtomicBoolean},
    {"audio_stereo", &audio_stereo, IniKind::AtomicBoolean},
    {"debug_mode", &debug_mode, IniKind::Boolean},
    {"overwrite_ini_by_game", &overwrite_ini_by_game, IniKind::Boolean},
    {"latency_hack", &latency_hack, IniKind::AtomicBoolean},
};

struct NamedCommand
{
    const char* key;
    InputCommands::Enum command;
};

constexpr NamedCommand kKeyboardCommands[] = {
    {"run", InputCommands::eRun},       {"sneak", InputCommands::eSneak}, {"jump", InputCommands::eJump},
    {"action", InputCommands::eAction}, {"throw", InputCommands::eThrow}, {"fart", InputCommands::eFart},
};

constexpr NamedCommand kGamepadCommands[] = {
    {"run", InputCommands::eRun},       {"sneak", InputCommands::eSneak},   {"jump", InputCommands::eJump},
    {"action", InputCommands::eAction}, {"throw", InputCommands::eThrow},   {"fart", InputCommands::eFart},
    {"speak1", InputCommands::eSpeak1}, {"speak2", InputCommands::eSpeak2},
};

enum class Section
{
    eNone,
    eControl,
    eKeyboard,
    eGamepad,
    eOptions,
};

// Joins the commands into one mask so that a section can reset them in one call: the six keyboard
// commands give 0x3F0.
u32 AllBits(const NamedCommand* commands, std::size_t count)
{
    u32 bits = 0;
    for (std::size_t i = 0; i < count; i++)
    {
        bits |= commands[i].command;
    }
    return bits;
}

// Index of the lowest set bit, used to look up display names: eJump, 0x100, gives 8. A word of 0
// ends at 31, which also keeps the shift within 32 bits.
s32 BitNumber(u32 command)
{
    s32 bit = 0;
    while (bit < 31 && !(command & (1u << bit)))
    {
        bit++;
    }
    return bit;
}

// Only the space counts as a blank; "\r" goes from the end too, so either line end reads alike.
std::string Trim(const std::string& text)
{
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ')
    {
        begin++;
    }
    std::size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r'))
    {
        end--;
    }
    return text.substr(begin, end - begin);
}

// Does more than name the section: a [Keyboard] or [Gamepad] header first resets that device's
// named commands, and the lines below it then bind them again.
Section OpenSection(std::string line)
{
    // Must come before the cut below, which drops the first and last characters unchecked:
    // "[Gamepad]\r" would otherwise become "Gamepad]" and match nothing.
    if (!line.empty() && line.back() == '\r')
    {
        line.pop_back();
    }
    const std::string name = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
    LOG_INFO("Ini category: " << name);

    if (name == "Keyboard")
    {
        Input_ResetBinding_4925A0(static_cast<s32>(AllBits(kKeyboardCommands, std::size(kKeyboardCommands))), 0);
        return Section::eKeyboard;
    }
    if (name == "Gamepad")
    {
        Input_ResetBinding_4925A0(static_cast<s32>(AllBits(kGamepadCommands, std::size(kGamepadCommands))), 1);
        return Section::eGamepad;
    }
    if (name == "Tessaro")
    {
        return Section::eOptions;
    }
    if (name == "Control")
    {
        return Section::eControl;
    }
    LOG_ERROR("Wrong INI category name! " << name);
    // ApplyValue then ignores the lines up to the next header, as it does those ahead of the first
    // one.
    return Section::eNone;
}

// Names must match exactly, case included, and an unknown name changes nothing. For the on/off
// kinds any value but "true" means off, "1" and "yes" included.
void SetOption(const std::string& key, const std::string& value)
{
    for (const IniOption& option : kIniOptions)
    {
        if (key != option.name)
        {
            continue;
        }
        // "True" means true as well: a capital letter must not turn an option off.
        const bool on = strcasecmp(value.c_str(), "true") == 0;
        if (option.kind == IniKind::Boolean)
        {
            *static_cast<bool*>(option.value) = on;
        }
        else if (option.kind == IniKind::AtomicBoolean)
        {
            static_cast<std::atomic<bool>*>(option.value)->store(on);
        }
        else
        {
            *static_cast<s32*>(option.value) = static_cast<s32>(std::strtol(value.c_str(), nullptr, 10));
        }
        return;
    }
}

void ApplyValue(Section section, const std::string& key, const std::string& value)
{
    switch (section)
    {
        case Section::eControl:
            if (key == "controller")
            {
                // Any other value keeps the current choice.
                if (value == "Gamepad")
                {
                    Input_SetJoyStickEnabled(true);
                }
                else if (value == "Keyboard")
                {
                    Input_SetJoyStickEnabled(false);
                }
            }
            break;
        case Section::eKeyboard:
            // The left side names the command and the right side the key: "jump = x" looks up
            // "jump" and binds its command to "x".
            Input_SetKeyboardBinding_493180(value.c_str(), Input_LoadSettingsIni_GetInputCommand_492B80(key.c_str()));
            break;
        case Section::eGamepad:
            Input_SetGamePadBinding_4931D0(value.c_str(), Input_LoadSettingsIni_GetInputCommand_492B80(key.c_str()));
            break;
        case Section::eOptions:
            SetOption(key, value);
            break;
        case Section::eNone:
            break;
    }
}

void AppendLine(std::string& text, const std::string& key, const std::string& value)
{
    text += key;
    text += " = ";
    text += value;
    text += "\n";
}

} // namespace

std::string ComposeIniText()
{
    std::string text;
    text += "[Control]\n";
    AppendLine(text, "controller", Input_JoyStickEnabled() ? "Gamepad" : "Keyboard");
    text += "\n";

    text += "[Keyboard]\n";
    for (const NamedCommand& entry : kKeyboardCommands)
    {
        AppendLine(text, entry.key, sKeyboardDisplayKeyNames_5C9E30[BitNumber(entry.command)]);
    }
    text += "\n";

    text += "[Gamepad]\n";
    // The count starts at 0 and is filled in when a gamepad is polled. On loading, this line takes
    // the same path as the bindings around it.
    AppendLine(text, "buttons", std::to_string(sJoystickNumButtons_5C2EFC));
    for (const NamedCommand& entry : kGamepadCommands)
    {
        AppendLine(text, entry.key, sGamepadDisplayKeyNames_5C9798[BitNumber(entry.command)]);
    }
    text += "\n";

    text += "[Tessaro]\n";
    for (const IniOption& option : kIniOptions)
    {
        if (option.kind == IniKind::Boolean)
        {
            AppendLine(text, option.name, *static_cast<const bool*>(option.value) ? "true" : "false");
        }
        else if (option.kind == IniKind::AtomicBoolean)
        {
            AppendLine(text, option.name, static_cast<const std::atomic<bool>*>(option.value)->load() ? "true" : "false");
        }
        else
        {
            AppendLine(text, option.name, std::to_string(*static_cast<const s32*>(option.value)));
        }
    }
    return text;
}

// Lines apply in file order, so a repeated option ends with its last value, and an option the text
// does not mention keeps its current one.
void ApplyIniText(const std::vector<unsigned char>& content)
{
    const std::string text(content.begin(), content.end());
    Section section = Section::eNone;
    for (const std::string& line : String_Split(text, '\n'))
    {
        if (line.empty())
        {
            continue;
        }
        // Tested before trimming, so a header has to start in the first column.
        if (line[0] == '[')
        {
            section = OpenSection(line);
            continue;
        }

        std::vector<std::string> pieces = String_Split(line, '=');
        // Exactly two pieces are required, so a value cannot contain the equals sign: "a = b = c"
        // splits into three and is skipped.
        if (pieces.size() != 2)
        {
            continue;
        }
        const std::string key = Trim(pieces[0]);
        const std::string value = Trim(pieces[1]);
        LOG_INFO("Value: " << key << " = " << value);
        ApplyValue(section, key, value);
    }
}

} // namespace Settings

void Input_LoadSettingsIni_492D40()
{
    // The file is read during a playback too, but only what SyncBuffer returns is applied.
    Settings::ApplyIniText(GetGameAutoPlayer()->SyncBuffer(IO_ReadWholeFile(Settings::kIniFileName)));
}

void Input_SaveSettingsIni_Common(bool /*firstGame*/)
{
    if (!Settings::overwrite_ini_by_game)
    {
        return;
    }

    // Composed before the file is opened, because "wb" empties an existing file at once.
    const std::string text = Settings::ComposeIniText();
    // A failure to write is not reported: the settings stay as they are in memory.
    if (Sdl::FileStream* file = IO_OpenSdlFile(Settings::kIniFileName, "wb"))
    {
        Sdl::WriteFile(file, text.data(), text.size());
        IO_CloseSdlFile(file);
    }
    // Runs even if the file could not be opened, but not when the early return above is taken.
    Input_Init_Names_491870();
}

void Input_SaveSettingsIni_492840()
{
    Input_SaveSettingsIni_Common(false);
}
