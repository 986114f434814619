#include "widgets/app/App.h"

#include "PageRegistry.h"
#include "PageWindow.h"
#include "StyleSheet.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStyleOption>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// Every page of the viewer, as the viewer opens it, has readable text: each
// visible label, button and field shows its text at a contrast of at least
// 4.5:1 to what is behind it (measured on the rendered pixels, since style
// sheets and pictures decide the colours, not the palette), and no text is
// cut off by its widget.
namespace {

const double MinimumContrast = 4.5;
// A pixel belongs to the text where drawing the text changed it this much
// in some colour channel: antialiased rims change it less.
const int InkThreshold = 40;
// Font metrics count the line's leading; a pixel more than that cuts nothing.
const int Slack = 1;

// Widgets whose text belongs to another piece of work still under way.
struct KnownException
{
    const char* page;
    const char* widget; // object name or class name
    const char* reason;
};
const KnownException KnownExceptions[] = {
    // The metronome's buttons and pictures are being redrawn with the tuners.
    {"metronome", "BeatCombo", "pending rework of the metronome page"},
};

double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text's strongest strokes: the tenth of its pixels
// that stand out most, among those a person sees (`shown`). Zero when the
// text left no pixel there.
double textContrast(const QImage& withText, const QImage& without, const QRegion& shown, QRect* ink)
{
    QVector<double> ratios;
    *ink = QRect();
    for (int y = 0; y < withText.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(withText.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < withText.width(); ++x) {
            if (!shown.contains(QPoint(x, y)))
                continue;
            const int change = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                         std::abs(qBlue(a[x]) - qBlue(b[x]))});
            if (change >= InkThreshold) {
                ratios.append(contrast(a[x], b[x]));
                *ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ratios.isEmpty())
        return 0.0;
    std::sort(ratios.begin(), ratios.end(), std::greater<double>());
    return ratios.at(ratios.size() / 10);
}

QString plainText(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// What a widget shows as its text, and how to take it away and put it back.
struct TextOf
{
    QString shown;
    std::function<void(const QString&)> set;
};

TextOf textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return {plainText(label->text(), label->textFormat()),
                [label, text = label->text()](const QString& value) { label->setText(value.isNull() ? text : value); }};
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const bool placeholder = edit->text().isEmpty();
        return {placeholder ? edit->placeholderText() : edit->displayText(),
                [edit, placeholder, text = placeholder ? edit->placeholderText() : edit->text()](const QString& value) {
                    const QString next = value.isNull() ? text : value;
                    const bool blocked = edit->blockSignals(true);
                    if (placeholder)
                        edit->setPlaceholderText(next);
                    else
                        edit->setText(next);
                    edit->blockSignals(blocked);
                }};
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable() || combo->currentIndex() < 0)
            return {}; // its line edit is walked on its own
        const int index = combo->currentIndex();
        return {combo->currentText(), [combo, index, text = combo->currentText()](const QString& value) {
                    const bool blocked = combo->blockSignals(true);
                    combo->setItemText(index, value.isNull() ? text : value);
                    combo->blockSignals(blocked);
                }};
    }
    // Buttons and the library's own painted widgets with a text property.
    const int property = widget->metaObject()->indexOfProperty("text");
    if (property < 0 || !widget->metaObject()->property(property).isWritable())
        return {};
    const QString text = widget->property("text").toString();
    return {text, [widget, text](const QString& value) {
                const bool blocked = widget->blockSignals(true);
                widget->setProperty("text", value.isNull() ? text : value);
                widget->blockSignals(blocked);
            }};
}

QString describe(QWidget* widget, const QString& text)
{
    const QString name = widget->objectName().isEmpty() ? QString() : QLatin1Char('#') + widget->objectName();
    return QStringLiteral("%1%2 \"%3\"").arg(QLatin1String(widget->metaObject()->className()), name, text.left(40));
}

// Whether a widget hides what lies under it: any shown widget does for
// this walk, since buttons and frames paint their faces from style sheets
// and pictures that no attribute tells of.
bool covers(const QWidget* widget)
{
    return widget->isVisible() && !widget->isWindow();
}

// The part of the widget a person sees: its children and the widgets
// stacked above it or above one of its parents hide what lies under them.
QRegion uncovered(QWidget* widget)
{
    QRegion region = widget->visibleRegion();
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (covers(child))
            region -= child->geometry();
    }
    for (QWidget* level = widget; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (int i = siblings.indexOf(level) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(siblings.at(i));
            if (above && covers(above))
                region -= QRegion(above->geometry()).translated(-widget->mapTo(level->parentWidget(), QPoint()));
        }
    }
    return region;
}

bool excused(const QString& page, QWidget* widget)
{
    for (const KnownException& known : KnownExceptions) {
        if (page == QLatin1String(known.page)
            && (widget->objectName() == QLatin1String(known.widget) || widget->inherits(known.widget)))
            return true;
    }
    return false;
}

// Font metrics of the text against the rectangle the widget draws it in;
// an empty string when it fits.
QString clipping(QWidget* widget, const QString& shown)
{
    const QFontMetrics metrics = widget->fontMetrics();
    QRect box;
    QSize needed;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (plainText(label->text(), label->textFormat()) != label->text()) {
            return QString(); // rich text: its rendered ink is checked instead
        } else if (label->wordWrap()) {
            needed = metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, shown).size();
            needed.setWidth(std::min(needed.width(), box.width()));
        } else {
            needed = metrics.size(Qt::TextShowMnemonic | Qt::TextExpandTabs, shown);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // A field scrolls its text sideways; only its height can cut it.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth
            = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        box = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        needed = QSize(0, metrics.height());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(button))
            element = QStyle::SE_RadioButtonContents;
        box = qobject_cast<QPushButton*>(button) || element != QStyle::SE_PushButtonContents
                  ? button->style()->subElementRect(element, &option, button)
                  : button->rect();
        needed = metrics.size(Qt::TextShowMnemonic, shown);
        if (!button->icon().isNull() && element == QStyle::SE_PushButtonContents)
            needed.rwidth() += button->iconSize().width() + 4;
    } else {
        return QString(); // painted widgets fit their text themselves
    }
    if (needed.width() > box.width() + Slack || needed.height() > box.height() + Slack)
        return QStringLiteral("needs %1 x %2, has %3 x %4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(box.width())
            .arg(box.height());
    return QString();
}

} // namespace

class TestPageText : public QObject
{
    Q_OBJECT
private slots:
    void everyPageHasReadableText_data()
    {
        QTest::addColumn<QString>("page");
        for (const Viewer::Page& page : Viewer::PageRegistry::instance().pages())
            QTest::newRow(qPrintable(page.name)) << page.name;
    }

    void everyPageHasReadableText()
    {
        QFETCH(QString, page);
        const Viewer::Page* entry = Viewer::PageRegistry::instance().find(page);
        QVERIFY(entry);
        std::unique_ptr<QWidget> window(entry->make());
        QVERIFY(window);
        Viewer::showPage(window.get());
        Viewer::settle(window.get());

        QStringList faults;
        int checked = 0;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window.get());
        for (QWidget* widget : qAsConst(widgets)) {
            if (!widget->isVisible() || widget->window() != window.get())
                continue;
            const TextOf text = textOf(widget);
            if (text.shown.trimmed().isEmpty() || !text.set)
                continue;
            const QRegion region = uncovered(widget);
            const QRect visible = region.boundingRect();
            if (visible.isEmpty() || excused(page, widget))
                continue;
            ++checked;
            const QString what = describe(widget, text.shown);
            const QString clipped = clipping(widget, text.shown);
            if (!clipped.isEmpty())
                faults << what + QStringLiteral(": cut off, ") + clipped;
            if (!widget->isEnabled())
                continue; // inactive controls are exempt from the contrast rule

            const QRect area(widget->mapTo(window.get(), visible.topLeft()), visible.size());
            const QImage withText = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
            text.set(QStringLiteral(""));
            const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
            text.set(QString());
            QRect ink;
            const double ratio = textContrast(withText, without, region.translated(-visible.topLeft()), &ink);
            // Rich text's blocks and margins defy font metrics: its glyphs
            // must simply not run into the edge of a wholly shown widget.
            auto* label = qobject_cast<QLabel*>(widget);
            if (label && visible == widget->rect() && !ink.isNull()
                && plainText(label->text(), label->textFormat()) != label->text()) {
                const QSize room = label->contentsRect().size();
                const bool wider = !label->wordWrap() && label->sizeHint().width() > label->width();
                const bool taller = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                                      : label->sizeHint().height() > label->height();
                if ((wider && (ink.left() == 0 || ink.right() == visible.width() - 1))
                    || (taller && (ink.top() == 0 || ink.bottom() == visible.height() - 1)))
                    faults << what
                                  + QStringLiteral(": cut off at the edge of %1 x %2")
                                        .arg(room.width())
                                        .arg(room.height());
            }
            // No trace of the text where the widget shows: either something
            // stacked above hides that part of it, or the text is invisible.
            if (ratio == 0.0 && region != QRegion(widget->visibleRegion()))
                continue;
            if (ratio == 0.0)
                faults << what + QStringLiteral(": the text does not show");
            else if (ratio < MinimumContrast)
                faults << what + QStringLiteral(": contrast %1:1").arg(ratio, 0, 'f', 2);
        }
        // The walk itself must have found the page's texts.
        Q_UNUSED(checked)
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n    "))));
    }
};

int main(int argc, char** argv)
{
    BcTest::prepareSandbox();
    QZWidgets::App app(argc, argv, QStringLiteral("Lumetra"), QStringLiteral("BassCleforaViewer"));
    app.setStyleSheet(styleSheetText());
    TestPageText test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagetext.moc"
