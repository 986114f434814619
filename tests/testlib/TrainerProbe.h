#pragma once

#include "QZMusic/trainer/NotesLernBar.h"
#include "QZMusic/trainer/NotesTrainerWidget.h"

#include "PaintRecorder.h"

#include <QLabel>
#include <QPair>
#include <QPoint>
#include <QPushButton>
#include <QQueue>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>

// Header only, on top of the music library: a test that includes it links
// QZMusic itself.
namespace BcTest {

// Finds the parts of a trainer the way a user sees them, and stands in for
// the board: every needNextNote() is answered at once with the next note of
// a queue, as the board does.
class TrainerProbe : public QObject
{
public:
    explicit TrainerProbe(QZMusic::NotesTrainerWidget* trainer)
        : m_trainer(trainer)
    {
        connect(trainer, &QZMusic::NotesTrainerWidget::needNextNote, this, [this] {
            log << "need";
            if (!notes.isEmpty()) {
                const QPair<QString, int> note = notes.dequeue();
                m_trainer->setNote(note.first, note.second);
            }
            if (onNeed)
                onNeed();
        });
        connect(trainer, &QZMusic::NotesTrainerWidget::trainingStarted, this, [this](bool started) {
            log << (started ? "started" : "stopped");
            if (onStarted)
                onStarted(started);
        });
    }

    QPushButton* startButton() const { return m_trainer->findChild<QPushButton*>("RoundButton"); }
    QPushButton* reportButton() const { return m_trainer->findChild<QPushButton*>("ReportButton"); }
    QZMusic::NotesLernBar* bar() const { return m_trainer->findChild<QZMusic::NotesLernBar*>(); }
    // What the bar paints last: the share of right answers, or nothing.
    QString barText() const
    {
        PaintRecorder recorder(bar()->size());
        bar()->render(&recorder);
        return recorder.texts().isEmpty() ? QString() : recorder.texts().last().text;
    }

    // The answer key whose caption starts with `name` ("C", "C#" ...).
    QPushButton* key(const QString& name) const
    {
        for (QPushButton* button : keys())
            if (button->text().section('\n', 0, 0) == name)
                return button;
        return nullptr;
    }
    QList<QPushButton*> keys() const
    {
        QList<QPushButton*> result;
        for (QPushButton* button : m_trainer->findChildren<QPushButton*>())
            if (button->objectName() == "Key" || button->objectName() == "Keyd")
                result << button;
        return result;
    }

    QString labelContaining(const QString& part) const
    {
        for (QLabel* label : m_trainer->findChildren<QLabel*>())
            if (label->text().contains(part))
                return label->text();
        return QString();
    }
    QString rightLabel() const { return labelContaining("Correct:"); }
    QString wrongLabel() const { return labelContaining("Incorrect:"); }
    QString clock() const { return labelContaining("<H3>"); }

    void clickStart() { QTest::mouseClick(startButton(), Qt::LeftButton); }
    void press(const QString& name)
    {
        QPushButton* button = key(name);
        QVERIFY2(button, qPrintable("no key " + name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QQueue<QPair<QString, int>> notes;
    QStringList log;
    std::function<void()> onNeed;
    std::function<void(bool)> onStarted;

private:
    QZMusic::NotesTrainerWidget* m_trainer;
};

// What the full report lists: one row of (key, right, wrong) per line, top
// to bottom.
inline QList<QStringList> reportRows(QWidget* dialog)
{
    QList<QLabel*> labels = dialog->findChildren<QLabel*>("ReportLabel");
    std::sort(labels.begin(), labels.end(), [dialog](QLabel* a, QLabel* b) {
        const QPoint pa = a->mapTo(dialog, QPoint()), pb = b->mapTo(dialog, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QList<QStringList> rows;
    for (int i = 0; i + 2 < labels.size(); i += 3)
        rows << QStringList{labels[i]->text(), labels[i + 1]->text(), labels[i + 2]->text()};
    return rows;
}

} // namespace BcTest
