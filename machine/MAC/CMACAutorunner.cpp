/*
 * Loads the start-up settings by name, turns the mode names into codes and starts the optional
 * script. load fills the three strings through serialize, while lookupMode and runScript only read
 * them, so load or the setters must come first.
 */
#include "machine/MAC/CMACAutorunner.h"

#include "commands/CMDI/core/CCmdExecuter.h"
#include "framework/SYMI/RunModes.h"
#include "machine/MAC/MacTrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

namespace MAC {

void CMACAutorunner::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MainMode", m_mainMode);
    SERI::addSimple(context, "SubMode", m_subMode);
    SERI::addSimple(context, "Script", m_script);
}

bool CMACAutorunner::load(const std::string& fileName)
{
    SERI::CTextFileInput input(fileName, SERI::kFormatXmlenv);
    if (!input.isGood()) {
        return false;
    }
    input.streamComplexType(*this);
    // The stream state is asked again because a file that opens can still fail while its content
    // is read.
    return input.isGood();
}

bool CMACAutorunner::lookupMode(std::int32_t& runMode, std::int32_t& subMode) const
{
    // An empty MainMode leaves this false without a trace, so the lookup fails quietly, while an
    // empty SubMode counts as found.
    bool runModeFound = false;
    if (!m_mainMode.empty()) {
        for (std::int32_t code = SYMI::eSewing; code < SYMI::eLAST_RUNMODE; ++code) {
            if (m_mainMode == SYMI::getRunModeName(code)) {
                runMode = code;
                runModeFound = true;
                break;
            }
        }
        if (!runModeFound) {
            g_trace.line(TCSI::kTraceError, "autorunner.xml: unknown RunMode: " + m_mainMode);
        }
    }
    bool subModeFound = true;
    if (m_subMode.empty()) {
        subMode = 1; // Idle
    } else {
        const std::int32_t code = SYMI::findSubMode(m_subMode);
        subModeFound = code >= 0;
        if (subModeFound) {
            subMode = code;
        } else {
            g_trace.line(TCSI::kTraceError, "autorunner.xml: unknown SubMode: " + m_subMode);
        }
    }
    // After false the outputs must not be used: one may have been set already, for example runMode
    // when only SubMode is unknown.
    return runModeFound && subModeFound;
}

void CMACAutorunner::runScript() const
{
    if (m_script.empty()) {
        return;
    }
    // The executer deletes itself once the script has run, or is ended when it does not load.
    auto* executer = new CMDI::CCmdExecuter();
    if (executer->loadScriptFile(m_script)) {
        executer->execute(nullptr, true);
    } else {
        executer->terminate();
    }
}

} // namespace MAC
