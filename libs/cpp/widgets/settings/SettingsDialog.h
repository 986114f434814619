#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTabWidget;

namespace QZWidgets {

class SettingsWidget;

// A dialog of settings pages registered once for the whole process. The
// pages show as tabs in registration order; Apply, Ok, save and load walk
// them in ascending name order. All pages are saved together as one XML
// file (".qvsettings": UTF-8 with a declaration, root "Settings", one
// element per page).
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // Meant to be called before a dialog is first shown. A page that is
    // destroyed drops out of the registry.
    static void addPage(const QString& name, QWidget* page);
    // The registered pages still alive that take part in apply, save and
    // load, in ascending name order.
    static QList<SettingsWidget*> settingsPages();

    QTabWidget* tabs() const { return m_tabs; }

    // The whole document as it is written; false and an error when the file
    // cannot be written (an older file is then left as it was).
    static bool writeFile(const QString& fileName, QString* error = nullptr);
    // Limits of a file read: far above what the pages write, far below
    // what exhausts memory or the stack.
    static constexpr qint64 MaximumFileSize = 1024 * 1024;
    static constexpr int MaximumDepth = 64;
    // Hands each element to the page of its name; false and an error, and
    // no page changed, when the file cannot be read, is not XML, is larger
    // or nested deeper than the limits or has a document type.
    static bool readFile(const QString& fileName, QString* error = nullptr);
    // The name with ".qvsettings" unless it ends so in any letter case.
    static QString withExtension(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotOk();
    void slotApply();
    void slotLoadSettings();
    void slotSaveSettings();

private:
    void buildContent();

    bool m_built = false;
    QTabWidget* m_tabs = nullptr;
};

} // namespace QZWidgets
