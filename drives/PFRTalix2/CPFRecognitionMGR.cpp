#include "drives/PFRTalix2/CPFRecognitionMGR.h"

#include "drives/PFRTalix2/CPresserFootIdDetection.h"
#include "drives/PFRTalix2/CPresserFootLoader.h"
#include "drives/PFRTalix2/PfrTrace.h"
#include "framework/SYMI/CManagerSingleton.h"

namespace PFRTalix2 {

TCSI::CTraceObservable g_trace("PFRTalix2");

CPFRecognitionMGR::CPFRecognitionMGR() : CBasicSubSystemMGR({"PFRTalix2", 11}, g_trace) {}

CPFRecognitionMGR::~CPFRecognitionMGR() = default;

void CPFRecognitionMGR::setInstance(CPFRecognitionMGR* manager)
{
    SYMI::CManagerSingleton<CPFRecognitionMGR>::setInstance(manager);
}

CPFRecognitionMGR* CPFRecognitionMGR::getInstance()
{
    return SYMI::CManagerSingleton<CPFRecognitionMGR>::getInstance();
}

void CPFRecognitionMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_detection = std::make_unique<CPresserFootIdDetection>(getThread());
    m_loader = std::make_unique<CPresserFootLoader>();
}

bool CPFRecognitionMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    const bool detection = m_detection != nullptr && m_detection->readConfiguration();
    const bool loader = m_loader != nullptr && m_loader->readConfiguration();
    return detection && loader;
}

bool CPFRecognitionMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    const bool detection = m_detection != nullptr && m_detection->resolveRelations();
    const bool loader = m_loader != nullptr && m_loader->resolveRelations();
    return detection && loader;
}

void CPFRecognitionMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    if (m_detection != nullptr) {
        m_detection->initialize(token);
    }
    if (m_loader != nullptr) {
        m_loader->initialize(token);
    }
}

void CPFRecognitionMGR::doStart()
{
    traceStep("::doStart");
    if (m_loader != nullptr) {
        m_loader->start();
    }
}

void CPFRecognitionMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_detection.reset();
}

} // namespace PFRTalix2
