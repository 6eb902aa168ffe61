/*
 * Turns encoded pictures (PNG, GIF, BMP or a raw pixel form) into 32-bit bitmaps, plays animated
 * GIFs, and encodes bitmaps back into tagged bytes. Each decoding runs through one shared state
 * that the converters' data callback reads, so two decodings must not overlap. A still picture
 * ends in m_bitmap; an animation ends in m_frames, with m_bitmap as a composed canvas when no
 * frame needs disposing. A timer object then drives step, which advances the frame, notifies the
 * subscribers and updates the canvas. Notifying them or loading a decoration picture can unload
 * the provider, so its members are tested again after such calls.
 */
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/image/GkBmpConverter.h"
#include "gui_kit/image/GkGifConverter.h"
#include "gui_kit/image/GkPngConverter.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/PlatformThread.h"
#include "ui/UIF/looks/CUIFBitmapDrawer.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/looks/IUIFBitmapCB.h"
#include "ui/UIF/UIFTrace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace UIF {

// The timer owner of a playing animation. The provider may stop its animation from inside the
// timer's own step (an unload); the thing then deletes itself when its message is done.
class CUIFStreamedBitmapProvider::CAnimation : public GkThing {
public:
    explicit CAnimation(CUIFStreamedBitmapProvider* provider) : GkThing(0, 1), m_provider(provider) {}

    // The timer steps the provider; every message goes on to the thing as well.
    std::int16_t Message(const GkMessage& message) override
    {
        // While this is set, end() leaves the deletion to this method, so the call to
        // GkThing::Message below still has a live object even when step has stopped the animation.
        m_busy = true;
        if (message.type == GkMessage::kTimer && message.data == kAnimationTimer && m_provider != nullptr) {
            m_provider->step();
        }
        // The answer is kept in a local because the object may be gone by the return.
        const std::int16_t answer = GkThing::Message(message);
        m_busy = false;
        if (m_provider == nullptr) {
            delete this;
        }
        return answer;
    }

    // Rounds the time up to whole ticks: 100 ms gives 149 / 50 = 2 ticks, 600 ms gives 12, and a
    // frame delay of 0 still gives 1.
    void start(int milliseconds)
    {
        // The kit's window timer ticks every 50 ms; a timer fires after one tick at the least.
        SetTimer(kAnimationTimer, std::max(1, (milliseconds + 49) / 50), 0);
    }

    // Kills the timer and drops pending messages; the thing is deleted now, or at the end of the
    // message it is handling.
    void end()
    {
        // The timer is killed before the queue is purged, so that no message for this thing is
        // left pending when it is deleted.
        KillTimer(0);
        if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
            queue->Purge(this);
        }
        m_provider = nullptr;
        if (!m_busy) {
            delete this;
        }
    }

private:
    // Null once end() has run; Message takes that as the sign to delete the object.
    CUIFStreamedBitmapProvider* m_provider;
    bool m_busy = false;
};

namespace {

// Stays below 65536 because the count that PutData reports is held in 16 bits.
constexpr std::uint32_t kStreamedMemoryChunk = 32000;
constexpr std::uint32_t kStreamedReadBlock = 4096;
constexpr int kStreamedStillImages = 100;
constexpr int kStreamedAllFrames = 300;
// Two frames are enough for decodeStream to see that a GIF holds more than one image, and so to
// show its start before the rest is decoded.
constexpr int kStreamedFirstFrames = 2;
constexpr int kStreamedStartMs = 50;
constexpr int kStreamedResumeMs = 600;
constexpr int kStreamedTiled = 3;
// The GIF signature, the screen descriptor and the largest global colour table.
constexpr std::size_t kStreamedHeaderBytes = 13 + 256 * 3;
constexpr std::size_t kStreamedRawHeader = 10;

// The state of the one decoding in progress: the converters ask for data through a plain
// callback without a context.
struct StreamedDecoding {
    // Exactly one source is in use during a decoding: memory for decodeImage, reader for
    // decodeStream. The memory is borrowed.
    const std::uint8_t* memory = nullptr;
    std::uint32_t memoryLeft = 0;
    // Owned from the moment decodeStream stores it; streamedResetDecoding deletes it.
    CUIFStreamedBitmapProvider::IStreamReader* reader = nullptr;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::uint32_t bufferFill = 0;
    std::uint32_t bufferUsed = 0;
    // Bytes of the stream not yet requested from the reader, counted down from getSize().
    std::uint32_t streamLeft = 0;
    // The first bytes of the file, for the GIF's version and global colour table.
    std::uint8_t header[kStreamedHeaderBytes] = {};
    std::size_t headerFill = 0;
    bool errorTraced = false;
};

// Starting a decoding while another still needs data would reset this state and delete the other's
// reader. Every decoding must therefore reset it as soon as its data has been read.
StreamedDecoding s_streamedDecoding;
// The fraction of a frame left over from the last relative scrub. It is shared by all providers,
// not kept for each picture.
float s_streamedScrubCarry = 0.0F;

// Collects the first 781 bytes (13 + 768) over as many calls as it takes. Once the header is full,
// n is 0 and later bytes pass by without being kept.
void streamedKeepHeader(const std::uint8_t* bytes, std::size_t count)
{
    StreamedDecoding& d = s_streamedDecoding;
    const std::size_t n = std::min(count, kStreamedHeaderBytes - d.headerFill);
    std::memcpy(d.header + d.headerFill, bytes, n);
    d.headerFill += n;
}

// Hands the converter what it can take of the bytes; false when there were none.
bool streamedHandOver(GkImageConverter* converter, const std::uint8_t* bytes, std::uint32_t count,
                      std::uint32_t& consumed)
{
    if (count == 0) {
        return false;
    }
    // The converter may take fewer bytes than offered. Just the taken ones are counted and kept in
    // the header, so the rest is offered again at the next call without being recorded twice.
    const std::uint16_t taken = converter->PutData(bytes, count);
    streamedKeepHeader(bytes, taken);
    consumed += taken;
    return true;
}

// Answers 1 when bytes were offered and 0 when the data has ended or the converter is reporting
// something other than a need for data. Memory is offered in pieces: 70000 bytes go as 32000,
// 32000 and 6000 if each piece is taken whole.
int streamedDataCallback(std::uint16_t, std::uint16_t state, GkImageConverter* converter)
{
    StreamedDecoding& d = s_streamedDecoding;
    if ((state & GkImageConverter::kMoreData) == 0) {
        // A converter error opens no window here: a nested loop inside a drawing could destroy the
        // widget being drawn. It is traced once per decoding.
        if ((state & GkImageConverter::kFailed) != 0 && !d.errorTraced) {
            d.errorTraced = true;
            const std::string text =
                std::string("UIF::CUIFStreamedBitmapProvider: picture not decoded: ") + converter->ErrorText();
            g_trace.line(TCSI::kTraceError, text.c_str());
        }
        return 0;
    }
    if (d.memory != nullptr) {
        std::uint32_t consumed = 0;
        if (!streamedHandOver(converter, d.memory, std::min(d.memoryLeft, kStreamedMemoryChunk), consumed)) {
            return 0;
        }
        d.memory += consumed;
        d.memoryLeft -= consumed;
        return 1;
    }
    TCSI_ASSERT_AT(d.reader != nullptr, 1373);
    if (d.reader == nullptr) {
        return 0;
    }
    if (!d.buffer) {
        d.buffer.reset(new std::uint8_t[kStreamedReadBlock]);
    }
    // A new block is read when the converter has used up the last one. A stream of 10000 bytes is
    // read as 4096, 4096 and 1808; then block is 0 and the decoding is told that there is no more.
    if (d.bufferUsed >= d.bufferFill) {
        // The reader tells only whether it read: the block is full but for the stream's end.
        const std::uint32_t block = std::min(kStreamedReadBlock, d.streamLeft);
        if (block == 0 || !d.reader->read(d.buffer.get(), block)) {
            return 0;
        }
        d.streamLeft -= block;
        d.bufferFill = block;
        d.bufferUsed = 0;
    }
    return streamedHandOver(converter, d.buffer.get() + d.bufferUsed, d.bufferFill - d.bufferUsed, d.bufferUsed) ? 1
                                                                                                                 : 0;
}

// Called before a decoding, to drop what an earlier one left, and after it, to release the reader
// and the block buffer. The header's bytes are not cleared; headerFill alone tells how many of
// them count.
void streamedResetDecoding()
{
    StreamedDecoding& d = s_streamedDecoding;
    d.memory = nullptr;
    d.memoryLeft = 0;
    delete d.reader;
    d.reader = nullptr;
    d.buffer.reset();
    d.bufferFill = 0;
    d.bufferUsed = 0;
    d.streamLeft = 0;
    d.headerFill = 0;
    d.errorTraced = false;
}

// Compares just the first three letters, in lower case, so a type that goes on after them still
// matches. Null means an unknown type, which both decoders treat as a failure.
std::unique_ptr<GkImageConverter> streamedConverterFor(const char* type)
{
    if (type == nullptr) {
        return nullptr;
    }
    if (std::strncmp(type, "png", 3) == 0) {
        return std::make_unique<GkPngConverter>(0);
    }
    if (std::strncmp(type, "gif", 3) == 0) {
        return std::make_unique<GkGifConverter>(0);
    }
    if (std::strncmp(type, "bmp", 3) == 0) {
        return std::make_unique<GkBmpConverter>(0);
    }
    return nullptr;
}

// Converter images and raw pictures are plain kit records; the screen releases them as it
// releases its own.
void streamedDestroyBitmap(GkBitmap* bitmap)
{
    if (bitmap == nullptr) {
        return;
    }
    if (GkScreen* screen = GkThing::GetScreen(); screen != nullptr) {
        screen->DestroyBitmap(bitmap);
        return;
    }
    // Without a screen the record is freed by hand. Pixels marked as foreign belong to someone
    // else and are left alone.
    if ((bitmap->flags & GkBitmap::kForeignPixels) == 0) {
        ::operator delete(bitmap->data);
    }
    delete bitmap;
}

std::uint32_t streamedLe16(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

std::uint32_t streamedLe32(const std::uint8_t* p)
{
    return streamedLe16(p) | streamedLe16(p + 2) << 16;
}

// One input pixel of a raw image as 0x00RRGGBB.
std::uint32_t streamedRawPixel(const std::uint8_t* p, std::uint32_t bytes)
{
    // The low bits that a narrow pixel lacks stay 0, so full white does not become 0xFFFFFF:
    // 16-bit 0xFFFF gives 0xF8FCF8 and 8-bit 0xFF gives 0xE0E0C0. streamedDecodeRaw has to derive
    // its transparent colour through the same conversion for this reason.
    switch (bytes) {
    case 2: {
        // 5-6-5, little-endian.
        const std::uint32_t v = streamedLe16(p);
        return (v >> 11 & 0x1F) * 8 << 16 | (v >> 5 & 0x3F) * 4 << 8 | (v & 0x1F) * 8;
    }
    case 3:
        // Blue, green, red.
        return std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    case 4:
        return streamedLe32(p);
    default: {
        // 3-3-2.
        const std::uint32_t c = p[0];
        return (c & 0xE0) << 16 | (c << 3 & 0xE0) << 8 | (c << 6 & 0xC0);
    }
    }
}

// Decodes the raw form after its tag; null for a short header or a picture too large to hold.
GkBitmap* streamedDecodeRaw(const std::uint8_t* p, std::uint32_t size)
{
    if (size < kStreamedRawHeader) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "UIF::CUIFStreamedBitmapProvider: raw picture refused: %u bytes, shorter than its header",
                      static_cast<unsigned>(size));
        g_trace.line(TCSI::kTraceWarning, text);
        return nullptr;
    }
    // The header is one byte of flags, one of depth, then width and height of two bytes each, low
    // byte first. The last four of its ten bytes are not read here; encodeRaw writes the
    // transparent value there.
    const std::uint8_t bitsPerPixel = p[1];
    const std::uint32_t width = streamedLe16(p + 2);
    const std::uint32_t height = streamedLe16(p + 4);
    // Computed in 64 bits, since two 16-bit sides multiplied by four bytes a pixel can exceed 32
    // bits; the size test below would otherwise see a wrapped number.
    const std::uint64_t pixels = std::uint64_t{width} * height;
    // The same bound as the converters' pictures: a larger one does not fit the heap.
    if (pixels * 4 > GkImageConverter::kMaxImageBytes) {
        char text[128];
        std::snprintf(text, sizeof text, "UIF::CUIFStreamedBitmapProvider: raw picture refused: %u x %u pixels",
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
        g_trace.line(TCSI::kTraceError, text);
        return nullptr;
    }
    // Any depth other than 16, 24 or 32 is read as one 3-3-2 byte per pixel.
    std::uint32_t inBytes = 1;
    switch (bitsPerPixel) {
    case 16:
        inBytes = 2;
        break;
    case 24:
        inBytes = 3;
        break;
    case 32:
        inBytes = 4;
        break;
    default:
        break;
    }
    auto* bitmap = new (std::nothrow) GkBitmap;
    if (bitmap == nullptr) {
        return nullptr;
    }
    auto* out = static_cast<std::uint32_t*>(::operator new(static_cast<std::size_t>(pixels) * 4 + 4, std::nothrow));
    if (out == nullptr) {
        delete bitmap;
        return nullptr;
    }
    // Pixels the data does not reach stay 0.
    std::fill_n(out, static_cast<std::size_t>(pixels), 0U);
    const std::uint8_t* in = p + kStreamedRawHeader;
    // Counts whole pixels, so an incomplete last one is dropped: 7 bytes of 16-bit data give 3
    // pixels. Data beyond width times height is ignored through the minimum below.
    const std::uint64_t available = (size - kStreamedRawHeader) / inBytes;
    const std::uint64_t count = std::min(pixels, available);
    for (std::uint64_t i = 0; i < count; ++i) {
        out[i] = streamedRawPixel(in + i * inBytes, inBytes);
    }
    // The stored flags described the stored pixels; these are plain 32-bit pixels of our own.
    constexpr std::uint8_t kLayoutFlags = GkBitmap::kRunLength | GkBitmap::kForeignPixels | GkBitmap::kOwnPalette;
    bitmap->flags = static_cast<std::uint8_t>((p[0] & ~kLayoutFlags) | GkBitmap::kTransparent);
    bitmap->bitsPerPixel = 32;
    bitmap->width = static_cast<std::uint16_t>(width);
    bitmap->height = static_cast<std::uint16_t>(height);
    // What the all-ones input pixel becomes.
    const std::uint8_t ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    // Narrow pixels compare equal to the transparent colour only in their converted form, so
    // 16-bit white is named as 0xF8FCF8 here.
    bitmap->transparent = inBytes == 3 || inBytes == 4 ? 0x00FFFFFFU : streamedRawPixel(ones, inBytes);
    bitmap->data = out;
    return bitmap;
}

// The pictures drawn over animations: created once for the process, kept for good.
CUIFLoadableBitmapProvider* streamedDecoration(const char* name, CUIFLoadableBitmapProvider*& slot)
{
    // The slot is filled at the first use, and the same provider is handed out from then on. The
    // transparent colour is set before its picture is first asked for here, because it takes
    // effect when a picture is decoded.
    if (slot == nullptr) {
        slot = CUIFLoadableBitmapProvider::createKept(name);
        slot->setTransparentIndex(CUIFStreamedBitmapProvider::kWhite);
    }
    return slot;
}

CUIFLoadableBitmapProvider* s_streamedHourglass = nullptr;
CUIFLoadableBitmapProvider* s_streamedPlay = nullptr;
CUIFLoadableBitmapProvider* s_streamedPause = nullptr;

// Moves the caller's pointer past what it wrote, so that successive calls lay out a header field
// by field. The caller must have sized the buffer for all of them.
void streamedPutLe16(std::uint8_t*& p, std::uint32_t v)
{
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
}

void streamedPutLe32(std::uint8_t*& p, std::uint32_t v)
{
    streamedPutLe16(p, v & 0xFFFF);
    streamedPutLe16(p, v >> 16);
}

} // namespace

CUIFStreamedBitmapProvider::CUIFStreamedBitmapProvider()
{
    // The result is not needed; the call has the shared colour table built.
    colorTable();
}

CUIFStreamedBitmapProvider::~CUIFStreamedBitmapProvider()
{
    // A derived unloadBitmap has run already in the derived destructor.
    CUIFStreamedBitmapProvider::unloadBitmap();
}

// The data is borrowed, not copied, and is decoded by the first getBitmap, so the caller must keep
// it until then. The unload comes first because it clears these very fields.
void CUIFStreamedBitmapProvider::setImageData(const void* data, unsigned size)
{
    unloadBitmap();
    m_imageData = static_cast<const std::uint8_t*>(data);
    m_imageSize = size;
}

// Expects a three-letter tag followed by the encoded picture, the layout that encodeBmp and
// encodeRaw produce. What was held before is unloaded first, so a failure leaves the provider
// empty.
bool CUIFStreamedBitmapProvider::decodeImage(const void* data, unsigned size)
{
    unloadBitmap();
    if (data == nullptr || size < 4) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (std::memcmp(bytes, "raw", 3) == 0) {
        // Raw pictures return without applyTransparency and so keep the transparent colour that
        // the raw decoder worked out, whatever the setters were given.
        m_bitmap = streamedDecodeRaw(bytes + 3, size - 3);
        return m_bitmap != nullptr;
    }
    const char type[4] = {static_cast<char>(bytes[0]), static_cast<char>(bytes[1]), static_cast<char>(bytes[2]), 0};
    std::unique_ptr<GkImageConverter> converter = streamedConverterFor(type);
    if (!converter) {
        return false;
    }
    streamedResetDecoding();
    s_streamedDecoding.memory = bytes + 3;
    s_streamedDecoding.memoryLeft = size - 3;
    m_decoding = true;
    converter->SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
    converter->SetDataCallback(streamedDataCallback);
    if (converter->DecodeImages(kStreamedStillImages) == 1) {
        converter->ConvertImages();
        // Images after the first are not used: a picture decoded from memory is a still one, even
        // if it is a GIF with several frames.
        m_bitmap = converter->GetImage(0);
    }
    streamedResetDecoding();
    m_decoding = false;
    if (m_bitmap == nullptr) {
        g_trace.line(TCSI::kTraceWarning, "UIF::CUIFStreamedBitmapProvider::initFromStream(...)    invalid bitmap!!!");
        return false;
    }
    applyTransparency(m_bitmap);
    return true;
}

// Takes ownership of the reader on every path: the shared state deletes it, also when its type is
// unknown. True means that the converter read the stream; m_bitmap can still be null then, as it
// is for an animation whose frames are disposed of.
bool CUIFStreamedBitmapProvider::decodeStream(IStreamReader* reader)
{
    unloadBitmap();
    if (reader == nullptr) {
        return false;
    }
    streamedResetDecoding();
    StreamedDecoding& d = s_streamedDecoding;
    d.reader = reader;
    // The old state must be reset before this, since the reset deletes whatever reader is stored
    // and would take the new one with it.
    d.streamLeft = reader->getSize();
    std::unique_ptr<GkImageConverter> converter = streamedConverterFor(reader->getType());
    if (!converter) {
        streamedResetDecoding();
        return false;
    }
    // Nothing reloads a provider that is not loadable: it reads every frame at once.
    if (!reloadsFrames()) {
        // Set before the decoding because it selects the frame limit below. It is not cleared by
        // unloadBitmap, so once a picture has been read in full, later readings take up to 300
        // frames at once.
        m_fullyDecoded = 1;
    }
    m_decoding = true;
    converter->SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
    converter->SetDataCallback(streamedDataCallback);
    const bool read = converter->DecodeImages(m_fullyDecoded != 0 ? kStreamedAllFrames : kStreamedFirstFrames) == 1;
    // Copied out because takeAnimatedGif needs the colour table while it may load the hourglass,
    // and that decoding collects a header of its own in the shared state.
    std::uint8_t header[kStreamedHeaderBytes];
    const std::size_t headerFill = d.headerFill;
    std::memcpy(header, d.header, headerFill);
    // The rest needs no more data; another decoding (a decoration picture) may start now.
    streamedResetDecoding();
    if (read) {
        auto* gif = dynamic_cast<GkGifConverter*>(converter.get());
        // The version follows the three letters of the GIF signature. A GIF of another version, or
        // with a single image, is shown as a still picture from its first image.
        const bool version89a = headerFill >= 6 && std::memcmp(header + 3, "89a", 3) == 0;
        if (gif != nullptr && gif->ImageCount() > 1 && version89a) {
            takeAnimatedGif(*gif, header, headerFill);
        } else {
            converter->ConvertImages();
            m_bitmap = converter->GetImage(0);
            if (m_bitmap != nullptr) {
                applyTransparency(m_bitmap);
            }
        }
    }
    m_decoding = false;
    return read;
}

// Takes ownership of a bitmap decoded elsewhere; unloadBitmap destroys it later. Null just leaves
// the provider empty. The provider's own transparency settings are applied here, as the decoding
// elsewhere did not know them.
void CUIFStreamedBitmapProvider::takeDecoded(GkBitmap* bitmap)
{
    unloadBitmap();
    m_bitmap = bitmap;
    if (m_bitmap != nullptr) {
        applyTransparency(m_bitmap);
    }
}

// Chooses between two ways of playing. If no frame has a disposal above 1, each frame only adds to
// those before it, and one canvas in m_bitmap can be drawn over step by step. Otherwise m_bitmap
// stays null and drawFrames puts the frames on the screen directly.
void CUIFStreamedBitmapProvider::takeAnimatedGif(GkGifConverter& converter, const std::uint8_t* header,
                                                 std::size_t headerFill)
{
    const int count = converter.ImageCount();
    const GkGifFrameInfo* info = converter.FrameInfo();
    bool disposes = false;
    for (int i = 0; i < count; ++i) {
        disposes = disposes || info[i].disposal > 1;
    }
    // The canvas is composed by the bitmap drawer, which holds at most 1000 rows and columns.
    const GkBitmap* first = converter.GetImage(0);
    // The size limit concerns just the canvas, so animations with disposal, which do not use one,
    // are let through.
    if (!disposes && first != nullptr &&
        (first->width > CUIFBitmapDrawer::kMaxSide || first->height > CUIFBitmapDrawer::kMaxSide)) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "UIF::CUIFStreamedBitmapProvider: animation of %u x %u pixels shown as a still picture",
                      static_cast<unsigned>(first->width), static_cast<unsigned>(first->height));
        g_trace.line(TCSI::kTraceWarning, text);
        converter.ConvertImages();
        m_bitmap = converter.GetImage(0);
        if (m_bitmap != nullptr) {
            applyTransparency(m_bitmap);
        }
        return;
    }
    // Byte 10 of a GIF holds the screen descriptor's packed field. Bit 0x80 tells that a global
    // colour table follows at byte 13, and the low three bits give its size: 0xF7 means 2 << 7 =
    // 256 entries, 0x81 means 4.
    const std::uint8_t packed = headerFill >= 13 ? header[10] : 0;
    if ((packed & 0x80) != 0) {
        const std::size_t entries = std::size_t{2} << (packed & 0x07);
        m_palette.reset(new std::uint32_t[256]());
        // Takes complete entries only, so a table cut short by the collected header leaves the
        // remaining colours at 0, as the array was created zeroed.
        for (std::size_t i = 0; i < entries && 13 + i * 3 + 2 < headerFill; ++i) {
            const std::uint8_t* rgb = header + 13 + i * 3;
            m_palette[i] = CUIFColor(rgb[0], rgb[1], rgb[2], 0).getValue();
        }
    } else {
        // Without a global table there is no common palette, so the frames are converted to 32-bit
        // pixels instead of staying 8-bit indexes.
        converter.ConvertImages();
    }
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        GkBitmap* bitmap = converter.GetImage(i);
        if (bitmap == nullptr) {
            continue;
        }
        total += std::uint64_t{bitmap->width} * bitmap->height;
        if (m_palette) {
            // The frame keeps its 8-bit indexes and borrows the palette shared by all frames. Its
            // transparent value is therefore an index, not a colour. m_palette must live as long
            // as the frames do.
            bitmap->flags = static_cast<std::uint8_t>(bitmap->flags | GkBitmap::kOwnPalette);
            bitmap->bitsPerPixel = 8;
            bitmap->palette = m_palette.get();
            if (info[i].transparentFlag != 0) {
                bitmap->flags = static_cast<std::uint8_t>(bitmap->flags | GkBitmap::kTransparent);
                bitmap->transparent = info[i].transparentIndex;
            } else {
                bitmap->flags = static_cast<std::uint8_t>(bitmap->flags & ~GkBitmap::kTransparent);
            }
        }
        // GIF delays are in hundredths of a second, so a delay of 7 is stored as 70 ms.
        m_frames.push_back({bitmap, info[i].delay * 10, info[i].disposal, info[i].left, info[i].top});
    }
    const std::string text = "Animated GIF total data size: " + std::to_string(total);
    g_trace.line(TCSI::kTraceInfo, text.c_str());
    m_currentFrame = 0;
    GkScreen* screen = GkThing::GetScreen();
    // With m_bitmap left null, getBitmap answers the current frame's bitmap and draw goes to
    // drawFrames.
    if (disposes || m_frames.empty() || screen == nullptr) {
        return;
    }
    m_bitmap = screen->CreateBitmap(m_frames[0].bitmap->width, m_frames[0].bitmap->height, true);
    if (m_bitmap == nullptr) {
        return;
    }
    drawFrameIntoCanvas(0);
    // Just the first frames have been read so far, so an hourglass is centred on the canvas until
    // step has the whole picture loaded.
    if (m_fullyDecoded == 0) {
        const GkBitmap* hourglass = streamedDecoration("hourglass_small", s_streamedHourglass)->getBitmap();
        // Loading the hourglass may have evicted this picture.
        if (hourglass != nullptr && m_bitmap != nullptr) {
            CUIFBitmapDrawer::drawInto(m_bitmap, static_cast<std::int16_t>((m_bitmap->width - hourglass->width) / 2),
                                       static_cast<std::int16_t>((m_bitmap->height - hourglass->height) / 2),
                                       hourglass);
        }
    }
}

// Overrides whatever transparency the converter found: without a colour set by one of the setters,
// the picture becomes opaque.
void CUIFStreamedBitmapProvider::applyTransparency(GkBitmap* bitmap) const
{
    if (m_hasTransparentColor != 0) {
        bitmap->flags = static_cast<std::uint8_t>(bitmap->flags | GkBitmap::kTransparent);
        bitmap->transparent = m_transparentColor;
    } else {
        bitmap->flags = static_cast<std::uint8_t>(bitmap->flags & ~GkBitmap::kTransparent);
    }
}

// Translates two 8-bit screen codes to the colours they stand for in 32-bit pixels, 0xFF to white
// and 0xE0 to red; other values are taken as they are. The picture already decoded is not changed,
// since applyTransparency reads these fields at a decoding.
void CUIFStreamedBitmapProvider::setTransparentIndex(std::uint32_t value)
{
    m_hasTransparentColor = 1;
    if (value == 0xFF) {
        m_transparentColor = kWhite;
    } else if (value == 0xE0) {
        m_transparentColor = CUIFColor(255, 0, 0, 0).getValue();
    } else {
        m_transparentColor = value;
    }
}

void CUIFStreamedBitmapProvider::setTransparentColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    m_transparentColor = CUIFColor().setRgb(red, green, blue).getValue();
    m_hasTransparentColor = 1;
}

// Leaves the provider empty but usable. Subscribers and timer go first, so that nothing steps an
// animation whose frames are being destroyed. The transparency settings and m_fullyDecoded
// survive, which lets a reload keep its colour and read all frames.
void CUIFStreamedBitmapProvider::unloadBitmap()
{
    IUIFBitmapCB::forgetProvider(this);
    stopTimer();
    streamedDestroyBitmap(m_bitmap);
    m_bitmap = nullptr;
    for (Frame& frame : m_frames) {
        streamedDestroyBitmap(frame.bitmap);
    }
    m_frames.clear();
    // Released after the frames, whose bitmaps point into it.
    m_palette.reset();
    m_currentFrame = 0;
    m_imageData = nullptr;
    m_imageSize = 0;
}

// True is for a derived provider that can read its picture again after an unload. decodeStream
// then starts with two frames, relying on step to unload them and on a later getBitmap to fetch
// the rest.
bool CUIFStreamedBitmapProvider::reloadsFrames() const
{
    return false;
}

bool CUIFStreamedBitmapProvider::isAnimated()
{
    return !m_frames.empty();
}

const GkBitmap* CUIFStreamedBitmapProvider::getBitmap()
{
    if (m_bitmap == nullptr && m_imageData != nullptr && m_imageSize > 0) {
        // The arguments are passed by value, so the decoding goes on although its unloadBitmap
        // clears both fields. As they stay cleared, data that fails to decode is not tried again
        // at each call.
        decodeImage(m_imageData, m_imageSize);
    }
    if (m_bitmap != nullptr) {
        return m_bitmap;
    }
    if (m_currentFrame >= 0 && static_cast<std::size_t>(m_currentFrame) < m_frames.size()) {
        return m_frames[static_cast<std::size_t>(m_currentFrame)].bitmap;
    }
    return nullptr;
}

void CUIFStreamedBitmapProvider::draw(GkThing* widget, const CUIFPlacement& placement, int drawMode,
                                      const GkRectangle& area, GkRectangle* remaining)
{
    if (m_bitmap != nullptr || m_frames.empty()) {
        IUIFBitmapProvider::draw(widget, placement, drawMode, area, remaining);
    } else {
        drawFrames(widget, placement, drawMode, area, remaining);
    }
    // Leaves the other threads room while an animation keeps the UI thread drawing.
    if (m_animation != nullptr) {
        platform::sleepMs(5);
    }
}

void CUIFStreamedBitmapProvider::drawFrames(GkThing* widget, const CUIFPlacement& placement, int drawMode,
                                            const GkRectangle& area, GkRectangle* remaining)
{
    const GkBitmap* first = m_frames[0].bitmap;
    // Done before the test for a screen and a widget, so that the placement is given the remaining
    // area even when nothing can be drawn.
    const GkRectangle placed = placement.place(area, static_cast<std::int16_t>(first->width),
                                               static_cast<std::int16_t>(first->height), remaining);
    GkScreen* screen = GkThing::GetScreen();
    if (screen == nullptr || widget == nullptr) {
        return;
    }
    const std::size_t current = static_cast<std::size_t>(m_currentFrame);
    auto drawAt = [&](int x, int y, std::size_t index) {
        const Frame& frame = m_frames[index];
        screen->Bitmap(widget,
                       GkPosition(static_cast<std::int16_t>(x + frame.x), static_cast<std::int16_t>(y + frame.y)),
                       frame.bitmap, false);
    };
    if (drawMode == kStreamedTiled) {
        // A side of 0 would keep the loops below from ever advancing.
        if (first->width == 0 || first->height == 0) {
            return;
        }
        const GkRectangle& clip = widget->ClipRect();
        for (int y = area.top; y <= clip.bottom; y += first->height) {
            for (int x = area.left; x <= clip.right; x += first->width) {
                // Every tile is built from all frames up to the current one, in order and without
                // regard to their disposal.
                for (std::size_t i = 0; i <= current; ++i) {
                    drawAt(x, y, i);
                }
            }
        }
        return;
    }
    // Nothing is kept between drawings, so each one repeats the earlier frames that the current
    // frame needs beneath it. Frames with disposal 3 are left out of that background, as they are
    // undone after being shown.
    const int disposal = m_frames[current].disposal;
    if (disposal == 2) {
        drawAt(placed.left, placed.top, current);
        return;
    }
    std::size_t from = 0;
    std::size_t to = current; // exclusive
    if (disposal == 3) {
        // Back to the last frame that stays, and from the last frame before it that cleared.
        std::size_t end = current;
        // With disposals 1, 2, 1, 3, 3 and the last frame current, this loop goes back to end = 3.
        // The next one finds frame 1 with disposal 2, so frames 1 and 2 are drawn and then frame
        // 4.
        while (end > 0 && m_frames[end - 1].disposal == 3) {
            --end;
        }
        to = end;
        from = 0;
        for (std::size_t i = end; i > 0; --i) {
            if (m_frames[i - 1].disposal == 2) {
                from = i - 1;
                break;
            }
        }
    }
    for (std::size_t i = from; i < to; ++i) {
        if (m_frames[i].disposal != 3) {
            drawAt(placed.left, placed.top, i);
        }
    }
    drawAt(placed.left, placed.top, current);
}

// The first subscriber starts the animation; later ones find it running and change nothing. For a
// picture of which just the first frames are decoded, the first step comes after 50 ms whatever
// the frame's delay, because that step triggers the full reading.
void CUIFStreamedBitmapProvider::onSubscribed(IUIFBitmapCB*)
{
    if (m_animation != nullptr || m_frames.empty()) {
        return;
    }
    m_animation = new CAnimation(this);
    startTimer(m_fullyDecoded != 0 ? m_frames[static_cast<std::size_t>(m_currentFrame)].delay : kStreamedStartMs);
}

// Creates the timer object anew if stopTimer has dropped it, as it has when togglePlay resumes a
// paused animation.
void CUIFStreamedBitmapProvider::startTimer(int milliseconds)
{
    if (m_animation == nullptr) {
        m_animation = new CAnimation(this);
    }
    m_animation->start(milliseconds);
}

void CUIFStreamedBitmapProvider::stopTimer()
{
    if (m_animation != nullptr) {
        CAnimation* animation = m_animation;
        // Cleared before end(), which may delete the object at once, so that the provider does not
        // keep a dangling pointer.
        m_animation = nullptr;
        animation->end();
    }
}

// One tick of the animation. The index moves first and wraps, so with 5 frames 4 is followed by 0.
// The animation stops by itself when notifyBitmapChanged answers false.
void CUIFStreamedBitmapProvider::step()
{
    if (m_frames.empty()) {
        stopTimer();
        return;
    }
    m_currentFrame = static_cast<int>((static_cast<std::size_t>(m_currentFrame) + 1) % m_frames.size());
    if (!IUIFBitmapCB::notifyBitmapChanged(this)) {
        stopTimer();
        return;
    }
    // A subscriber may have unloaded the picture or stopped the animation meanwhile.
    if (m_animation == nullptr || m_frames.empty()) {
        return;
    }
    if (m_fullyDecoded == 0) {
        // The next getBitmap reads every frame; the widget subscribes again when it draws.
        m_fullyDecoded = 1;
        // This also stops the timer, from within that timer's own message, so the timer object
        // deletes itself once the message is done.
        unloadBitmap();
        return;
    }
    if (m_bitmap != nullptr) {
        // At the start of a new round the canvas is emptied; otherwise the last frames of the
        // previous round would show through wherever frame 0 is transparent.
        if (m_currentFrame == 0) {
            clearCanvas();
        }
        drawFrameIntoCanvas(static_cast<std::size_t>(m_currentFrame));
        // Repeated at every step, since the new frame may have covered the pause picture.
        drawDecoration(false);
    }
    // Tested again because loading the decoration may have unloaded this provider. Each frame sets
    // the timer to its own delay.
    if (m_animation != nullptr && !m_frames.empty()) {
        startTimer(m_frames[static_cast<std::size_t>(m_currentFrame)].delay);
    }
}

void CUIFStreamedBitmapProvider::clearCanvas()
{
    if (m_bitmap == nullptr || (m_bitmap->flags & GkBitmap::kTransparent) == 0 || m_bitmap->data == nullptr) {
        return;
    }
    std::fill_n(static_cast<std::uint32_t*>(m_bitmap->data), std::size_t{m_bitmap->width} * m_bitmap->height,
                m_bitmap->transparent);
}

void CUIFStreamedBitmapProvider::drawFrameIntoCanvas(std::size_t index)
{
    if (m_bitmap == nullptr || index >= m_frames.size()) {
        return;
    }
    const Frame& frame = m_frames[index];
    CUIFBitmapDrawer::drawInto(m_bitmap, static_cast<std::int16_t>(frame.x), static_cast<std::int16_t>(frame.y),
                               frame.bitmap);
}

// Draws both ends of the range. Frames only add to the canvas, so it is correct only if it already
// shows the frame before `from`, or if `from` is 0, which clears it first.
void CUIFStreamedBitmapProvider::redrawCanvas(std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i <= to && i < m_frames.size(); ++i) {
        if (i == 0) {
            clearCanvas();
        }
        drawFrameIntoCanvas(i);
    }
}

// Puts the picture 5 pixels from the right and bottom edges: on a canvas of 100 x 80, one of 20 x
// 20 lands at 75, 55. With `play` set the subscribers are notified here, as the animation stands
// still and no step will do it.
void CUIFStreamedBitmapProvider::drawDecoration(bool play)
{
    if (m_bitmap != nullptr && IUIFBitmapCB::askAllowsPlayPause(this)) {
        CUIFLoadableBitmapProvider* provider = play ? streamedDecoration("play_movie", s_streamedPlay)
                                                    : streamedDecoration("pause_movie", s_streamedPause);
        const GkBitmap* picture = provider->getBitmap();
        // Loading the decoration may have evicted the canvas.
        if (picture != nullptr && m_bitmap != nullptr) {
            CUIFBitmapDrawer::drawInto(m_bitmap, static_cast<std::int16_t>(m_bitmap->width - picture->width - 5),
                                       static_cast<std::int16_t>(m_bitmap->height - picture->height - 5), picture);
        }
    }
    if (play) {
        IUIFBitmapCB::notifyBitmapChanged(this);
    }
}

void CUIFStreamedBitmapProvider::togglePlay(IUIFBitmapCB*)
{
    if (m_animation != nullptr) {
        stopTimer();
        drawDecoration(true);
        return;
    }
    // The canvas is tested last because the notification may unload the picture.
    if (m_frames.empty() || !IUIFBitmapCB::notifyBitmapChanged(this) || m_bitmap == nullptr) {
        return;
    }
    // Composes the canvas again from frame 0, which removes the play picture drawn when it was
    // paused. The next frame then follows after 600 ms.
    redrawCanvas(0, static_cast<std::size_t>(m_currentFrame));
    startTimer(kStreamedResumeMs);
}

// Moves a paused or playing animation to another frame and leaves it paused, with the play picture
// shown. An absolute value is a frame index. False means that the frame did not change through
// this call, yet the timer may have been stopped.
bool CUIFStreamedBitmapProvider::scrub(IUIFBitmapCB*, bool relative, int value)
{
    if (m_frames.empty() || !IUIFBitmapCB::notifyBitmapChanged(this) || m_bitmap == nullptr) {
        return false;
    }
    stopTimer();
    const int count = static_cast<int>(m_frames.size());
    int target = value;
    if (relative) {
        // Moving by 1.3 canvas widths runs through all frames: with 20 frames and a width of 100,
        // a value of 13 moves 2 frames. A value of 5 gives 0.77, which moves none and is carried,
        // so a second 5 makes 1.54 and moves one frame. Truncation towards zero makes this work in
        // both directions.
        const float moved =
            static_cast<float>(count) * static_cast<float>(value) / (static_cast<float>(m_bitmap->width) * 1.3F) +
            s_streamedScrubCarry;
        const int whole = static_cast<int>(moved);
        s_streamedScrubCarry = moved - static_cast<float>(whole);
        if (whole == 0) {
            drawDecoration(true);
            return false;
        }
        target = m_currentFrame + whole;
    }
    target = std::clamp(target, 0, count - 1);
    // Going forward, drawing can continue on the present canvas: from 6 to 9 it draws 6 to 9.
    // Going back, later frames cannot be taken off again, so from 6 to 4 it clears the canvas and
    // draws 0 to 4.
    redrawCanvas(target > m_currentFrame ? static_cast<std::size_t>(m_currentFrame) : 0,
                 static_cast<std::size_t>(target));
    m_currentFrame = target;
    drawDecoration(true);
    return true;
}

// Maps each 8-bit code, three bits red, three green and two blue, to three bytes in that order.
// Code 0xE0 gives 255, 0, 0 and 0xE3 gives 255, 0, 255. The table is built at the first call and
// stays valid until the process ends.
const std::uint8_t* CUIFStreamedBitmapProvider::colorTable()
{
    static const auto* table = [] {
        static std::uint8_t entries[256 * 3];
        constexpr std::uint8_t kRedGreen[8] = {0x00, 0x22, 0x44, 0x66, 0x99, 0xBB, 0xDD, 0xFF};
        constexpr std::uint8_t kBlue[4] = {0x00, 0x44, 0xBB, 0xFF};
        for (int code = 0; code < 256; ++code) {
            entries[code * 3] = kRedGreen[code >> 5];
            entries[code * 3 + 1] = kRedGreen[code >> 2 & 0x07];
            entries[code * 3 + 2] = kBlue[code & 0x03];
        }
        return entries;
    }();
    return table;
}

// Writes the tag "bmp" and then a complete BMP file, which decodeImage can read back. The returned
// size includes the tag. For a null bitmap or an unsupported depth the result is null and the size
// 0.
std::unique_ptr<std::uint8_t[]> CUIFStreamedBitmapProvider::encodeBmp(const GkBitmap* bitmap, std::uint32_t& size)
{
    size = 0;
    TCSI_ASSERT_AT(bitmap != nullptr, 1018);
    if (bitmap == nullptr) {
        return nullptr;
    }
    std::uint32_t rowBytes = 0;
    std::uint32_t entries = 0;
    std::uint16_t depth = 0;
    const std::uint32_t width = bitmap->width;
    const std::uint32_t height = bitmap->height;
    switch (bitmap->bitsPerPixel) {
    case 1:
        rowBytes = (width + 7) / 8, entries = 2, depth = 1;
        break;
    case 2:
    // 2-bit pixels are widened to 4 bits, so both depths share one row size: 5 pixels need 3
    // bytes.
    case 4:
        rowBytes = (width + 1) / 2, entries = 16, depth = 4;
        break;
    case 8:
        rowBytes = width, entries = 256, depth = 8;
        break;
    case 16:
        rowBytes = 2 * width, depth = 16;
        break;
    case 24:
    case 32:
        rowBytes = 3 * width, depth = 24;
        break;
    default:
        return nullptr;
    }
    // BMP rows fill whole groups of four bytes: 5 pixels at 24 bits take 15 bytes, padded to 16.
    // The padding is 0 because the buffer is created zeroed.
    const std::uint32_t padded = (rowBytes + 3) & ~3U;
    const std::uint32_t offset = 54 + 4 * entries;
    const std::uint32_t fileSize = offset + padded * height;
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[fileSize + 3]());
    std::uint8_t* p = buffer.get();
    std::memcpy(p, "bmpBM", 5);
    p += 5;
    // The order is fixed by the BMP headers: file size, reserved, pixel offset, then the 40-byte
    // info header with its width and height. Offsets and sizes count from "BM", not from the tag.
    for (std::uint32_t v : {fileSize, 0U, offset, 40U, width, height}) {
        streamedPutLe32(p, v);
    }
    streamedPutLe16(p, 1);
    streamedPutLe16(p, depth);
    for (std::uint32_t v : {0U, fileSize - offset, 0U, 0U, entries, entries}) {
        streamedPutLe32(p, v);
    }
    const std::uint8_t* table = colorTable();
    for (std::uint32_t i = 0; i < entries; ++i, p += 4) {
        // Four colours exist at this depth; the other twelve entries stay black, but the loop
        // still moves p past them.
        if (bitmap->bitsPerPixel == 2 && i >= 4) {
            continue;
        }
        p[0] = table[i * 3 + 2];
        p[1] = table[i * 3 + 1];
        p[2] = table[i * 3];
    }
    const std::uint32_t sourceRow = (width * bitmap->bitsPerPixel + 7) / 8;
    const auto* pixels = static_cast<const std::uint8_t*>(bitmap->data);
    // A BMP with a positive height stores its bottom row first, so the source is walked from its
    // last row up. Without source pixels the rows are skipped and stay 0.
    for (std::uint32_t row = height; row-- > 0; p += padded) {
        if (pixels == nullptr) {
            continue;
        }
        const std::uint8_t* in = pixels + std::size_t{row} * sourceRow;
        switch (bitmap->bitsPerPixel) {
        case 2:
            for (std::uint32_t i = 0; i < rowBytes; ++i) {
                // Output byte i holds pixels 2i and 2i + 1 of the source's four per byte.
                const std::uint8_t source = in[i / 2];
                const int shift = (i % 2) == 0 ? 4 : 0;
                // Takes two source pixels and spreads them over two half bytes: source 0xE4 holds
                // pixels 3, 2, 1, 0 and becomes 0x32 and 0x10.
                const std::uint8_t pair = static_cast<std::uint8_t>(source >> shift & 0x0F);
                p[i] = static_cast<std::uint8_t>((pair >> 2) << 4 | (pair & 0x03));
                // With an odd width the last byte holds one pixel; its lower half would otherwise
                // show the source's filling bits.
                if (2 * i + 1 >= width) {
                    p[i] &= 0xF0;
                }
            }
            break;
        case 24:
            for (std::uint32_t x = 0; x < width; ++x) {
                // Bitmaps flagged kScreenMade have their three bytes copied in order; for others
                // the first and the third are exchanged.
                const bool keep = (bitmap->flags & GkBitmap::kScreenMade) != 0;
                p[x * 3] = in[x * 3 + (keep ? 0 : 2)];
                p[x * 3 + 1] = in[x * 3 + 1];
                p[x * 3 + 2] = in[x * 3 + (keep ? 2 : 0)];
            }
            break;
        case 32:
            for (std::uint32_t x = 0; x < width; ++x) {
                std::memcpy(p + x * 3, in + x * 4, 3);
            }
            break;
        default:
            std::memcpy(p, in, std::min(sourceRow, rowBytes));
            break;
        }
    }
    size = fileSize + 3;
    return buffer;
}

// Writes the form that streamedDecodeRaw reads: the tag, a ten-byte header and the pixels as they
// lie in memory. A depth other than 8, 16, 24 or 32, or a bitmap without data, gives the 13
// leading bytes alone, and decoding those yields pixels of 0.
std::unique_ptr<std::uint8_t[]> CUIFStreamedBitmapProvider::encodeRaw(const GkBitmap* bitmap, std::uint32_t& size)
{
    size = 0;
    TCSI_ASSERT_AT(bitmap != nullptr, 1253);
    if (bitmap == nullptr) {
        return nullptr;
    }
    std::uint32_t pixelBytes = 0;
    switch (bitmap->bitsPerPixel) {
    case 8:
    case 16:
    case 24:
    case 32:
        pixelBytes = std::uint32_t{bitmap->width} * bitmap->height * (bitmap->bitsPerPixel / 8U);
        break;
    default:
        break;
    }
    if (bitmap->data == nullptr) {
        pixelBytes = 0;
    }
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[13 + pixelBytes]());
    std::uint8_t* p = buffer.get();
    std::memcpy(p, "raw", 3);
    p += 3;
    *p++ = bitmap->flags;
    *p++ = bitmap->bitsPerPixel;
    streamedPutLe16(p, bitmap->width);
    streamedPutLe16(p, bitmap->height);
    streamedPutLe32(p, bitmap->transparent);
    if (pixelBytes != 0) {
        std::memcpy(p, bitmap->data, pixelBytes);
    }
    size = 13 + pixelBytes;
    return buffer;
}

} // namespace UIF
