#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

namespace QZMultiMedia {
namespace Id3 {

// Sizes in a version 2.4 tag are four bytes of seven bits each.
constexpr qint64 SyncsafeLimit = qint64(1) << 28;
constexpr int HeaderSize = 10;

// Frame flags of a version 2.4 frame header.
enum FrameFlag : quint16 {
    DiscardWhenTagChanges = 0x4000,
    Grouped = 0x0040,
    Compressed = 0x0008,
    Encrypted = 0x0004,
    Unsynchronised = 0x0002,
    DataLength = 0x0001,
};

// One frame as a version 2.4 tag stores it.
struct Frame
{
    QByteArray id;
    quint16 flags = 0;
    // All that follows the frame header: the bytes its flags add (group,
    // encryption method, data length), then the body.
    QByteArray data;
};

// `value` (below SyncsafeLimit) as four bytes of seven bits.
QByteArray syncsafeBytes(quint32 value);

// The bytes with ID3 unsynchronisation undone: a 0x00 that follows a 0xFF
// is dropped.
QByteArray undoUnsynchronisation(const QByteArray& data);

// The frame whole: header (syncsafe size) and data.
QByteArray frameBytes(const Frame& frame);

// The body with the group, encryption and data length bytes and the
// unsynchronisation taken off; nothing for an encrypted or compressed
// frame, which only its writer can read.
std::optional<QByteArray> plainBody(const Frame& frame);

// The identity under which a tag holds one frame of its kind: the id of a
// text frame, the language and description of a comment, the description
// of a picture, ...; a frame of another kind is itself.
QByteArray frameKey(const Frame& frame);

// The parts of an attached picture.
struct Picture
{
    QByteArray mime;
    int type = 0;
    QByteArray data;
};
std::optional<Picture> pictureOf(const Frame& frame);

// A frame of an old tag that cannot go into a version 2.4 tag.
struct LeftOut
{
    // The version 2.4 frame that holds what it meant (TDRC for TYER), so
    // that a new one of those answers for it; empty when none does.
    QByteArray counterpart;
    // The frame and why: "RVAD: version 2.4 has no frame for it".
    QString text;
};

// The ID3 version 2 tags at the start of a file (versions 2.2, 2.3 and
// 2.4, one or several in a row).
struct LeadingTags
{
    // Their bytes, padding and footers included; the audio starts there.
    qint64 length = 0;
    // Their frames in version 2.4 form, in their order; a frame of a later
    // tag gives way to a namesake in an earlier one (the later tag is the
    // older: tags were put in front of it).
    QList<Frame> frames;
    QList<LeftOut> leftOut;
    // Why the tags could not be read; empty when they could.
    QString error;
};

// Reads them from `file` (opened for reading, `fileSize` bytes long). A
// header whose tag would run past the end of the file is taken for audio.
LeadingTags readLeadingTags(QIODevice& file, qint64 fileSize);

} // namespace Id3
} // namespace QZMultiMedia
