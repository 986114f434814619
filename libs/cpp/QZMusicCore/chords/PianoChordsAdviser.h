#pragma once

#include "QZMusicCore/chords/BaseChordsAdviser.h"

#include <QMap>

namespace QZMusic {

// Voices a chord on a 32-key keyboard from C4 to G6. The position is the
// inversion (1 = root position); the one voicing puts the inversion's first
// note on its lowest key from C4 and each further note on the next key above
// with its name. A voicing holds ascending key indexes (0 = C4).
class PianoChordsAdviser : public BaseChordsAdviser
{
    Q_OBJECT

public:
    static constexpr int KeyCount = 32;

    explicit PianoChordsAdviser(QObject* parent = nullptr);

    // Names of the keys given in the first six arguments, each followed by
    // "-"; the empty text when a key is beyond the keyboard.
    QString notesString(int k1, int k2, int k3, int k4, int k5, int k6, int k7) override;
    // Empty for a position below 1 and for notes that are not distinct sharp
    // names; otherwise exactly one voicing.
    QList<QVector<int>> searchFingerings(int position, const QString& notes) override;
    // The keyboard has no tuning.
    void setTuning(const QString& s1, const QString& s2, const QString& s3, const QString& s4, const QString& s5,
                   const QString& s6, const QString& s7) override;
    // Empty when a key is beyond the keyboard.
    QStringList noteList(const QVector<int>& voicing) override;
    QList<QVector<int>> chords(int position, const QString& notes) override;
    int stringsCount() override;

    QString fretboardString() const;

    static QString defaultTuningName();
    static QMap<QString, QString> tunings();

private:
    QStringList keyNotes; // C4 ... G6
    QStringList keyNames; // the same without octave
};

} // namespace QZMusic
