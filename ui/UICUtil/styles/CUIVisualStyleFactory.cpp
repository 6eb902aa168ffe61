#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/styles/UICUtilStyleTable.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/CUIFVisualStyle.h"
#include "ui/UIF/looks/CUIFVisualStyleKind.h"
#include "ui/UIF/looks/CUIFVisualStyleSet.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cmath>

namespace UICUtil {

namespace {

// The last delivered KVD_GUI_STYLE (temporary layer with fall-through); false when there is none.
bool vsfGuiStyle(std::int32_t& value)
{
    return readParameterLong(PARI::CMsgPARParameterChanged::getParameter(CUIVisualStyleFactory::kGuiStyle), value);
}

void vsfSetColour(UIF::CUIFColor& colour, const StyleColour& setting)
{
    switch (setting.kind) {
    case StyleColour::kRgb:
        colour.setRgb(setting.red, setting.green, setting.blue);
        break;
    case StyleColour::kNone:
        colour.setHasValue(false);
        break;
    case StyleColour::kMode1:
        colour.setMode(1);
        break;
    case StyleColour::kLeave:
        break;
    }
}

void vsfSetPicture(UIF::CUIFBitmapDescriptor* slot, const StylePicture& setting,
                   UIF::CUIFStreamedBitmapProvider* wallpaper)
{
    slot->setDrawMode(setting.mode);
    if (setting.wallpaper) {
        slot->setProvider(wallpaper);
    }
}

UIF::CUIFVisualAspect* vsfMakeAspect(const StyleRow& row, UIF::CUIFStreamedBitmapProvider* wallpaper)
{
    auto* aspect = new UIF::CUIFVisualAspect(row.state);
    if (row.frameStyle != StyleRow::kLeave) {
        aspect->frameStyle() = row.frameStyle;
    }
    vsfSetColour(aspect->fillColor(), row.fill);
    vsfSetColour(aspect->frameColor(), row.frame);
    if (row.first.mode != StylePicture::kLeave) {
        vsfSetPicture(aspect->bitmap(), row.first, wallpaper);
    }
    if (row.second.mode != StylePicture::kLeave) {
        vsfSetPicture(aspect->bitmap2(), row.second, wallpaper);
    }
    return aspect;
}

} // namespace

CUIVisualStyleFactory::CUIVisualStyleFactory() : m_wallpaper(new UIF::CUIFStreamedBitmapProvider)
{
    m_wallpaper->addRef();
    buildStyleSets();
    registerParameter(kGuiStyle, true);
}

CUIVisualStyleFactory::~CUIVisualStyleFactory()
{
    // No widget may reach a set after it has gone.
    UIF::CUIFWidget::setStyleHook(nullptr);
    m_styleSets.clear();
    m_wallpaper->release();
}

void CUIVisualStyleFactory::buildStyleSets()
{
    // Kind tables and styles of the set being built, by kind and by kind and name; the set owns
    // them once added.
    std::map<std::pair<std::string, int>, UIF::CUIFVisualStyleKind*> kinds;
    std::map<std::pair<UIF::CUIFVisualStyleKind*, std::string>, UIF::CUIFVisualStyle*> styles;
    for (const StyleRow& row : styleTableRows()) {
        std::unique_ptr<UIF::CUIFVisualStyleSet>& set = m_styleSets[row.set];
        if (!set) {
            set = std::make_unique<UIF::CUIFVisualStyleSet>(row.set);
        }
        UIF::CUIFVisualStyleKind*& kind = kinds[{row.set, row.kind}];
        if (kind == nullptr) {
            auto made = std::make_unique<UIF::CUIFVisualStyleKind>(row.kind);
            TCSI_ASSERT(set->add(made.get()));
            kind = made.release();
        }
        UIF::CUIFVisualStyle*& style = styles[{kind, row.name}];
        if (style == nullptr) {
            auto made = std::make_unique<UIF::CUIFVisualStyle>(row.name);
            TCSI_ASSERT(kind->add(made.get()));
            style = made.release();
        }
        // The style holds the aspect's one reference.
        TCSI_ASSERT(style->add(vsfMakeAspect(row, m_wallpaper)));
    }
}

void CUIVisualStyleFactory::close()
{
    // The factory is a window adapter only for its accessors; it has no window to close.
    TCSI_ASSERT_AT(false, 193);
}

void CUIVisualStyleFactory::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    changeStyle();
}

void CUIVisualStyleFactory::changeStyle()
{
    std::int32_t guiStyle = 0;
    if (!vsfGuiStyle(guiStyle)) {
        return;
    }
    SERI::IFileContainer::ContainerPtr archive =
        SERI::IFileContainer::CFactory::instance().openContainer(kWallpaperArchive);
    if (archive.get() == nullptr) {
        return;
    }
    auto* styles = new CModelStyles();
    styles->addRef();
    const std::string thumbnail = styles->getSelectedEntryName();
    styles->release();

    const bool loaded = loadWallpaper(*archive, thumbnail);
    if (!loaded) {
        // No stream: the provider drops whatever picture it had.
        m_wallpaper->decodeStream(nullptr);
    }
    install(loaded ? kWallpaperSet : kPlainSet);

    GkPresentationManager* manager = GkThing::GetPresentationManager();
    GkMessageQueue* queue = GkThing::GetMessageQueue();
    if (manager != nullptr && queue != nullptr) {
        // A draw message redraws only what is invalid: the whole screen changes its look.
        manager->Invalidate(manager->RealRect());
        queue->Push(GkMessage(manager, GkMessage::kDraw));
    }
}

bool CUIVisualStyleFactory::loadWallpaper(SERI::IFileContainer& archive, const std::string& thumbnail)
{
    const std::size_t cut = thumbnail.rfind('_');
    if (cut == std::string::npos) {
        return false;
    }
    const std::string base = thumbnail.substr(0, cut);
    for (const char* type : {"gif", "png"}) {
        const std::string member = base + "." + type;
        auto reader = std::make_unique<CUIBitmapStreamFactory::CStreamReader>(archive.openMember(member), type);
        if (reader->getSize() != 0) {
            // A GIF that is there but does not decode leaves the PNG untried.
            const bool loaded = m_wallpaper->decodeStream(reader.release());
            if (!loaded) {
                g_trace.line(TCSI::kTraceWarning, std::string("CUIVisualStyleFactory: the wallpaper ") +
                                                      kWallpaperArchive + "|" + member + " gives no picture");
            }
            return loaded;
        }
    }
    return false;
}

void CUIVisualStyleFactory::install(const std::string& key)
{
    auto found = m_styleSets.find(key);
    if (found == m_styleSets.end()) {
        found = m_styleSets.find(kPlainSet);
    }
    if (found != m_styleSets.end()) {
        UIF::CUIFWidget::setStyleHook(found->second.get());
    }
}

// ---- the list of wallpapers ----

CUIVisualStyleFactory::CModelStyles::CModelStyles() : CUIModelFileContainer(kWallpaperArchive, kThumbnailPattern)
{
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerParameter(kGuiStyle, true);
    followParameter();
}

// The receiver's destructor ends the subscription.
CUIVisualStyleFactory::CModelStyles::~CModelStyles() = default;

float CUIVisualStyleFactory::CModelStyles::getValue()
{
    std::int32_t guiStyle = 0;
    if (!vsfGuiStyle(guiStyle)) {
        return -1.0f;
    }
    return static_cast<float>(wallpaperIndex(guiStyle));
}

void CUIVisualStyleFactory::CModelStyles::setValue(float value)
{
    const float texture = std::trunc(value);
    if (!(texture >= 0.0f && texture < static_cast<float>(kSkinFactor))) {
        g_trace.line(TCSI::kTraceWarning, "CUIVisualStyleFactory: the wallpaper number " + std::to_string(value) +
                                              " is outside 0 to 99 and is not set");
        return;
    }
    std::int32_t guiStyle = 0;
    const std::int32_t skin = vsfGuiStyle(guiStyle) && guiStyle > 0 ? guiStyle / kSkinFactor : 0;
    send(kGuiStyle, skin * kSkinFactor + static_cast<std::int32_t>(texture));
}

std::string CUIVisualStyleFactory::CModelStyles::getSelectedEntryName()
{
    auto* file = static_cast<CFile*>(entryForValue(getValue()));
    return file != nullptr ? file->getName() : std::string();
}

void CUIVisualStyleFactory::CModelStyles::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    followParameter();
}

void CUIVisualStyleFactory::CModelStyles::followParameter()
{
    CUIModelFileContainer::setValue(getValue());
}

} // namespace UICUtil
