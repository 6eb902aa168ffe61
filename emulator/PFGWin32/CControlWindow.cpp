#include "emulator/PFGWin32/CControlWindow.h"

#include "emulator/PFGWin32/CControlBoard.h"
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/COperatingItemControl.h"
#include "emulator/PFGWin32/COperatingItemList.h"
#include "emulator/PFGWin32/GuiTrace.h"
#include "platform/VideoThread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

namespace PFGWin32 {

namespace {

constexpr const char* kWindowTitle = "Kvd emulator: operating items";
constexpr float kItemWidth = 150.0f;
constexpr float kEditWidth = 70.0f;
constexpr float kSetWidth = 60.0f;
constexpr float kListWidth = 280.0f;
// The window's background, 0x00RRGGBB.
constexpr std::uint32_t kBackground = 0xD4D0C8;
// Frames come at most every this many milliseconds, however fast values change.
constexpr int kFrameMs = 16;
// After a change, this many frames: ImGui sizes a window that appears or grows one frame late.
constexpr int kSettleFrames = 2;
// A refused entry's note in the item window.
constexpr ImU32 kNoteColour = IM_COL32(0xA0, 0x10, 0x10, 0xFF);

} // namespace

// Draws the board and hands the user's actions back to it. Outside the unnamed namespace: the
// window's drawing state holds one.
class CControlPainter {
public:
    explicit CControlPainter(CControlBoard& board) : m_board(board) {}

    // The typed inputs of the test hook: each waits until its item window is drawn with its edit
    // field; then the text goes into the field and Set is pressed.
    // True when the mail had any.
    bool takeTypedInputs(CControlMailbox::Mail& mail)
    {
        const bool any = !mail.typedInputs.empty();
        for (auto& [itemId, text] : mail.typedInputs) {
            m_typed[itemId] = std::move(text);
        }
        mail.typedInputs.clear();
        return any;
    }

    // True when the user's actions changed the board (Set, an edit, a move, a list selection):
    // the next frames show the result.
    bool draw(ImVec2 area)
    {
        m_acted = false;
        for (const auto& [itemId, control] : m_board.getControls()) {
            if (control->isShown()) {
                drawControl(*control);
            }
        }
        drawList(area);
        return m_acted;
    }

private:
    void drawControl(COperatingItemControl& control)
    {
        const Position placed = control.getWindowPosition();
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(placed.x), static_cast<float>(placed.y)),
                                ImGuiCond_Appearing);
        ImGui::SetNextWindowSizeConstraints(ImVec2(kItemWidth, 0.0f), ImVec2(kItemWidth, 1000.0f));
        const ImGuiWindowFlags flags =
            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
        if (ImGui::Begin(control.getItemId().c_str(), nullptr, flags)) {
            ImGui::TextUnformatted(control.formatValue());
            if (control.isInputEnabled()) {
                drawInput(control);
            }
            const ImVec2 at = ImGui::GetWindowPos();
            const Position now{static_cast<std::int32_t>(std::lround(at.x)),
                               static_cast<std::int32_t>(std::lround(at.y))};
            // Stored once the drag ends: each store rewrites the registry file.
            if (!(now == control.getWindowPosition()) && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
                control.storePosition(now);
                m_acted = true;
            }
            // Over the window and its edit field alike; shown above the window, so that it covers
            // neither the Set button nor the note under the edit field.
            if (!control.getDescription().empty() && ImGui::IsWindowHovered()) {
                ImGui::SetNextWindowPos(ImVec2(at.x, at.y - 2.0f), ImGuiCond_Always, ImVec2(0.0f, 1.0f));
                ImGui::BeginTooltip();
                ImGui::TextUnformatted(control.getDescription().c_str());
                ImGui::EndTooltip();
            }
        }
        ImGui::End();
    }

    void drawInput(COperatingItemControl& control)
    {
        ImGui::SetNextItemWidth(kEditWidth);
        bool set = ImGui::InputText("##input", control.getInputBuffer(), control.getInputBufferSize(),
                                    ImGuiInputTextFlags_EnterReturnsTrue);
        if (ImGui::IsItemEdited()) {
            control.inputEdited();
            m_acted = true;
        }
        ImGui::SameLine();
        set = ImGui::Button("Set", ImVec2(kSetWidth, 0.0f)) || set;
        if (auto typed = m_typed.find(control.getItemId()); typed != m_typed.end()) {
            control.setInputText(typed->second);
            m_typed.erase(typed);
            set = true;
        }
        if (set) {
            control.applyInput();
            m_acted = true;
        }
        if (!control.getInputNote().empty()) {
            ImGui::PushStyleColor(ImGuiCol_Text, kNoteColour);
            ImGui::TextWrapped("%s", control.getInputNote().c_str());
            ImGui::PopStyleColor();
        }
    }

    void drawList(ImVec2 area)
    {
        // At the right edge and the whole height; again whenever the window's size changes, so
        // that a narrower window does not cut it off.
        const ImGuiCond placing =
            area.x == m_listArea.x && area.y == m_listArea.y ? ImGuiCond_Appearing : ImGuiCond_Always;
        m_listArea = area;
        ImGui::SetNextWindowPos(ImVec2(area.x - kListWidth, 0.0f), placing);
        ImGui::SetNextWindowSize(ImVec2(kListWidth, area.y), placing);
        if (ImGui::Begin(COperatingItemList::kTitle, nullptr,
                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
            COperatingItemList& list = m_board.getList();
            const auto& entries = list.getEntries();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                ImGui::PushID(static_cast<int>(i));
                if (ImGui::Selectable(entries[i].title.c_str(), entries[i].selected)) {
                    const ImGuiIO& io = ImGui::GetIO();
                    list.click(i, io.KeyCtrl    ? COperatingItemList::Click::toggle
                                  : io.KeyShift ? COperatingItemList::Click::range
                                                : COperatingItemList::Click::single);
                    list.applySelection();
                    m_acted = true;
                }
                ImGui::PopID();
            }
        }
        ImGui::End();
    }

    CControlBoard& m_board;
    std::map<std::string, std::string> m_typed;
    bool m_acted = false;
    // The area the list was placed in.
    ImVec2 m_listArea{0.0f, 0.0f};
};

// What the window draws from and owes, on the video thread.
struct CControlWindow::Drawing {
    Drawing(platform::RegistryStore& store, std::int32_t areaWidth, std::int32_t areaHeight)
        : board(store, areaHeight, areaWidth - static_cast<std::int32_t>(kListWidth)), painter(board)
    {
    }

    CControlBoard board;
    CControlPainter painter;
    int framesOwed = kSettleFrames;
    std::uint64_t framesDrawn = 0;
    std::chrono::steady_clock::time_point lastFrame;
    std::vector<std::promise<CControlMailbox::Picture>> pictures;
    std::vector<std::promise<std::uint64_t>> idleReports;
};

CControlWindow::CControlWindow(platform::RegistryStore& store, CControlMailbox& mailbox)
    : m_store(store), m_mailbox(mailbox)
{
}

CControlWindow::~CControlWindow()
{
    stop();
}

std::uint32_t CControlWindow::start()
{
    std::string failure;
    m_window = platform::ImGuiWindow::open(kWindowTitle, kWidth, kHeight, *this, failure);
    if (m_window == nullptr) {
        g_trace.line(TCSI::kTraceError, "no control window: " + failure);
        return 0;
    }
    // The mailbox's posts wake the video thread, which then serves the window.
    m_mailbox.setWakeHook([] { platform::ImGuiWindow::wake(); });
    platform::ImGuiWindow::wake();
    return platform::VideoThread::threadId();
}

void CControlWindow::stop()
{
    if (m_window == nullptr) {
        return;
    }
    m_mailbox.setWakeHook({});
    m_window->close();
    m_window.reset();
    // The video thread no longer serves the window: its drawing is this thread's now.
    answerWaiting();
}

void CControlWindow::answerWaiting()
{
    if (m_drawing == nullptr) {
        return;
    }
    for (auto& picture : m_drawing->pictures) {
        picture.set_value({});
    }
    m_drawing->pictures.clear();
    for (auto& report : m_drawing->idleReports) {
        report.set_value(m_drawing->framesDrawn);
    }
    m_drawing->idleReports.clear();
}

void CControlWindow::onInput()
{
    if (m_drawing != nullptr) {
        m_drawing->framesOwed = kSettleFrames;
    }
}

void CControlWindow::onClosed()
{
    g_trace.line(TCSI::kTraceInfo, "the control window was closed");
    // Nobody waits in vain for a window that has ended.
    answerWaiting();
}

int CControlWindow::service(platform::ImGuiWindow& window)
{
    if (m_drawing == nullptr) {
        m_drawing = std::make_unique<Drawing>(m_store, static_cast<std::int32_t>(window.areaWidth()),
                                              static_cast<std::int32_t>(window.areaHeight()));
    }
    Drawing& drawing = *m_drawing;
    CControlMailbox::Mail mail = m_mailbox.take();
    if (drawing.board.take(mail)) {
        drawing.framesOwed = kSettleFrames;
    }
    if (drawing.painter.takeTypedInputs(mail)) {
        drawing.framesOwed = std::max(drawing.framesOwed, 1);
    }
    for (auto& picture : mail.pictures) {
        drawing.pictures.push_back(std::move(picture));
        drawing.framesOwed = std::max(drawing.framesOwed, 1);
    }
    for (auto& report : mail.idleReports) {
        drawing.idleReports.push_back(std::move(report));
    }
    if (drawing.framesOwed == 0) {
        for (auto& report : drawing.idleReports) {
            report.set_value(drawing.framesDrawn);
        }
        drawing.idleReports.clear();
        return -1;
    }
    // Not before the next frame is due.
    const auto now = std::chrono::steady_clock::now();
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - drawing.lastFrame).count();
    if (drawing.framesDrawn > 0 && since < kFrameMs) {
        return static_cast<int>(kFrameMs - since);
    }

    drawing.lastFrame = now;
    --drawing.framesOwed;
    ++drawing.framesDrawn;
    window.beginFrame();
    if (drawing.painter.draw(ImVec2(window.areaWidth(), window.areaHeight()))) {
        drawing.framesOwed = kSettleFrames;
    }
    window.endFrame(kBackground);
    for (auto& picture : drawing.pictures) {
        CControlMailbox::Picture taken;
        if (!window.readPixels(taken.pixels, taken.width, taken.height)) {
            taken = {};
        }
        picture.set_value(std::move(taken));
    }
    drawing.pictures.clear();
    window.show();
    if (drawing.framesOwed > 0) {
        return kFrameMs;
    }
    for (auto& report : drawing.idleReports) {
        report.set_value(drawing.framesDrawn);
    }
    drawing.idleReports.clear();
    return -1;
}

} // namespace PFGWin32
