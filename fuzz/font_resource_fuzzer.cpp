// A font image in one of its three forms, chosen by the first byte: the "Font" resource of built-in
// font 1 or 2 (bit 7 picks the id), a single-file custom font (image, entry count, entries), or a
// two-file custom font (the next two bytes give where the image ends and the atlas file starts).
// The loaded font then draws, measures and slices a text made of the last bytes of the input, at
// three scales, from several first slots (the text is the last bytes after the last zero), through a font with fewer slots than the text has
// characters; the quads are drawn by the renderer.
//
// The resource heap is one static arena, so a read past the resource block is not seen by the
// sanitizers: the built-in form's block is exactly the input's size, and the loader must reject an
// image that does not fit it.

#include "FuzzSupport.hpp"

#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/Font.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace font_resource_fuzzer {

namespace {

enum Form : u8
{
    kBuiltIn = 0,
    kSingleFile = 1,
    kTwoFiles = 2,
    kFormCount = 3,
};

constexpr std::size_t kTextBytes = 24;
constexpr s32 kFontSlots = 6;
constexpr s32 kLayers = 43;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "font_resource: %s\n", what);
    std::abort();
}

void FreshVideoMemory()
{
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
}

bool Load(Font_Context& context, u8 formByte, const u8* data, std::size_t size)
{
    switch (formByte % kFormCount)
    {
        case kBuiltIn: {
            const s16 id = (formByte & 0x80) ? kFontResourceId2 : kFontResourceId1;
            u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Font,
                                                                     static_cast<u32>(id), static_cast<u32>(size));
            if (!handle)
            {
                return false;
            }
            std::memset(*handle, 0, ResourceManager::Get_Header_49C410(handle)->mSize - sizeof(ResourceManager::Header));
            std::memcpy(*handle, data, size);
            context.LoadFontType_433400(id);
            return context.IsLoaded();
        }
        case kSingleFile: {
            const std::string file = Fuzz::WriteScratchFile("font.fnt", data, size);
            return context.LoadFontTypeFromFarrFont(file.c_str(), nullptr);
        }
        default: {
            if (size < 2)
            {
                return false;
            }
            const std::size_t split = std::min<std::size_t>(static_cast<std::size_t>(data[0] | data[1] << 8), size - 2);
            const std::string image = Fuzz::WriteScratchFile("font.fnt", data + 2, split);
            const std::string atlas = Fuzz::WriteScratchFile("font.atl", data + 2 + split, size - 2 - split);
            s8 palette[32];
            return context.LoadFontTypeFromFile(image.c_str(), atlas.c_str(), palette);
        }
    }
}

void Exercise(Font_Context& context, const std::string& text)
{
    const u16 colours[16] = {0, 0x7FFF, 0x1F, 0x3E0, 0x7C00};
    Tessaro::Font font;
    font.ctor_433590(kFontSlots, reinterpret_cast<const u8*>(colours), &context);

    PrimHeader* ot[kLayers];
    std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
    IRenderer* renderer = IRenderer::GetRenderer();
    renderer->StartFrame(0, 0);
    for (const s32 raw : {0x10000, 0x8000, 0x28000})
    {
        const FixedPoint scale = FP_FromRaw(raw);
        for (const bool screenSpace : {false, true})
        {
            sFontDrawScreenSpace_5CA4B4 = screenSpace;
            s32 slot = 0;
            for (s32 pass = 0; pass < 3; ++pass)
            {
                const s32 next = font.DrawString_4337D0(ot, text.c_str(), 10 + pass * 30, static_cast<s16>(20 * pass),
                                                        TPageAbr::eBlend_0, 1, 0, static_cast<Layer>(42), 200, 100,
                                                        50, slot, scale, 640, 5);
                if (next < slot || next > std::max(slot, kFontSlots))
                {
                    Broken("a draw used slots the font does not have");
                }
                slot = next;
            }
            for (PrimHeader* p = ot[42]; p != kOrderingTableEnd; p = p->mNext)
            {
                renderer->Draw(*reinterpret_cast<Poly_FT4*>(p));
            }
            std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);

            font.MeasureWidth_433700(text.c_str());
            font.MeasureWidth_4336C0(text.c_str(), scale);
            for (const char c : text)
            {
                font.MeasureWidth_433630(c);
            }
            const char* slice = font.SliceText_433BD0(text.c_str(), 5, scale, 200);
            if (slice < text.c_str() || slice > text.c_str() + text.size())
            {
                Broken("slicing left the text");
            }
        }
    }
    renderer->EndFrame();
    sFontDrawScreenSpace_5CA4B4 = false;
    font.dtor_433540();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    gPsxDisplay_5C1130.mBufferIndex = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const u8 formByte = data[0];
    const u8* body = data + 1;
    const std::size_t bodySize = size - 1;
    const std::string text = Fuzz::TrailingText(body, bodySize, kTextBytes);

    ResourceManager::Init_49BCE0();
    FreshVideoMemory();
    Font_Context context;
    Fuzz::RunOneInput([&] {
        if (Load(context, formByte, body, bodySize))
        {
            Exercise(context, text);
        }
    });
    context.dtor_433510();
    return 0;
}

} // namespace font_resource_fuzzer
