#pragma once
// Named PNG pictures decoded ahead of their first use, on a thread of their own: a window whose
// first drawing waits for a large picture has it read by the bitmap stream factory early and
// decoded while the start-up does other work. A loadable provider of the name takes the decoding
// only when the factory's stream for it then holds exactly the bytes that were decoded; otherwise
// it decodes as always (see NOTE 1 of the .cpp).
// Thread: UI thread; the decoding thread touches nothing but the pictures' bytes and its
// converter. The read-ahead owns the bytes and the pictures until they are taken or discarded.
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cstdint>
#include <string>
#include <vector>

struct GkBitmap;

namespace UIF {

class CUIFPictureReadAhead {
public:
    // Reads the named picture through the installed bitmap stream factory now and starts its
    // decoding; nothing happens without a factory, for a picture it does not find, for one that is
    // not a PNG or for a name read ahead already.
    static void start(const std::string& name);
    // Whether a picture of the name was read ahead and not taken yet.
    static bool holds(const std::string& name);
    // The picture read ahead for the name, once decoded (this waits for its decoding), when it was
    // decoded from exactly these bytes of that type; the caller owns it. Null otherwise. Either
    // way the name is no longer held.
    static GkBitmap* take(const std::string& name, const char* type, const std::vector<std::uint8_t>& bytes);
    // Waits for every decoding and frees what was not taken.
    static void discardAll();

    // A reader over the bytes (kept by the caller) of the type.
    static CUIFStreamedBitmapProvider::IStreamReader* memoryReader(const char* type,
                                                                   const std::vector<std::uint8_t>& bytes);
};

} // namespace UIF
