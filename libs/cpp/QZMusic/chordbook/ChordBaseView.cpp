#include "QZMusic/chordbook/ChordBaseView.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMusic/Logging.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusicCore/chordbook/ChordDrag.h"
#include "QZMusicCore/chordbook/ChordPictures.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace QZMusic {

ChordBaseView::ChordBaseView(QWidget* parent)
    : QWidget(parent)
{
    setToolTip(tr("Drag&Drop this picture to any editor"));
}

void ChordBaseView::setChord(int index, const QVector<int>& frets, const QString& name)
{
    m_index = index;
    m_frets = frets;
    m_name = name;
    update();
}

void ChordBaseView::setSounds(const QStringList& samplePaths)
{
    m_labels.clear();
    for (const QString& path : samplePaths) {
        QString last = path.split(QLatin1Char('_')).last();
        last.replace(QLatin1Char('d'), QLatin1Char('#'));
        m_labels.append(last.split(QLatin1Char('.')).first());
    }
}

void ChordBaseView::setInstrument(const QString& instrument)
{
    m_instrument = instrument;
}

QString ChordBaseView::pianoKeyPattern() const
{
    return ChordPictures::pianoKeyPattern(m_frets);
}

QString ChordBaseView::picturePath(const QString& fileName)
{
    // The program sets the prefix at start; a host that has not keeps the
    // library's own folder.
    QString prefix = QZContext::ShellServices::current().libraryResourcePrefix();
    if (prefix.isEmpty())
        prefix = QStringLiteral("libs/cpp/QZMusic/");
    return QStringLiteral(":/") + prefix + ChordPictures::folder() + fileName;
}

void ChordBaseView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(rect());
}

void ChordBaseView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = ChordDragData::pressPoint(event);
    QWidget::mousePressEvent(event);
}

void ChordBaseView::mouseMoveEvent(QMouseEvent* event)
{
    if (ChordDragData::startsDrag(event, m_pressPoint))
        startChordDrag();
    QWidget::mouseMoveEvent(event);
}

PreparedDrag ChordBaseView::prepareChordDrag()
{
    const QPixmap picture = ChordDragData::render(this);
    if (ChordsSettingsDialog::dragAndDropContent() == ChordDrag::Image)
        return ChordDragData::imageDrag(picture.toImage(), picture);
    return ChordDragData::midiDrag(m_labels, ChordDrag::midiProgram(m_instrument), picture);
}

void ChordBaseView::startChordDrag()
{
    ChordDragData::run(this, prepareChordDrag());
}

void appendLineIfMissing(const QString& fileName, const QString& line)
{
    const QString folder = QZContext::AppContext::supportDirectory();
    QDir().mkpath(folder);
    const QString path = folder + fileName;
    QByteArray old;
    QString why;
    if (!ZTools::readFileWhole(path, 16 * 1024 * 1024, &old, &why) && QFileInfo::exists(path)) {
        // What cannot be read cannot be kept in the new file.
        qCWarning(lcMusic).noquote() << why;
        return;
    }
    const int zero = old.indexOf('\0');
    const QString text = QString::fromUtf8(zero >= 0 ? old.left(zero) : old);
    const QString needle = line + QLatin1Char('\n');
    if (text.contains(needle))
        return;
    // Written as it is read back: Latin-1 would turn other characters into
    // "?" and the line would never be found again. The file is replaced
    // whole, so a full disk never leaves half a line or an emptied file.
    QString reason;
    if (!ZTools::writeFileWhole(path, old + needle.toUtf8(), &reason))
        qCWarning(lcMusic).noquote() << "cannot add a line to" << path << reason;
}

} // namespace QZMusic
