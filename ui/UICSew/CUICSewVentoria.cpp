#include "ui/UICSew/CUICSewVentoria.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "platform/FactoryFiles.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewVentoriaModels.h"
#include "ui/UICSew/UICSewTrace.h"

#include <string>

namespace UICSew {

CUICSewVentoria::CUICSewVentoria(CUICSewControl* controller)
    : m_controller(controller),
      m_thread(THM::CThreadMGR::instance()->getThreadByOsId(FwOsServiceFactory::instance().getCurrentThreadId()))
{
    TCSI_ASSERT(controller != nullptr);
}

CUICSewVentoria::~CUICSewVentoria()
{
    releaseFabrics();
    for (UICI::CUIParamAdapter* model : m_parameterModels) {
        model->release();
    }
}

void CUICSewVentoria::releaseFabrics()
{
    // Taken out first: a fabric that goes may not find itself in the list any more.
    std::vector<CFabric*> fabrics;
    fabrics.swap(m_fabrics);
    for (CFabric* fabric : fabrics) {
        fabric->release();
    }
}

SERI::IInputStreamer& CUICSewVentoria::readFrom(SERI::IInputStreamer& streamer)
{
    releaseFabrics();
    return SERI::IComplexType::readFrom(streamer);
}

void CUICSewVentoria::serialize(SERI::ISerContext& context)
{
    const std::size_t before = m_fabrics.size();
    SERI::CComplexCollection<std::vector<CFabric*>> fabrics("Fabrics", &m_fabrics, this);
    context.addCollection(fabrics);
    // What a read added is held from now on.
    for (std::size_t i = before; i < m_fabrics.size(); ++i) {
        m_fabrics[i]->addRef();
    }
}

std::unique_ptr<SERI::IComplexType> CUICSewVentoria::create(const char* /*typeName*/)
{
    return std::make_unique<CFabric>(this);
}

bool CUICSewVentoria::readCatalogueFile(const char* fileName)
{
    SERI::CTextFileInput input(fileName, kFolder, SERI::kFormatByName, true);
    if (input.isGood()) {
        input.streamComplexType(*this);
    }
    if (!input.isGood()) {
        g_trace.line(TCSI::kTraceError, std::string("Failed to load: ") + fileName);
        return false;
    }
    return true;
}

bool CUICSewVentoria::readFactoryCopy()
{
    const platform::FactoryFileMending mending =
        platform::mendFactoryFile(std::string(kFolder) + "\\" + kFileName, "cannot be read");
    if (!mending.text.empty()) {
        g_trace.line(TCSI::kTraceError, mending.text);
    }
    return mending.mended && readCatalogueFile(kFileName);
}

void CUICSewVentoria::loadCatalogue()
{
    if (!m_loaded) {
        PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
        m_loaded = (persistence != nullptr && persistence->loadObject(*this)) || readCatalogueFile(kFileName) ||
                   readFactoryCopy();
    }
    if (!m_singleModeSent) {
        m_singleModeSent = true;
        send(kModeIsCombination, false);
    }
}

float CUICSewVentoria::getMaximum()
{
    loadCatalogue();
    return static_cast<float>(m_fabrics.size()) - 1.0F;
}

float CUICSewVentoria::getMinimum()
{
    loadCatalogue();
    return 0.0F;
}

UIF::CUIFPresentationModel* CUICSewVentoria::entryForValue(float value)
{
    loadCatalogue();
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= static_cast<std::int32_t>(m_fabrics.size())) {
        return nullptr;
    }
    return m_fabrics[static_cast<std::size_t>(index)];
}

float CUICSewVentoria::getValue()
{
    loadCatalogue();
    return static_cast<float>(m_fabricIndex);
}

void CUICSewVentoria::setValue(float value)
{
    selectFabric(static_cast<std::int32_t>(value));
}

bool CUICSewVentoria::create()
{
    addRef();
    m_stateModel = new UIF::CUIFDefaultValueModel();
    m_stateModel->addRef();
    m_stateModel->setMinimum(0.0F);
    m_stateModel->setMaximum(2.0F);
    m_technicList = new CProxyValueModel();
    m_technicList->addRef();
    return UICI::IUIThing::create();
}

void CUICSewVentoria::terminate()
{
    UICI::IUIThing::terminate();
    if (m_technicList != nullptr) {
        m_technicList->setTarget(nullptr);
        m_technicList->release();
        m_technicList = nullptr;
    }
    if (m_stateModel != nullptr) {
        m_stateModel->release();
        m_stateModel = nullptr;
    }
    // The last reference may go here: nothing of this object is touched after it.
    release();
}

UIF::CUIFValueModel* CUICSewVentoria::getTechnicListModel()
{
    return m_technicList;
}

UIF::CUIFValueModel* CUICSewVentoria::getParameterModel(std::uint16_t parameterId)
{
    UICI::CUIParamAdapter* model = nullptr;
    for (UICI::CUIParamAdapter* candidate : m_parameterModels) {
        if (candidate->getParamId() == parameterId) {
            model = candidate;
            break;
        }
    }
    if (model == nullptr) {
        model = new UICI::CUIParamAdapter(parameterId);
        model->addRef();
        m_parameterModels.push_back(model);
    }
    if (CFabric* fabric = selectedFabric()) {
        model->onParameterChanged(fabric->getTechnicParameter(parameterId));
    }
    return model;
}

UICI::IUIAction* CUICSewVentoria::createApplyAction()
{
    return new CActionApplySettings(this);
}

CUICSewVentoria::CFabric* CUICSewVentoria::selectedFabric() const
{
    if (m_fabricIndex < 0 || m_fabricIndex >= static_cast<std::int32_t>(m_fabrics.size())) {
        return nullptr;
    }
    return m_fabrics[static_cast<std::size_t>(m_fabricIndex)];
}

void CUICSewVentoria::setPageState(float page)
{
    if (m_stateModel != nullptr) {
        m_stateModel->setValue(page);
    }
}

void CUICSewVentoria::selectFabric(std::int32_t index)
{
    m_fabricIndex = index;
    m_technicIndex = -1;
    for (UICI::CUIParamAdapter* model : m_parameterModels) {
        model->onParameterChanged(PARI::ParameterConstPtr());
    }
    notifyObservers();
    CFabric* fabric = selectedFabric();
    if (m_technicList != nullptr) {
        m_technicList->setTarget(fabric);
    }
    setPageState(fabric != nullptr ? 1.0F : 0.0F);
    if (m_technicList != nullptr) {
        m_technicList->notifyObservers();
    }
}

void CUICSewVentoria::selectTechnic(std::int32_t index)
{
    m_technicIndex = index;
    if (index < 0) {
        setPageState(m_fabricIndex < 0 ? 0.0F : 1.0F);
        return;
    }
    for (std::size_t i = 0; i < m_parameterModels.size(); ++i) {
        getParameterModel(m_parameterModels[i]->getParamId());
    }
    setPageState(2.0F);
}

void CUICSewVentoria::applySelectedTechnic()
{
    if (CFabric* fabric = selectedFabric()) {
        fabric->applySelectedTechnic();
    }
}

void CUICSewVentoria::selectPatternByNumber(std::int32_t number)
{
    m_controller->selectPatternByNumber(number);
}

} // namespace UICSew

// NOTE 1: The persistence may read the catalogue more than once into this object (its import
// file, then its archive), and a failed load is tried again at the next query. A read that failed
// half-way leaves the fabrics it made in the list, and the collection reader wants an empty list:
// each read therefore begins by letting the fabrics of the last one go.
//
// NOTE 2: A second apply within the 600 ms of the first would start a timer that runs, which the
// timer service refuses as a programming error. The running timer is stopped and started again
// instead: the later apply wins, and its settings follow 600 ms after it.
