#include "ui/UICSrc/CUIActionFillDealerDataFromFile.h"

#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"

#include <memory>

namespace UICSrc {

namespace {

// The box text's bound, as the machine's fixed buffer of 200 characters had it.
constexpr std::string::size_type kNotFoundTextLength = 199;

} // namespace

void CUIActionFillDealerDataFromFile::execute(float /*argument*/)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    std::unique_ptr<FSAI::IReader> reader = files != nullptr ? files->createReader(0, m_path) : nullptr;
    if (reader == nullptr || !reader->isOk()) {
        // Without a message-box factory there is nobody to tell.
        if (UICUtil::IUIWinMsgBox::getFactory() != nullptr) {
            UICUtil::IUIWinMsgBox::show(0, notFoundText(m_path).c_str(), PARI::ParameterPtr(), nullptr);
        }
        return;
    }
    int number = 0;
    std::string line;
    char byte = 0;
    while (reader->read(&byte, 1) == 1) {
        if (byte == '\r' || byte == '\n') {
            if (!line.empty()) {
                sendLine(++number, line);
                line.clear();
            }
        } else if (line.size() <= PARI::CParamValueGate::kMaxTextBytes) {
            // A line is kept one byte past the gate's bound at most: longer ones are refused as
            // that one is, and a huge file does not fill the heap.
            line += byte;
        }
    }
    // The last line, when the file does not end with a line end.
    if (!line.empty()) {
        sendLine(++number, line);
    }
}

void CUIActionFillDealerDataFromFile::sendLine(int number, const std::string& text)
{
    if (number > kDealerDataLines) {
        return;
    }
    const auto id = static_cast<std::uint16_t>(kFirstDealerData + number - 1);
    const PARI::VariantPtr value(new PARI::CVariant(text));
    // A line of a file from the stick: one beyond the gate's bound for a text is not taken.
    if (!PARI::CParamValueGate::admit(id, value.get(), "CUIActionFillDealerDataFromFile")) {
        return;
    }
    PARI::ParameterPtr parameter(new PARI::CParameter(id));
    parameter->setTempValue(value);
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(parameter));
}

std::string CUIActionFillDealerDataFromFile::notFoundText(const std::string& path)
{
    const std::string::size_type slash = path.rfind('\\');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The translation is data: its "%s" is replaced as text, never handed to a formatter.
    std::string text = UICUtil::CUIBitmapStreamFactory::languageText(kNotFoundText);
    if (const std::string::size_type mark = text.find("%s"); mark != std::string::npos) {
        text.replace(mark, 2, name);
    }
    if (text.size() > kNotFoundTextLength) {
        text.resize(kNotFoundTextLength);
    }
    return text;
}

} // namespace UICSrc
