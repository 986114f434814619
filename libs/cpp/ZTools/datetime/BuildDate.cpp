/*
 * Turns the compiler's date stamp into a numeric date by plain text replacement.
 */
#include "ZTools/datetime/BuildDate.h"

namespace ZTools {

QString numericCompilerDate(const QString& compilerDate)
{
    static const char* const months[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // simplified() first folds the double blank before a one-digit day, which would otherwise give
    // "3//7/2025".
    QString text = compilerDate.simplified().replace(' ', '/');
    for (int i = 0; i < 12; ++i)
        text.replace(QLatin1String(months[i]), QString::number(i + 1));
    return text;
}

QString buildDateText()
{
    return numericCompilerDate(QStringLiteral(__DATE__));
}

} // namespace ZTools
