#include "QZMusic/chordbook/ChordDiagramViews.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMusic/chordbook/ChordsSettingsDialog.h"
#include "QZMusicCore/chordbook/ChordPictures.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace QZMusic {

namespace {

qreal pixelRatio()
{
    return QZContext::AppContext::devicePixelRatio();
}

bool smallScreen()
{
    return QZContext::ShellServices::current().isSmallScreen();
}

QFont sized(const QFont& font, int pixelSize)
{
    QFont copy(font);
    copy.setPixelSize(qMax(1, pixelSize));
    return copy;
}

// The picture scaled into the view keeping its shape, centred.
void drawCentred(QPainter& painter, const QPixmap& picture, int W, int H)
{
    const qreal r = pixelRatio();
    const QPixmap scaled = picture.scaled(int(W * r), int(H * r), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return;
    const int w = scaled.width();
    const int h = scaled.height();
    painter.drawPixmap(QRect(int((W - w / r) * 0.5), int((H - h / r) * 0.5), int(w / r), int(h / r)), scaled);
}

// The keyboard picture with the chord name over a translucent white box.
void drawPianoPicture(QPainter& painter, const QFont& viewFont, const QString& path, const QString& name, int W, int H)
{
    drawCentred(painter, QPixmap(path), W, H);
    const QFont font = sized(viewFont, H / 7 + 7);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int t = metrics.horizontalAdvance(name);
    const int f = metrics.height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(QRect((W - t) / 2, 0, t, f));
    painter.restore();
    painter.setPen(QPen(Qt::black, H / 50));
    painter.drawText(QRect(0, 0, W, H), Qt::AlignHCenter | Qt::AlignTop, name);
}

} // namespace

// --- Fretboard diagram -------------------------------------------------------

bool ChordStandardView::hasFlatRoot() const
{
    return ChordPictures::pianoAccidental(chordName()) == QLatin1String("b");
}

bool ChordStandardView::hasBSharpOrESharpRoot() const
{
    return ChordPictures::pianoAccidental(chordName()) == QLatin1String("d");
}

void ChordStandardView::paintEvent(QPaintEvent* event)
{
    ChordBaseView::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (instrument() == QLatin1String("piano"))
        drawChordPicture(painter);
    else
        drawChord(painter);
}

void ChordStandardView::drawChord(QPainter& viewPainter)
{
    const int W = width();
    const int H = height();
    const QVector<int> values = frets();
    const int N = values.size();
    const qreal r = pixelRatio();
    const bool left = ChordsSettingsDialog::isLeftHand();
    const bool high = instrument() == QLatin1String("bass2");
    const bool banjo = instrument() == QLatin1String("banjo");

    const int F = high ? 9 : 7;
    const int offset = high ? 4 : 0;
    const int L = banjo ? N - 1 : N;
    const int pen = qMax(1, H / 50);
    const int gap = qMax(2, H / 50);
    const QString name = chordName();

    // The strings spread evenly, the name above them and the fret numbers
    // below. Where the view is too short for that, the strings close up
    // and name and numbers shrink only once the strings could close up no
    // further. Marks stay inside their fret space and apart from those of
    // the neighbouring strings.
    int S = 0;
    int D = 0;
    int C = 0;
    // The nut stands 30 pixels in, or further where the open and muted
    // marks left of it would not fit there.
    int nutX = 30;
    int firstY = 0;
    QFont nameFont;
    QFont numberFont;
    QRectF nameInk;
    QRectF digits;
    for (int shrink = 0;; ++shrink) {
        nameFont = sized(this->font(), H / 7 + 7 - shrink);
        // The widest number fits its fret space.
        const QString widest = QString::number(F - 1 + offset);
        C = (W - 60) / (F - 1);
        int numberSize = H / 7 - 2 - shrink;
        while (numberSize > 6 && QFontMetrics(sized(this->font(), numberSize)).horizontalAdvance(widest) > C - gap)
            --numberSize;
        numberFont = sized(this->font(), numberSize);
        // Capitals, sharp and descenders: the name's band is the same for
        // every chord.
        nameInk = QFontMetricsF(nameFont).tightBoundingRect(QStringLiteral("A#bgj"));
        digits = QFontMetricsF(numberFont).tightBoundingRect(QStringLiteral("0123456789"));
        const int nameBottom = name.isEmpty() ? 0 : gap + int(std::ceil(nameInk.height()));
        const int numbersHeight = gap + int(std::ceil(digits.height()));
        bool fits = true;
        for (S = (H - 10) / (N + 1);; --S) {
            D = qMax(1, std::min({H / 10, S - gap - pen, (W - 60) / (F - 1) - gap - pen}));
            nutX = qMax(30, H / 40 + gap + 2 * pen + D + 2);
            C = (W - nutX - 30) / (F - 1);
            D = qMax(1, qMin(D, C - gap - pen));
            firstY = qMax(10 + S, nameBottom + gap + D / 2 + pen);
            fits = N < 2 || firstY + (N - 1) * S + D / 2 + pen + numbersHeight <= H;
            if (fits || S <= gap + pen + 3)
                break;
        }
        if (fits || nameFont.pixelSize() <= 6 || numberFont.pixelSize() <= 6)
            break;
    }
    auto lineY = [&](int k) { return firstY + (k - 1) * S; };

    QPixmap board(qRound(W * r), qRound(H * r));
    board.setDevicePixelRatio(r);
    board.fill(Qt::white);
    {
        QPainter painter(&board);
        painter.setPen(QPen(Qt::black, H / 50));
        painter.setBrush(Qt::NoBrush);
        for (int k = 1; k <= N; ++k)
            painter.drawLine(nutX, lineY(k), W - 30, lineY(k));
        for (int j = 0; j < F; ++j)
            painter.drawLine(nutX + j * C, lineY(1), nutX + j * C, lineY(L));
        for (int i = 0; i < N; ++i) {
            const int v = values.at(i);
            const int y1 = lineY(N - i) - D / 2;
            painter.save();
            if (v >= 1) {
                const int x1 = nutX + (v - offset) * C - D / 2 - C / 2;
                painter.setBrush(Qt::black);
                painter.drawEllipse(QRect(x1, y1, D, D));
            } else {
                // Left of the nut and clear of it.
                const int x1 = nutX - H / 40 - gap - pen - D;
                if (v == 0) {
                    painter.drawEllipse(QRect(x1, y1, D, D));
                } else {
                    painter.drawLine(x1, y1, x1 + D - 1, y1 + D - 1);
                    painter.drawLine(x1 + D - 1, y1, x1, y1 + D - 1);
                }
            }
            painter.restore();
        }
        if (!high) {
            painter.setPen(QPen(Qt::black, H / 20));
            painter.drawLine(nutX, lineY(1), nutX, lineY(L));
        }
    }
    if (left) {
        QImage mirrored = board.toImage().mirrored(true, false);
        board = QPixmap::fromImage(mirrored);
        board.setDevicePixelRatio(r);
    }
    viewPainter.drawPixmap(QRect(0, 0, W, H), board);

    viewPainter.setPen(QPen(Qt::black, H / 50));
    viewPainter.setFont(nameFont);
    viewPainter.drawText(QRect(0, gap - int(std::floor(nameInk.top())) - QFontMetrics(nameFont).ascent(), W, H),
                         Qt::AlignHCenter | Qt::AlignTop, name);

    // Below the marks of the bottom string, and inside the view.
    const int numbersBaseline = qMin(H - int(std::ceil(digits.bottom())),
                                     qMax(lineY(L) + S, lineY(N) + D / 2 + pen + gap - int(std::floor(digits.top()))));
    viewPainter.setFont(numberFont);
    const QFontMetrics numberMetrics(numberFont);
    for (int j = 1; j < F; ++j) {
        // In the middle of its fret space.
        const QString number = QString::number((left ? F - j : j) + (high ? 4 : 0));
        viewPainter.drawText(
            QPoint(nutX + j * C - C / 2 - numberMetrics.horizontalAdvance(number) / 2, numbersBaseline), number);
    }
}

void ChordStandardView::drawChordPicture(QPainter& painter)
{
    drawPianoPicture(painter, font(), picturePath(ChordPictures::diagramPictureName(frets(), chordName())), chordName(),
                     width(), height());
}

// --- Tablature -----------------------------------------------------------------

void ChordTabView::paintEvent(QPaintEvent* event)
{
    ChordBaseView::paintEvent(event);
    QPainter painter(this);
    if (instrument() == QLatin1String("piano"))
        drawChordPicture(painter);
    else
        drawChord(painter);
}

void ChordTabView::drawChord(QPainter& painter)
{
    const int W = width();
    const int H = height();
    const QVector<int> values = frets();
    const int N = values.size();
    const bool left = ChordsSettingsDialog::isLeftHand();

    const QFont nameFont = sized(font(), H / 7 + 7);
    painter.setFont(nameFont);
    painter.setPen(QPen(Qt::black, H / 50));
    painter.drawText(QRect(0, 0, W, H), Qt::AlignHCenter | Qt::AlignTop, chordName());

    // The numbers sit on their lines, their baseline half a number below;
    // the first line goes low enough that its number clears the name, the
    // last one high enough that its number stays in the view. Where that
    // leaves the lines too close for numbers of H / 7 pixels to stand one
    // above the other with a gap, the numbers are made smaller.
    const int gap = qMax(2, H / 50);
    const int nameBottom = chordName().isEmpty() ? 0 : QFontMetrics(nameFont).height();
    const int S = (H - 10) / (N + 1);
    int numberSize = H / 7;
    QFont numberFont;
    int below = 0;
    int firstY = 0;
    int lastY = 0;
    for (;; --numberSize) {
        numberFont = sized(font(), numberSize);
        const QRectF digits = QFontMetricsF(numberFont).tightBoundingRect(QStringLiteral("0123456789"));
        below = numberSize / 2 - 1;
        firstY = qMax(15 + S, nameBottom + gap - below - int(std::floor(digits.top())));
        lastY = qMax(firstY, qMin(15 + N * S, H - 1 - below - int(std::ceil(digits.bottom()))));
        const int spacing = N > 1 ? (lastY - firstY) / (N - 1) : H;
        if (numberSize <= 6 || spacing - int(std::ceil(digits.height())) >= qMax(3, numberSize / 4))
            break;
    }
    auto lineY = [&](int k) { return N > 1 ? firstY + (lastY - firstY) * (k - 1) / (N - 1) : firstY + (k - 1) * S; };

    // T, A and B stand beside the ends of the lines, each on its own row,
    // as large as fits between the name and the view's foot.
    const int middle = (lineY(1) + lineY(N)) / 2;
    const int room = qMin(middle - nameBottom - gap, H - 1 - middle);
    int letterSize = H / 7 + N / 4;
    while (letterSize > 4 && 3 * QFontMetrics(sized(font(), letterSize)).height() > 2 * room)
        --letterSize;
    const QFont letterFont = sized(font(), letterSize);
    const QFontMetrics letterMetrics(letterFont);
    const QStringList letters = {QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("B")};
    int letterWidth = 0;
    for (const QString& letter : letters)
        letterWidth = qMax(letterWidth, letterMetrics.horizontalAdvance(letter));
    const int bar = left ? W - 40 : 40;
    const int inner = left ? W - 44 : 44;
    // The lines end short of the letters, clear of them by more than a
    // line's width, so no line runs into one.
    const int clearance = qMax(gap, letterSize / 4) + painter.pen().width();
    const int lineLeft = left ? 41 + letterWidth + clearance : 40;
    const int lineRight = left ? W - 40 : W - 41 - letterWidth - clearance;

    painter.setFont(letterFont);
    const int blockTop = middle - 3 * letterMetrics.height() / 2;
    for (int i = 0; i < letters.size(); ++i) {
        const QRect row(40, blockTop + i * letterMetrics.height(), W - 81, letterMetrics.height());
        painter.drawText(row, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, letters.at(i));
    }
    painter.drawLine(bar, lineY(1), bar, lineY(N));
    painter.drawLine(inner, lineY(1), inner, lineY(N));

    painter.setFont(numberFont);
    for (int k = 1; k <= N; ++k)
        painter.drawLine(lineLeft, lineY(k), lineRight, lineY(k));
    // As printed tablature does, each number breaks its line: the line is
    // cleared behind the number's ink, a little wider than it, so no stroke
    // runs through a digit.
    const QFontMetrics numberMetrics(numberFont);
    const int lineHalf = painter.pen().width() / 2 + 1;
    for (int k = 1; k <= N; ++k) {
        const int v = values.at(N - k);
        if (v < 0)
            continue;
        const QRect ink = numberMetrics.tightBoundingRect(QString::number(v)).translated(W / 2, lineY(k) + below);
        painter.fillRect(QRect(ink.left() - gap, lineY(k) - lineHalf, ink.width() + 2 * gap, 2 * lineHalf + 1),
                         Qt::white);
    }
    for (int k = 1; k <= N; ++k) {
        const int v = values.at(N - k);
        if (v >= 0)
            painter.drawText(QPoint(W / 2, lineY(k) + below), QString::number(v));
    }
}

void ChordTabView::drawChordPicture(QPainter& painter)
{
    drawPianoPicture(painter, font(), picturePath(ChordPictures::tabPictureName(frets())), chordName(), width(),
                     height());
}

// --- Photo -----------------------------------------------------------------------

QString ChordPhotoView::photoName(bool leftHand) const
{
    return ChordPictures::photoName(instrument(), frets(), leftHand);
}

void ChordPhotoView::paintEvent(QPaintEvent*)
{
    const int W = width();
    const int H = height();
    const bool left = ChordsSettingsDialog::isLeftHand();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    if (smallScreen())
        painter.setBrush(QBrush(QPixmap(QStringLiteral(":/panelbackground.png"))));
    else
        painter.setBrush(QColor(71, 71, 71));
    painter.drawRect(rect());

    QPixmap photo(picturePath(photoName(left)));
    if (left && instrument() != QLatin1String("piano") && !photo.isNull())
        photo = QPixmap::fromImage(photo.toImage().mirrored(true, false));
    drawCentred(painter, photo, W, H);
}

} // namespace QZMusic
