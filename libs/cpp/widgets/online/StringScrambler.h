#pragma once

#include <QString>

namespace QZWidgets {

// Hides short texts from casual reading: reverse, XOR with a key, Base64.
// A reversible scramble, not a cipher of any strength. The key is derived
// from a key source chosen when the program is built.
class StringScrambler
{
public:
    static QString encodeString(const QString& text);
    static QString decodeString(const QString& scrambled);
    static QString encodeString(const QString& text, const QString& key);
    static QString decodeString(const QString& scrambled, const QString& key);

    // The key source read backwards, each character moved one code up.
    static QString keyFromSource(const QString& source);
    static QString scrambleKey();

    // `nLength` random filler characters (never ";" nor a blank) to append
    // to stored values, so equal values give different stored texts.
    static QString junk(int nLength);
    static QString fillerAlphabet();

    // The service addresses set for this build; empty when none is set.
    static QString serviceBaseUrl();
    static QString fallbackServiceBaseUrl();
};

} // namespace QZWidgets
