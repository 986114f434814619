/*
 * Keeps one constant table of instrument kinds and hands out references and pointers into it, by
 * id, by key or as a list. The table is built on first use and never changes afterwards, so what
 * callers receive stays valid and needs no freeing.
 */
#include "QZMusicCore/instruments/InstrumentKind.h"

namespace QZMusic {

namespace {

const QVector<InstrumentKind>& kinds()
{
    using I = InstrumentId;
    // In InstrumentId order; the keys are the words stored settings and
    // callers already use, so they never change.
    static const QVector<InstrumentKind> all = {
        {I::BassGuitar, QStringLiteral("bass"), QStringLiteral("Bass Guitar")},
        {I::Guitar, QStringLiteral("guitar"), QStringLiteral("Guitar")},
        {I::Ukulele, QStringLiteral("ukulele"), QStringLiteral("Ukulele")},
        {I::Violin, QStringLiteral("violin"), QStringLiteral("Violin")},
        {I::Viola, QStringLiteral("viola"), QStringLiteral("Viola")},
        {I::Cello, QStringLiteral("cello"), QStringLiteral("Cello")},
        {I::DoubleBass, QStringLiteral("doublebass"), QStringLiteral("Double Bass")},
        {I::Mandolin, QStringLiteral("mandolin"), QStringLiteral("Mandolin")},
        {I::Banjo, QStringLiteral("banjo"), QStringLiteral("Banjo")},
        {I::Balalaika, QStringLiteral("balalaika"), QStringLiteral("Balalaika")},
        {I::Dombra, QStringLiteral("dombra"), QStringLiteral("Dombra")},
        {I::Piano, QStringLiteral("piano"), QStringLiteral("Piano")},
    };
    return all;
}

} // namespace

const InstrumentKind& InstrumentKind::get(InstrumentId id)
{
    // The id is used directly as the row index, so a new kind must be added at the same place in
    // the enum and the table; Violin, the fourth row, needs the value 3.
    return kinds().at(int(id));
}

const InstrumentKind* InstrumentKind::find(const QString& key)
{
    for (const InstrumentKind& kind : kinds()) {
        if (key.compare(kind.key, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

const QVector<const InstrumentKind*>& InstrumentKind::all()
{
    // The lambda runs once, on the first call; the pointers refer to the table's own rows, so they
    // equal those that find returns.
    static const QVector<const InstrumentKind*> pointers = [] {
        QVector<const InstrumentKind*> list;
        for (const InstrumentKind& kind : kinds())
            list.append(&kind);
        return list;
    }();
    return pointers;
}

} // namespace QZMusic
