/*
 * Owns the single renderer that the rest of the program reaches through GetRenderer, which gives
 * null before creation and after freeing.
 */
#include "Renderer/IRenderer.hpp"

#include "Errors/Errors.hpp"
#include "Renderer/SoftwareRenderer.hpp"

namespace {
IRenderer* sRenderer = nullptr;
} // namespace

void IRenderer::CreateRenderer(Renderers kind)
{
    if (sRenderer)
    {
        Sys_FatalError("Renderer already created");
    }
    if (kind != Renderers::Software)
    {
        Sys_FatalError("Unknown or unsupported renderer type");
    }
    sRenderer = new SoftwareRenderer();
}

IRenderer* IRenderer::GetRenderer()
{
    return sRenderer;
}

void IRenderer::FreeRenderer()
{
    delete sRenderer;
    // Cleared so that CreateRenderer can run again.
    sRenderer = nullptr;
}
