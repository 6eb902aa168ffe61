// Placeholder definitions until the screens' models and actions are built: constructors keep
// the combined design, update hooks only notify, queries answer the framework's defaults.
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICEby {

using CD = CUICEbyCombinedDesign;

CD::CModelDesignWidth::CModelDesignWidth(CUICEbyCombinedDesign* design) : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelDesignWidth::update()
{
    notifyObservers();
}

CD::CModelDesignHeight::CModelDesignHeight(CUICEbyCombinedDesign* design) : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelDesignHeight::update()
{
    notifyObservers();
}

CD::CModelDesignExtent::CModelDesignExtent(CUICEbyCombinedDesign* design) : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelDesignExtent::update()
{
    notifyObservers();
}

CD::CModelStitchingTime::CModelStitchingTime(CUICEbyCombinedDesign* design) : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelStitchingTime::update()
{
    notifyObservers();
}

CD::CModelCurrentStopLayerThreadCode::CModelCurrentStopLayerThreadCode(CUICEbyCombinedDesign* design) : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelCurrentStopLayerThreadCode::update()
{
    notifyObservers();
}

CD::CModelCurrentStopLayerThreadBrand::CModelCurrentStopLayerThreadBrand(CUICEbyCombinedDesign* design) : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelCurrentStopLayerThreadBrand::update()
{
    notifyObservers();
}

CD::CModelCanDeleteSelectedDesign::CModelCanDeleteSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelCanDeleteSelectedDesign::isEnabled()
{
    return UIF::CUIFPresentationModel::isEnabled();
}

bool CD::CModelCanDeleteSelectedDesign::isVisible()
{
    return UIF::CUIFPresentationModel::isVisible();
}

CD::CModelCanCloneSelectedDesign::CModelCanCloneSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelCanCloneSelectedDesign::isEnabled()
{
    return UIF::CUIFPresentationModel::isEnabled();
}

bool CD::CModelCanCloneSelectedDesign::isVisible()
{
    return UIF::CUIFPresentationModel::isVisible();
}

CD::CModelHasMultipleStopLayers::CModelHasMultipleStopLayers(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelHasMultipleStopLayers::isEnabled()
{
    return UIF::CUIFPresentationModel::isEnabled();
}

bool CD::CModelHasMultipleStopLayers::isVisible()
{
    return UIF::CUIFPresentationModel::isVisible();
}

CD::CModelHasDesign::CModelHasDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelHasDesign::isVisible()
{
    return UIF::CUIFPresentationModel::isVisible();
}

CD::CModelCurrentStopLayerThreadColor::CModelCurrentStopLayerThreadColor(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelCurrentStopLayerThreadColor::~CModelCurrentStopLayerThreadColor() = default;

UIF::IUIFBitmapProvider* CD::CModelCurrentStopLayerThreadColor::getBitmapProvider()
{
    return nullptr;
}

void CD::CModelCurrentStopLayerThreadColor::update()
{
    notifyObservers();
}

CD::CModelDesignSelector::CModelDesignSelector(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelDesignSelector::~CModelDesignSelector() = default;

float CD::CModelDesignSelector::getValue()
{
    return UIF::CUIFValueModel::getValue();
}

float CD::CModelDesignSelector::getMinimum()
{
    return UIF::CUIFValueModel::getMinimum();
}

float CD::CModelDesignSelector::getMaximum()
{
    return UIF::CUIFValueModel::getMaximum();
}

void CD::CModelDesignSelector::setValue(float /*value*/) {}

bool CD::CModelDesignSelector::isSelected()
{
    return false;
}

bool CD::CModelDesignSelector::isVisible()
{
    return true;
}

UIF::IUIFTextProvider* CD::CModelDesignSelector::getTextProvider()
{
    return nullptr;
}

void CD::CModelDesignSelector::update()
{
    notifyObservers();
}

CD::CModelDesignSelector::CModelIsLetteringDesign::CModelIsLetteringDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelDesignSelector::CModelIsLetteringDesign::isVisible()
{
    return false;
}

CD::CModelStopLayerSelector::CModelStopLayerSelector(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelStopLayerSelector::~CModelStopLayerSelector() = default;

float CD::CModelStopLayerSelector::getValue()
{
    return UIF::CUIFValueModel::getValue();
}

float CD::CModelStopLayerSelector::getMinimum()
{
    return UIF::CUIFValueModel::getMinimum();
}

float CD::CModelStopLayerSelector::getMaximum()
{
    return UIF::CUIFValueModel::getMaximum();
}

void CD::CModelStopLayerSelector::setValue(float /*value*/) {}

bool CD::CModelStopLayerSelector::isSelected()
{
    return false;
}

bool CD::CModelStopLayerSelector::isVisible()
{
    return true;
}

UIF::CUIFPresentationModel* CD::CModelStopLayerSelector::entryForValue(float /*value*/)
{
    return nullptr;
}

UIF::IUIFTextProvider* CD::CModelStopLayerSelector::getTextProvider()
{
    return nullptr;
}

void CD::CModelStopLayerSelector::onStopLayerChanged(bool /*contentChanged*/)
{
    notifyObservers();
}

CD::CModelStopLayerSelector::CModelStopLayerType* CD::CModelStopLayerSelector::getModelStopLayerType()
{
    return nullptr;
}

CD::CModelStopLayerSelector::CModelBrightColor* CD::CModelStopLayerSelector::getModelBrightColor()
{
    return nullptr;
}

CD::CModelStopLayerSelector::CModelColor::CModelColor(CUICEbyCombinedDesign* design, std::int32_t index) : m_design(design), m_index(index)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelStopLayerSelector::CModelColor::~CModelColor() = default;

float CD::CModelStopLayerSelector::CModelColor::getValue()
{
    return UIF::CUIFValueModel::getValue();
}

float CD::CModelStopLayerSelector::CModelColor::getMinimum()
{
    return UIF::CUIFValueModel::getMinimum();
}

float CD::CModelStopLayerSelector::CModelColor::getMaximum()
{
    return UIF::CUIFValueModel::getMaximum();
}

bool CD::CModelStopLayerSelector::CModelColor::isSelected()
{
    return false;
}

bool CD::CModelStopLayerSelector::CModelColor::isVisible()
{
    return true;
}

UIF::IUIFBitmapProvider* CD::CModelStopLayerSelector::CModelColor::getBitmapProvider()
{
    return nullptr;
}

UIF::IUIFTextProvider* CD::CModelStopLayerSelector::CModelColor::getCaptionProvider()
{
    return nullptr;
}

UIF::IUIFTextProvider* CD::CModelStopLayerSelector::CModelColor::getTextProvider()
{
    return nullptr;
}

void CD::CModelStopLayerSelector::CModelColor::prepareWidget(UIF::CUIFWidget* /*widget*/) {}

bool CD::CModelStopLayerSelector::CModelColor::isBright(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return red + green + blue > 450;
}

CD::CModelStopLayerSelector::CModelStopLayerType::CModelStopLayerType(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

float CD::CModelStopLayerSelector::CModelStopLayerType::getValue()
{
    return UIF::CUIFValueModel::getValue();
}

float CD::CModelStopLayerSelector::CModelStopLayerType::getMinimum()
{
    return UIF::CUIFValueModel::getMinimum();
}

float CD::CModelStopLayerSelector::CModelStopLayerType::getMaximum()
{
    return UIF::CUIFValueModel::getMaximum();
}

CD::CModelStopLayerSelector::CModelBrightColor::CModelBrightColor(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

float CD::CModelStopLayerSelector::CModelBrightColor::getValue()
{
    return UIF::CUIFValueModel::getValue();
}

float CD::CModelStopLayerSelector::CModelBrightColor::getMinimum()
{
    return UIF::CUIFValueModel::getMinimum();
}

float CD::CModelStopLayerSelector::CModelBrightColor::getMaximum()
{
    return UIF::CUIFValueModel::getMaximum();
}

CD::CModelStopLayerMode::CModelStopLayerMode(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelStopLayerMode::~CModelStopLayerMode() = default;

float CD::CModelStopLayerMode::getValue()
{
    return UIF::CUIFValueModel::getValue();
}

float CD::CModelStopLayerMode::getMinimum()
{
    return UIF::CUIFValueModel::getMinimum();
}

float CD::CModelStopLayerMode::getMaximum()
{
    return UIF::CUIFValueModel::getMaximum();
}

void CD::CModelStopLayerMode::setValue(float /*value*/) {}

bool CD::CModelStopLayerMode::isSelected()
{
    return false;
}

bool CD::CModelStopLayerMode::isVisible()
{
    return true;
}

UIF::IUIFTextProvider* CD::CModelStopLayerMode::getTextProvider()
{
    return nullptr;
}

void CD::CModelStopLayerMode::update()
{
    notifyObservers();
}

CD::CModelHoopPosMode::CModelHoopPosMode(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

float CD::CModelHoopPosMode::getValue()
{
    return UIF::CUIFValueModel::getValue();
}

float CD::CModelHoopPosMode::getMinimum()
{
    return UIF::CUIFValueModel::getMinimum();
}

float CD::CModelHoopPosMode::getMaximum()
{
    return UIF::CUIFValueModel::getMaximum();
}

void CD::CModelHoopPosMode::setValue(float /*value*/) {}

bool CD::CModelHoopPosMode::isSelected()
{
    return false;
}

bool CD::CModelHoopPosMode::isVisible()
{
    return true;
}

CD::CActionDeleteSelectedDesign::CActionDeleteSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CActionDeleteSelectedDesign::execute(float /*argument*/) {}

CD::CActionCloneSelectedDesign::CActionCloneSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CActionCloneSelectedDesign::execute(float /*argument*/) {}

} // namespace UICEby
