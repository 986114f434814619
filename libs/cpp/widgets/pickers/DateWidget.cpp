/*
 * Offers a date as three independent drop-downs and converts between list positions and numbers.
 * Day and month are the index plus one, while the year is read from the entry's text because its
 * list runs downward after an empty entry. A changed index in any box emits dataChanged(), so
 * setting a whole date can emit it up to three times.
 */
#include "widgets/pickers/DateWidget.h"

#include "ZTools/datetime/CalendarNames.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>

namespace QZWidgets {

namespace {

// A drop-down of a width between two bounds that still never cuts its
// longest entry: a month name in a large style font needs more than the
// upper bound, and fixed bounds would cut "December" to "Decembe". The
// widths follow the font the style gives the box, whenever it changes.
class BoundedComboBox : public QComboBox
{
public:
    BoundedComboBox(QWidget* parent, int minimum, int maximum)
        : QComboBox(parent)
        , m_minimum(minimum)
        , m_maximum(maximum)
    {
    }

    QSize minimumSizeHint() const override
    {
        QSize size = QComboBox::minimumSizeHint();
        size.setWidth(qMax(m_minimum, size.width()));
        return size;
    }

    // The needed width raises both bounds, which also keeps the lower one from passing the upper.
    // With bounds 90 and 110, an entry needing 130 gives 130, and a box that needs 60 and asks for
    // 75 gives 90.
    QSize sizeHint() const override
    {
        const int needed = QComboBox::minimumSizeHint().width();
        QSize size = QComboBox::sizeHint();
        size.setWidth(qBound(qMax(m_minimum, needed), size.width(), qMax(m_maximum, needed)));
        return size;
    }

private:
    int m_minimum;
    int m_maximum;
};

QComboBox* box(QWidget* parent, int minimum, int maximum)
{
    return new BoundedComboBox(parent, minimum, maximum);
}

} // namespace

DateWidget::DateWidget(int yearOffset, QWidget* parent)
    : QWidget(parent)
{
    setMinimumWidth(300);
    m_day = box(this, 50, 80);
    m_month = box(this, 90, 110);
    m_year = box(this, 70, 90);
    for (int day = 1; day <= 31; ++day)
        m_day->addItem(QString::number(day));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(ZTools::monthName(month));
    m_year->addItem(QString());
    const int newest = QDate::currentDate().year() + yearOffset;
    // With 2024 as the newest year the list runs from 2024 down to 1894, which is 131 entries.
    for (int year = newest; year > newest - 131; --year)
        m_year->addItem(QString::number(year));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_day);
    layout->addWidget(m_month);
    layout->addWidget(m_year);
    layout->addStretch(1);

    // Connected after the lists are filled, because the first item added to an empty box changes
    // its index and would emit dataChanged().
    for (QComboBox* combo : {m_day, m_month, m_year})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DateWidget::dataChanged);
    connect(m_month, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DateWidget::slotMonthChanged);
}

int DateWidget::day() const
{
    return m_day->currentIndex() + 1;
}

int DateWidget::month() const
{
    return m_month->currentIndex() + 1;
}

int DateWidget::year() const
{
    bool ok = false;
    const int value = m_year->currentText().toInt(&ok);
    return ok ? value : -1;
}

// Out-of-range days are clamped: 40 selects 31, and zero or less selects 1.
void DateWidget::setDay(const int& day)
{
    m_day->setCurrentIndex(day > 0 ? qMin(day, m_day->count()) - 1 : 0);
}

void DateWidget::setMonth(const int& month)
{
    m_month->setCurrentIndex(month > 0 ? qMin(month, m_month->count()) - 1 : 0);
}

// Zero or less keeps the present choice. A year outside the list is not found, so the box is left
// with no entry and year() returns -1.
void DateWidget::setYear(const int& year)
{
    if (year <= 0)
        return;
    m_year->setCurrentIndex(m_year->findText(QString::number(year), Qt::MatchExactly));
}

void DateWidget::setMonthYearHidden(bool hidden)
{
    m_month->setHidden(hidden);
    m_year->setHidden(hidden);
}

// Leaves day 1, month 1 and the empty year. Owners that show the date must read it again
// themselves.
void DateWidget::reset()
{
    for (QComboBox* combo : {m_year, m_month, m_day}) {
        const bool blocked = combo->blockSignals(true);
        combo->setCurrentIndex(0);
        combo->blockSignals(blocked);
    }
}

void DateWidget::slotMonthChanged(int) {}

} // namespace QZWidgets
