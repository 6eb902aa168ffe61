#pragma once
// The members of a container (a ZIP archive such as "servicescripts.zip", or a folder) whose names
// match a file pattern ("*.xml"), as a value model that a list shows: the value is the selected
// entry, each entry shows its name (a thread chart without its extension) and the picture of the
// same base name when the container has one. In script mode, touching an entry runs that member as
// a command script on the UI thread: the entry shows "Running. Press to stop", then the script's
// last output line; touching it again asks the script to abort ("$abort"). While one script runs,
// touching another entry does nothing. Companion models show the selected file and drive a
// start/stop button; an action selects a file by name.
// Life: counted, as are the entries and the companion models; a file whose script runs holds one
// more reference on itself until the script has ended, so that a reload does not cut it off.
// Thread: the framework thread that makes it (the UI thread): the scripts run there and their
// output lines and ends arrive there.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFStreamedBitmapProvider;
} // namespace UIF

namespace UICUtil {

class CUIModelFileContainer : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // Room of an entry's text, its end included: longer texts are cut.
    static constexpr std::size_t kShownTextSize = 100;
    static constexpr const char* kRunningText = "Running. Press to stop";
    static constexpr const char* kFailedToLoadText = "Failed to Load: ";

    // One member of the container and, in script mode, its script run.
    class CFile : public UIF::CUIFDefaultPresentationModel,
                  public CMDI::CCmdExecuter::ICmdExecuterCB,
                  public CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver {
    public:
        using UIF::CUIFSmallObject::operator new;
        using UIF::CUIFSmallObject::operator delete;

        // The path is "<container>|<name>", by which the member is opened.
        CFile(std::string name, std::string path);
        ~CFile() override;

        // The shown text, rebuilt on each call: the output alone beside a picture; else the name
        // (a ".tch" or ".pch" chart without its last four characters) or "<name>: <output>".
        UIF::IUIFTextProvider* getTextProvider() override;
        // The picture "<path up to its last '.'>.png" from the container, once it has been found.
        UIF::IUIFBitmapProvider* getBitmapProvider() override;
        // True while a script runs.
        bool isActive() override { return m_executer != nullptr; }

        const std::string& getName() const { return m_name; }
        const std::string& getPath() const { return m_path; }
        // The state of the run in the current language (a text of the program's own, read from
        // the language's table at every call, then what follows it), or the script's last
        // output line as it came; empty while none runs.
        std::string getOutput() const;
        // Starts the member as a script, or asks the running script to abort.
        void toggleScript();

        // The end of a run, whatever its outcome.
        void onCmdExecuterFailed() override;
        void onCmdExecuterSuccessful() override;
        // An output line of the running script's session.
        void onMsgCMDOutput(CMDI::CMsgCMDOutput* message) override;

    private:
        void endOfRun();

        // The program's text of the run's state (English, null: none) and what follows it.
        const char* m_outputProgramText = nullptr;
        std::string m_output;
        std::int32_t m_session = 0;
        std::string m_name;
        std::string m_path;
        char m_shownText[kShownTextSize] = {};
        CMDI::CCmdExecuter* m_executer = nullptr;
        UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
        UIF::CUIFStreamedBitmapProvider* m_thumbnail = nullptr;
    };

    // Selects a file by name when triggered.
    class CActionSelectFile : public UICI::IUIAction {
    public:
        CActionSelectFile(CUIModelFileContainer* container, std::string name);
        void execute(float argument) override;

    private:
        CUIModelFileContainer* m_container;
        std::string m_name;
    };

    // Whatever file is selected: its text, picture and running state; invisible without one.
    class CModelSelectedFile : public UIF::CUIFDefaultPresentationModel {
    public:
        explicit CModelSelectedFile(CUIModelFileContainer* container) : m_container(container) {}
        UIF::IUIFBitmapProvider* getBitmapProvider() override;
        UIF::IUIFTextProvider* getTextProvider() override;
        bool isActive() override;
        bool isVisible() override;

    private:
        CUIModelFileContainer* m_container;
    };

    // 1 while the selected file's script runs, else 0; setting the other value starts or stops it.
    class CModelStartStopScript : public UIF::CUIFValueModel {
    public:
        explicit CModelStartStopScript(CUIModelFileContainer* container) : m_container(container) {}
        float getMinimum() override { return 0.0f; }
        float getMaximum() override { return 1.0f; }
        float getValue() override;
        void setValue(float value) override;
        bool isEnabled() override;
        bool isSelected() override;

    private:
        CUIModelFileContainer* m_container;
    };

    CUIModelFileContainer(const std::string& container, const std::string& pattern);
    ~CUIModelFileContainer() override;

    // Touching an entry runs its script from now on; there is no way back.
    void setScriptMode() { m_scriptMode = true; }
    bool isScriptMode() const { return m_scriptMode; }
    // Another pattern reloads the list (nothing selected); the same one changes nothing.
    void setPattern(const std::string& pattern);
    const std::string& getPattern() const { return m_pattern; }
    const std::string& getContainer() const { return m_container; }

    // A new action that selects the named file; the caller counts it.
    CActionSelectFile* createActionSelectFile(const std::string& name);
    // Selects the first file whose name equals the given one without regard to case.
    void selectFile(const std::string& name);
    // The selected file, or null when the selection is not an entry.
    CFile* getSelectedFile() const;
    // With proxy, the model that follows the selection (made on the first call); else the file.
    UIF::CUIFPresentationModel* getSelectedModel(bool proxy);
    CModelStartStopScript* getStartStopScriptModel();
    std::string getSelectedFileName() const;
    std::string getSelectedFilePath() const;
    std::size_t getFileCount() const { return m_files.size(); }

    float getMaximum() override { return static_cast<float>(m_files.size()) - 1.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override { return static_cast<float>(m_selection); }
    // The file at the index value (truncated), or null.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // Selects the entry; in script mode also starts its script, or stops the running one.
    void setValue(float value) override;
    // An entry changed: the companion models tell their observers.
    void modelChanged() override;

protected:
    void loadFileList();
    void clearFiles();
    void notifySelectionChanged();

private:
    std::string m_container;
    std::string m_pattern;
    bool m_scriptMode = false;
    std::int32_t m_selection = -1;
    std::vector<CFile*> m_files;
    CModelSelectedFile* m_selectedModel = nullptr;
    CModelStartStopScript* m_startStopModel = nullptr;
};

} // namespace UICUtil
