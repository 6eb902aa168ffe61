#include "ui/UICTalix0/CUIWinSewing.h"

#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UUII/IUUIWindowManager.h"

namespace UICTalix0 {

namespace {

// The preview's ground: dark, as the sewing sub-applications draw the stitches in near white.
constexpr std::uint32_t kSewingPreviewFill = 0x00303848;
// The rows of the name and of the number text.
constexpr std::int16_t kSewingNameY = 4;
constexpr std::int16_t kSewingNumberY = 236;
constexpr std::uint16_t kSewingTextHeight = 22;

} // namespace

CUIWinSewing::CUIWinSewing(UICSew::CUICSewApp* app) : UICSew::CUICSewWin(app) {}

CUIWinSewing::~CUIWinSewing()
{
    close();
}

void CUIWinSewing::show(GkThing* parent)
{
    if (m_content != nullptr || parent == nullptr) {
        return;
    }
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    const auto width = static_cast<std::uint16_t>(size.width);
    m_content = makeLeastWindowPanel(width, static_cast<std::uint16_t>(size.height));
    addLeastText(m_content, 0, kSewingNameY, width, kSewingTextHeight, kWindowName);
    if (UICSew::CUICSewStitchSnapshotCombination* combination = getStitchSnapshotCombination()) {
        auto* preview = new UIF::CUIFPanel(kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight, combination, 0,
                                           UICSew::CUICSewStitchSnapshot::STYLE_WIDE_MARGIN |
                                               UICSew::CUICSewStitchSnapshot::STYLE_GRID);
        UIF::CUIFVisualAspect* aspect = preview->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
        aspect->fillColor() = UIF::CUIFColor(kSewingPreviewFill);
        aspect->frameStyle() = 1;
        aspect->bitmap()->set(combination->getDrawer(), UIF::CUIFPlacement());
        m_content->AddToEnd(preview, false);
        m_preview = preview;
    }
    if (UICUtil::CUIModelText* number = getModelText()) {
        addLeastText(m_content, 0, kSewingNumberY, width, kSewingTextHeight, number);
    }
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

void CUIWinSewing::close()
{
    if (m_content != nullptr) {
        // The kit deletes the widgets later, maybe after the sewing UI controller and its preview
        // have gone: the preview lets go of it now.
        if (m_preview != nullptr) {
            m_preview->setModel(new UIF::CUIFDefaultPresentationModel);
            m_preview->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->bitmap()->set(nullptr, UIF::CUIFPlacement());
        }
        m_content->destroyLater();
        m_content = nullptr;
        m_preview = nullptr;
    }
}

} // namespace UICTalix0
