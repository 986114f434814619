#include "widgets/cssedit/CssDoc.h"

#include "ZDesktop/Os.h"
#include "ZTools/FileWriting.h"
#include "widgets/cssedit/CssSyntaxHighlighter.h"
#include "widgets/dialogs/ZMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QMessageBox>
#include <QTextCodec>
#include <QTextStream>

namespace QZWidgets {

namespace {

// Far beyond any style sheet; a larger file is not one.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

} // namespace

CssDoc::CssDoc(QWidget* parent)
    : QTextEdit(parent)
{
    m_highlighter = new CssSyntaxHighlighter(document());
    applyEditorLook();
}

CssDoc::~CssDoc() = default;

void CssDoc::applyEditorLook()
{
    QFont font(QStringLiteral("Lucida Console"), 12, QFont::Normal, false);
    document()->setDefaultFont(font);
    setStyleSheet(QStringLiteral("QTextEdit{background: #000060; color: yellow;}"));
}

void CssDoc::reportFailure(const QString& title, const QString& text)
{
    ZMessageBox::warning(this, title, text, QMessageBox::Ok);
}

bool CssDoc::loadFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        reportFailure(tr("Open"),
                      tr("Cannot read %1:\n%2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return false;
    }
    if (file.size() > maximumFileSize) {
        reportFailure(tr("Open"), tr("%1 is too large for a style sheet.").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    QTextStream in(&file);
    const QString text = in.readAll();
    if (in.status() != QTextStream::Ok || file.error() != QFileDevice::NoError) {
        reportFailure(tr("Open"),
                      tr("Cannot read %1:\n%2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return false;
    }
    file.close();
    setPlainText(text);
    m_fileName = fileName;
    emit changeWindowTitle(fileName);
    return true;
}

bool CssDoc::saveFile(const QString& fileName)
{
    // Written beside the old file and put in its place only when complete;
    // a failure (a full disk) names its reason.
    QString reason;
    // In the encoding loadFile() reads, the locale's.
    const QByteArray bytes = QTextCodec::codecForLocale()->fromUnicode(toPlainText());
    if (!ZTools::writeFileWhole(fileName, bytes, &reason)) {
        reportFailure(tr("Save"), tr("Cannot write %1:\n%2").arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    emit changeWindowTitle(fileName);
    return true;
}

void CssDoc::slotLoad()
{
    const QString name = Os::getOpenFileName(this, QString(), QString(), QString());
    if (!name.isEmpty())
        loadFile(name);
}

void CssDoc::slotSave()
{
    if (m_fileName.isEmpty()) {
        slotSaveAs();
        return;
    }
    saveFile(m_fileName);
}

void CssDoc::slotSaveAs()
{
    const QString name = Os::getSaveFileName(this, m_fileName, QString(), QString());
    if (name.isEmpty())
        return;
    // The new name sticks only once the text is in it.
    if (saveFile(name))
        m_fileName = name;
}

} // namespace QZWidgets
