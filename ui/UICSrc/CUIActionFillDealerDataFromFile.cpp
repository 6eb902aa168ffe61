#include "ui/UICSrc/CUIActionFillDealerDataFromFile.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "ui/UICUtil/IUIWinMsgBox.h"

#include <cstdio>
#include <memory>

namespace UICSrc {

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
        } else {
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
    PARI::ParameterPtr parameter(new PARI::CParameter(static_cast<std::uint16_t>(kFirstDealerData + number - 1)));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(text)));
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(parameter));
}

std::string CUIActionFillDealerDataFromFile::notFoundText(const std::string& path)
{
    const std::string::size_type slash = path.rfind('\\');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char text[200];
    std::snprintf(text, sizeof(text), "File %s not found!", name.c_str());
    return text;
}

} // namespace UICSrc
