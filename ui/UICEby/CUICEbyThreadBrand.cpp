/*
 * Loads thread charts from an archive and keeps the chosen thread in step with the current stop
 * layer of the combined design. Selecting a chart file leads to modelChanged, which opens the file
 * and hands it to the thread list; the list parses it and then looks up the layer's thread. A
 * newly selected layer can in turn make the list switch the pattern or file, which may come back
 * through modelChanged, so m_syncing stops the loop. Choosing an entry assigns its thread to the
 * current layer; the map-all action assigns nearest colours to several layers.
 */
#include "ui/UICEby/CUICEbyThreadBrand.h"

#include "machine/UEPI/IStopLayer.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFColorBitmapProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace UICEby {

namespace {

// syncToCurrentStopLayer picks one of these three patterns from the layer's type: pens for paint
// layers, stones for stone layers, threads for the rest.
constexpr const char* kTbThreadPattern = "*.tch";
constexpr const char* kTbPenPattern = "*.pch";
constexpr const char* kTbStonePattern = "*.sch";
constexpr std::int16_t kTbSwatchWidth = 35;
constexpr std::int16_t kTbSwatchHeight = 34;
// Number, brand, description, one field that is not read, then red, green and blue.
constexpr std::size_t kTbChartFields = 7;

bool tbEqualNoCase(const char* a, const char* b)
{
    // The cast keeps tolower defined for characters above 127. The loop stops at the end of the
    // shorter text, so "Abc" and "Abcd" differ in the final comparison.
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

// A decimal number as the C run time's atoi reads it (leading blanks, a sign, digits; nothing read
// gives 0), kept in the low bits without overflow.
std::uint8_t tbColorComponent(const std::string& field)
{
    std::size_t at = 0;
    while (at < field.size() && (field[at] == ' ' || field[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) {
        negative = field[at] == '-';
        ++at;
    }
    // Unsigned arithmetic wraps instead of overflowing, and only the low byte is kept: "300" gives
    // 44 and "-1" gives 255.
    std::uint32_t value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        value = value * 10u + static_cast<std::uint32_t>(field[at] - '0');
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<std::uint8_t>(value & 0xFFu);
}

// A float value as a whole number toward zero; one that no int32 holds (or not a number) counts as
// -1, which selects nothing.
std::int32_t tbIndexOf(float value)
{
    // Written as a negated range so that NaN, which fails both comparisons, also lands here;
    // converting such a value would be undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) {
        return -1;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// ---- the thread-brand object ----

CUICEbyThreadBrand::CUICEbyThreadBrand(CUICEbyCombinedDesign* combinedDesign) : m_combinedDesign(combinedDesign) {}

CUICEbyThreadBrand::~CUICEbyThreadBrand()
{
    // terminate lets the models go; this only covers an object that was never terminated.
    if (m_threadList != nullptr) {
        m_threadList->release();
        m_threadList = nullptr;
    }
    if (m_chartFiles != nullptr) {
        m_chartFiles->removeObserver(this);
        m_chartFiles->release();
        m_chartFiles = nullptr;
    }
}

bool CUICEbyThreadBrand::create()
{
    m_chartFiles = new UICUtil::CUIModelFileContainer(m_archive, kTbThreadPattern);
    m_chartFiles->addRef();
    m_chartFiles->addObserver(this);
    m_threadList = new CThreadList(this);
    m_threadList->addRef();
    // Comes last because modelChanged does nothing until both models exist; a notification from an
    // earlier selection would load no chart.
    m_chartFiles->setValue(0.0f);
    return getThingContainer()->create();
}

void CUICEbyThreadBrand::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    getThingContainer()->initialize(handle);
}

void CUICEbyThreadBrand::deInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    getThingContainer()->deInitialize(handle);
}

bool CUICEbyThreadBrand::startOnThread(FwThread* thread)
{
    return getThingContainer()->startOnThread(thread);
}

void CUICEbyThreadBrand::start()
{
    getThingContainer()->start();
}

void CUICEbyThreadBrand::terminate()
{
    // The list goes while this object still exists, since its destructor asks the owner for the
    // combined design to unregister from it.
    if (m_threadList != nullptr) {
        m_threadList->release();
        m_threadList = nullptr;
    }
    if (m_chartFiles != nullptr) {
        m_chartFiles->removeObserver(this);
        m_chartFiles->release();
        m_chartFiles = nullptr;
    }
    getThingContainer()->terminate();
    // The object must have been made with new, and nothing may touch it after terminate returns.
    delete this;
}

void CUICEbyThreadBrand::modelChanged()
{
    // create and terminate pass through states with one model missing; a notification arriving
    // then is ignored.
    if (m_threadList == nullptr || m_chartFiles == nullptr) {
        return;
    }
    // With no file selected the chart stays null, and loadChart then keeps the threads it has but
    // still looks up the layer's thread.
    const std::string path = m_chartFiles->getSelectedFilePath();
    SERI::IFileContainer::ReaderPtr chart;
    if (!path.empty()) {
        chart = SERI::IFileContainer::CFactory::instance().openFile(path);
    }
    m_threadList->loadChart(chart.get());
}

// ---- the thread list ----

CUICEbyThreadBrand::CThreadList::CThreadList(CUICEbyThreadBrand* owner) : m_owner(owner)
{
    TCSI_ASSERT(owner != nullptr);
    m_threads.reserve(50);
    m_codeEntry = new UICUtil::CUIModelText;
    m_codeEntry->addRef();
    m_codeEntry->addTextCB(this);
    if (CUICEbyCombinedDesign* combined = design()) {
        combined->addDesignCB(this);
    }
}

CUICEbyThreadBrand::CThreadList::~CThreadList()
{
    if (CUICEbyCombinedDesign* combined = design()) {
        combined->removeDesignCB(this);
    }
    m_codeEntry->removeTextCB(this);
    m_codeEntry->release();
    clearThreads();
}

CUICEbyCombinedDesign* CUICEbyThreadBrand::CThreadList::design() const
{
    return m_owner->getCombinedDesign();
}

void CUICEbyThreadBrand::CThreadList::clearThreads()
{
    std::vector<CThread*> threads;
    // The member is emptied first, so a release that leads back into the list finds no
    // half-released entries.
    threads.swap(m_threads);
    for (CThread* thread : threads) {
        thread->release();
    }
}

const char* CUICEbyThreadBrand::CThreadList::getChartBrand() const
{
    return m_threads.empty() ? "" : m_threads.front()->getBrand();
}

UIF::CUIFPresentationModel* CUICEbyThreadBrand::CThreadList::entryForValue(float value)
{
    // The negated test also turns away NaN, and the upper bound keeps the cast below within the
    // vector.
    if (!(value >= 0.0f) || value >= static_cast<float>(m_threads.size())) {
        return nullptr;
    }
    return m_threads[static_cast<std::size_t>(value)];
}

void CUICEbyThreadBrand::CThreadList::setValue(float value)
{
    // Cleared before m_selected is set, so a text callback that this may cause cannot overwrite
    // the new selection.
    m_codeEntry->setText("");
    m_selected = tbIndexOf(value);
    CUICEbyCombinedDesign* combined = design();
    // A value past the end is stored as the selection but assigns no thread.
    if (combined != nullptr && value >= 0.0f && value < static_cast<float>(m_threads.size())) {
        combined->setStopLayerThread(combined->getCurrentStopLayer(), m_threads[static_cast<std::size_t>(m_selected)]);
    }
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::onStopLayerSelected(std::int32_t /*previousStopLayer*/,
                                                          std::int32_t /*newStopLayer*/)
{
    syncToCurrentStopLayer(true);
}

void CUICEbyThreadBrand::CThreadList::onValueChanged(float value)
{
    char code[16];
    // The typed number becomes plain digits, 12.0 giving "12", to match codes that parseLine has
    // stripped of leading zeros. This only moves the selection; the layer keeps its thread.
    std::snprintf(code, sizeof code, "%" PRId32, tbIndexOf(value));
    m_selected = indexOfCode(code);
    notifyObservers();
}

std::int32_t CUICEbyThreadBrand::CThreadList::indexOfCode(const char* code) const
{
    for (std::size_t i = 0; i < m_threads.size(); ++i) {
        if (std::strcmp(m_threads[i]->getNumber(), code) == 0) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Splits at commas into seven fields and returns a thread holding one reference for the caller, or
// null when there are fewer. "0012,Abc,Red,x,200,0,16" gives number "12", brand "Abc" and colour
// 200, 0, 16; an eighth field is ignored.
CUICEbyThreadBrand::CThreadList::CThread* CUICEbyThreadBrand::CThreadList::parseLine(const char* line,
                                                                                     std::size_t length)
{
    if (length > kMaxLineLength) {
        length = kMaxLineLength;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= length && fields.size() < kTbChartFields; ++i) {
        // The end of the line closes the last field like a comma; testing it first keeps
        // line[length] from being read.
        if (i == length || line[i] == ',') {
            // Nothing after a last comma is no field.
            if (i == length && start == length && !fields.empty()) {
                break;
            }
            fields.emplace_back(line + start, i - start);
            start = i + 1;
        }
    }
    if (fields.size() < kTbChartFields) {
        return nullptr;
    }
    std::size_t zeros = 0;
    while (zeros < fields[0].size() && fields[0][zeros] == '0') {
        ++zeros;
    }
    auto* thread = new CThread;
    thread->addRef();
    thread->setNumber(fields[0].c_str() + zeros);
    thread->setBrand(fields[1].c_str());
    thread->setDescription(fields[2].c_str());
    thread->setRed(tbColorComponent(fields[4]));
    thread->setGreen(tbColorComponent(fields[5]));
    thread->setBlue(tbColorComponent(fields[6]));
    return thread;
}

void CUICEbyThreadBrand::CThreadList::loadChart(FSAI::IReader* stream)
{
    m_codeEntry->setText("");
    if (stream != nullptr && stream->isOk()) {
        clearThreads();
        m_selected = -1;
        // Observers hear of the empty list before the reading starts, so none needs to keep
        // showing a released thread.
        notifyObservers();
        std::string line;
        auto takeLine = [&] {
            // Skipping empty lines makes a carriage return followed by a line feed end one line,
            // not two.
            if (!line.empty()) {
                // The list takes over the reference parseLine returns; clearThreads gives it back.
                if (CThread* thread = parseLine(line.data(), line.size())) {
                    m_threads.push_back(thread);
                }
                line.clear();
            }
        };
        char buffer[4096];
        for (;;) {
            const std::uint32_t got = stream->read(buffer, sizeof buffer);
            if (got == 0) {
                break;
            }
            for (std::uint32_t i = 0; i < got; ++i) {
                if (buffer[i] == '\n' || buffer[i] == '\r') {
                    takeLine();
                } else if (line.size() < kMaxLineLength) {
                    // The rest of an overlong line is dropped. The line outlives the buffer, so
                    // one split across two reads is joined again.
                    line.push_back(buffer[i]);
                }
            }
        }
        // A last line without a line break is taken here.
        takeLine();
        notifyObservers();
    }
    // No chart switch here: the file was just chosen, and the lookup must not replace it.
    syncToCurrentStopLayer(false);
}

void CUICEbyThreadBrand::CThreadList::syncToCurrentStopLayer(bool switchChart)
{
    // Switching the pattern or file below can reload the chart and call this again; the inner call
    // returns and the outer one sets the selection.
    if (m_syncing) {
        return;
    }
    CUICEbyCombinedDesign* combined = design();
    UEPI::IStopLayer* layer = combined != nullptr ? combined->getCurrentStopLayer() : nullptr;
    UEPI::IThreadData* layerThread = layer != nullptr ? layer->getThreadData() : nullptr;
    if (layerThread == nullptr || m_threads.empty()) {
        return;
    }
    m_syncing = true;
    m_selected = -1;
    const std::string brand = layerThread->getBrand() != nullptr ? layerThread->getBrand() : "";
    const std::string code = layerThread->getNumber() != nullptr ? layerThread->getNumber() : "";
    const char* extension = ".tch";
    const char* pattern = kTbThreadPattern;
    const std::int32_t type = CUICEbyCombinedDesign::getStopLayerType(layer);
    if (type == CUICEbyCombinedDesign::kLayerPaint) {
        extension = ".pch";
        pattern = kTbPenPattern;
    } else if (CUICEbyCombinedDesign::isStoneLayerType(type)) {
        extension = ".sch";
        pattern = kTbStonePattern;
    }
    UICUtil::CUIModelFileContainer* files = m_owner->getChartFileList();
    if (switchChart && files != nullptr && files->getPattern() != pattern) {
        files->setPattern(pattern);
        files->setValue(0.0f);
    }
    // Checked again, because a changed pattern may have left the list empty.
    if (!m_threads.empty()) {
        const char* chartBrand = getChartBrand();
        // Equal brands match in any letter case; otherwise the chart's brand may begin with the
        // layer's, as "Abcdef" does with "Abc". An empty layer brand matches any chart.
        bool match =
            tbEqualNoCase(chartBrand, brand.c_str()) || std::strncmp(chartBrand, brand.c_str(), brand.size()) == 0;
        if (switchChart && !match && files != nullptr) {
            // Charts are looked up by file name, brand "Abc" on a paint layer wanting "Abc.pch".
            const std::string wanted = brand + extension;
            for (std::size_t i = 0; i < files->getFileCount(); ++i) {
                auto* file =
                    static_cast<UICUtil::CUIModelFileContainer::CFile*>(files->entryForValue(static_cast<float>(i)));
                if (file != nullptr && tbEqualNoCase(file->getName().c_str(), wanted.c_str())) {
                    files->setValue(static_cast<float>(i));
                    match = true;
                    break;
                }
            }
        }
        if (match) {
            // Searches the list as it is after a possible switch; an unknown code leaves -1.
            m_selected = indexOfCode(code.c_str());
            notifyObservers();
        }
    }
    m_syncing = false;
}

// Squared colour distance with weights that depend on the mean red: red counts 2 to 3, green 4,
// blue 3 to 2. Against black, 255 of red gives 162308 and 255 of green 260100. The root is left
// out, as only the order matters.
std::int32_t CUICEbyThreadBrand::CThreadList::colorDistance(std::int32_t r1, std::int32_t g1, std::int32_t b1,
                                                            std::int32_t r2, std::int32_t g2, std::int32_t b2)
{
    const std::int32_t rmean = (r1 + r2) / 2;
    const std::int32_t dr = r1 - r2;
    const std::int32_t dg = g1 - g2;
    const std::int32_t db = b1 - b2;
    return (((512 + rmean) * dr * dr) >> 8) + 4 * dg * dg + (((767 - rmean) * db * db) >> 8);
}

void CUICEbyThreadBrand::CThreadList::mapAllDesignStopLayers()
{
    CUICEbyCombinedDesign* combined = design();
    if (m_threads.empty() || combined == nullptr) {
        return;
    }
    const std::string chartBrand = getChartBrand();
    const std::int32_t currentType = CUICEbyCombinedDesign::getStopLayerType(combined->getCurrentStopLayer());
    const std::int32_t count = combined->getStopLayerCount();
    for (std::int32_t i = 0; i < count; ++i) {
        UEPI::IStopLayer* layer = combined->getStopLayerAt(i);
        UEPI::IThreadData* own = layer != nullptr ? layer->getThreadData() : nullptr;
        // Layers already in the chart's brand keep their thread.
        if (own == nullptr || (own->getBrand() != nullptr && chartBrand == own->getBrand())) {
            continue;
        }
        std::size_t nearest = 0;
        std::int32_t best = 0;
        for (std::size_t t = 0; t < m_threads.size(); ++t) {
            CThread* thread = m_threads[t];
            const std::int32_t distance = colorDistance(own->getRed(), own->getGreen(), own->getBlue(),
                                                        thread->getRed(), thread->getGreen(), thread->getBlue());
            // A tie keeps the earlier thread.
            if (t == 0 || distance < best) {
                best = distance;
                nearest = t;
            }
        }
        const std::int32_t type = CUICEbyCombinedDesign::getStopLayerType(layer);
        // The chart is picked for the current layer's kind, so layers of another kind are left
        // alone; all stone types count as one kind.
        const bool sameKind = type == currentType || (CUICEbyCombinedDesign::isStoneLayerType(type) &&
                                                      CUICEbyCombinedDesign::isStoneLayerType(currentType));
        if (!sameKind) {
            continue;
        }
        combined->setStopLayerThread(layer, m_threads[nearest]);
        if (i == combined->getCurrentStopLayerIndex()) {
            m_selected = static_cast<std::int32_t>(nearest);
            notifyObservers();
        }
    }
}

CUICEbyThreadBrand::CThreadList::CActionMapAllDesignStopLayers*
CUICEbyThreadBrand::CThreadList::createActionMapAllDesignStopLayers()
{
    // Handed over without a reference, so the taker must add one.
    return new CActionMapAllDesignStopLayers(this);
}

// ---- one thread ----

CUICEbyThreadBrand::CThreadList::CThread::~CThread()
{
    if (m_swatch != nullptr) {
        m_swatch->release();
    }
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

void CUICEbyThreadBrand::CThreadList::CThread::setBlue(std::uint8_t value)
{
    m_blue = value;
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setGreen(std::uint8_t value)
{
    m_green = value;
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setRed(std::uint8_t value)
{
    m_red = value;
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setBrand(const char* text)
{
    m_brand = text != nullptr ? text : "";
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setNumber(const char* text)
{
    m_code = text != nullptr ? text : "";
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setDescription(const char* text)
{
    m_name = text != nullptr ? text : "";
    notifyObservers();
}

UIF::IUIFTextProvider* CUICEbyThreadBrand::CThreadList::CThread::getTextProvider()
{
    // Number and description, as "12. Red", cut to the buffer and written anew at each request.
    std::snprintf(m_text, sizeof m_text, "%s. %s", m_code.c_str(), m_name.c_str());
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_text, false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

UIF::IUIFBitmapProvider* CUICEbyThreadBrand::CThreadList::CThread::getBitmapProvider()
{
    // The swatch is made once, so the colour must be set before the first request, as parseLine
    // does; later setters do not change it.
    if (m_swatch == nullptr) {
        const UIF::CUIFColor color(m_red, m_green, m_blue, 255);
        if (CUICEbyCombinedDesign::s_designEditing) {
            m_swatch = new UIF::CUIFColorBitmapProvider(color, color, UIF::CUIFPlacement());
        } else {
            m_swatch = new UIF::CUIFColorBitmapProvider(color, UIF::CUIFColor(0, 0, 0, 255),
                                                        UIF::CUIFPlacement(0, 4, 1, 0, true));
            m_swatch->setSize(kTbSwatchWidth, kTbSwatchHeight);
        }
        m_swatch->addRef();
    }
    return m_swatch;
}

void CUICEbyThreadBrand::CThreadList::CThread::prepareWidget(UIF::CUIFWidget* widget)
{
    UIF::CUIFVisualAspect* aspect = widget != nullptr ? widget->getOwnCurrentVisualAspect() : nullptr;
    if (!CUICEbyCombinedDesign::s_designEditing || aspect == nullptr) {
        return;
    }
    const std::uint8_t level = UIF::CUIFColor::readableTextLevel(m_red, m_green, m_blue);
    // Fill and first text change only where they already have a colour; the second text is
    // recoloured whenever it exists.
    if (aspect->fillColor().isSet()) {
        aspect->fillColor().setRgb(level, level, level);
    }
    if (UIF::CUIFTextDescriptor* text = aspect->existingText(); text != nullptr && text->getColor().isSet()) {
        text->getColor().setRgb(level, level, level);
    }
    if (UIF::CUIFTextDescriptor* text = aspect->existingText2()) {
        text->getColor().setRgb(level, level, level);
    }
}

// ---- the map-all action ----

CUICEbyThreadBrand::CThreadList::CActionMapAllDesignStopLayers::CActionMapAllDesignStopLayers(CThreadList* list)
    : m_list(list)
{
    TCSI_ASSERT(list != nullptr);
}

void CUICEbyThreadBrand::CThreadList::CActionMapAllDesignStopLayers::execute(float /*argument*/)
{
    m_list->mapAllDesignStopLayers();
}

} // namespace UICEby
