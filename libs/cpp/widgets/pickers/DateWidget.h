#pragma once

#include <QWidget>

class QComboBox;

namespace QZWidgets {

// Day, month and year in three drop-downs. Days run 1 to 31 whatever the
// month: no date is checked. The year list starts with an empty entry,
// then 131 years from this year plus the offset downward.
class DateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DateWidget(int yearOffset = 0, QWidget* parent = nullptr);

    int day() const;
    int month() const;
    // -1 while the empty entry is chosen.
    int year() const;
    void setDay(const int& day);
    void setMonth(const int& month);
    void setYear(const int& year);
    void setMonthYearHidden(bool hidden);
    // Back to the first entries, without dataChanged().
    void reset();

    QComboBox* dayBox() const { return m_day; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* yearBox() const { return m_year; }

signals:
    void dataChanged();

private slots:
    void slotMonthChanged(int month);

private:
    QComboBox* m_day = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_year = nullptr;
};

} // namespace QZWidgets
