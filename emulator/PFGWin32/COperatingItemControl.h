#pragma once
// One operating item of the emulated hardware as the control window shows it: its id (the title of
// its item window), description (the tooltip), value and display factor, and, once an input item of
// the same id has announced itself, the edit field whose text Set converts by the item type and
// sends as a change request. The item window's position and visibility are kept in the registry
// store under "Software\Tolvane\Kvd\PFGWin32\OperatingItems\<item id>".
// Thread: made on the Windows UI thread, then handed to the window thread, which alone uses it.
// Owned by the control board.
#include "emulator/PFGWin32/CCascade.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class RegistryStore;
}

namespace PFGWin32 {

// Where a control sends the value that Set computed: the environment's change sender.
class IChangeSink {
public:
    virtual ~IChangeSink() = default;
    virtual void sendChange(const std::string& itemId, double value) = 0;
};

// What an output item announces about itself.
struct ItemDescription {
    std::string itemId;
    std::uint32_t itemType = 0;
    std::string description;
    double value = 0.0;
    double factor = 1.0;
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    std::string unit;
};

class COperatingItemControl {
public:
    static constexpr const char* kItemsKey = "Software\\Tolvane\\Kvd\\PFGWin32\\OperatingItems";
    static constexpr const char* kVisibleValue = "Visible";
    static constexpr const char* kXValue = "xPosition";
    static constexpr const char* kYValue = "yPosition";
    // The edit field holds at most this many characters.
    static constexpr std::size_t kMaxInputLength = 29;

    // The control of the item's type: 0 binary, 1 floating, 2 round; any other type is a fatal
    // error (the types come from the machine's own network).
    static std::unique_ptr<COperatingItemControl> create(const ItemDescription& item);

    virtual ~COperatingItemControl() = default;
    COperatingItemControl(const COperatingItemControl&) = delete;
    COperatingItemControl& operator=(const COperatingItemControl&) = delete;

    // The item value that an entered number (already divided by the factor) stands for.
    virtual double convert(double x) const = 0;

    const std::string& getItemId() const { return m_item.itemId; }
    const std::string& getDescription() const { return m_item.description; }
    const std::string& getUnit() const { return m_item.unit; }
    double getValue() const { return m_item.value; }
    double getFactor() const { return m_item.factor; }
    double getRangeMin() const { return m_item.rangeMin; }
    double getRangeMax() const { return m_item.rangeMax; }

    // Keeps the value; while the window is shown its label text follows at once. True when the
    // shown text changed, so that the window has something new to draw.
    bool setValue(double value);
    // The value times the factor as "%8.3lf" ("  50.000"); a text that would not fit the buffer
    // ("%8.3lf" of a huge value) is given as "%.3e" instead.
    const char* formatValue();
    const char* getValueText() const { return m_valueText; }

    // The registry store that keeps the window's position and visibility; set before the calls
    // below.
    void setStore(platform::RegistryStore* store) { m_store = store; }
    void setChangeSink(IChangeSink* sink) { m_sink = sink; }

    // The next cascade position, replaced by "xPosition" and "yPosition" where they are stored as
    // DWORDs (any other type is traced as a Warning and ignored).
    Position getPosition(CCascade& cascade);
    // Writes both as 4-byte DWORDs and keeps them as the window's position.
    void storePosition(Position position);
    Position getWindowPosition() const { return m_position; }
    // True when "Visible" holds a non-zero byte in at most one byte of data; a missing value, a
    // longer one or one of another type than DWORD (a Warning) is false.
    bool isVisible();
    // Writes "Visible" as a DWORD with one byte of data, 0 or 1, and shows or hides the window.
    void setVisible(bool visible);
    bool isShown() const { return m_shown; }

    // Places the window and decides whether it is shown, from the registry: the window's creation.
    void placeWindow(CCascade& cascade);
    // An input item of the id exists: the window grows by the edit field and Set.
    void enableInput(CCascade& cascade);
    bool isInputEnabled() const { return m_inputEnabled; }

    // The edit field's text, at most kMaxInputLength characters.
    char* getInputBuffer() { return m_input; }
    static constexpr std::size_t getInputBufferSize() { return sizeof m_input; }
    // Replaces the edit field's text, as typing does (an edit: the note goes).
    void setInputText(const std::string& text);
    // Set: x := the leading number of the edit field's text, then sends convert(x / factor) as the
    // item's new value. Refused, with nothing sent: a text without a leading number, and a number
    // that divided by the factor is not finite ("1e999", a factor of 0). A number outside a
    // floating item's range is sent limited to the range. Refusals and limits leave a note for
    // the item window (getInputNote) until the next edit. False when nothing was sent.
    bool applyInput();
    // Why the last Set sent nothing or another value than the one entered; empty when it sent the
    // entry or the field was edited since.
    const std::string& getInputNote() const { return m_inputNote; }
    // The user changed the edit field: the last Set's note no longer applies.
    void inputEdited() { m_inputNote.clear(); }

protected:
    explicit COperatingItemControl(const ItemDescription& item) : m_item(item) {}

    // Whether convert takes x as it is meant rather than limiting it; a binary item's "on" and a
    // round item's whole turns are meant, a floating item's range limits.
    virtual bool isWithinRange(double /*x*/) const { return true; }

private:
    std::string keyPath() const;
    // Reads a DWORD value of at most four bytes; false when missing, too long or of another
    // type (a Warning).
    bool readDword(const char* name, std::uint32_t& value, std::uint32_t length);
    void writeDword(const char* name, std::uint32_t value, std::uint32_t length);

    ItemDescription m_item;
    char m_valueText[36] = {};
    char m_input[kMaxInputLength + 1] = {};
    std::string m_inputNote;
    platform::RegistryStore* m_store = nullptr;
    IChangeSink* m_sink = nullptr;
    Position m_position;
    bool m_shown = false;
    bool m_inputEnabled = false;
};

// Leading part of the text that forms a decimal number ("  -2.5e1xyz" gives -25); false when
// there is none. No hexadecimal, infinity or NaN forms.
bool parseLeadingNumber(const char* text, double& number);

} // namespace PFGWin32
