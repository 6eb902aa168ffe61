/*
 * Lists the members of a file container that match a pattern, tracks which one is selected and
 * runs a member as a command script. Each member becomes a counted CFile that the container
 * observes. A change in a file reaches modelChanged, which passes it on to the companion models;
 * these look up the selected file at every query, so they stay valid when the selection moves. A
 * running script holds its own reference on its file, so the file outlives a reload of the list
 * until endOfRun.
 */
#include "ui/UICUtil/models/CUIModelFileContainer.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "persistence/FSAWin32/CWin32FileEnumerator.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace UICUtil {

namespace {

// A member's picture, read whole from the container and handed to the decoder as a PNG stream.
class FileContainerPngReader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
public:
    explicit FileContainerPngReader(FSAI::IReader& reader)
    {
        char chunk[16384];
        for (;;) {
            // A chunk that is not full marks the end: 40000 bytes arrive as 16384, 16384 and 7232.
            // A size that is an exact multiple of the chunk takes one more read, which yields 0.
            const std::uint32_t count = reader.read(chunk, sizeof chunk);
            m_bytes.append(chunk, count);
            if (count < sizeof chunk) {
                break;
            }
        }
    }
    std::uint32_t getSize() override { return static_cast<std::uint32_t>(m_bytes.size()); }
    const char* getType() override { return "png"; }
    bool read(void* buffer, std::uint32_t count) override
    {
        // All or nothing: a request beyond the remaining bytes fails and leaves the position
        // alone. m_next never passes the size, so the subtraction cannot wrap.
        if (count > m_bytes.size() - m_next) {
            return false;
        }
        std::memcpy(buffer, m_bytes.data() + m_next, count);
        m_next += count;
        return true;
    }

private:
    std::string m_bytes;
    std::size_t m_next = 0;
};

// The index a touch or a screen gives: the value truncated; a value no index can hold counts as
// none.
std::int32_t fileContainerIndex(float value)
{
    const float index = std::trunc(value);
    // Written as a negation so that NaN, which fails both comparisons, also gives -1. The upper
    // bound is exclusive because 2147483648 is exact as a float and 2147483647 is not. So 2.9
    // gives 2, -0.5 gives 0 and 3e9 gives -1.
    if (!(index >= -2147483648.0f && index < 2147483648.0f)) {
        return -1;
    }
    return static_cast<std::int32_t>(index);
}

} // namespace

// ---- CFile ----

CUIModelFileContainer::CFile::CFile(std::string name, std::string path)
    : m_name(std::move(name)), m_path(std::move(path))
{
    // The output lines are taken only while a script runs.
    getChannel()->removeReceiver(this);
}

CUIModelFileContainer::CFile::~CFile()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
    if (m_thumbnail != nullptr) {
        m_thumbnail->release();
    }
}

std::string CUIModelFileContainer::CFile::getOutput() const
{
    if (m_outputProgramText == nullptr) {
        return m_output;
    }
    // The program text is translated at each call, so it follows a change of language; the raw
    // output, such as the path after a failed load, is appended untranslated.
    return CUIBitmapStreamFactory::languageText(m_outputProgramText) + m_output;
}

UIF::IUIFTextProvider* CUIModelFileContainer::CFile::getTextProvider()
{
    const std::string output = getOutput();
    // With a picture the name is left out and only the output is shown. The picture is loaded by
    // getBitmapProvider, so until that has succeeded the name still appears here.
    if (m_thumbnail != nullptr) {
        std::snprintf(m_shownText, sizeof m_shownText, "%s", output.c_str());
    } else if (output.empty()) {
        std::snprintf(m_shownText, sizeof m_shownText, "%s", m_name.c_str());
        // A thread chart is shown without its extension.
        if ((m_name.find(".tch") != std::string::npos || m_name.find(".pch") != std::string::npos) &&
            m_name.size() < sizeof m_shownText) {
            // Having found a four-character extension, the name has at least four characters, and
            // the size check above keeps this index inside the buffer. "rose.tch" is shown as
            // "rose".
            m_shownText[m_name.size() - 4] = '\0';
        }
    } else {
        std::snprintf(m_shownText, sizeof m_shownText, "%s: %s", m_name.c_str(), output.c_str());
    }
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_shownText, false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

UIF::IUIFBitmapProvider* CUIModelFileContainer::CFile::getBitmapProvider()
{
    if (m_thumbnail != nullptr) {
        return m_thumbnail;
    }
    // The picture is a sibling member with the same stem: "box|rose.tch" looks for "box|rose.png".
    // A missing picture is not remembered, so the next call looks again; a found one is kept for
    // the life of the file.
    const std::string::size_type dot = m_path.rfind('.');
    if (dot == std::string::npos) {
        return nullptr;
    }
    SERI::IFileContainer::ReaderPtr picture =
        SERI::IFileContainer::CFactory::instance().openFile(m_path.substr(0, dot) + ".png");
    if (picture.get() == nullptr) {
        return nullptr;
    }
    m_thumbnail = new UIF::CUIFStreamedBitmapProvider();
    m_thumbnail->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
    m_thumbnail->addRef();
    // The stream reader has its own copy of the bytes, so it does not depend on `picture`, which
    // ends with this call.
    m_thumbnail->decodeStream(new FileContainerPngReader(*picture));
    return m_thumbnail;
}

// Starts the script, or asks a running one to stop. A start that succeeds takes a second
// reference, which endOfRun gives back; a start that fails drops the executer at once and leaves
// the failure text with the path as output.
void CUIModelFileContainer::CFile::toggleScript()
{
    if (m_executer != nullptr) {
        // Ending on the request is the script's business; its end comes as an end callback.
        m_executer->setSessionVariable("$abort", 1.0);
        return;
    }
    // Kept alive to the end of this call: a run can end inside execute.
    addRef();
    m_executer = new CMDI::CCmdExecuter(nullptr);
    if (m_executer->loadScriptFile(m_path)) {
        // The file lives while its script runs.
        addRef();
        // Registration and the running text come before execute, because endOfRun may already
        // happen inside it. Done afterwards, they would leave a finished file registered and shown
        // as running.
        getChannel()->addReceiver(this);
        m_outputProgramText = kRunningText;
        m_output.clear();
        CMDI::CCmdExecuter* executer = m_executer;
        const std::int32_t session = executer->execute(this, false);
        // If the run ended inside execute, endOfRun has cleared m_executer and there is no session
        // left to remember.
        if (m_executer == executer) {
            m_session = session;
        }
    } else {
        m_executer->terminate();
        m_executer = nullptr;
        m_outputProgramText = kFailedToLoadText;
        m_output = m_path;
    }
    notifyObservers();
    release();
}

void CUIModelFileContainer::CFile::onCmdExecuterFailed()
{
    endOfRun();
}

void CUIModelFileContainer::CFile::onCmdExecuterSuccessful()
{
    endOfRun();
}

// Both outcomes end here, so success and failure look the same to the observers. The executer is
// cleared before they are notified, so that they see the file idle, and the release comes last
// because it may delete this object.
void CUIModelFileContainer::CFile::endOfRun()
{
    getChannel()->removeReceiver(this);
    if (m_executer != nullptr) {
        m_executer->terminate();
        m_executer = nullptr;
    }
    m_outputProgramText = nullptr;
    m_output.clear();
    notifyObservers();
    // The reference of the run: the last one when the list has let the file go meanwhile.
    release();
}

void CUIModelFileContainer::CFile::onMsgCMDOutput(CMDI::CMsgCMDOutput* message)
{
    // Lines of other sessions arrive on the same channel and are dropped. A matching line replaces
    // the previous one as well as the running text; output is not accumulated.
    if (m_executer == nullptr || message->getSessionId() != m_session) {
        return;
    }
    m_outputProgramText = nullptr;
    m_output = message->getText();
    notifyObservers();
}

// ---- companions ----

CUIModelFileContainer::CActionSelectFile::CActionSelectFile(CUIModelFileContainer* container, std::string name)
    : m_container(container), m_name(std::move(name))
{
}

void CUIModelFileContainer::CActionSelectFile::execute(float)
{
    // The name is resolved now, not when the action was made, so the action still works after the
    // list has been reloaded.
    m_container->selectFile(m_name);
}

UIF::IUIFBitmapProvider* CUIModelFileContainer::CModelSelectedFile::getBitmapProvider()
{
    CFile* file = m_container->getSelectedFile();
    return file != nullptr ? file->getBitmapProvider() : nullptr;
}

UIF::IUIFTextProvider* CUIModelFileContainer::CModelSelectedFile::getTextProvider()
{
    CFile* file = m_container->getSelectedFile();
    return file != nullptr ? file->getTextProvider() : nullptr;
}

bool CUIModelFileContainer::CModelSelectedFile::isActive()
{
    CFile* file = m_container->getSelectedFile();
    return file != nullptr && file->isActive();
}

bool CUIModelFileContainer::CModelSelectedFile::isVisible()
{
    return m_container->getSelectedFile() != nullptr;
}

float CUIModelFileContainer::CModelStartStopScript::getValue()
{
    CFile* file = m_container->getSelectedFile();
    return file != nullptr && file->isActive() ? 1.0f : 0.0f;
}

void CUIModelFileContainer::CModelStartStopScript::setValue(float value)
{
    CFile* file = m_container->getSelectedFile();
    // Only a value that differs from the current state toggles. Setting 1 while the script runs
    // therefore does not abort it, and setting 0 while idle does not start it.
    if (file != nullptr && value != getValue()) {
        file->toggleScript();
    }
}

bool CUIModelFileContainer::CModelStartStopScript::isEnabled()
{
    return m_container->getSelectedFile() != nullptr;
}

bool CUIModelFileContainer::CModelStartStopScript::isSelected()
{
    return getValue() == 1.0f;
}

// ---- the container ----

CUIModelFileContainer::CUIModelFileContainer(const std::string& container, const std::string& pattern)
    : m_container(container), m_pattern(pattern)
{
    loadFileList();
}

CUIModelFileContainer::~CUIModelFileContainer()
{
    clearFiles();
    if (m_selectedModel != nullptr) {
        m_selectedModel->release();
    }
    if (m_startStopModel != nullptr) {
        m_startStopModel->release();
    }
}

void CUIModelFileContainer::setPattern(const std::string& pattern)
{
    if (pattern == m_pattern) {
        return;
    }
    m_pattern = pattern;
    loadFileList();
}

void CUIModelFileContainer::clearFiles()
{
    // The list is emptied before any file is released, so nothing can reach a released file
    // through m_files. The observer goes first because a file with a running script lives on and
    // would otherwise still notify this container.
    std::vector<CFile*> files;
    files.swap(m_files);
    for (CFile* file : files) {
        file->removeObserver(this);
        file->release();
    }
    m_selection = -1;
}

void CUIModelFileContainer::loadFileList()
{
    clearFiles();
    SERI::IFileContainer::ContainerPtr container =
        SERI::IFileContainer::CFactory::instance().openContainer(m_container);
    // A container that cannot be opened leaves the list empty and nothing selected.
    if (container.get() == nullptr) {
        return;
    }
    std::vector<std::string> members;
    container->getMembers(members);
    for (std::string& member : members) {
        if (!FSAWin32::CWin32FileEnumerator::matches(m_pattern, member)) {
            continue;
        }
        // The path joins container and member with '|', and the position in m_files is the index
        // that setValue and entryForValue take. With the pattern applied first, indexes count
        // matching members only.
        auto* file = new CFile(member, m_container + "|" + member);
        file->addRef();
        file->addObserver(this);
        m_files.push_back(file);
    }
}

CUIModelFileContainer::CActionSelectFile* CUIModelFileContainer::createActionSelectFile(const std::string& name)
{
    return new CActionSelectFile(this, name);
}

// Selects the first file whose name matches, ignoring case. An unknown name changes nothing and
// notifies nobody. Unlike setValue in script mode, this never starts a script.
void CUIModelFileContainer::selectFile(const std::string& name)
{
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (BTI::equalsIgnoreCase(m_files[i]->getName().c_str(), name.c_str())) {
            m_selection = static_cast<std::int32_t>(i);
            notifySelectionChanged();
            return;
        }
    }
}

CUIModelFileContainer::CFile* CUIModelFileContainer::getSelectedFile() const
{
    // The range is checked here because setValue outside script mode stores the index as given: 7
    // in a list of three files simply means that no file is selected.
    if (m_selection < 0 || static_cast<std::size_t>(m_selection) >= m_files.size()) {
        return nullptr;
    }
    return m_files[static_cast<std::size_t>(m_selection)];
}

UIF::CUIFPresentationModel* CUIModelFileContainer::getSelectedModel(bool proxy)
{
    // Without the proxy the caller gets the selected file itself, which may be null and does not
    // follow later selections. The proxy is made once, is held by the container and follows them.
    if (!proxy) {
        return getSelectedFile();
    }
    if (m_selectedModel == nullptr) {
        m_selectedModel = new CModelSelectedFile(this);
        m_selectedModel->addRef();
    }
    return m_selectedModel;
}

CUIModelFileContainer::CModelStartStopScript* CUIModelFileContainer::getStartStopScriptModel()
{
    if (m_startStopModel == nullptr) {
        m_startStopModel = new CModelStartStopScript(this);
        m_startStopModel->addRef();
    }
    return m_startStopModel;
}

std::string CUIModelFileContainer::getSelectedFileName() const
{
    CFile* file = getSelectedFile();
    return file != nullptr ? file->getName() : std::string();
}

std::string CUIModelFileContainer::getSelectedFilePath() const
{
    CFile* file = getSelectedFile();
    return file != nullptr ? file->getPath() : std::string();
}

UIF::CUIFPresentationModel* CUIModelFileContainer::entryForValue(float value)
{
    const float index = std::trunc(value);
    // The negated comparison also turns NaN away, and the upper bound is tested as a float, before
    // the conversion, so a huge value is never converted.
    if (!(index >= 0.0f) || index >= static_cast<float>(m_files.size())) {
        return nullptr;
    }
    return m_files[static_cast<std::size_t>(index)];
}

void CUIModelFileContainer::setValue(float value)
{
    const std::int32_t index = fileContainerIndex(value);
    if (!m_scriptMode) {
        m_selection = index;
        notifySelectionChanged();
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= m_files.size()) {
        return;
    }
    CFile* selected = getSelectedFile();
    const bool running = selected != nullptr && selected->isActive();
    // Choosing the running file again passes this check and reaches toggleScript, which then
    // requests the abort.
    if (running && index != m_selection) {
        // A second script cannot start while one runs.
        return;
    }
    // The selection moves before the toggle, since toggleScript notifies and the companion models
    // then read the selected file.
    m_selection = index;
    m_files[static_cast<std::size_t>(index)]->toggleScript();
    notifySelectionChanged();
}

// Called for a change in any listed file, selected or not. It notifies the companion models alone,
// not the container's own observers, as the list and the selection are unchanged.
void CUIModelFileContainer::modelChanged()
{
    if (m_selectedModel != nullptr) {
        m_selectedModel->notifyObservers();
    }
    if (m_startStopModel != nullptr) {
        m_startStopModel->notifyObservers();
    }
}

void CUIModelFileContainer::notifySelectionChanged()
{
    notifyObservers();
    if (m_selectedModel != nullptr) {
        m_selectedModel->notifyObservers();
    }
}

} // namespace UICUtil
