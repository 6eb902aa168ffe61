#pragma once
// Decodes a PNG file into one image: the chunks up to the first image data, then the rows,
// inflated, unfiltered and, for interlaced files, placed pass by pass. Samples of 16 bits keep
// their most significant byte; RGB with alpha keeps the alpha samples in a plane behind the rows.
// Refusals report no text. Chunk CRCs are checked but a mismatch is not acted on.
// Thread: the caller's. Owned by the caller; see GkImageConverter for the images.
#include "gui_kit/image/GkImageConverter.h"

#include <cstdint>
#include <memory>

class GkPngConverter : public GkImageConverter {
public:
    explicit GkPngConverter(std::uint16_t id);
    ~GkPngConverter() override;

    int DecodeImages(int maximum) override;

private:
    struct Decoding;

    std::unique_ptr<Decoding> m_decoding;
};
