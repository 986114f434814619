/*
 * Checks writing, reading, searching and saving of vCards. Cards are built from lines with a name,
 * values and parameters, turned into bytes for a version index (0 for 2.1, 1 for 3.0) and parsed
 * back for comparison. As a second opinion, the Python library vobject reads the 3.0 output, so an
 * error made alike in writer and reader still shows. Further tests feed hand-written input to the
 * reader: grouped lines, several cards, a missing end and wide encodings.
 */
#include "ZTools/vcard/VCard.h"

#include "ExternalTool.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

namespace {

// Makes a separate parameter of each name. Joining them into one TYPE list is left to the writer.
vCardLineParamList types(const QStringList& names)
{
    vCardLineParamList params;
    for (const QString& name : names)
        params << vCardLineParam(name, vCardLineParam::Type);
    return params;
}

// vobject's reading of a card file: one "name|params|value" line per
// content line, structured values joined by ";" after vobject's parsing.
QString vobjectReading(const QString& path)
{
    // The script opens the file with newline='' so that Python leaves the CRLF line ends alone. It
    // sorts the types and prints line feeds inside values as a backslash and "n", so each content
    // line gives one predictable output line. Binary values appear only as their length.
    const BcTest::ToolRun run = BcTest::runPython(
        "import sys, vobject\n"
        "text = open(sys.argv[1], encoding='utf-8', newline='').read()\n"
        "for card in vobject.readComponents(text):\n"
        "    for line in card.lines():\n"
        "        v = line.value\n"
        "        if line.name == 'N':\n"
        "            v = ';'.join([v.family, v.given, v.additional, v.prefix, v.suffix])\n"
        "        elif line.name == 'ADR':\n"
        "            v = ';'.join([v.box, v.extended, v.street, v.city, v.region, v.code, v.country])\n"
        "        elif isinstance(v, bytes):\n"
        "            v = 'bytes:%d' % len(v)\n"
        "        elif isinstance(v, list):\n"
        "            v = ';'.join(v)\n"
        "        types = ','.join(sorted(line.params.get('TYPE', [])))\n"
        "        print('%s|%s|%s' % (line.name, types, str(v).replace('\\n', '\\\\n')))\n"
        "    print('--')\n",
        {path});
    // A failure comes back as text with the error output in it, so it shows up in the comparison
    // that fails.
    return run.exitCode == 0 ? QString::fromUtf8(run.out)
                             : QStringLiteral("<vobject failed: %1>").arg(QString(run.err));
}

// The values hold the characters that act as separators or escapes in a card, along with a line
// feed, letters outside ASCII and a text long enough to be folded. A round trip is only convincing
// with all of these.
vCard sampleCard()
{
    vCard card;
    card.addLine(vCardLine("FN", QStringList{"Jo Doe; the second, \\ junior"}));
    card.addLine(vCardLine::createName("Jo", "Doe", "", "Dr.", ""));
    card.addLine(
        vCardLine::createAddress("Main St. 1, back; left", "Oslo", "", "0150", "Norway", "", "", types({"home"})));
    card.addLine(vCardLine("TEL", QStringList{"+47 123"}, types({"cell", "voice"})));
    card.addLine(vCardLine("URL", QStringList{"https://example.org/a:b"}));
    card.addLine(vCardLine("NOTE", QStringList{QString::fromUtf8("Line one\nline two \u00e6\u00f8\u00e5 ")
                                               + QString("long text ").repeated(20)}));
    card.addLine(vCardLine::createBirthday(QDateTime(QDate(1990, 5, 17), QTime(8, 30, 5))));
    return card;
}

} // namespace

class TestVCard : public QObject
{
    Q_OBJECT
private slots:
    void writesTheSmallestCard()
    {
        vCard card;
        card.addLine(vCardLine("fn", "Jo"));
        // The card adds the BEGIN, VERSION and END lines itself, and names are written in
        // capitals. An index other than 0 or 1 gives no bytes at all.
        QCOMPARE(card.toByteArray(1), QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jo\r\nEND:VCARD\r\n"));
        QCOMPARE(card.toByteArray(2), QByteArray());
        QCOMPARE(vCardLine("fn", "Jo").toByteArray(5), QByteArray());
    }

    void writesParameters()
    {
        vCardLineParamList params = types({"home", "work"});
        params << vCardLineParam("b", vCardLineParam::Encoding);
        // In 3.0 neighbouring types share one TYPE list. In 2.1 each type stands alone without
        // "TYPE=", while the encoding keeps its name in both.
        QCOMPARE(vCardLineParam::listToByteArray(params, 1), QByteArray("TYPE=HOME,WORK;ENCODING=B"));
        QCOMPARE(vCardLineParam::listToByteArray(params, 0), QByteArray("HOME;WORK;ENCODING=B"));
        QCOMPARE(vCardLineParam::listToByteArray(params, 2), QByteArray());
    }

    void makersPutComponentsInOrder()
    {
        const vCardLine name = vCardLine::createName("Jo", "Doe", "", "Dr.", "");
        // The maker takes the given name first, but the value starts with the family name. Empty
        // parts keep their place, so a reader can rely on positions.
        QCOMPARE(name.values(), (QStringList{"Doe", "Jo", "", "Dr.", ""}));
        QCOMPARE(name.toByteArray(1), QByteArray("N:Doe;Jo;;Dr.;"));
        // The box and the extension are the last arguments but the first components, because
        // callers can leave them out.
        QCOMPARE(vCardLine::createAddress("St", "Town", "Reg", "123", "Land", "Box", "Ext").value(),
                 QString("Box;Ext;St;Town;Reg;123;Land"));
        // Coordinates are rounded, not cut off: 59.913868 becomes 59.9139.
        QCOMPARE(vCardLine::createGeoPosition(59.913868, 10.7522454).values(), (QStringList{"59.9139", "10.7522"}));
        QCOMPARE(vCardLine::createOrganization("Org", {"A", "B"}).value(), QString("Org;A;B"));
        QCOMPARE(vCardLine::createBirthday(QDate(2001, 2, 3)).value(), QString("2001-02-03"));
    }

    // Values holding ":", ";" and "," come back whole; lines longer than 75
    // octets are folded; both versions read back.
    void roundTrips_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("2.1") << 0;
        QTest::newRow("3.0") << 1;
    }
    void roundTrips()
    {
        QFETCH(int, version);
        const vCard card = sampleCard();
        const QByteArray text = card.toByteArray(version);
        // Splitting at the line feed leaves the CR on each line, hence 76. The limit counts bytes,
        // so a letter that takes two bytes in UTF-8 counts twice.
        for (const QByteArray& physical : text.split('\n'))
            QVERIFY2(physical.size() <= 76, physical.constData()); // 75 and the CR
        QVERIFY(text.endsWith("END:VCARD\r\n"));
        QString error;
        const QList<vCard> cards = vCard::fromByteArray(text, &error);
        QCOMPARE(error, QString());
        QCOMPARE(cards.size(), 1);
        // BEGIN, VERSION and END frame the card and are not counted among its lines, so both
        // counts agree.
        QCOMPARE(cards.first().count(), card.count());
        for (int i = 0; i < card.count(); ++i) {
            QCOMPARE(cards.first().lines().at(i).name(), card.lines().at(i).name());
            // Comparing the lists of values shows that a ";" inside the street did not split the
            // address into an extra component.
            QCOMPARE(cards.first().lines().at(i).values(), card.lines().at(i).values());
        }
        // Only the first colon ends the name of the line; the later ones belong to the address.
        QCOMPARE(cards.first().line("URL", {}).value(), QString("https://example.org/a:b"));
        QCOMPARE(cards.first().line("BDAY", {}).value(), QString("1990-05-17T08:30:05Z"));
    }

    void vobjectReadsWhatWeWrite()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("card.vcf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sampleCard().toByteArray(1));
        // Closing writes out what is still buffered, so the Python process sees the complete file.
        file.close();
        const QString seen = vobjectReading(path);
        // Only a missing interpreter skips the test. If Python is there but the script fails, the
        // comparison below fails and shows its message.
        if (seen.startsWith("<vobject failed") && BcTest::debianTool("python3").isEmpty())
            QSKIP("python3 is not installed");
        const QString note
            = QString::fromUtf8("Line one\\nline two \u00e6\u00f8\u00e5 ") + QString("long text ").repeated(20);
        // vobject has already removed the escapes, so the ";" in the street looks like a separator
        // here. The two empty fields in front of it are the box and the extension.
        QCOMPARE(seen, QString("VERSION||3.0\n"
                               "FN||Jo Doe; the second, \\ junior\n"
                               "N||Doe;Jo;;Dr.;\n"
                               "ADR|HOME|;;Main St. 1, back; left;Oslo;;0150;Norway\n"
                               "TEL|CELL,VOICE|+47 123\n"
                               "URL||https://example.org/a:b\n"
                               "NOTE||")
                           + note
                           + QString("\n"
                                     "BDAY||1990-05-17T08:30:05Z\n"
                                     "--\n"));
    }

    void photosUnfoldAlsoAtTheEndOfACard_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("2.1") << 0;
        QTest::newRow("3.0") << 1;
    }
    void photosUnfoldAlsoAtTheEndOfACard()
    {
        QFETCH(int, version);
        QByteArray photo;
        // 37 is odd, so its multiples run through all 256 byte values before one repeats. The 300
        // bytes become 400 Base64 characters, far more than fit on one line.
        for (int i = 0; i < 300; ++i)
            photo.append(char(i * 37));
        const QString base64 = QString::fromLatin1(photo.toBase64());
        vCard card;
        card.addLine(vCardLine("FN", "Jo"));
        // The name of the encoding depends on the version: "b" in 3.0 and "BASE64" in 2.1. The
        // photo is the last line, so unfolding has to stop right before END:VCARD.
        card.addLine(vCardLine("PHOTO", QStringList{base64},
                               vCardLineParamList{vCardLineParam(version ? "b" : "BASE64", vCardLineParam::Encoding),
                                                  vCardLineParam("JPEG", vCardLineParam::Type)}));
        const QByteArray text = card.toByteArray(version);
        // Without folding there would be five content lines, so more than six line feeds show that
        // the photo really was folded.
        QVERIFY(text.count('\n') > 6);
        const QList<vCard> cards = vCard::fromByteArray(text);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().line("PHOTO", {}).value(), base64);

        QTemporaryDir folder;
        const QString path = folder.filePath("photo.vcf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // vobject decodes the Base64 text, so its length of 300 confirms that no character was
        // lost or added at the folds.
        if (version == 1)
            QVERIFY2(vobjectReading(path).contains("PHOTO|JPEG|bytes:300"), qPrintable(vobjectReading(path)));
    }

    void readsGroupsSeveralCardsAndReportsAMissingEnd()
    {
        // The lines end in a bare line feed, which the reader must accept although the writer uses
        // CRLF.
        const QByteArray text = "BEGIN:VCARD\nVERSION:3.0\nFN:One\nitem1.TEL:123\nitemX.TEL:456\nEND:VCARD\n"
                                "BEGIN:VCARD\nVERSION:3.0\nFN:Two\nEND:VCARD\n"
                                "BEGIN:VCARD\nFN:Three\n";
        QString error;
        const QList<vCard> cards = vCard::fromByteArray(text, &error);
        // The third card has no end and is dropped with an error message, but the two complete
        // cards before it are still returned.
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).count(), 3);
        QCOMPARE(cards.at(0).lines().at(1).name(), QString("TEL"));
        // A group prefix is removed only if it is "item" with a number. "itemX" stays part of the
        // name.
        QCOMPARE(cards.at(0).lines().at(2).name(), QString("itemX.TEL"));
        QCOMPARE(cards.at(1).count(), 1);
        QVERIFY(error.contains("END:VCARD"));
        QVERIFY(vCard::fromFile("/no/such/card.vcf", &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // Address books that write UTF-16 or UTF-32, with a byte order mark or
    // without one, give their cards.
    void readsWideEncodings_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QString text = QString::fromUtf8("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:J\u00fcrgen\r\nEND:VCARD\r\n");
        const auto encoded = [&text](const char* codec, bool mark) {
            QTextCodec* c = QTextCodec::codecForName(codec);
            // IgnoreHeader keeps the codec from writing a byte order mark of its own. The rows
            // that need one put it in front by hand, so it can't appear twice.
            QTextCodec::ConverterState state(mark ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader);
            return c->fromUnicode(text.constData(), text.size(), &state);
        };
        QTest::newRow("UTF-16 LE with a mark") << QByteArray("\xff\xfe", 2) + encoded("UTF-16LE", false);
        QTest::newRow("UTF-16 BE with a mark") << QByteArray("\xfe\xff", 2) + encoded("UTF-16BE", false);
        // Without a mark only the zero bytes tell the order: "B" is 42 00 in little endian and 00
        // 42 in big endian.
        QTest::newRow("UTF-16 LE without") << encoded("UTF-16LE", false);
        QTest::newRow("UTF-16 BE without") << encoded("UTF-16BE", false);
        // This mark begins with the same two bytes as the one for UTF-16 LE, so the longer mark
        // has to be recognised first. The length of 4 keeps its zero bytes.
        QTest::newRow("UTF-32 LE with a mark") << QByteArray("\xff\xfe\0\0", 4) + encoded("UTF-32LE", false);
        QTest::newRow("UTF-32 BE without") << encoded("UTF-32BE", false);
        QTest::newRow("UTF-8 with a mark") << "\xef\xbb\xbf" + text.toUtf8();
    }
    void readsWideEncodings()
    {
        QFETCH(QByteArray, data);
        // The earlier text shows that a successful read clears the error instead of leaving an old
        // message behind.
        QString error = "unchanged";
        const QList<vCard> cards = vCard::fromByteArray(data, &error);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().line("FN", {}).value(), QString::fromUtf8("J\u00fcrgen"));
        QCOMPARE(error, QString());
    }

    void searchesByParameters()
    {
        vCard card;
        card.addLine(vCardLine("TEL", QStringList{"1"}, types({"home"})));
        card.addLine(vCardLine("TEL", QStringList{"2"}, types({"cell", "voice"})));
        card.addLine(vCardLine("TEL", QStringList{"3"}, types({"cell"})));
        // The wanted types only have to be among those of the line, and the first match wins, so
        // the line with "cell" and "voice" is found.
        QCOMPARE(card.line("TEL", types({"cell"})).value(), QString("2"));
        // With true the parameters must match exactly. The extra "voice" now rules out the second
        // line.
        QCOMPARE(card.line("TEL", types({"cell"}), true).value(), QString("3"));
        QVERIFY(!card.contains("TEL", types({"fax"})));
        // The line looked for has no parameters while the stored one has a type, so this search
        // goes by name and value.
        QVERIFY(card.contains(vCardLine("TEL", QStringList{"1"})));
        QVERIFY(card.isValid());
        QVERIFY(!vCard().isValid());
    }

    void savesVersion21Atomically()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("c.vcf");
        vCard card;
        card.addLine(vCardLine("FN", "Jo"));
        QVERIFY(card.saveToFile(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Saving without naming a version writes 2.1, unlike most of the tests above, which choose
        // the version themselves.
        QVERIFY(file.readAll().startsWith("BEGIN:VCARD\r\nVERSION:2.1\r\n"));
        // A folder that doesn't exist is reported through the return value.
        QVERIFY(!card.saveToFile(folder.filePath("missing/c.vcf")));
    }
};

BC_TEST_CORE_MAIN(TestVCard)
#include "tst_vcard.moc"
