#include "ui/UICEby/CUICEbyCombinedDesign.h"

#include "framework/statecharts/FWK.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesignIterator.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/IThreadData.h"
#include "machine/UEPI/IUepMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICEby/UICEbyTrace.h"
#include "ui/UIF/looks/CUIFColor.h"

#include <algorithm>
#include <cstring>

namespace UICEby {

namespace {

// The switches go back to their values at the process's start when the framework ends, so that
// a test program can run the embroidery sub-application more than once.
void resetCombinedDesignSwitches()
{
    CUICEbyCombinedDesign::s_designEditing = false;
    CUICEbyCombinedDesign::s_hoopBySize = false;
    CUICEbyCombinedDesign::s_defaultBitmapWidth = 110;
    CUICEbyCombinedDesign::s_defaultBitmapHeight = 110;
}

[[maybe_unused]] const bool g_combinedDesignSwitchesResetAtEnd =
    (FWK::addEndAction(&resetCombinedDesignSwitches), true);

bool combinedTextContains(const char* text, const char* part)
{
    return text != nullptr && std::strstr(text, part) != nullptr;
}

// Takes a counted model: one reference for the combined design.
template <class T>
T* keepCombinedModel(T* model)
{
    model->addRef();
    return model;
}

template <class T>
void dropCombinedModel(T*& model)
{
    if (model != nullptr) {
        model->release();
        model = nullptr;
    }
}

} // namespace

CUICEbyCombinedDesign::CUICEbyCombinedDesign() = default;

CUICEbyCombinedDesign::~CUICEbyCombinedDesign()
{
    clearCachedDrawings();
    deleteDesignEntries();
    m_designCallbacks.clear();
    delete m_redrawTimer;
}

bool CUICEbyCombinedDesign::create()
{
    UIF::CUIFDefaultPresentationModel::addRef();
    m_drawer = keepCombinedModel(new CDrawer(this));
    m_modelDesignWidth = keepCombinedModel(new CModelDesignWidth(this));
    m_modelDesignHeight = keepCombinedModel(new CModelDesignHeight(this));
    m_modelDesignExtent = keepCombinedModel(new CModelDesignExtent(this));
    m_modelStitchingTime = keepCombinedModel(new CModelStitchingTime(this));
    m_modelDesignSelector = keepCombinedModel(new CModelDesignSelector(this));
    m_modelStopLayerSelector = keepCombinedModel(new CModelStopLayerSelector(this));
    m_modelThreadColor = keepCombinedModel(new CModelCurrentStopLayerThreadColor(this));
    m_modelThreadCode = keepCombinedModel(new CModelCurrentStopLayerThreadCode(this));
    m_modelThreadBrand = keepCombinedModel(new CModelCurrentStopLayerThreadBrand(this));
    m_modelStopLayerMode = keepCombinedModel(new CModelStopLayerMode(this));
    m_modelHoopPosMode = keepCombinedModel(new CModelHoopPosMode(this));
    m_modelCanDelete = keepCombinedModel(new CModelCanDeleteSelectedDesign(this));
    m_actionDelete = keepCombinedModel(new CActionDeleteSelectedDesign(this));
    m_modelCanClone = keepCombinedModel(new CModelCanCloneSelectedDesign(this));
    m_actionClone = keepCombinedModel(new CActionCloneSelectedDesign(this));
    m_modelHasMultipleStopLayers = keepCombinedModel(new CModelHasMultipleStopLayers(this));
    m_modelHasDesign = keepCombinedModel(new CModelHasDesign(this));
    m_modelSelectedDesignChanged = keepCombinedModel(new CModelSelectedDesignChanged(this));
    m_redrawTimer = new CArtisticViewRedrawTimer(this, 1);
    UICI::IUIThing::create();
    return true;
}

void CUICEbyCombinedDesign::deInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICI::IUIThing::deInitialize(handle);
}

void CUICEbyCombinedDesign::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICI::IUIThing::initialize(handle);
}

bool CUICEbyCombinedDesign::resolveRelations()
{
    UEPI::IUepMGR* manager = UEPI::IUepMGR::getInstance();
    if (manager == nullptr) {
        g_trace.line(TCSI::kTraceError, "CUICEbyCombinedDesign: no UEPI::IUepMGR available!");
        return false;
    }
    m_combined = manager->getCombinedDesign();
    return UICI::IUIThing::resolveRelations();
}

void CUICEbyCombinedDesign::terminate()
{
    // The pictures go with the UI, before the GUI kit's screen.
    clearCachedDrawings();
    setModelHoop(nullptr);
    UICI::IUIThing::terminate();
    // The followers among the models leave the list as they end.
    dropCombinedModel(m_modelSelectedDesignChanged);
    dropCombinedModel(m_drawer);
    dropCombinedModel(m_modelDesignWidth);
    dropCombinedModel(m_modelDesignHeight);
    dropCombinedModel(m_modelDesignExtent);
    dropCombinedModel(m_modelStitchingTime);
    dropCombinedModel(m_modelDesignSelector);
    dropCombinedModel(m_modelStopLayerSelector);
    dropCombinedModel(m_modelThreadColor);
    dropCombinedModel(m_modelThreadCode);
    dropCombinedModel(m_modelThreadBrand);
    dropCombinedModel(m_modelStopLayerMode);
    dropCombinedModel(m_modelHoopPosMode);
    dropCombinedModel(m_modelCanDelete);
    dropCombinedModel(m_actionDelete);
    dropCombinedModel(m_modelCanClone);
    dropCombinedModel(m_actionClone);
    dropCombinedModel(m_modelHasMultipleStopLayers);
    dropCombinedModel(m_modelHasDesign);
    // A pending timeout dies with the timer.
    delete m_redrawTimer;
    m_redrawTimer = nullptr;
    UIF::CUIFDefaultPresentationModel::release();
}

void CUICEbyCombinedDesign::addDesignCB(IUIEbyDesignCB* callback)
{
    if (callback != nullptr &&
        std::find(m_designCallbacks.begin(), m_designCallbacks.end(), callback) == m_designCallbacks.end()) {
        m_designCallbacks.push_back(callback);
    }
}

void CUICEbyCombinedDesign::removeDesignCB(IUIEbyDesignCB* callback)
{
    if (callback == nullptr) {
        return;
    }
    m_designCallbacks.erase(std::remove(m_designCallbacks.begin(), m_designCallbacks.end(), callback),
                            m_designCallbacks.end());
}

UIF::IUIFBitmapProvider* CUICEbyCombinedDesign::getBitmapProvider()
{
    return m_drawer;
}

UIF::CUIFPresentationModel* CUICEbyCombinedDesign::getModelIsLetteringDesign() const
{
    return m_modelDesignSelector != nullptr ? m_modelDesignSelector->getModelIsLetteringDesign() : nullptr;
}

void CUICEbyCombinedDesign::setModelHoop(CUICEbyModelHoop* hoop)
{
    if (hoop == m_hoop) {
        return;
    }
    if (hoop != nullptr) {
        hoop->addRef();
    }
    CUICEbyModelHoop* old = m_hoop;
    m_hoop = hoop;
    if (old != nullptr) {
        old->release();
    }
}

// ---- queries ----

std::int32_t CUICEbyCombinedDesign::getDesignCount()
{
    if (m_combined == nullptr) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    m_combined->getDesignIterator(designs);
    return designs.get() != nullptr ? designs.get()->getCount() : 0;
}

UEPI::IDesign* CUICEbyCombinedDesign::getDesignAt(std::int32_t index)
{
    if (m_combined == nullptr) {
        return nullptr;
    }
    if (index < 0) {
        return m_combined;
    }
    if (index > 0xFFFF) {
        return nullptr;
    }
    return m_combined->getDesignAt(static_cast<unsigned short>(index));
}

bool CUICEbyCombinedDesign::isEmpty()
{
    return m_combined == nullptr || m_combined->getDesignAt(0) == nullptr;
}

UEPI::IDesign* CUICEbyCombinedDesign::getSelectedDesign()
{
    return getDesignAt(m_selectedDesign >= 0 ? m_selectedDesign : -1);
}

CUICEbyCombinedDesign::CDesignEntry* CUICEbyCombinedDesign::findDesignEntry(UEPI::IDesign* design)
{
    for (CDesignEntry* entry : m_designEntries) {
        if (entry->getDesign() == design) {
            return entry;
        }
    }
    return nullptr;
}

UEPI::CDesignRect CUICEbyCombinedDesign::getExtent(UEPI::IDesign* design)
{
    UEPI::IDesign* target = design != nullptr ? design : m_combined;
    return target != nullptr ? target->getExtent(true) : UEPI::CDesignRect();
}

UEPI::CDesignRect CUICEbyCombinedDesign::getExtentWithoutBasting()
{
    UEPI::CDesignRect extent;
    if (m_combined == nullptr) {
        return extent;
    }
    bool first = true;
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    m_combined->getDesignIterator(designs);
    while (UEPI::IDesign* design = designs.get()->next()) {
        const char* name = design->getName();
        if (name != nullptr && std::strcmp(name, kBastingStitchesName) == 0) {
            continue;
        }
        const UEPI::CDesignRect rect = design->getExtent(true);
        if (first) {
            extent = rect;
            first = false;
        } else {
            extent.unite(rect);
        }
    }
    return extent;
}

std::int32_t CUICEbyCombinedDesign::getStitchCount(UEPI::IDesign* design)
{
    UEPI::IDesign* target = design != nullptr ? design : m_combined;
    if (target == nullptr) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    target->getStitchIterator(stitches);
    return stitches.get() != nullptr ? stitches.get()->getCount() : 0;
}

bool CUICEbyCombinedDesign::readLastLong(std::uint16_t id, std::int32_t& value)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr variant = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (variant.isNull() || variant->isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getLong();
    return true;
}

std::int32_t CUICEbyCombinedDesign::getStitchingSpeed()
{
    std::int32_t limit = 0;
    if (!readLastLong(kSpeedLimitParameter, limit)) {
        return kDefaultStitchingSpeed;
    }
    // A limit below 2 would give a speed of 0 and a division by zero: the slowest speed is 1.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(static_cast<std::int64_t>(limit) * 70 / 100));
}

std::int32_t CUICEbyCombinedDesign::getStitchingTime(UEPI::IDesign* design)
{
    return getStitchCount(design) / getStitchingSpeed();
}

PARI::ParameterPtr CUICEbyCombinedDesign::getParameters()
{
    PARI::ParameterPtr information;
    if (m_combined != nullptr) {
        m_combined->getColorInformation(information);
    }
    return information;
}

std::int32_t CUICEbyCombinedDesign::getStopLayerCount()
{
    if (m_combined == nullptr) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    m_combined->getStopLayerIterator(layers);
    return layers.get() != nullptr ? layers.get()->getCount() : 0;
}

UEPI::IStopLayer* CUICEbyCombinedDesign::getStopLayerAt(std::int32_t index)
{
    if (m_combined == nullptr || index < 0 || index > 0xFFFF) {
        return nullptr;
    }
    return m_combined->getStopLayerAt(static_cast<unsigned short>(index));
}

UEPI::IStopLayer* CUICEbyCombinedDesign::getCurrentStopLayer()
{
    return m_currentStopLayer >= 0 ? getStopLayerAt(m_currentStopLayer) : nullptr;
}

std::int32_t CUICEbyCombinedDesign::getStopLayerStitchCount(std::int32_t index)
{
    UEPI::IStopLayer* layer = getStopLayerAt(index);
    if (layer == nullptr) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    layer->getStitchIterator(stitches);
    return stitches.get() != nullptr ? stitches.get()->getCount() : 0;
}

UEPI::CDesignRect CUICEbyCombinedDesign::getStopLayerExtent(UEPI::IStopLayer* stopLayer)
{
    return stopLayer != nullptr ? stopLayer->getExtent(false) : UEPI::CDesignRect();
}

void CUICEbyCombinedDesign::getStopLayerColor(UIF::CUIFColor& color, UEPI::IStopLayer* stopLayer)
{
    UEPI::IThreadData* thread = stopLayer != nullptr ? stopLayer->getThreadData() : nullptr;
    if (thread == nullptr) {
        color = UIF::CUIFColor(0, 0, 0, 0);
        return;
    }
    color = UIF::CUIFColor(thread->getRed(), thread->getGreen(), thread->getBlue(), 0);
}

bool CUICEbyCombinedDesign::isRecalculationNeeded()
{
    return m_combined != nullptr && m_combined->isRecalculationNeeded();
}

bool CUICEbyCombinedDesign::isDesignInsideHoop()
{
    if (m_hoop == nullptr || !m_hoop->hasSelectedHoop()) {
        return false;
    }
    if (m_hoopFit != -1) {
        return m_hoopFit == 1;
    }
    const UEPI::CDesignRect extent = getExtent(nullptr);
    bool inside = m_hoop->isInsideHoop(extent.left, extent.top) && m_hoop->isInsideHoop(extent.right, extent.top) &&
                  m_hoop->isInsideHoop(extent.right, extent.bottom) && m_hoop->isInsideHoop(extent.left, extent.bottom);
    if (!inside && m_combined != nullptr) {
        // The corners of the extent may lie outside a rounded outline while every needle point is
        // inside it.
        inside = true;
        UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
        m_combined->getDesignIterator(designs);
        while (inside) {
            UEPI::IDesign* design = designs.get()->next();
            if (design == nullptr) {
                break;
            }
            const char* name = design->getName();
            if (name != nullptr && std::strcmp(name, kBastingStitchesName) == 0) {
                continue;
            }
            UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
            design->getStitchIterator(stitches);
            while (UEPI::IStitchCoord* stitch = stitches.get()->next()) {
                if (!stitch->isStitch()) {
                    continue;
                }
                float x = 0.0F;
                float y = 0.0F;
                stitch->getPosition(x, y);
                if (!m_hoop->isInsideHoop(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))) {
                    inside = false;
                    break;
                }
            }
        }
    }
    m_hoopFit = inside ? 1 : 0;
    return inside;
}

// ---- special stop layers ----

std::int32_t CUICEbyCombinedDesign::getCutStepNumber(UEPI::IStopLayer* stopLayer)
{
    UEPI::IThreadData* thread = stopLayer != nullptr ? stopLayer->getThreadData() : nullptr;
    if (thread == nullptr) {
        return 0;
    }
    static constexpr const char* kBlank[] = {"Cut 1", "Cut 2", "Cut 3", "Cut 4"};
    static constexpr const char* kHyphen[] = {"Cut-1", "Cut-2", "Cut-3", "Cut-4"};
    const char* brand = thread->getBrand();
    const char* name = thread->getDescription();
    for (std::int32_t step = 0; step < 4; ++step) {
        if (combinedTextContains(brand, kBlank[step]) || combinedTextContains(brand, kHyphen[step]) ||
            combinedTextContains(name, kBlank[step]) || combinedTextContains(name, kHyphen[step])) {
            return step + 1;
        }
    }
    return 0;
}

std::int32_t CUICEbyCombinedDesign::getStopLayerType(UEPI::IStopLayer* stopLayer)
{
    const std::int32_t cutStep = getCutStepNumber(stopLayer);
    if (cutStep != 0) {
        return cutStep;
    }
    UEPI::IThreadData* thread = stopLayer != nullptr ? stopLayer->getThreadData() : nullptr;
    const char* name = thread != nullptr ? thread->getDescription() : nullptr;
    if (name == nullptr) {
        return kLayerOrdinary;
    }
    if (combinedTextContains(name, "<paint") || combinedTextContains(name, "<Paint") ||
        combinedTextContains(name, "<PAINT")) {
        return kLayerPaint;
    }
    if (!combinedTextContains(name, "<stone") && !combinedTextContains(name, "<Stone") &&
        !combinedTextContains(name, "<STONE")) {
        return kLayerOrdinary;
    }
    if (combinedTextContains(name, "SS10")) {
        return kLayerStoneSS10;
    }
    if (combinedTextContains(name, "SS12")) {
        return kLayerStoneSS12;
    }
    if (combinedTextContains(name, "SS16")) {
        return kLayerStoneSS16;
    }
    return kLayerStone;
}

bool CUICEbyCombinedDesign::isTransformationAllowed(std::int32_t kind)
{
    UEPI::IDesign* target = kind == 23 || kind == 24 ? getDesignAt(-1) : getSelectedDesign();
    if (target != nullptr && kind >= 5 && kind <= 24 && kind != 17 && kind != 21 && kind != 22 && kind != 23) {
        UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
        target->getStopLayerIterator(layers);
        while (UEPI::IStopLayer* layer = layers.get()->next()) {
            const std::int32_t type = getStopLayerType(layer);
            if (type >= 1 && type <= 9) {
                return false;
            }
        }
    }
    return kind != 24 || getStopLayerCount() > 1;
}

bool CUICEbyCombinedDesign::canCloneSelectedDesign()
{
    return getDesignCount() >= 1;
}

bool CUICEbyCombinedDesign::canDeleteSelectedDesign()
{
    const std::int32_t count = getDesignCount();
    if (s_designEditing) {
        return count >= 1;
    }
    return m_selectedDesign >= 0 && count > 1;
}

bool CUICEbyCombinedDesign::canResequenceColorLayers()
{
    if (!isTransformationAllowed(23) || m_combined == nullptr) {
        return false;
    }
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    m_combined->getStopLayerIterator(layers);
    std::vector<int> order;
    return layers.get() != nullptr && layers.get()->computeColorOrder(order);
}

// ---- notification ----

void CUICEbyCombinedDesign::notifyDesignChanged(bool contentChanged, std::int32_t reason)
{
    // Whatever changed, the kept pictures may show the old state.
    clearCachedDrawings();
    if (contentChanged) {
        m_hoopFit = -1;
        setArtisticView(false);
        if (m_redrawTimer != nullptr) {
            m_redrawTimer->restart();
        }
    }
    notifyObservers();
    if (m_modelDesignWidth != nullptr) {
        m_modelDesignWidth->update();
    }
    if (m_modelDesignHeight != nullptr) {
        m_modelDesignHeight->update();
    }
    if (m_modelDesignExtent != nullptr) {
        m_modelDesignExtent->update();
    }
    if (m_modelStitchingTime != nullptr) {
        m_modelStitchingTime->update();
    }
    // By index: a follower may leave the list while it is told.
    for (std::size_t i = 0; i < m_designCallbacks.size(); ++i) {
        m_designCallbacks[i]->onDesignChanged(contentChanged, reason);
    }
}

void CUICEbyCombinedDesign::refreshThreadModels()
{
    if (m_modelThreadColor != nullptr) {
        m_modelThreadColor->update();
    }
    if (m_modelThreadCode != nullptr) {
        m_modelThreadCode->update();
    }
    if (m_modelThreadBrand != nullptr) {
        m_modelThreadBrand->update();
    }
}

void CUICEbyCombinedDesign::refreshSelectionModels()
{
    if (m_modelDesignSelector != nullptr) {
        m_modelDesignSelector->update();
    }
    if (m_modelCanDelete != nullptr) {
        m_modelCanDelete->notifyObservers();
    }
    if (m_modelCanClone != nullptr) {
        m_modelCanClone->notifyObservers();
    }
}

void CUICEbyCombinedDesign::refreshModels(bool stopLayerFlag)
{
    if (m_modelDesignSelector != nullptr) {
        m_modelDesignSelector->update();
    }
    if (m_modelStopLayerSelector != nullptr) {
        m_modelStopLayerSelector->onStopLayerChanged(stopLayerFlag);
    }
    refreshThreadModels();
    if (m_modelStopLayerMode != nullptr) {
        m_modelStopLayerMode->update();
    }
    if (m_modelCanDelete != nullptr) {
        m_modelCanDelete->notifyObservers();
    }
    if (m_modelCanClone != nullptr) {
        m_modelCanClone->notifyObservers();
    }
    if (m_modelHasMultipleStopLayers != nullptr) {
        m_modelHasMultipleStopLayers->notifyObservers();
    }
    if (m_modelHasDesign != nullptr) {
        m_modelHasDesign->notifyObservers();
    }
}

// ---- design entries ----

CUICEbyCombinedDesign::CDesignEntry* CUICEbyCombinedDesign::ensureDesignEntry(UEPI::IDesign* design)
{
    if (design == nullptr) {
        return nullptr;
    }
    CDesignEntry* entry = findDesignEntry(design);
    if (entry == nullptr) {
        entry = new CDesignEntry(this, design);
        m_designEntries.push_back(entry);
    }
    return entry;
}

void CUICEbyCombinedDesign::deleteDesignEntries()
{
    for (CDesignEntry* entry : m_designEntries) {
        delete entry;
    }
    m_designEntries.clear();
}

void CUICEbyCombinedDesign::deleteDesignEntry(UEPI::IDesign* design)
{
    CDesignEntry* entry = findDesignEntry(design);
    if (entry != nullptr) {
        m_designEntries.remove(entry);
        delete entry;
    }
}

} // namespace UICEby
