// Seeds of the hesk_fg1_stream and hesk_camera_picture targets: the sample's camera 11 (its picture
// and its foreground layer with a compressed section), a layer in the second game's layout, a count
// below its chunks, an odd width, and pictures with odd and padded strip lengths.

#include "CorpusWriter.hpp"

#include "fixtures/Common/ForegroundLayer.hpp"
#include "fixtures/Hesk/HeskCameraPicture.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

namespace HeskForegroundCorpus {

namespace {

std::vector<u16> Pixels(u16 width, u16 height)
{
    return std::vector<u16>(std::size_t{width} * height, 0x1234);
}

std::vector<Fuzz::Seed> HeskFg1Seeds()
{
    Fixtures::ForegroundLayerDesc mivo;
    mivo.blocks = {Fixtures::Fg1Partial(3, 8, 8, 16, 2, {0xFF, 0xF0}), Fixtures::Fg1Full(0, 0, 0, 32, 16)};
    Fixtures::ForegroundLayerDesc shortCount;
    shortCount.magic = false;
    shortCount.count = 1;
    shortCount.blocks = {Fixtures::Fg1PartialPixels(0, 0, 0, 2, 2, Pixels(2, 2)),
                         Fixtures::Fg1PartialPixels(1, 4, 4, 4, 1, Pixels(4, 1))};
    Fixtures::ForegroundLayerDesc odd;
    odd.magic = false;
    odd.blocks = {Fixtures::Fg1PartialPixels(0, 0, 0, 3, 2, Pixels(3, 2))};
    return {
        {"sample-camera-11.fg1", Fixtures::HeskSampleForegroundLayer()},
        {"second-layout.fg1", Fixtures::WriteForegroundLayer(mivo)},
        {"short-count.fg1", Fixtures::WriteForegroundLayer(shortCount)},
        {"odd-width.fg1", Fixtures::WriteForegroundLayer(odd)},
    };
}

std::vector<Fuzz::Seed> HeskCameraPictureSeeds()
{
    std::vector<u16> extra(Fixtures::kCameraStrips, 0);
    extra[0] = 1;
    extra[7] = 6;
    std::vector<u8> shortPicture = Fixtures::HeskSampleForegroundCameraBits();
    shortPicture.resize(shortPicture.size() - 100);
    return {
        {"sample-camera-11.bits", Fixtures::HeskSampleForegroundCameraBits()},
        {"odd-and-padded-lengths.bits", Fixtures::WriteHeskCameraPicture(&Fixtures::HeskBandPicturePixel, extra)},
        {"short.bits", shortPicture},
    };
}

} // namespace

VANTIR_CORPUS_WRITER("hesk_fg1_stream", HeskFg1Seeds);
VANTIR_CORPUS_WRITER("hesk_camera_picture", HeskCameraPictureSeeds);

} // namespace HeskForegroundCorpus
