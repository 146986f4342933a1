/*
 * Wraps SDL2 in thin free functions, with each area turning engine flags, enums and event numbers
 * into SDL's and handing results back as plain values. Most calls go straight through and add a
 * null check or a fallback value; the longer paths are the 1-bit BMP decoder, the event
 * translation, the message box and the virtual joysticks. State lives in SDL itself, so Init comes
 * before the calls that need its subsystems, and objects are released before Quit. Virtual
 * joysticks are the one kind of object allocated here: their setters feed SDL's joystick state,
 * which the gamepad readers then see through the normal mapping, and rumble requests come back
 * through a callback.
 */
#include "Sdl/SdlLayer.hpp"

#include "Core/ByteReader.hpp"

#include "Logging/Logging.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Sdl {

// ---- system ----

Version CompiledVersion()
{
    SDL_version v;
    SDL_VERSION(&v);
    return Version{v.major, v.minor, v.patch};
}

// Asks the SDL library that is loaded, which can differ from the headers behind CompiledVersion
// when SDL is linked dynamically. Version 2.28.5 gives 2 * 1000000 + 28 * 1000 + 5 = 2028005, so
// two versions compare as plain numbers while minor and patch stay below 1000.
s32 RuntimeVersionNumber()
{
    SDL_version v;
    SDL_GetVersion(&v);
    return static_cast<s32>(v.major) * 1000000 + static_cast<s32>(v.minor) * 1000 + static_cast<s32>(v.patch);
}

namespace {
// Tests each engine bit on its own and builds the SDL mask from scratch, so a bit without a branch
// here is dropped silently. A new InitFlags value needs a branch of its own or Init will succeed
// without starting that subsystem.
Uint32 ToSdlInitFlags(u32 flags)
{
    Uint32 sdl = 0;
    if (flags & kInitVideo)
    {
        sdl |= SDL_INIT_VIDEO;
    }
    if (flags & kInitJoystick)
    {
        sdl |= SDL_INIT_JOYSTICK;
    }
    if (flags & kInitHaptic)
    {
        sdl |= SDL_INIT_HAPTIC;
    }
    if (flags & kInitGamepad)
    {
        sdl |= SDL_INIT_GAMECONTROLLER;
    }
    if (flags & kInitEvents)
    {
        sdl |= SDL_INIT_EVENTS;
    }
    return sdl;
}
} // namespace

bool Init(u32 flags)
{
    return SDL_Init(ToSdlInitFlags(flags)) == 0;
}

// Shuts down every subsystem at once, however often Init was called.
void Quit()
{
    SDL_Quit();
}

// Returns a copy, because SDL keeps its message in a buffer that a later error overwrites. A
// successful call does not clear the message, so read it only right after a call that reported
// failure.
std::string LastError()
{
    return SDL_GetError();
}

// ---- clock ----

u64 PerformanceCounter()
{
    return SDL_GetPerformanceCounter();
}

// Counter ticks per second: a PerformanceCounter difference divided by this is a time in seconds,
// for example 5000000 ticks at 10000000 per second is 0.5 s.
u64 PerformanceFrequency()
{
    return SDL_GetPerformanceFrequency();
}

// Waits at least this long; the system's scheduling can make it longer.
void Delay(u32 milliseconds)
{
    SDL_Delay(milliseconds);
}

// ---- window ----

SDL_Window* CreateWindow(const char* title, s32 width, s32 height)
{
    // With high DPI allowed, the drawable area can have more pixels than the width and height
    // asked for here; RendererOutputSize gives the real pixel size.
    return SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

void SetWindowPosition(SDL_Window* window, s32 x, s32 y)
{
    SDL_SetWindowPosition(window, x, y);
}

void RaiseWindow(SDL_Window* window)
{
    SDL_RaiseWindow(window);
}

void ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool IsFullscreen(SDL_Window* window)
{
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this one test also
    // recognises the mode that SetFullscreen turns on.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SetFullscreen(SDL_Window* window, bool on)
{
    if (window)
    {
        // Desktop fullscreen covers the screen at its current resolution instead of switching the
        // display mode; 0 returns to a window.
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void SetWindowTitle(SDL_Window* window, const char* title)
{
    if (window)
    {
        SDL_SetWindowTitle(window, title ? title : "");
    }
}

SDL_Window* CreateHiddenWindow(s32 width, s32 height)
{
    return SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
}

void DestroyWindow(SDL_Window* window)
{
    if (window)
    {
        SDL_DestroyWindow(window);
    }
}

void SetWindowSize(SDL_Window* window, s32 width, s32 height)
{
    if (window)
    {
        SDL_SetWindowSize(window, width, height);
    }
}

// ---- surfaces ----

SDL_Surface* CreateSurface(s32 width, s32 height, s32 bitsPerPixel, u32 redMask, u32 greenMask, u32 blueMask)
{
    // Checked up front so that the error text names the depth and masks that were refused. The
    // last mask, 0 here and in the creation below, is alpha.
    if (SDL_MasksToPixelFormatEnum(bitsPerPixel, redMask, greenMask, blueMask, 0) == SDL_PIXELFORMAT_UNKNOWN)
    {
        SDL_SetError("No pixel format for %d bits with masks %08x %08x %08x", bitsPerPixel, redMask, greenMask,
                     blueMask);
        return nullptr;
    }
    return SDL_CreateRGBSurface(0, width, height, bitsPerPixel, redMask, greenMask, blueMask, 0);
}

SDL_Surface* CreateXrgb1555Surface(s32 width, s32 height)
{
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_XRGB1555);
}

namespace {

// Eight palette indices, one byte each in memory order, for each byte of 1-bit pixels (leftmost
// pixel in the top bit).
constexpr std::array<u64, 256> BuildBitsToIndices()
{
    std::array<u64, 256> table{};
    for (u32 bits = 0; bits < 256; ++bits)
    {
        for (u32 i = 0; i < 8; ++i)
        {
            // Pixel i sits in bit 7 - i of the source and goes to byte i of the entry, counted
            // from the lowest. For bits = 0xA0, i = 0 and i = 2 are set, giving 0x10001, which a
            // little-endian machine stores as the bytes 1, 0, 1, 0, 0, 0, 0, 0.
            table[bits] |= static_cast<u64>((bits >> (7 - i)) & 1) << (8 * i);
        }
    }
    return table;
}
// Built at compile time: 256 entries of 8 bytes, 2 KB in all.
constexpr std::array<u64, 256> kBitsToIndices = BuildBitsToIndices();

// Uncompressed 1-bit images (the debug font) are decoded here: the text path decodes its font at
// every call, and the library's general loader expands bits one pixel at a time. Null when the
// file is not of that kind, so that the general loader takes it.
SDL_Surface* LoadOneBitBmp(const void* data, std::size_t size)
{
    ByteReader in(data, size);
    const u16 magic = in.U16();
    // Passes over the file size and the reserved words; the pixel offset follows.
    in.Skip(8);
    const u32 pixelOffset = in.U32();
    const u32 infoSize = in.U32();
    const s32 width = in.S32();
    const s32 height = in.S32();
    const u16 planes = in.U16();
    const u16 bitsPerPixel = in.U16();
    const u32 compression = in.U32();
    // Passes over the image size and both resolutions to reach the count of colours used.
    in.Skip(12);
    u32 colours = in.U32();
    // Bottom-up rows only; 16-bit sizes keep every product below in range.
    if (!in.Ok() || magic != 0x4D42 || infoSize != 40 || planes != 1 || bitsPerPixel != 1 || compression != 0 ||
        width <= 0 || width > 0xFFFF || height <= 0 || height > 0xFFFF || colours > 2)
    {
        return nullptr;
    }
    // A count of 0 in a BMP header means the full palette for the depth, which is 2 colours at 1
    // bit.
    colours = colours ? colours : 2;
    // BMP rows are padded to whole 32-bit words: 32 pixels take 4 bytes, 33 pixels take (64 / 32)
    // * 4 = 8.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    // The palette starts right after the 14-byte file header and the 40-byte info header, at byte
    // 54. Testing pixelOffset > size first keeps the subtraction after it from wrapping round. The
    // largest product is 8192 * 65535 bytes, which fits in 32 bits.
    if (!in.Seek(14 + infoSize) || !in.Has(4 * colours) || pixelOffset > size ||
        size - pixelOffset < rowBytes * static_cast<std::size_t>(height))
    {
        return nullptr;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface)
    {
        return nullptr;
    }
    SDL_Color palette[2]{};
    for (u32 i = 0; i < colours; ++i)
    {
        // Palette entries are stored as blue, green, red and a spare byte, so the order of these
        // reads matters. The spare byte is read only to step over it, and the alpha is set to
        // opaque instead.
        palette[i].b = in.U8();
        palette[i].g = in.U8();
        palette[i].r = in.U8();
        in.U8();
        palette[i].a = 0xFF;
    }
    SDL_SetPaletteColors(surface->format->palette, palette, 0, static_cast<int>(colours));

    const u8* bits = static_cast<const u8*>(data) + pixelOffset;
    for (s32 y = 0; y < height; ++y)
    {
        // The file holds the bottom row first, so surface row 0 comes from the last stored row:
        // with height 16, y = 0 reads row 15 and y = 15 reads row 0.
        const u8* source = bits + (height - 1 - y) * rowBytes;
        // The surface has a pitch of its own, which need not equal the width or the file's
        // rowBytes.
        u8* row = static_cast<u8*>(surface->pixels) + y * surface->pitch;
        s32 x = 0;
        // Runs only while a full 8 pixels still fit, so the 8-byte copy never writes past the
        // row's width.
        for (; x + 8 <= width; x += 8)
        {
            std::memcpy(row + x, &kBitsToIndices[source[x >> 3]], 8);
        }
        // The last width % 8 pixels go one at a time. With width 10, x = 8 and x = 9 read byte 1
        // with shifts 7 and 6.
        for (; x < width; ++x)
        {
            row[x] = static_cast<u8>((source[x >> 3] >> (7 - (x & 7))) & 1);
        }
    }
    return surface;
}

} // namespace

SDL_Surface* LoadBmpFromMemory(const void* data, std::size_t size)
{
    // The upper limit is there because SDL takes the memory size as an int; a larger size would
    // not survive the cast below.
    if (!data || size > static_cast<std::size_t>(INT32_MAX))
    {
        SDL_SetError("No image data");
        return nullptr;
    }
    // A null here is not yet an error: the general loader gets the same bytes and decides whether
    // they are a BMP at all. The caller owns the surface from either path and releases it with
    // FreeSurface.
    if (SDL_Surface* surface = LoadOneBitBmp(data, size))
    {
        return surface;
    }
    // The stream reads the caller's memory directly without a copy, so the data has to stay valid
    // until this function returns, but no longer.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream)
    {
        return nullptr;
    }
    // The loader closes the stream.
    return SDL_LoadBMP_RW(stream, 1);
}

void FreeSurface(SDL_Surface* surface)
{
    SDL_FreeSurface(surface);
}

// Each success needs a matching UnlockSurface, and the surface cannot be blitted in between.
bool LockSurface(SDL_Surface* surface)
{
    return surface && SDL_LockSurface(surface) == 0;
}

void UnlockSurface(SDL_Surface* surface)
{
    if (surface)
    {
        SDL_UnlockSurface(surface);
    }
}

void* SurfacePixels(SDL_Surface* surface)
{
    return surface ? surface->pixels : nullptr;
}

s32 SurfacePitch(SDL_Surface* surface)
{
    return surface ? surface->pitch : 0;
}

s32 SurfaceBitsPerPixel(SDL_Surface* surface)
{
    return surface ? surface->format->BitsPerPixel : 0;
}

u32 SurfacePixelFormat(SDL_Surface* surface)
{
    return surface ? surface->format->format : static_cast<u32>(SDL_PIXELFORMAT_UNKNOWN);
}

bool BlitSurface(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination, s32 x, s32 y)
{
    // SDL clips the destination rectangle in place, so it gets a copy.
    SDL_Rect at{x, y, 0, 0};
    // SDL uses only the position of the destination rectangle; the size copied comes from the
    // source rectangle, which is why width and height can stay 0.
    return SDL_BlitSurface(source, sourceRect, destination, &at) == 0;
}

bool FillSurfaceRect(SDL_Surface* surface, const SDL_Rect* rect, u32 colour)
{
    return SDL_FillRect(surface, rect, colour) == 0;
}

// ---- renderer with streaming texture ----

SDL_Renderer* CreateRenderer(SDL_Window* window)
{
    if (!window)
    {
        SDL_SetError("No window");
        return nullptr;
    }
    // Index -1 takes the first render driver that fits the flags, and flags of 0 demand nothing
    // special, such as waiting for vertical sync.
    return SDL_CreateRenderer(window, -1, 0);
}

void DestroyRenderer(SDL_Renderer* renderer)
{
    if (renderer)
    {
        SDL_DestroyRenderer(renderer);
    }
}

SDL_Renderer* RendererOfWindow(SDL_Window* window)
{
    return window ? SDL_GetRenderer(window) : nullptr;
}

bool ClearRenderer(SDL_Renderer* renderer, u8 r, u8 g, u8 b)
{
    // The colour stays set as the renderer's draw colour after the clear. If setting it fails,
    // nothing is cleared.
    return SDL_SetRenderDrawColor(renderer, r, g, b, 255) == 0 && SDL_RenderClear(renderer) == 0;
}

void PresentRenderer(SDL_Renderer* renderer)
{
    if (renderer)
    {
        SDL_RenderPresent(renderer);
    }
}

bool RendererOutputSize(SDL_Renderer* renderer, s32* width, s32* height)
{
    return SDL_GetRendererOutputSize(renderer, width, height) == 0;
}

bool RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* sourceRect,
                   const SDL_Rect* destinationRect)
{
    SDL_FRect destination{};
    if (destinationRect)
    {
        destination = SDL_FRect{static_cast<float>(destinationRect->x), static_cast<float>(destinationRect->y),
                                static_cast<float>(destinationRect->w), static_cast<float>(destinationRect->h)};
    }
    // SDL2 takes the source rectangle in whole pixels only.
    return SDL_RenderCopyF(renderer, texture, sourceRect, destinationRect ? &destination : nullptr) == 0;
}

bool ReadRendererPixels(SDL_Renderer* renderer, const SDL_Rect* rect, u32* pixels, s32 pitch)
{
    // This SDL format takes 4 bytes per pixel despite its name, so pitch, which is in bytes, must
    // be at least 4 times the width. Read before PresentRenderer, because the back buffer's
    // content is not kept dependably after it.
    return SDL_RenderReadPixels(renderer, rect, SDL_PIXELFORMAT_RGB888, pixels, pitch) == 0;
}

SDL_Texture* CreateStreamingTexture(SDL_Renderer* renderer, u32 pixelFormat, s32 width, s32 height)
{
    return SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
}

void DestroyTexture(SDL_Texture* texture)
{
    if (texture)
    {
        SDL_DestroyTexture(texture);
    }
}

bool SetTextureLinearFiltering(SDL_Texture* texture, bool linear)
{
    return SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) == 0;
}

bool UpdateTexture(SDL_Texture* texture, const void* pixels, s32 pitch)
{
    return SDL_UpdateTexture(texture, nullptr, pixels, pitch) == 0;
}

// ---- keyboard ----

namespace {
struct ModMapping
{
    u32 engine;
    SDL_Keymod sdl;
};
// The single table for both directions. A modifier without a row is lost in events, in KeyModState
// and in SetKeyModState alike.
constexpr ModMapping kModMappings[] = {
    {kModLeftShift, KMOD_LSHIFT},
    {kModRightShift, KMOD_RSHIFT},
    {kModCapsLock, KMOD_CAPS},
};

// Collects the engine bit of every row whose SDL bit is set: left shift with caps lock gives 0x1 |
// 0x2000 = 0x2001, and a held Ctrl adds nothing.
u32 EngineMods(int sdl)
{
    u32 mods = 0;
    for (const ModMapping& m : kModMappings)
    {
        if (sdl & m.sdl)
        {
            mods |= m.engine;
        }
    }
    return mods;
}

int SdlMods(u32 mods)
{
    int sdl = KMOD_NONE;
    for (const ModMapping& m : kModMappings)
    {
        if (mods & m.engine)
        {
            sdl |= m.sdl;
        }
    }
    return sdl;
}
} // namespace

u32 KeyModState()
{
    return EngineMods(SDL_GetModState());
}

void SetKeyModState(u32 mods)
{
    // SDL replaces its whole modifier state, so modifiers outside the table, such as Ctrl or Num
    // Lock, are cleared as well.
    SDL_SetModState(static_cast<SDL_Keymod>(SdlMods(mods)));
}

// ---- events ----

bool PollEvent(Event& event)
{
    SDL_Event e;
    // When the queue is empty the caller's event is left as it was.
    if (!SDL_PollEvent(&e))
    {
        return false;
    }

    // Clears what an earlier poll left, so an event with no case below comes back as kEventNone
    // with value and modifiers 0.
    event = Event{};
    switch (e.type)
    {
        case SDL_QUIT:
            event.type = kEventQuit;
            break;
        case SDL_KEYDOWN:
            event.type = kEventKeyDown;
            event.value = e.key.keysym.scancode;
            event.modifiers = EngineMods(e.key.keysym.mod);
            break;
        case SDL_KEYUP:
            event.type = kEventKeyUp;
            event.value = e.key.keysym.scancode;
            event.modifiers = EngineMods(e.key.keysym.mod);
            break;
        case SDL_JOYDEVICEADDED:
            event.type = kEventJoystickAdded;
            // For an added joystick this is a device index, the number OpenGamepad takes; for a
            // removed one it is the instance id. The two must not be compared with each other.
            event.value = e.jdevice.which;
            break;
        case SDL_JOYDEVICEREMOVED:
            event.type = kEventJoystickRemoved;
            event.value = e.jdevice.which;
            break;
        case SDL_WINDOWEVENT:
            // The window's sub-events have event types of their own in the engine's numbering.
            switch (e.window.event)
            {
                case SDL_WINDOWEVENT_EXPOSED:
                    event.type = kEventWindowExposed;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    event.type = kEventWindowFocusGained;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    event.type = kEventWindowFocusLost;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // Ignored events return true as well, so a loop that drains the queue must stop on false and
    // not on kEventNone.
    return true;
}

// Reverse of PollEvent for the types listed here; any other type, kEventNone included, is refused.
// Pushing a key event only queues it: SDL's own keyboard state, and with it KeyModState, does not
// change.
bool PushEvent(const Event& event)
{
    SDL_Event e;
    // Fields that no case sets, such as the window id, must be 0 and not whatever was on the
    // stack.
    SDL_zero(e);
    e.common.timestamp = SDL_GetTicks();
    switch (event.type)
    {
        case kEventQuit:
            e.type = SDL_QUIT;
            break;
        case kEventKeyDown:
        case kEventKeyUp:
            e.type = event.type == kEventKeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = event.type == kEventKeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(event.value);
            // The key code is looked up from the scancode with the current keyboard layout, since
            // the engine's event carries the scancode alone.
            e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
            e.key.keysym.mod = static_cast<Uint16>(SdlMods(event.modifiers));
            break;
        case kEventJoystickAdded:
            e.type = SDL_JOYDEVICEADDED;
            e.jdevice.which = event.value;
            break;
        case kEventJoystickRemoved:
            e.type = SDL_JOYDEVICEREMOVED;
            e.jdevice.which = event.value;
            break;
        case kEventWindowExposed:
        case kEventWindowFocusGained:
        case kEventWindowFocusLost:
            e.type = SDL_WINDOWEVENT;
            e.window.event = event.type == kEventWindowExposed       ? SDL_WINDOWEVENT_EXPOSED
                             : event.type == kEventWindowFocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                      : SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        default:
            return false;
    }
    // SDL answers 1 when queued, 0 when an event filter dropped it and a negative number on error;
    // only the first counts as success.
    return SDL_PushEvent(&e) == 1;
}

// ---- message boxes ----

namespace {
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

Uint32 ToSdlBoxFlag(MessageBoxKind kind)
{
    switch (kind)
    {
        case MessageBoxKind::eWarning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageBoxKind::eInformation:
            return SDL_MESSAGEBOX_INFORMATION;
        case MessageBoxKind::eError:
        default:
            return SDL_MESSAGEBOX_ERROR;
    }
}
} // namespace

// Looks at three sources in falling order of authority: the driver already running, the SDL hint,
// then the environment. With none of them the name is empty and the answer is false.
bool IsHeadlessVideo()
{
    std::string driver;
    if (const char* current = SDL_GetCurrentVideoDriver())
    {
        driver = current;
    }
    else if (const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER))
    {
        driver = hint;
    }
    else if (const char* env = std::getenv("SDL_VIDEODRIVER"))
    {
        driver = env;
    }
    // A list of drivers is tried in order; the first one is the one that will be used.
    driver = Lower(driver.substr(0, driver.find(',')));
    return driver == "dummy" || driver == "offscreen";
}

s32 ShowMessageBox(SDL_Window* parent, MessageBoxKind kind, const char* title, const char* message,
                   const MessageBoxButton* buttons, s32 buttonCount)
{
    title = title ? title : "";
    message = message ? message : "";

    // Logged first, so a run without a screen still shows what the box said.
    LOG_INFO("Message box \"" << title << "\": " << message);

    if (IsHeadlessVideo())
    {
        return -1;
    }

    std::vector<SDL_MessageBoxButtonData> sdlButtons;
    // A null array counts as no buttons, whatever the count says.
    for (s32 i = 0; buttons && i < buttonCount; ++i)
    {
        SDL_MessageBoxButtonData b{};
        b.flags = buttons[i].returnKeyDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        b.buttonid = buttons[i].id;
        // Only the pointer is stored, so the caller's button texts must stay valid until the box
        // has closed.
        b.text = buttons[i].text ? buttons[i].text : "";
        sdlButtons.push_back(b);
    }

    SDL_MessageBoxData box{};
    box.flags = ToSdlBoxFlag(kind) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = parent;
    box.title = title;
    box.message = message;
    box.numbuttons = static_cast<int>(sdlButtons.size());
    // Taken after the last push_back, because a growing vector moves its elements and would leave
    // an earlier pointer dangling.
    box.buttons = sdlButtons.empty() ? nullptr : sdlButtons.data();
    box.colorScheme = nullptr;

    // Stands when no button is picked. Since failure and headless runs also return -1, a button
    // with that id could not be told apart from them.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0)
    {
        LOG_WARNING("Message box could not be shown: " << SDL_GetError());
        return -1;
    }
    return chosen;
}

// ---- file streams ----

FileStream* OpenFile(const char* name, const char* mode)
{
    if (!name || !mode)
    {
        return nullptr;
    }
    return SDL_RWFromFile(name, mode);
}

std::size_t ReadFile(FileStream* stream, void* buffer, std::size_t bytes)
{
    if (!stream || !buffer || bytes == 0)
    {
        return 0;
    }
    // With an element size of 1 the returned element count is a byte count. It can be smaller than
    // asked, and 0 can mean the end of the file or an error.
    return SDL_RWread(stream, buffer, 1, bytes);
}

std::size_t WriteFile(FileStream* stream, const void* buffer, std::size_t bytes)
{
    if (!stream || !buffer || bytes == 0)
    {
        return 0;
    }
    // A result below bytes means that not everything was written.
    return SDL_RWwrite(stream, buffer, 1, bytes);
}

s64 SeekFile(FileStream* stream, s64 offset, s32 origin)
{
    if (!stream)
    {
        return -1;
    }
    int whence = RW_SEEK_SET;
    switch (origin)
    {
        case 0:
            whence = RW_SEEK_SET;
            break;
        case 1:
            whence = RW_SEEK_CUR;
            break;
        case 2:
            whence = RW_SEEK_END;
            break;
        default:
            // An unknown origin returns before the seek, so the stream's position does not move.
            return -1;
    }
    const Sint64 position = SDL_RWseek(stream, offset, whence);
    return position < 0 ? -1 : position;
}

s32 CloseFile(FileStream* stream)
{
    if (!stream)
    {
        return -1;
    }
    // The stream is gone even when this reports failure, for instance because buffered data could
    // not be written, so the pointer must not be used or closed again.
    return SDL_RWclose(stream) == 0 ? 0 : -1;
}

// ---- gamepads ----

namespace {
// SDL names the face buttons by letter, with A at the bottom, B right, X left and Y on top. A
// value outside the enum ends as the invalid button, which reads as not pressed.
SDL_GameControllerButton ToSdlButton(GamepadButton button)
{
    switch (button)
    {
        case GamepadButton::eSouth:
            return SDL_CONTROLLER_BUTTON_A;
        case GamepadButton::eEast:
            return SDL_CONTROLLER_BUTTON_B;
        case GamepadButton::eWest:
            return SDL_CONTROLLER_BUTTON_X;
        case GamepadButton::eNorth:
            return SDL_CONTROLLER_BUTTON_Y;
        case GamepadButton::eBack:
            return SDL_CONTROLLER_BUTTON_BACK;
        case GamepadButton::eStart:
            return SDL_CONTROLLER_BUTTON_START;
        case GamepadButton::eLeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case GamepadButton::eRightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case GamepadButton::eDpadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case GamepadButton::eDpadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case GamepadButton::eDpadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case GamepadButton::eDpadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis ToSdlAxis(GamepadAxis axis)
{
    switch (axis)
    {
        case GamepadAxis::eLeftX:
            return SDL_CONTROLLER_AXIS_LEFTX;
        case GamepadAxis::eLeftY:
            return SDL_CONTROLLER_AXIS_LEFTY;
        case GamepadAxis::eRightX:
            return SDL_CONTROLLER_AXIS_RIGHTX;
        case GamepadAxis::eRightY:
            return SDL_CONTROLLER_AXIS_RIGHTY;
        case GamepadAxis::eLeftTrigger:
            return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case GamepadAxis::eRightTrigger:
            return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}
} // namespace

s32 AddGamepadMappingsFromFile(const char* path)
{
    if (!path)
    {
        return -1;
    }
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (!stream)
    {
        return -1;
    }
    // The 1 makes SDL close the stream, on failure too. Mappings for other platforms are passed
    // over and not counted.
    return SDL_GameControllerAddMappingsFromRW(stream, 1);
}

s32 GamepadMappingCount()
{
    return SDL_GameControllerNumMappings();
}

s32 NumJoysticks()
{
    const int count = SDL_NumJoysticks();
    // An error counts as no joysticks, so a loop over device indices simply does not run.
    return count < 0 ? 0 : count;
}

bool IsGamepad(s32 deviceIndex)
{
    return SDL_IsGameController(deviceIndex) == SDL_TRUE;
}

Gamepad* OpenGamepad(s32 deviceIndex)
{
    // SDL counts opens of the same device, so each successful call needs its own CloseGamepad.
    return SDL_GameControllerOpen(deviceIndex);
}

void CloseGamepad(Gamepad* gamepad)
{
    if (gamepad)
    {
        SDL_GameControllerClose(gamepad);
    }
}

std::string GamepadName(Gamepad* gamepad)
{
    const char* name = gamepad ? SDL_GameControllerName(gamepad) : nullptr;
    return name ? name : "";
}

bool GamepadButtonDown(Gamepad* gamepad, GamepadButton button)
{
    // Reads the state of SDL's last update and does not ask the device, so events must be polled
    // regularly for the answer to change.
    return gamepad && SDL_GameControllerGetButton(gamepad, ToSdlButton(button)) != 0;
}

s16 GamepadAxisValue(Gamepad* gamepad, GamepadAxis axis)
{
    return gamepad ? SDL_GameControllerGetAxis(gamepad, ToSdlAxis(axis)) : 0;
}

s32 GamepadJoystickButtonCount(Gamepad* gamepad)
{
    SDL_Joystick* joystick = gamepad ? SDL_GameControllerGetJoystick(gamepad) : nullptr;
    const int count = joystick ? SDL_JoystickNumButtons(joystick) : 0;
    return count < 0 ? 0 : count;
}

bool RumbleGamepad(Gamepad* gamepad, u16 lowFrequency, u16 highFrequency, u32 milliseconds)
{
    // A new request replaces the one still running, and strengths of 0 stop the motors.
    return gamepad && SDL_GameControllerRumble(gamepad, lowFrequency, highFrequency, milliseconds) == 0;
}

// ---- virtual joysticks (tests only) ----

struct VirtualJoystick
{
    // The open device, held from Attach until DetachVirtualJoystick closes it.
    SDL_Joystick* handle = nullptr;
    // Identifies the device for as long as it is attached, whereas its device index shifts when
    // others come or go.
    SDL_JoystickID instanceId = -1;
    // True only for devices with the gamepad layout; the button and axis setters refuse the
    // others.
    bool gamepad = false;
    bool rumbled = false;
    u16 rumbleLow = 0;
    u16 rumbleHigh = 0;
};

namespace {
// SDL calls this for a rumble request on the device and passes back the pointer that Attach
// stored. It also calls it with 0, 0 when a rumble's time runs out, so the recorded strengths then
// become 0. Returning 0 tells SDL that the request succeeded.
int SDLCALL RecordVirtualRumble(void* userdata, Uint16 low, Uint16 high)
{
    auto* joystick = static_cast<VirtualJoystick*>(userdata);
    joystick->rumbled = true;
    joystick->rumbleLow = low;
    joystick->rumbleHigh = high;
    return 0;
}

// Completes the caller's description, registers the device and opens it. The record must exist
// before registration because SDL keeps its address for the rumble callback. On either failure the
// record is freed and null returned; if opening failed, the device is detached first, so SDL never
// holds a pointer to freed memory.
VirtualJoystick* Attach(SDL_VirtualJoystickDesc& desc, bool gamepad)
{
    auto* joystick = new VirtualJoystick;
    joystick->gamepad = gamepad;
    desc.userdata = joystick;
    desc.Rumble = RecordVirtualRumble;

    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex < 0)
    {
        delete joystick;
        return nullptr;
    }
    // Values can only be set on an opened virtual joystick.
    joystick->handle = SDL_JoystickOpen(deviceIndex);
    if (!joystick->handle)
    {
        SDL_JoystickDetachVirtual(deviceIndex);
        delete joystick;
        return nullptr;
    }
    joystick->instanceId = SDL_JoystickInstanceID(joystick->handle);
    return joystick;
}

// The virtual device's buttons and axes are numbered like the gamepad's because every one of
// them is in its masks.
int VirtualIndex(SDL_GameControllerButton button)
{
    return static_cast<int>(button);
}
int VirtualIndex(SDL_GameControllerAxis axis)
{
    return static_cast<int>(axis);
}
} // namespace

VirtualJoystick* AttachVirtualGamepad(const char* name)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Counts every SDL button up to the last D-pad one, 15 in all, so the mask below is (1 << 15)
    // - 1 = 0x7FFF. The buttons in between that the engine has no name for must be included, or
    // the later indices would shift.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1;
    desc.name = name;

    VirtualJoystick* joystick = Attach(desc, true);
    if (joystick)
    {
        // A virtual axis starts at 0, the middle of the full range, which would read as a
        // half-pressed trigger.
        SetVirtualGamepadAxis(joystick, GamepadAxis::eLeftTrigger, 0);
        SetVirtualGamepadAxis(joystick, GamepadAxis::eRightTrigger, 0);
    }
    return joystick;
}

VirtualJoystick* AttachVirtualPlainJoystick(const char* name, s32 axes, s32 buttons)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    // Clamped before the narrowing cast, so a negative count becomes 0 instead of a huge unsigned
    // number.
    desc.naxes = static_cast<Uint16>(std::clamp(axes, 0, 16));
    desc.nbuttons = static_cast<Uint16>(std::clamp(buttons, 0, 32));
    desc.name = name;
    return Attach(desc, false);
}

void DetachVirtualJoystick(VirtualJoystick* joystick)
{
    if (!joystick)
    {
        return;
    }
    // Looked up now and not remembered from Attach, since the index may have shifted. It is -1
    // when the device is no longer listed, and then only the handle is closed.
    const s32 deviceIndex = VirtualJoystickDeviceIndex(joystick);
    SDL_JoystickClose(joystick->handle);
    if (deviceIndex >= 0)
    {
        SDL_JoystickDetachVirtual(deviceIndex);
    }
    // Freed last: closing a joystick that is still rumbling makes SDL call the rumble callback,
    // which writes to this record.
    delete joystick;
}

s32 VirtualJoystickDeviceIndex(VirtualJoystick* joystick)
{
    if (!joystick)
    {
        return -1;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        if (SDL_JoystickGetDeviceInstanceID(i) == joystick->instanceId)
        {
            return i;
        }
    }
    return -1;
}

bool SetVirtualGamepadButton(VirtualJoystick* joystick, GamepadButton button, bool down)
{
    if (!joystick || !joystick->gamepad)
    {
        return false;
    }
    const bool ok = SDL_JoystickSetVirtualButton(joystick->handle, VirtualIndex(ToSdlButton(button)),
                                                 down ? SDL_PRESSED : SDL_RELEASED) == 0;
    // Carries the new value into the state that gamepad reads use; without it they would see the
    // old one until the next update.
    SDL_JoystickUpdate();
    return ok;
}

bool SetVirtualGamepadAxis(VirtualJoystick* joystick, GamepadAxis axis, s16 value)
{
    if (!joystick || !joystick->gamepad)
    {
        return false;
    }
    s32 raw = value;
    if (axis == GamepadAxis::eLeftTrigger || axis == GamepadAxis::eRightTrigger)
    {
        // The device reports triggers over the full axis range, which the gamepad mapping scales
        // down to 0..32767 rounding down; rounding up here makes the value read back unchanged.
        const s32 trigger = std::clamp<s32>(value, 0, 32767);
        // For trigger = 1 this is 98301 / 32767 = 3, so raw is -32765; scaled back, 3 * 32767 /
        // 65535 rounds down to 1. The ends 0 and 32767 give -32768 and 32767. The largest sum,
        // 2147418111, still fits in 32 signed bits.
        raw = (trigger * 65535 + 32766) / 32767 - 32768;
    }
    const bool ok = SDL_JoystickSetVirtualAxis(joystick->handle, VirtualIndex(ToSdlAxis(axis)), static_cast<Sint16>(raw)) == 0;
    SDL_JoystickUpdate();
    return ok;
}

bool LastVirtualRumble(VirtualJoystick* joystick, u16& lowFrequency, u16& highFrequency)
{
    // On false both outputs keep the caller's values. Once a request has come, the flag stays set
    // for the life of the joystick.
    if (!joystick || !joystick->rumbled)
    {
        return false;
    }
    lowFrequency = joystick->rumbleLow;
    highFrequency = joystick->rumbleHigh;
    return true;
}

} // namespace Sdl
