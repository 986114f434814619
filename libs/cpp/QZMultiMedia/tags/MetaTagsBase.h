#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

namespace QZMultiMedia {

namespace Id3 {
struct Frame;
}

// The descriptive metadata of one recording and the one tag format the
// library writes for it: an ID3 version 2.4 tag in front of an audio file.
// Concrete tag classes fill the fields (there are no setters) and read or
// write their own container.
class MetaTagsBase : public QObject
{
    Q_OBJECT
public:
    explicit MetaTagsBase(QObject* parent = nullptr);
    ~MetaTagsBase() override;

    // Fills the fields from the tags of the file at `path`.
    virtual bool readTags(const QString& path) = 0;
    // Writes the fields as this class's tag format into the file at `path`.
    virtual bool writeTags(const QString& path) = 0;

    QImage picture() const { return m_imgPicture; }
    // True when any described field is set; the input file and the picture
    // type do not count.
    bool hasTags() const;
    void clear();
    void dump() const;

    // The tag: a 10-byte header and the frames, no padding. Its length is
    // also stored through `size` when given. Frames that would not fit the
    // 28-bit sizes of the format are left out with a warning.
    QByteArray buildId3Tag(int* size = nullptr) const;
    // Puts the tag in front of the file's audio in place of the ID3 version 2
    // tags already there (2.2, 2.3 or 2.4), keeping their frames: the
    // record's frames replace their namesakes (a new picture the front
    // cover), every other frame stays as it was, in its order, converted
    // only where version 2.4 differs. A picture the file already holds is
    // kept as it is stored. A frame that cannot be carried over is named in
    // `notCarried` ("RVAD: version 2.4 has no frame for it"). The file is
    // replaced whole (ZTools::FileReplacement), so a failure leaves it as it
    // was, and so does another program writing to it while it is copied.
    // False, with the reason and the file in `error`, when the file cannot
    // be read or replaced, or changed meanwhile.
    bool writeId3Tag(const QString& path, QString* error = nullptr, QStringList* notCarried = nullptr) const;

    static QByteArray removeUnsynchronisation(const QByteArray& data);
    static QImage imageFromData(const QByteArray& data, bool unsynchronised);

    // The ID3v1 genres with the Winamp extensions, index = genre number.
    const QStringList& musicGenres() const { return m_lstMusicGenres; }
    const QStringList& videoGenres() const { return m_lstVideoGenres; }

    QString artist() const { return m_strArtist; }
    QString album() const { return m_strAlbum; }
    int tempo() const { return m_nTempo; }
    QString keySignature() const { return m_strKeySignature; }
    QString timeSignature() const { return m_strTimeSignature; }
    QString trackNumber() const { return m_strTrackNumber; }
    QString discNumber() const { return m_strDiscNumber; }
    QString year() const { return m_strYear; }
    QString composer() const { return m_strComposer; }
    QString lyricist() const { return m_strLyricist; }
    QString genre() const { return m_strGenre; }
    QString title() const { return m_strTitle; }
    QString recordedDate() const { return m_strRecordedDate; }
    QString comments() const { return m_strComments; }
    QString copyright() const { return m_strCopyright; }
    QString sourceEncoder() const { return m_strSourceEncoder; }
    QString encodingApplication() const { return m_strEncodingApplication; }
    void setEncodingApplication(const QString& application) { m_strEncodingApplication = application; }
    QString nominalBitRate() const { return m_strNominalBitRate; }
    QString channelLayout() const { return m_strChannelLayout; }
    QString approximateDurationInSeconds() const { return m_strApproximateDurationInSeconds; }
    QString sourceBitDepth() const { return m_strSourceBitDepth; }
    QString isrc() const { return m_strISRC; }
    QString subTitle() const { return m_strSubTitle; }

protected:
    QString m_strInputFile;
    QString m_strArtist;
    QString m_strAlbum;
    QString m_strAlbumArtist;
    int m_nTempo = -1;
    QString m_strKeySignature;
    QString m_strCreator;
    QString m_strTimeSignature;
    QString m_strTrackNumber;
    QString m_strDiscNumber;
    QString m_strYear;
    QString m_strComposer;
    QString m_strLyricist;
    QString m_strGenre;
    QString m_strGrouping;
    QString m_strTitle;
    QString m_strRecordedDate;
    QString m_strComments;
    QString m_strCopyright;
    QString m_strSourceEncoder;
    QString m_strEncodingApplication;
    QString m_strNominalBitRate;
    QString m_strChannelLayout;
    QString m_strApproximateDurationInSeconds;
    QString m_strSourceBitDepth;
    QString m_strISRC;
    QString m_strSubTitle;
    QImage m_imgPicture;
    // The image format of the picture frame ("PNG", "JPEG", ...).
    QString m_strPicType;
    QStringList m_lstMusicGenres;
    QStringList m_lstVideoGenres;

private:
    template<typename Record>
    static auto describedTexts(Record& record);
    QByteArray pictureFrameBody() const;
    QList<Id3::Frame> recordFrames() const;
};

} // namespace QZMultiMedia
