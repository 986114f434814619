// The settings file as a hand edit, a crash or a full disk may leave it:
// Qt's reader, the check the store is opened with, and every value read
// back through the context the libraries use.

#include "QZContext/AppContext.h"
#include "QZContext/SettingsFile.h"

#include "FuzzTarget.h"
#include "ScratchSettings.h"

#include <QSettings>

#include <set>

// A key to a line and a group to a line, up to the largest file read.
std::vector<BcFuzz::LimitInput> bcFuzzLimitInputs()
{
    const size_t limit = size_t(QZContext::SettingsFile::MaximumSize);
    return {{"short keys up to the limit", "[General]\n", "{n}=\n", "", limit},
            {"groups of a key up to the limit", "", "[{n}]\na=\n", "", limit}};
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return BcFuzz::ScratchSettings::prepare() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = BcFuzz::bytes(data, size);
    // The programs open a file only once it passes this check; one that
    // fails is kept aside unread. Qt's reader gets those too, to show what
    // the check keeps from the programs, except binary values, whose
    // lengths Qt trusts (it would allocate until the run is stopped).
    const bool intact = QZContext::SettingsFile::isIntact(text);
    if (!intact && QZContext::SettingsFile::holdsBinaryValue(text))
        return 0;

    const BcFuzz::ScratchSettings scratch(text);
    QSettings* store = scratch.store();
    if (!store)
        return 0;
    store->status();
    for (const QString& key : store->allKeys()) {
        // A file that passes holds no NUL byte, so a NUL in a key can
        // only come from a percent escape. Qt reads the escape's digits
        // as a number that may stand among blanks ("%0 " is a NUL too),
        // so the check asks only for the escape.
        if (intact && key.contains(QChar(0)))
            BC_FUZZ_CHECK(!text.contains('\0') && text.contains('%'));
        // Only texts, lists of them and what Qt spells out in text come
        // from a file that passes: nothing decoded from binary.
        const QVariant value = store->value(key);
        if (intact) {
            static const std::set<int> plain
                = {QMetaType::UnknownType, QMetaType::QString, QMetaType::QStringList, QMetaType::QByteArray,
                   QMetaType::QRect,       QMetaType::QSize,   QMetaType::QPoint,      QMetaType::QVariantList};
            BC_FUZZ_CHECK(plain.count(value.userType()) == 1);
        }
        value.toString();
        QZContext::AppContext::setPlainSettingsKeys(true);
        QZContext::AppContext::value(key, 0).toInt();
        QZContext::AppContext::setPlainSettingsKeys(false);
    }
    QZContext::AppContext::value(QStringLiteral("Width"), 800).toInt();
    return 0;
}
