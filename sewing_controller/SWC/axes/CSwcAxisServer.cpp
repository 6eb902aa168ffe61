#include "sewing_controller/SWC/axes/CSwcAxisServer.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/axes/CSwcAxisFabricFeedX.h"
#include "sewing_controller/SWC/axes/CSwcAxisFabricFeedY.h"
#include "sewing_controller/SWC/axes/CSwcAxisNeedleBarClutch.h"
#include "sewing_controller/SWC/axes/CSwcAxisNeedlePositionX.h"
#include "sewing_controller/SWC/axes/CSwcAxisNeedlePositionY.h"
#include "sewing_controller/SWC/axes/CSwcAxisPresserFootPressure.h"
#include "sewing_controller/SWC/axes/CSwcAxisThreadTension.h"
#include "sewing_controller/SWC/axes/CSwcAxisUpperFeedY.h"
#include "sewing_controller/SWC/axes/CSwcAxisZRL.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

namespace SWC {

namespace {

// The one server; made and destroyed on the sewing-controller manager's thread.
CSwcAxisServer* g_server = nullptr;

} // namespace

CSwcAxisServer* CSwcAxisServer::getInstance()
{
    if (g_server == nullptr) {
        g_server = new CSwcAxisServer(); // owned by this file; deleted by destroyInstance
    }
    return g_server;
}

void CSwcAxisServer::destroyInstance()
{
    CSwcAxisServer* server = g_server;
    g_server = nullptr;
    delete server;
}

CSwcAxisServer::CSwcAxisServer()
{
    createAxes();
    useRegularAxes();
}

CSwcAxisServer::~CSwcAxisServer()
{
    deleteOwnedObjects(myAxes);
}

template <class Axis>
Axis* CSwcAxisServer::createAxis(const char* name)
{
    Axis* axis = new Axis(name); // owned through myAxes
    TCSI_ASSERT(axis != nullptr);
    myAxes.push_back(axis);
    return axis;
}

void CSwcAxisServer::createAxes()
{
    myDefaultAxis = createAxis<CSwcLogicalAxis>("CSwcLogicalAxis");
    myAxisNeedlePositionX = createAxis<CSwcAxisNeedlePositionX>("CSwcAxisNeedlePositionX");
    myAxisNeedlePositionY = createAxis<CSwcAxisNeedlePositionY>("CSwcAxisNeedlePositionY");
    myAxisFabricFeedX = createAxis<CSwcAxisFabricFeedX>("CSwcAxisFabricFeedX");
    myAxisFabricFeedY = createAxis<CSwcAxisFabricFeedY>("CSwcAxisFabricFeedY");
    myAxisZRL = createAxis<CSwcAxisZRL>("CSwcAxisZRL");
    myAxisNeedleBarClutch = createAxis<CSwcAxisNeedleBarClutch>("CSwcAxisNeedleBarClutch");
    myAxisThreadTension = createAxis<CSwcAxisThreadTension>("CSwcAxisThreadTension");
    myAxisPresserFootPressure = createAxis<CSwcAxisPresserFootPressure>("CSwcAxisPresserFootPressure");
    myAxisUpperFeedY = createAxis<CSwcAxisUpperFeedY>("CSwcAxisUpperFeedY");
}

CSwcLogicalAxis* CSwcAxisServer::getAxisPresserFootPressure() const
{
    return myAxisPresserFootPressure;
}

CSwcLogicalAxis* CSwcAxisServer::getAxisThreadTension() const
{
    return myAxisThreadTension;
}

CSwcLogicalAxis* CSwcAxisServer::getAxisUpperFeedY() const
{
    return myAxisUpperFeedY;
}

bool CSwcAxisServer::useRegularAxes()
{
    myCurrentAxisNeedlePositionX = myAxisNeedlePositionX;
    myCurrentAxisNeedlePositionY = myAxisNeedlePositionY;
    myCurrentAxisX = myAxisFabricFeedX;
    resetMaxTraversingRange(myCurrentAxisX);
    myCurrentAxisY = myAxisFabricFeedY;
    myCurrentAxisNeedleBarClutch = myAxisNeedleBarClutch;
    return myAxisFabricFeedY != nullptr;
}

bool CSwcAxisServer::useStitchRegulatorAxes()
{
    myCurrentAxisNeedlePositionX = myAxisNeedlePositionX;
    myCurrentAxisNeedlePositionY = myAxisNeedlePositionY;
    resetMaxTraversingRange(myCurrentAxisX);
    resetMaxTraversingRange(myCurrentAxisX);
    myCurrentAxisY = myAxisZRL;
    myCurrentAxisNeedleBarClutch = myAxisNeedleBarClutch;
    return myAxisZRL != nullptr;
}

void CSwcAxisServer::setNotifyDifferentMaxTraversingRangeOnly(bool aOnly)
{
    for (ASwcObject* axis : myAxes) {
        static_cast<CSwcLogicalAxis*>(axis)->setNotifyDifferentMaxTraversingRangeOnly(aOnly);
    }
}

void CSwcAxisServer::resetMaxTraversingRange(CSwcLogicalAxis* aAxis)
{
    if (myDefaultAxis == nullptr || aAxis == nullptr) {
        return;
    }
    aAxis->setMaxTraversingRange(0.0f, 0.0f, 0.0f, false);
    aAxis->notifyMaxTraversingRange();
}

} // namespace SWC
