/*
 * Logs a stream's name and settings through the virtual name(), so a derived reader shows its own
 * name, and takes the format code from those settings.
 */
#include "QZMultiMedia/_QuorvAudio/Common/BaseInput.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>

namespace QZMultiMedia {

BaseInput::BaseInput() = default;

BaseInput::~BaseInput() = default;

void BaseInput::printInfo()
{
    qCDebug(lcMedia).noquote() << "Name = " << name();
    constSettings().printInfo();
}

const char* BaseInput::name() const
{
    return "BaseInput";
}

short BaseInput::formatCode()
{
    return constSettings().format();
}

} // namespace QZMultiMedia
