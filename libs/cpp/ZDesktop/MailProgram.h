#pragma once

// Whether the desktop has a program for "mailto:" links. Read from the
// freedesktop.org MIME associations (mimeapps.list and mimeinfo.cache in
// the configuration and applications folders): a handler counts only when
// its desktop entry exists. Without one, opening a mail link shows nothing.
class MailProgram
{
public:
    static bool isAvailable();
};
