// A ".qvsettings" file of the settings dialog as a user may be handed one:
// any bytes, read by SettingsDialog::readFile into a page that walks every
// node it is given. A file it takes is no deeper than its limit.

#include "widgets/settings/SettingsDialog.h"
#include "widgets/settings/SettingsWidget.h"

#include "FuzzTarget.h"

#include <QApplication>

using QZWidgets::SettingsDialog;

namespace {

int g_deepest = 0;

class Page : public QZWidgets::SettingsWidget
{
public:
    void readSettings(const QDomNode& element) override { walk(element, 2); }
    QDomElement writeSettings(QDomDocument& document) override { return document.createElement(elementName()); }
    QString elementName() const override { return QStringLiteral("Page"); }

private:
    void walk(const QDomNode& node, int depth)
    {
        g_deepest = qMax(g_deepest, depth);
        const QDomNamedNodeMap attributes = node.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            attributes.item(i).nodeValue().size();
        node.nodeValue().size();
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            walk(child, depth + (child.isElement() ? 1 : 0));
    }
};

} // namespace

// Empty elements, and a page of them, up to the largest file read.
std::vector<BcFuzz::LimitInput> bcFuzzLimitInputs()
{
    const size_t limit = size_t(SettingsDialog::MaximumFileSize);
    return {{"empty elements up to the limit", "<Settings>", "<a/>", "</Settings>", limit},
            {"a page of empty elements up to the limit", "<Settings><Page>", "<a/>", "</Page></Settings>", limit}};
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication<QApplication>();
    SettingsDialog::addPage(QStringLiteral("page"), new Page);
    return BcFuzz::scratchFolder().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BcFuzz::writeScratchFile(QStringLiteral("input.qvsettings"), BcFuzz::bytes(data, size));
    if (path.isEmpty())
        return 0;
    g_deepest = 0;
    QString error;
    if (SettingsDialog::readFile(path, &error))
        BC_FUZZ_CHECK(g_deepest <= SettingsDialog::MaximumDepth);
    else
        BC_FUZZ_CHECK(!error.isEmpty() && g_deepest == 0);
    return 0;
}
