#pragma once
// The picture shown where a picture is missing, as the type-tagged image data that the bitmap
// providers decode: the type "png" and then a PNG file of exactly 413 bytes, 40 x 30 pixels in
// 4-bit palette colour, the words "missing" and "image" in black on yellow. Drawn at build time by
// tools/ui_resources (MissingImage.h). Constant data, never freed.
// Thread: read only, from any thread.

namespace UICUtil {

extern const unsigned char kMissingImage[416];

} // namespace UICUtil
