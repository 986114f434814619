#pragma once

#include <QString>

namespace ZTools {

// JavaScript source without comments and needless white space (the JSMin
// rules). Text inside string and regular-expression literals is kept;
// characters outside Latin-1 become "?". An unterminated comment, string
// or regular expression ends the run: the result holds what was copied so
// far and `error` says what was left open. Each call keeps its own state,
// so calls may overlap.
QString minifyScript(const QString& source, QString* error = nullptr);

} // namespace ZTools
