#pragma once

#include "QZMusicCore/chords/BaseChordsAdviser.h"

namespace QZMusic {

// An adviser for instruments that come with four, five or six strings: it
// owns one adviser per size and hands every operation to the one that fits
// the last tuning. Only whether the fifth, sixth and seventh open notes are
// empty decides: seventh given -> none, else sixth -> six strings, else
// fifth -> five strings, else four strings.
class CompositeChordsAdviser : public BaseChordsAdviser
{
    Q_OBJECT

public:
    enum Part { FourStrings = 0, FiveStrings = 1, SixStrings = 2, NoPart = 3 };

    QString notesString(int f1, int f2, int f3, int f4, int f5, int f6, int f7) override;
    // The active part's chords(), so the windows of longer chords apply.
    QList<QVector<int>> searchFingerings(int position, const QString& notes) override;
    void setTuning(const QString& s1, const QString& s2, const QString& s3, const QString& s4, const QString& s5,
                   const QString& s6, const QString& s7) override;
    QStringList noteList(const QVector<int>& fingering) override;
    QList<QVector<int>> chords(int position, const QString& notes) override;
    // 6 also while no part is active.
    int stringsCount() override;

    Part activePart() const;

protected:
    explicit CompositeChordsAdviser(QObject* parent);
    // The parts belong to this adviser (their QObject parent).
    void setParts(BaseChordsAdviser* four, BaseChordsAdviser* five, BaseChordsAdviser* six);

private:
    BaseChordsAdviser* active() const;

    Part part = NoPart;
    BaseChordsAdviser* parts[3] = {nullptr, nullptr, nullptr};
};

} // namespace QZMusic
