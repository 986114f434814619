#include "QZMusicCore/chordbook/ChordPictures.h"

#include "AppTestMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A chord picture is painted the same by every run of the generator: the
// artwork is compiled in, and a picture that changes from run to run
// changes the program with it. Neighbouring keys' marks overlap on the
// keyboard pictures, so the order they are painted in shows; Qt's hash
// sets order their keys by a seed that changes from process to process.
class TestChordArt : public QObject
{
    Q_OBJECT
private:
    // The pictures' bytes as one run of the generator with this seed paints them.
    QByteArray paint(const QStringList& names, const QString& seed)
    {
        QTemporaryDir out;
        QProcess generator;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_HASH_SEED", seed);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        generator.setProcessEnvironment(environment);
        QStringList arguments{"--out",        out.path(),   "--resources", out.path() + "/resources",
                              "--music-font", BC_MUSIC_FONT};
        for (const QString& name : names)
            arguments << "--only" << name;
        QDir().mkpath(out.path() + "/resources");
        generator.start(BC_ARTGEN, arguments);
        if (!generator.waitForFinished(60000) || generator.exitCode() != 0)
            return QByteArray();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QString& name : names) {
            QFile file(out.path() + "/" + name);
            if (!file.open(QIODevice::ReadOnly))
                return QByteArray();
            hash.addData(file.readAll());
        }
        return hash.result();
    }

private slots:
    void keyboardPicturesDoNotDependOnTheSeed()
    {
        const QString folder = "libs/cpp/QZMusic/" + QZMusic::ChordPictures::folder();
        const QStringList names{folder + "a_X0XXX00XXX0X.png", folder + "a_00XXX0XX0XXXb.png",
                                folder + "b_X0XXX00XXX0X.png", folder + "b_00XXX0XX0XXX.png"};
        const QByteArray first = paint(names, "0");
        QVERIFY2(!first.isEmpty(), "the generator painted nothing");
        for (const char* seed : {"1", "2", "3", "5", "8"})
            QVERIFY2(paint(names, seed) == first, seed);
    }
};

BC_APP_TEST_MAIN(TestChordArt)
#include "tst_chordart.moc"
