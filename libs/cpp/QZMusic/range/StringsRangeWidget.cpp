/*
 * Offers six numbered toggle buttons for choosing strings, all checked at the start. The six
 * always exist: setStringsCount() only shows or hides them, so a selection has six entries
 * whatever the number of strings shown.
 */
#include "QZMusic/range/StringsRangeWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QZMusic {

StringsRangeWidget::StringsRangeWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("StringsRangeWidget"));

    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("StringButton"));
        button->setFlat(true);
        button->setFixedSize(40, 40);
        button->setCheckable(true);
        button->setChecked(true);
        auto* label
            = new QLabel(QStringLiteral("<CENTER><H1>") + QString::number(i + 1) + QStringLiteral("</H1></CENTER>"));
        label->setFixedSize(40, 40);
        grid->addWidget(label, 0, i);
        grid->addWidget(button, 1, i);
        m_buttons.append(button);
        m_labels.append(label);
    }

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(7);
    // Spare width is split 1 to 2, so the row stands left of the middle: of 90 spare pixels, 30 go
    // to the left.
    layout->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("<H2>") + tr("Strings:") + QStringLiteral("</H2>")));
    layout->addLayout(grid);
    layout->addStretch(2);
    setLayout(layout);
}

void StringsRangeWidget::setStringsCount(int count)
{
    m_stringsCount = count;
    for (int i = 0; i < m_buttons.size(); ++i) {
        // A button and its number are hidden together. With a count of 4, entries 4 and 5
        // disappear but keep their checked state.
        const bool shown = i < count;
        m_buttons[i]->setVisible(shown);
        m_labels[i]->setVisible(shown);
    }
}

void StringsRangeWidget::setSelection(const QVector<bool>& selection)
{
    // The size is compared with all six buttons, not with stringsCount(); a list of four for a
    // four-string instrument changes nothing and emits nothing.
    if (selection.size() != m_buttons.size())
        return;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(selection[i]);
    emit selectionChanged(selection);
}

} // namespace QZMusic
