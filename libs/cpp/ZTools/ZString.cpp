/*
 * Implements a byte string that owns its buffer and keeps an explicit length, so NUL bytes are
 * ordinary content and a terminator is present only on request. Operations that change the length
 * build a new array first and then pass it to adopt(), which frees the old one; pointers obtained
 * earlier are invalid after that. Loading and saving go through the stream and file replacement
 * helpers, and report failures by throwing a const char* message. The class also counts its living
 * objects, and each object takes an id from that count when it is constructed.
 */
#include "ZTools/ZString.h"

#include "ZTools/FileNames.h"
#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

int ZString::liveInstances = 0;

namespace {

// File failures are thrown as const char*, either one of these texts or one made by
// failureWithReason, so a handler must catch that type and must not free it.
const char* const kCannotOpen = "can not open the file";
const char* const kCannotCreate = "can not create the file";
const char* const kCannotWrite = "can not write the file";
const char* const kCannotRead = "can not read the file";
const char* const kTooLarge = "the file is too large";

// Closes the stream on every way out, exceptions included.
struct FileCloser
{
    // unique_ptr calls its deleter only for a non-null pointer, so fclose never receives null.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The message of a failure that has a reason: what failed, the file and
// why. It stays valid until the next such failure on this thread, which is
// after whoever caught it has read it.
const char* failureWithReason(const char* what, const QByteArray& file, const QString& reason)
{
    thread_local std::string message;
    message = std::string(what) + ' ' + file.toStdString() + ": " + reason.toStdString();
    return message.c_str();
}

// The name of `path` as text; a name whose bytes the text cannot give back
// (so that another file would be opened) is refused with the reason.
QString nameOf(const char* path, const char* what)
{
    const QString name = ZTools::fileNameFromBytes(path);
    const QString refusal = ZTools::fileNameRefusal(name);
    // The message carries the original bytes of the path, since the converted name is the very
    // thing being refused.
    if (!refusal.isEmpty())
        throw failureWithReason(what, QByteArray(path), refusal);
    return name;
}

// Opens a regular file for reading; what is there but no regular file (a
// folder, a device, a pipe) is refused as unreadable without being read
// or waited on.
File openForReading(const char* path)
{
    const QString name = path ? nameOf(path, kCannotOpen) : QString();
    File file(path ? ZTools::openStreamForReading(name, INT_MAX) : nullptr);
    // Something that exists but gave no stream is reported as unreadable, anything else as
    // impossible to open.
    if (!file)
        throw QFileInfo::exists(name) ? kCannotRead : kCannotOpen;
    return file;
}

// Bytes compare as signed 8-bit values, so 0x80..0xFF sort below ASCII.
int compareBytes(const char* a, int aCount, const char* b, int bCount)
{
    // The first differing byte decides: 0xE9 counts as -23 and sorts before 'A', which is 65. If
    // the common part is equal, the shorter string comes first, so "ab" is less than "abc".
    const int common = std::min(aCount, bCount);
    for (int i = 0; i < common; ++i) {
        const int x = static_cast<signed char>(a[i]);
        const int y = static_cast<signed char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (aCount == bCount)
        return 0;
    return aCount < bCount ? -1 : 1;
}

int textLength(const char* text)
{
    if (!text)
        return 0;
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(INT_MAX))
        throw std::length_error("ZString: text too long");
    return static_cast<int>(length);
}

} // namespace

// Null text gives an empty string. Even then the buffer is a real zero-length array, so the other
// methods can use it without a null check.
ZString::ZString(const char* text)
    : instanceId(0)
    , buffer(nullptr)
    , byteCount(0)
{
    registerInstance();
    const int length = textLength(text);
    buffer = new char[length];
    if (length > 0)
        std::memcpy(buffer, text, length);
    byteCount = length;
}

// Copies by length, so embedded NUL bytes survive. The copy gets its own buffer and its own
// instance id.
ZString::ZString(const ZString& other)
    : ZString(other.buffer, other.byteCount)
{
}

ZString::ZString(const char* bytes, int size)
    : instanceId(0)
    , buffer(nullptr)
    , byteCount(0)
{
    registerInstance();
    const int length = std::max(size, 0);
    // Zero-filled, so null bytes with a positive size give a string of that many NUL bytes. A
    // negative size counts as 0.
    buffer = new char[length]();
    if (bytes && length > 0)
        std::memcpy(buffer, bytes, length);
    byteCount = length;
}

void ZString::registerInstance()
{
    // The id is the number of objects alive before this one, not a serial number. With ids 0, 1
    // and 2 alive, destroying one makes the next object take 2 again.
    instanceId = liveInstances;
    ++liveInstances;
}

// Takes ownership of an array made with new[]. Callers must have finished copying from the old
// buffer, because it is freed here; newCount leaves out any terminator.
void ZString::adopt(char* newBuffer, int newCount)
{
    delete[] buffer;
    buffer = newBuffer;
    byteCount = newCount;
}

int* ZString::instanceCounter()
{
    return &liveInstances;
}

ZString::~ZString()
{
    --liveInstances;
    delete[] buffer;
}

ZString& ZString::operator+=(const ZString& other)
{
    append(other);
    return *this;
}

ZString ZString::operator+(const ZString& other) const
{
    ZString result(*this);
    result.append(other);
    return result;
}

char& ZString::operator[](const int& index)
{
    // Checked only in builds with assertions on. The index byteCount is out of range even after
    // nullTerminate(), and the reference lasts only until the buffer is replaced.
    assert(index >= 0 && index < byteCount);
    return buffer[index];
}

const char& ZString::operator[](const int& index) const
{
    assert(index >= 0 && index < byteCount);
    return buffer[index];
}

bool ZString::operator==(const ZString& other) const
{
    return equals(other);
}

bool ZString::operator!=(const ZString& other) const
{
    return !equals(other);
}

bool ZString::operator>(const ZString& other) const
{
    return compareBytes(buffer, byteCount, other.buffer, other.byteCount) > 0;
}

bool ZString::operator<(const ZString& other) const
{
    return compareBytes(buffer, byteCount, other.buffer, other.byteCount) < 0;
}

bool ZString::operator>=(const ZString& other) const
{
    return *this > other || *this == other;
}

bool ZString::operator<=(const ZString& other) const
{
    return *this < other || *this == other;
}

// Writes the full length with each NUL shown as a space, whereas writeTo() stops at the first NUL.
void ZString::printTo(std::ostream& stream) const
{
    for (int i = 0; i < byteCount; ++i)
        stream.put(buffer[i] == '\0' ? ' ' : buffer[i]);
}

bool ZString::isEmpty() const
{
    return byteCount == 0;
}

ZString ZString::mid(const int& from, const int& to) const
{
    // Out-of-range indexes are a caller's mistake; clamp rather than read
    // outside the buffer.
    const int start = std::clamp(from, 0, byteCount);
    // The end is exclusive and never before the start: mid(1, 3) of "hello" is "el", and mid(3, 1)
    // is empty.
    const int end = std::clamp(to, start, byteCount);
    return ZString(buffer + start, end - start);
}

ZString& ZString::operator=(const char* text)
{
    // Copy first: `text` may be this object's own c_str().
    const int length = textLength(text);
    char* copy = new char[length];
    if (length > 0)
        std::memcpy(copy, text, length);
    adopt(copy, length);
    return *this;
}

ZString& ZString::operator=(const ZString& other)
{
    if (this == &other)
        return *this;
    // Allocating before adopt() keeps the old content intact if new throws.
    char* copy = new char[other.byteCount];
    if (other.byteCount > 0)
        std::memcpy(copy, other.buffer, other.byteCount);
    adopt(copy, other.byteCount);
    return *this;
}

void ZString::append(const ZString& other)
{
    // Compares by subtraction, because adding the two lengths first could overflow an int.
    if (other.byteCount > INT_MAX - byteCount)
        throw std::length_error("ZString: result too long");
    const int total = byteCount + other.byteCount;
    char* joined = new char[total];
    if (byteCount > 0)
        std::memcpy(joined, buffer, byteCount);
    // `other` may be this object: its buffer is still the old one here.
    if (other.byteCount > 0)
        std::memcpy(joined + byteCount, other.buffer, other.byteCount);
    adopt(joined, total);
}

ZString& ZString::operator<<(const ZString& other)
{
    append(other);
    return *this;
}

void ZString::reverse()
{
    // Reverses single bytes, so a multi-byte UTF-8 character does not survive as such.
    std::reverse(buffer, buffer + byteCount);
}

bool ZString::equals(const ZString& other) const
{
    return byteCount == other.byteCount && (byteCount == 0 || std::memcmp(buffer, other.buffer, byteCount) == 0);
}

ZString& ZString::nullTerminate()
{
    // The extra byte is not counted in byteCount, so length and comparisons stay the same. Each
    // call allocates a new array, which invalidates pointers from earlier data() or c_str() calls.
    char* terminated = new char[byteCount + 1];
    if (byteCount > 0)
        std::memcpy(terminated, buffer, byteCount);
    terminated[byteCount] = '\0';
    adopt(terminated, byteCount);
    return *this;
}

void ZString::toUpper()
{
    // Changes ASCII letters only, whatever the locale; bytes from 0x80 up stay as they are.
    for (int i = 0; i < byteCount; ++i) {
        if (buffer[i] >= 'a' && buffer[i] <= 'z')
            buffer[i] = static_cast<char>(buffer[i] - 'a' + 'A');
    }
}

void ZString::toLower()
{
    for (int i = 0; i < byteCount; ++i) {
        if (buffer[i] >= 'A' && buffer[i] <= 'Z')
            buffer[i] = static_cast<char>(buffer[i] - 'A' + 'a');
    }
}

char* ZString::data()
{
    // The bytes end without a terminator unless nullTerminate() was the last call to replace the
    // buffer; use length() with this pointer.
    return buffer;
}

const char* ZString::data() const
{
    return buffer;
}

namespace {

// The message of a failed save: what failed, the file and the system's
// reason.
const char* saveFailure(const char* what, const ZTools::FileReplacement& file)
{
    return failureWithReason(what, QFile::encodeName(file.fileName()), file.errorString());
}

} // namespace

void ZString::save(const char* path)
{
    // The old file stays until every byte of the new one is on the disk.
    ZTools::FileReplacement file(path ? nameOf(path, kCannotCreate) : QString());
    if (!path)
        throw kCannotCreate;
    if (!file.open())
        throw saveFailure(kCannotCreate, file);
    // commit() runs only after a complete write, so a failed write never reaches the step that
    // finishes the replacement.
    if (!file.write(buffer, byteCount) || !file.commit())
        throw saveFailure(kCannotWrite, file);
}

void ZString::save(ZString& path)
{
    // data() alone has no terminator to mark the end of the path, so one is added; this replaces
    // the buffer of the caller's string.
    path.nullTerminate();
    save(path.data());
}

void ZString::writeTo(std::ostream& stream) const
{
    // Output stops before the first NUL, or at byteCount if there is none, so no terminator is
    // needed.
    const void* nul = std::memchr(buffer, '\0', byteCount);
    const int count = nul ? static_cast<int>(static_cast<const char*>(nul) - buffer) : byteCount;
    stream.write(buffer, count);
}

void ZString::load(const char* path)
{
    long size = 0;
    {
        // This stream only measures the file. The inner scope closes it before loadPart() opens
        // the file again.
        File file = openForReading(path);
        if (std::fseek(file.get(), 0, SEEK_END) != 0)
            throw kCannotRead;
        size = std::ftell(file.get());
    }
    if (size < 0)
        throw kCannotRead;
    // long can be wider than int, and the length of a string is an int.
    if (size > INT_MAX)
        throw kTooLarge;
    loadPart(path, 0, static_cast<int>(size));
}

void ZString::load(ZString& path)
{
    path.nullTerminate();
    load(path.data());
}

void ZString::loadPart(const char* path, const int& offset, const int& count)
{
    File file = openForReading(path);
    // Seeking beyond the end of a file succeeds, so such an offset is no error and gives only
    // zeros.
    if (offset < 0 || std::fseek(file.get(), offset, SEEK_SET) != 0)
        throw kCannotRead;
    const int length = std::max(count, 0);
    // Zero-initialised: a file shorter than offset + count leaves zeros.
    std::unique_ptr<char[]> part(new char[length]());
    if (length > 0) {
        // A short read is accepted and only a stream error counts as failure. Reading 4 bytes at
        // offset 8 of a 10-byte file gives 2 bytes and 2 zeros.
        std::fread(part.get(), 1, length, file.get());
        if (std::ferror(file.get()))
            throw kCannotRead;
    }
    // The old content is replaced only here, so a failure above leaves the string unchanged.
    adopt(part.release(), length);
}

// Not const, because it replaces the buffer on each call: a pointer from an earlier call is dead
// after the next one. Embedded NUL bytes still end the text early for C functions.
const char* ZString::c_str()
{
    nullTerminate();
    return buffer;
}

int ZString::find(const ZString& needle, const int& from) const
{
    const int start = std::max(from, 0);
    if (start >= byteCount)
        return -1;
    if (needle.byteCount == 0)
        return start;
    // Last position where the needle still fits; it is negative for a needle longer than the
    // string, and the loop is then skipped. Searching "ananas" for "na" from 2 tries 2 and 3 and
    // returns 3.
    const int last = byteCount - needle.byteCount;
    for (int i = start; i <= last; ++i) {
        if (std::memcmp(buffer + i, needle.buffer, needle.byteCount) == 0)
            return i;
    }
    return -1;
}

int ZString::length() const
{
    return byteCount;
}

ZString ZString::defaultKey() const
{
    return ZString("3f6c2a91-7d4e-4b08-a5c3-e19b7f20d64a");
}

ZString ZString::keyWithId() const
{
    ZString key = defaultKey();
    // The id follows in decimal without a separator. A copy has its own id, so its key can differ
    // from that of the original.
    key.append(ZString(std::to_string(instanceId).c_str()));
    return key;
}

ZString ZString::className() const
{
    return ZString("ZString");
}

int ZString::instanceCount()
{
    // Temporaries and copies count too, for as long as they live.
    return *instanceCounter();
}
