#pragma once

#include <QString>

namespace ZTools {

// The compiler's date text ("Mar  7 2025") as "3/7/2025": the month name
// replaced by its number, blanks by "/".
QString numericCompilerDate(const QString& compilerDate);

// The build date of the program in the "M/d/yyyy" form.
QString buildDateText();

} // namespace ZTools
