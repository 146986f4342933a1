// A first-game "Font" resource of font 1 or 2 (bit 7 of the first byte picks the id) loaded into a
// font context, which then draws, measures and slices a text made of the last bytes of the input
// (after the last zero among them), at three scales, in game units and in screen pixels, from
// several first slots, through a font with fewer slots than the text has characters; the quads are
// drawn by the renderer.
//
// The resource heap is one static arena, so a read past the resource block is not seen by the
// sanitizers: the block is exactly the input's size, and the loader must reject an image that does
// not fit it.

#include "FuzzSupport.hpp"

#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskFont.hpp"
#include "Screen/HeskFontContext.hpp"
#include "Screen/HeskPsxDisplay.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace hesk_font_resource_fuzzer {

namespace {

constexpr std::size_t kTextBytes = 24;
constexpr s32 kFontSlots = 6;
constexpr s32 kLayers = 43;
constexpr s16 kTextLayer = 39;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "hesk_font_resource: %s\n", what);
    std::abort();
}

bool Load(Hesk::FontContext& context, u8 idByte, const u8* data, std::size_t size)
{
    using Hesk::ResourceManager;
    const s16 id = (idByte & 0x80) ? Hesk::kFontResourceId2 : Hesk::kFontResourceId1;
    u8** handle = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Font, static_cast<u32>(id),
                                                             static_cast<u32>(size));
    if (!handle)
    {
        return false;
    }
    std::memset(*handle, 0, ResourceManager::Get_Header_455620(handle)->mSize - sizeof(ResourceManager::Header));
    std::memcpy(*handle, data, size);
    context.LoadFontType_41C040(id);
    return context.IsLoaded();
}

// Three strings chained from slot 0, then the quads through the renderer.
void DrawChained(Hesk::TessaroFont& font, const std::string& text, FixedPoint scale)
{
    PrimHeader* ot[kLayers];
    std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
    s32 slot = 0;
    for (s32 pass = 0; pass < 3; ++pass)
    {
        const s16 x = static_cast<s16>(10 + pass * 30);
        const s16 y = static_cast<s16>(20 * pass);
        const s32 next = font.DrawString_41C360(ot, text.c_str(), x, y, TPageAbr::eBlend_0, 1, 0,
                                                static_cast<Hesk::Layer>(kTextLayer), 200, 100, 50, slot, scale, 368, 5);
        if (next < slot || next > std::max(slot, kFontSlots))
        {
            Broken("a draw used slots the font does not have");
        }
        slot = next;
    }
    IRenderer* renderer = IRenderer::GetRenderer();
    PrimHeader* prim = ot[kTextLayer];
    while (prim != kOrderingTableEnd)
    {
        renderer->Draw(*reinterpret_cast<Poly_FT4*>(prim));
        prim = prim->mNext;
    }
}

void MeasureAndSlice(Hesk::TessaroFont& font, const std::string& text, FixedPoint scale)
{
    font.MeasureWidth_41C2B0(text.c_str());
    font.MeasureWidth_41C280(text.c_str(), scale);
    std::for_each(text.begin(), text.end(), [&font](char c) { font.MeasureWidth_41C200(c); });
    const char* const begin = text.c_str();
    const char* const taken = font.SliceText_41C6C0(begin, 5, scale, 200);
    if (taken < begin || taken > begin + text.size())
    {
        Broken("slicing left the text");
    }
}

void Exercise(Hesk::FontContext& context, const std::string& text)
{
    const u16 colours[16] = {0, 0x7FFF, 0x1F, 0x3E0, 0x7C00};
    Hesk::TessaroFont font;
    font.ctor_41C170(kFontSlots, reinterpret_cast<const u8*>(colours), &context);
    IRenderer::GetRenderer()->StartFrame(0, 0);
    // Whole, half and two and a half size, each in game units and then in screen pixels.
    for (s32 run = 0; run < 6; ++run)
    {
        constexpr s32 kScales[] = {0x10000, 0x8000, 0x28000};
        const FixedPoint scale = FP_FromRaw(kScales[run / 2]);
        Hesk::sFontDrawScreenSpace_508BF4 = static_cast<u8>(run % 2);
        DrawChained(font, text, scale);
        MeasureAndSlice(font, text, scale);
    }
    IRenderer::GetRenderer()->EndFrame();
    Hesk::sFontDrawScreenSpace_508BF4 = 0;
    font.dtor_41C130();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    Hesk::gPsxDisplay_504C78.mBufferIndex = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const u8 idByte = data[0];
    const u8* body = data + 1;
    const std::size_t bodySize = size - 1;
    const std::string text = Fuzz::TrailingText(body, bodySize, kTextBytes);

    Hesk::ResourceManager::Init_454DA0();
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
    Hesk::FontContext context;
    Fuzz::RunOneInput([&] {
        if (Load(context, idByte, body, bodySize))
        {
            Exercise(context, text);
        }
    });
    context.dtor_41C110();
    return 0;
}

} // namespace hesk_font_resource_fuzzer
