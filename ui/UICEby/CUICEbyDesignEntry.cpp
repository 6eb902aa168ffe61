// Placeholder definitions until the design entries and transformation models are built.
#include "ui/UICEby/CUICEbyDesignEntry.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICEby {

using CD = CUICEbyCombinedDesign;

CD::CDesignEntry::CDesignEntry(CUICEbyCombinedDesign* owner, UEPI::IDesign* design) : m_design(design), m_owner(owner)
{
    TCSI_ASSERT(owner != nullptr);
}

CD::CDesignEntry::~CDesignEntry() = default;

void CD::CDesignEntry::applyTransformation(std::int32_t /*kind*/, float /*value*/, float /*secondValue*/) {}

void CD::CDesignEntry::reset() {}

void CD::CDesignEntry::refreshPosition() {}

void CD::CDesignEntry::refreshOtherEntries() {}

bool CD::CDesignEntry::isCombinationEntry() const
{
    return false;
}

CD::CModelDesignTransformation::CModelDesignTransformation(CUICEbyCombinedDesign* design, std::int32_t kind,
                                                           bool immediate)
    : m_immediate(immediate), m_kind(kind), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelDesignTransformation::~CModelDesignTransformation() = default;

float CD::CModelDesignTransformation::getDefaultValue()
{
    return 0.0F;
}

float CD::CModelDesignTransformation::getMinimum()
{
    return 0.0F;
}

float CD::CModelDesignTransformation::getMaximum()
{
    return 0.0F;
}

float CD::CModelDesignTransformation::getValue()
{
    return 0.0F;
}

void CD::CModelDesignTransformation::setValue(float /*value*/) {}

UIF::IUIFTextProvider* CD::CModelDesignTransformation::getTextProvider()
{
    return nullptr;
}

bool CD::CModelDesignTransformation::isEnabled()
{
    return false;
}

bool CD::CModelDesignTransformation::isSelected()
{
    return false;
}

void CD::CModelDesignTransformation::onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/) {}

CD::CModelDesignTransformation::CActionApply* CD::CModelDesignTransformation::createActionApply(bool apply)
{
    return new CActionApply(apply);
}

void CD::CModelDesignTransformation::applyPendingValues(bool /*apply*/) {}

void CD::CModelDesignTransformation::CActionApply::execute(float /*argument*/) {}

CD::CActionResetTransformations::CActionResetTransformations(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CActionResetTransformations::execute(float /*argument*/) {}

CD::CModelSelectedDesignChanged::CModelSelectedDesignChanged(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelSelectedDesignChanged::~CModelSelectedDesignChanged() = default;

void CD::CModelSelectedDesignChanged::onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/) {}

CD::CModelDesignTransformation* CUICEbyCombinedDesign::createModelDesignTransformation(std::int32_t kind,
                                                                                      bool immediate)
{
    return new CModelDesignTransformation(this, kind, immediate);
}

CD::CActionResetTransformations* CUICEbyCombinedDesign::createActionResetTransformations()
{
    return new CActionResetTransformations(this);
}

} // namespace UICEby
