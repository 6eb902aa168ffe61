#pragma once
// Reads the dealer data from a text file (the service screen passes "PC_CARD\dealerdata.txt"):
// its first four non-empty lines, ended by CR or LF, become the change requests of
// KVD_DEALER_DATA_1 to KVD_DEALER_DATA_4; blank lines are not counted and lines after the fourth
// are dropped. A last line without an end is taken when it is not empty, so a file that ends with
// a line end leaves the following parameter as it is. A file that cannot be read opens the message
// box "File <name> not found!" (the name after the last backslash).
// Thread: the UI thread. Counted (the widget that binds it holds it).
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICI/IUIAction.h"

#include <cstdint>
#include <string>

namespace UICSrc {

class CUIActionFillDealerDataFromFile : public UICI::IUIAction,
                                        public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // KVD_DEALER_DATA_1; the others follow.
    static constexpr std::uint16_t kFirstDealerData = 284;
    static constexpr int kDealerDataLines = 4;

    explicit CUIActionFillDealerDataFromFile(std::string path) : m_path(std::move(path)) {}

    void execute(float argument) override;

    // The text of the message box for a missing file, in the current language: kNotFoundText
    // (or its translation) with the file's name for its "%s" (at most 199 characters).
    static std::string notFoundText(const std::string& path);
    static constexpr const char* kNotFoundText = "File %s not found!";

private:
    void sendLine(int number, const std::string& text);

    std::string m_path;
};

} // namespace UICSrc
