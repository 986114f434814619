#include "QZMusicCore/notefinder/NoteFinderModel.h"

#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

using QZMusic::Note;
using QZMusic::NoteFinderModel;

// The one note of a note finder: told to its views only when it changes.
class TestNoteFinderModel : public QObject
{
    Q_OBJECT
private slots:
    void announcesOnlyChanges()
    {
        NoteFinderModel model;
        QVERIFY(!model.note().isValid());
        QSignalSpy changes(&model, &NoteFinderModel::noteChanged);

        const Note a1('A', 0, 1);
        const Note aSharp1('A', 1, 1);
        const Note bFlat1('B', -1, 1);
        // The same pitch spelled otherwise is another note for the views.
        for (const Note& note : {a1, a1, aSharp1, bFlat1, bFlat1, Note(), Note()})
            model.setNote(note);

        QCOMPARE(changes.count(), 4);
        QCOMPARE(changes.at(0).at(0).value<Note>(), a1);
        QCOMPARE(changes.at(1).at(0).value<Note>(), aSharp1);
        QCOMPARE(changes.at(2).at(0).value<Note>(), bFlat1);
        QVERIFY(!changes.at(3).at(0).value<Note>().isValid());
        QVERIFY(!model.note().isValid());
    }
};

BC_TEST_CORE_MAIN(TestNoteFinderModel)
#include "tst_notefindermodel.moc"
