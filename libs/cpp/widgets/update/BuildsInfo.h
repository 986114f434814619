#pragma once

#include <QDate>
#include <QString>

namespace QZWidgets {

// The update service's builds information: items "key:value" separated by
// ";", for example "build:1.9.0;date:2030-01-31;windows:00_90". "build" is
// the published version as shown to the user, "date" its publication date
// (yyyy-MM-dd) and "windows" the oldest system code it runs on, or "all".
class BuildsInfo
{
public:
    // A reply is a few hundred bytes; anything past this is no reply of the
    // service and is not even read.
    static constexpr int MaximumReplySize = 4096;

    // Reads a reply for a machine whose system code is `osCode`. A reply
    // that holds no "build:" at all, or is longer than a reply can be, is
    // not read further.
    static BuildsInfo parse(const QString& reply, const QString& osCode);

    // Whether the raw reply held "build:" anywhere.
    bool hasBuildMarker() const { return buildMarker; }
    // Whether a "build" item was read, and the value of the last one. A
    // reply without one (an empty body, a web page) is no builds
    // information at all.
    bool hasBuild() const { return buildItem; }
    QString build() const { return buildText; }
    // The last "date" item; invalid when there is none or it does not parse.
    QDate date() const { return published; }

    // A named build for this machine published after `buildDate`.
    bool isNewerThan(const QDate& buildDate) const;

private:
    bool buildMarker = false;
    bool buildItem = false;
    QString buildText;
    QDate published;
    bool qualifies = false;
};

} // namespace QZWidgets
