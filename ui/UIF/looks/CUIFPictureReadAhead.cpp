#include "ui/UIF/looks/CUIFPictureReadAhead.h"

#include "gui_kit/image/GkPngConverter.h"
#include "gui_kit/screen/GkBitmap.h"
#include "platform/AheadThread.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace UIF {

namespace {

// The largest encoded picture read ahead: the factory's pictures are a few tens of kilobytes.
constexpr std::uint32_t kAheadMostBytes = 4000000;
constexpr std::uint32_t kAheadChunk = 32000;
// As many as a loadable provider's first decoding asks for (a PNG holds one).
constexpr int kAheadImages = 2;

struct AheadPicture {
    std::string name;
    std::vector<std::uint8_t> bytes;
    GkBitmap* bitmap = nullptr; // written by the decoding; read once it has been waited for
    platform::AheadThread::Work decoding;
};

// The bytes that the decoding on this thread reads: the converter's data callback has no context.
struct AheadFeed {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t at = 0;
};
thread_local AheadFeed t_aheadFeed;

int aheadDataCallback(std::uint16_t, std::uint16_t state, GkImageConverter* converter)
{
    AheadFeed& feed = t_aheadFeed;
    if ((state & GkImageConverter::kMoreData) == 0 || feed.bytes == nullptr || feed.at >= feed.bytes->size()) {
        return 0;
    }
    const std::size_t offer = std::min<std::size_t>(kAheadChunk, feed.bytes->size() - feed.at);
    feed.at += converter->PutData(feed.bytes->data() + feed.at, offer);
    return 1;
}

// The decoding thread: the PNG converted to 32-bit pixels as a streamed provider has it, or null.
GkBitmap* aheadDecode(const std::vector<std::uint8_t>& bytes)
{
    t_aheadFeed = AheadFeed{&bytes, 0};
    GkPngConverter converter(0);
    converter.SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
    converter.SetDataCallback(aheadDataCallback);
    GkBitmap* bitmap = nullptr;
    if (converter.DecodeImages(kAheadImages) == 1) {
        converter.ConvertImages();
        bitmap = converter.GetImage(0);
    }
    t_aheadFeed = AheadFeed{};
    return bitmap;
}

void aheadFree(GkBitmap* bitmap)
{
    if (bitmap != nullptr) {
        ::operator delete(bitmap->data);
        delete bitmap;
    }
}

// Waits for each decoding and frees what it made.
void aheadDiscard(std::vector<std::unique_ptr<AheadPicture>>& pictures)
{
    for (auto& picture : pictures) {
        picture->decoding.wait();
        aheadFree(picture->bitmap);
    }
    pictures.clear();
}

// The pictures read ahead and not taken, freed at the end of the process at the latest, and the
// thread that decodes them, in the host's idle class: the start-up's own threads do not wait for
// it. The thread is joined at the end of the process.
struct AheadList {
    std::vector<std::unique_ptr<AheadPicture>> pictures;
    platform::AheadThread decoder{"picture-decode"};
    ~AheadList() { aheadDiscard(pictures); }
};

AheadList& aheadList()
{
    static AheadList list;
    return list;
}

std::vector<std::unique_ptr<AheadPicture>>::iterator aheadFind(const std::string& name)
{
    auto& pictures = aheadList().pictures;
    return std::find_if(pictures.begin(), pictures.end(), [&name](const auto& p) { return p->name == name; });
}

// Reads the whole stream; false when it does not give all the bytes it says it holds.
bool aheadReadAll(CUIFStreamedBitmapProvider::IStreamReader& reader, std::vector<std::uint8_t>& bytes)
{
    const std::uint32_t size = reader.getSize();
    if (size == 0 || size > kAheadMostBytes) {
        return false;
    }
    bytes.resize(size);
    return reader.read(bytes.data(), size);
}

class AheadMemoryReader : public CUIFStreamedBitmapProvider::IStreamReader {
public:
    AheadMemoryReader(const char* type, const std::vector<std::uint8_t>& bytes) : m_type(type), m_bytes(bytes) {}
    std::uint32_t getSize() override { return static_cast<std::uint32_t>(m_bytes.size()); }
    const char* getType() override { return m_type.c_str(); }
    bool read(void* buffer, std::uint32_t count) override
    {
        if (m_at >= m_bytes.size()) {
            return false;
        }
        const std::size_t n = std::min<std::size_t>(count, m_bytes.size() - m_at);
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return true;
    }

private:
    std::string m_type;
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
};

} // namespace

void CUIFPictureReadAhead::start(const std::string& name)
{
    IUIFBitmapStreamFactory* factory = IUIFBitmapStreamFactory::getInstance();
    if (factory == nullptr || name.empty() || holds(name)) {
        return;
    }
    std::unique_ptr<CUIFStreamedBitmapProvider::IStreamReader> reader(factory->openBitmapStream(name));
    if (!reader || std::strncmp(reader->getType(), "png", 3) != 0) {
        return;
    }
    auto picture = std::make_unique<AheadPicture>();
    picture->name = name;
    if (!aheadReadAll(*reader, picture->bytes)) {
        return;
    }
    AheadPicture* decoded = picture.get();
    picture->decoding = aheadList().decoder.post([decoded] { decoded->bitmap = aheadDecode(decoded->bytes); });
    if (!picture->decoding.queued()) {
        // No thread: the picture is decoded when it is first drawn, as without the read-ahead.
        return;
    }
    aheadList().pictures.push_back(std::move(picture));
}

bool CUIFPictureReadAhead::holds(const std::string& name)
{
    return !aheadList().pictures.empty() && aheadFind(name) != aheadList().pictures.end();
}

GkBitmap* CUIFPictureReadAhead::take(const std::string& name, const char* type, const std::vector<std::uint8_t>& bytes)
{
    auto& pictures = aheadList().pictures;
    const auto it = aheadFind(name);
    if (it == pictures.end()) {
        return nullptr;
    }
    std::unique_ptr<AheadPicture> picture = std::move(*it);
    pictures.erase(it);
    picture->decoding.wait();
    if (type == nullptr || std::strncmp(type, "png", 3) != 0 || picture->bytes != bytes) {
        aheadFree(picture->bitmap);
        return nullptr;
    }
    return std::exchange(picture->bitmap, nullptr);
}

void CUIFPictureReadAhead::discardAll()
{
    aheadDiscard(aheadList().pictures);
}

CUIFStreamedBitmapProvider::IStreamReader* CUIFPictureReadAhead::memoryReader(const char* type,
                                                                              const std::vector<std::uint8_t>& bytes)
{
    return new AheadMemoryReader(type != nullptr ? type : "", bytes);
}

} // namespace UIF

// NOTE 1: the same picture. The factory finds a name in the skin archive first, then in the
// graphics archive, the language archives and loose files; the skin and the language are set by
// parameter notices that may come after the read-ahead. The picture decoded ahead is therefore
// taken only when the stream that the factory gives for the name at the first drawing holds the
// very bytes decoded (some tens of kilobytes compared), so the pixels are those a decoding then
// would give. The decoding ahead uses a converter and a data feed of its own thread, not the one
// decoding state of the streamed providers, which stays the UI thread's.
