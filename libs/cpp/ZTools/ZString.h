#pragma once

#include <iosfwd>

// A byte string with an explicit length: no terminator is kept unless one is
// asked for (nullTerminate, c_str), so it holds any bytes, NUL included.
// Copies are deep. Every live instance is counted; each object remembers the
// count at the moment it was made (its instance id).
//
// The file operations throw a plain const char* message on failure and leave
// the content as it was: "can not open the file", "can not create the file",
// "can not write the file", "can not read the file", "the file is too large".
// A failed save goes on with the file and the system's reason ("can not
// write the file /x: No space left on device"), valid until the next failed
// save on the same thread.
class ZString
{
public:
    ZString(const char* text);
    ZString(const ZString& other);

    virtual int* instanceCounter();
    virtual ~ZString();

    virtual ZString& operator+=(const ZString& other);
    virtual ZString operator+(const ZString& other) const;
    virtual char& operator[](const int& index);
    virtual const char& operator[](const int& index) const;
    virtual bool operator==(const ZString& other) const;
    virtual bool operator!=(const ZString& other) const;
    virtual bool operator>(const ZString& other) const;
    virtual bool operator<(const ZString& other) const;
    virtual bool operator>=(const ZString& other) const;
    virtual bool operator<=(const ZString& other) const;

    // Writes the content with every NUL byte shown as a blank.
    virtual void printTo(std::ostream& stream) const;
    virtual bool isEmpty() const;
    // Bytes from `from` up to, not including, `to`.
    virtual ZString mid(const int& from, const int& to) const;

    virtual ZString& operator=(const char* text);
    virtual ZString& operator=(const ZString& other);
    virtual void append(const ZString& other);
    virtual ZString& operator<<(const ZString& other);
    virtual void reverse();
    virtual bool equals(const ZString& other) const;
    // Keeps the length but puts a NUL behind the content.
    virtual ZString& nullTerminate();
    virtual void toUpper();
    virtual void toLower();
    virtual char* data();
    virtual const char* data() const;

    virtual void save(const char* path);
    virtual void save(ZString& path);
    // Writes the content up to its first NUL byte.
    virtual void writeTo(std::ostream& stream) const;
    virtual void load(const char* path);
    virtual void load(ZString& path);
    // Replaces the content by `count` bytes of the file from `offset` on;
    // bytes past the end of the file read as 0.
    virtual void loadPart(const char* path, const int& offset, const int& count);
    virtual const char* c_str();
    // First index at or after `from` where `needle` starts, or -1. An empty
    // needle is found at `from` itself while `from` lies inside the string.
    virtual int find(const ZString& needle, const int& from) const;
    virtual int length() const;

    virtual ZString defaultKey() const;
    virtual ZString keyWithId() const;
    virtual ZString className() const;
    virtual int instanceCount();

protected:
    // `size` bytes copied from `bytes`, or zeros when `bytes` is null.
    ZString(const char* bytes, int size);

    int instanceId;
    char* buffer;
    int byteCount;

private:
    void registerInstance();
    void adopt(char* newBuffer, int newCount);

    static int liveInstances;
};
