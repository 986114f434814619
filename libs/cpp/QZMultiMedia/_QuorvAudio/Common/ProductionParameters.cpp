/*
 * Creates the one parameter object on the first request and writes its values to the lcMedia log
 * as a framed block.
 */
#include "QZMultiMedia/_QuorvAudio/Common/ProductionParameters.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>

namespace QZMultiMedia {

ProductionParameters& ProductionParameters::instance()
{
    // Never destroyed: readers may ask for it while the process exits.
    static ProductionParameters* parameters = new ProductionParameters;
    return *parameters;
}

void ProductionParameters::dump() const
{
    // noquote() here and below keeps QDebug from putting quotation marks around strings such as
    // the project name.
    qCDebug(lcMedia).noquote() << "---Production Parameters Begin ---";
    qCDebug(lcMedia).noquote() << "Fps:" << m_fps;
    qCDebug(lcMedia).noquote() << "SampleRate:" << m_sampleRate;
    qCDebug(lcMedia).noquote() << "BitsPerSample:" << m_bitsPerSample;
    qCDebug(lcMedia).noquote() << "ProjectName:" << m_projectName;
    qCDebug(lcMedia).noquote() << "---Production Parameters End ---";
}

} // namespace QZMultiMedia
