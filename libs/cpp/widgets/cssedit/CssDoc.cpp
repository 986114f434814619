#include "widgets/cssedit/CssDoc.h"

#include "ZDesktop/Os.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "ZTools/text/TextFileFormat.h"
#include "widgets/cssedit/CssSyntaxHighlighter.h"
#include "widgets/dialogs/ZMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QMessageBox>
#include <QTextDocument>

namespace QZWidgets {

namespace {

// Far beyond any style sheet; a larger file is not one.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

} // namespace

CssDoc::CssDoc(QWidget* parent)
    : QTextEdit(parent)
    , m_format(new ZTools::TextFileFormat)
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

QString CssDoc::editedText() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool CssDoc::loadFile(const QString& fileName)
{
    // Only a regular file (a pipe or a device would never end), and only
    // one a style sheet can be.
    QByteArray bytes;
    QString why;
    if (!ZTools::readFileWhole(fileName, maximumFileSize, &bytes, &why)) {
        reportFailure(tr("Open"), why);
        return false;
    }
    // The text shows with plain line breaks; saving gives it back the
    // file's own encoding and line ends.
    *m_format = ZTools::TextFileFormat::of(bytes);
    m_highlighter->highlightInSlices();
    setPlainText(m_format->decode(bytes));
    m_savedText = editedText();
    m_savedBytes = bytes;
    m_fileName = fileName;
    emit changeWindowTitle(fileName);
    return true;
}

bool CssDoc::isLoading() const
{
    return m_highlighter->isHighlighting();
}

bool CssDoc::saveFile(const QString& fileName)
{
    const QString text = editedText();
    QByteArray bytes;
    if (text == m_savedText) {
        // Nothing was edited: the very bytes that were read, whatever the
        // file mixed (line ends, a character its encoding cannot hold).
        bytes = m_savedBytes;
    } else {
        QChar unfit;
        if (!m_format->encode(text, &bytes, &unfit)) {
            reportFailure(tr("Save"), tr("%1 is in the encoding %2, which cannot hold the character \"%3\" "
                                         "(U+%4) of the text. Nothing was saved.")
                                          .arg(QDir::toNativeSeparators(fileName), m_format->encodingName(), unfit)
                                          .arg(unfit.unicode(), 4, 16, QLatin1Char('0')));
            return false;
        }
    }
    // Replaced whole: a failure (a full disk) leaves the old file and names
    // its reason.
    QString reason;
    if (!ZTools::writeFileWhole(fileName, bytes, &reason)) {
        reportFailure(tr("Save"), tr("Cannot write %1:\n%2").arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    m_savedText = text;
    m_savedBytes = bytes;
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
