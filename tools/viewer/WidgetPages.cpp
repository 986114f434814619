// The widget library's extras.

#include "widgets/settings/SettingsDialog.h"
#include "widgets/settings/SettingsWidget.h"

#include "PageRegistry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>

namespace {

// A sample settings page: a name, a count and a switch, saved as one
// element with three attributes.
class SamplePage : public QZWidgets::SettingsWidget
{
public:
    SamplePage()
    {
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("Name"), m_name);
        form->addRow(QStringLiteral("Count"), m_count);
        form->addRow(QString(), m_check);
        m_name->setText(QStringLiteral("Practice"));
        // No rule of the program's sheet names spin boxes: this one takes
        // the dark field of the line edit beside it from its palette.
        QPalette dark = m_count->palette();
        dark.setColor(QPalette::Base, QColor(84, 84, 88));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        m_count->setPalette(dark);
        m_count->setRange(0, 100);
        m_count->setValue(12);
        m_check->setText(QStringLiteral("Play the note"));
    }
    void readSettings(const QDomNode& node) override
    {
        const QDomElement element = node.toElement();
        m_name->setText(element.attribute(QStringLiteral("name")));
        m_count->setValue(element.attribute(QStringLiteral("count")).toInt());
        m_check->setChecked(element.attribute(QStringLiteral("play")) == QLatin1String("true"));
    }
    QDomElement writeSettings(QDomDocument& document) override
    {
        QDomElement element = document.createElement(elementName());
        element.setAttribute(QStringLiteral("name"), m_name->text());
        element.setAttribute(QStringLiteral("count"), m_count->value());
        element.setAttribute(QStringLiteral("play"), m_check->isChecked() ? "true" : "false");
        return element;
    }
    QString elementName() const override { return QStringLiteral("Sample"); }

private:
    QLineEdit* m_name = new QLineEdit;
    QSpinBox* m_count = new QSpinBox;
    QCheckBox* m_check = new QCheckBox;
};

} // namespace

BC_VIEWER_PAGES(WidgetPages)
{
    registry.add("settings-dialog", "Settings dialog with pages saved as .qvsettings files", [] {
        // The dialog takes the page into its tabs only when first shown, so
        // the page is its child from the start: a dialog closed unseen
        // deletes it all the same. Each dialog gets a fresh one under the
        // same name.
        auto* dialog = new QZWidgets::SettingsDialog;
        auto* page = new SamplePage;
        page->setParent(dialog);
        QZWidgets::SettingsDialog::addPage(QStringLiteral("General"), page);
        return dialog;
    });
}
