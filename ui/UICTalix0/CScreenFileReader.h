#pragma once
// Reads the text of one screen file (data/screens/<WindowClass>/*.scr) into a CScreenLayout:
// header lines, named looks, components and the widget table, every cell parsed. Outside input:
// any fault is answered with an error that names the file, line and column; it never throws or
// asserts on its input. Stateless; any thread.
#include "ui/UICTalix0/CScreenLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace UICTalix0 {

struct CScreenReadError {
    std::string file;
    std::uint32_t line = 0;   // from 1; 0 when the fault concerns the whole file
    std::uint32_t column = 0; // from 1, in characters; 0 when the fault concerns a whole line
    std::string message;

    // "file:line:column: message"
    std::string text() const;
};

struct CScreenReadResult {
    std::unique_ptr<const CScreenLayout> layout; // null on error
    CScreenReadError error;

    explicit operator bool() const { return layout != nullptr; }
};

class CScreenFileReader {
public:
    // The largest file the reader takes; a longer text is refused.
    static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

    // Reads a file's text (UTF-8). `file` names it in errors and in the layout.
    static CScreenReadResult read(std::string_view text, const std::string& file);

    // Reads one use of a component: its table with each `$P` bound to the use's value (else the
    // parameter's default), its rows dropped (`drop KEY`, with their subtrees) and its cells
    // replaced (`but KEY.col=...`) as the use row says. The result holds only that table; its
    // root is the component's root. `file` is the file that defines the component.
    static CScreenReadResult readComponentUse(const CScreenComponent& component, const CScreenNode& use,
                                              const std::string& file);
    // The same, with the file that holds the use row named in errors that concern the use
    // (an unknown parameter, a `but` or `drop` of a row the component lacks).
    static CScreenReadResult readComponentUse(const CScreenComponent& component, const CScreenNode& use,
                                              const std::string& file, const std::string& useFile);

    // A list moves by its step over the rows it holds, so a step larger than its rows cannot page
    // (the list takes it for a fatal error); a step of 0, no paging, fits. False with the error at
    // the first list whose step does not fit.
    static bool listStepsFit(const CScreenLayout& layout, CScreenReadError& error);

private:
    struct Access;
};

} // namespace UICTalix0
