#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>

#include <functional>

namespace BcTest {

// Font metrics count the line's leading; a pixel more than that cuts nothing.
const int TextSlack = 1;

inline QString plainText(const QString& text, Qt::TextFormat format)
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

inline TextOf textOf(QWidget* widget)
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

// The widget's class, object name and the start of its text, to name it
// in a failure.
inline QString describe(QWidget* widget, const QString& text)
{
    const QString name = widget->objectName().isEmpty() ? QString() : QLatin1Char('#') + widget->objectName();
    return QStringLiteral("%1%2 \"%3\"").arg(QLatin1String(widget->metaObject()->className()), name, text.left(40));
}

// Font metrics of the text against the rectangle the widget draws it in;
// an empty string when it fits.
inline QString clipping(QWidget* widget, const QString& shown)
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
    if (needed.width() > box.width() + TextSlack || needed.height() > box.height() + TextSlack)
        return QStringLiteral("needs %1 x %2, has %3 x %4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(box.width())
            .arg(box.height());
    return QString();
}

} // namespace BcTest
