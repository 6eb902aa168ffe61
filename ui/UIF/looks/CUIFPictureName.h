#pragma once
// The name of a skin picture as the process keeps it: each text once, for the rest of the
// process, so that pictures of one name hold the same copy and are compared by its address.
// A screen that makes a picture provider at every use of a name finds the name once.
// Thread: any; the names are locked. A plain value.
#include <string>
#include <string_view>

namespace UIF {

class CUIFPictureName {
public:
    // The empty name.
    CUIFPictureName();
    // The process's copy of the text, added at its first use.
    explicit CUIFPictureName(std::string_view text);

    const std::string& text() const { return *m_text; }
    bool operator==(const CUIFPictureName& other) const { return m_text == other.m_text; }

private:
    const std::string* m_text;
};

} // namespace UIF
