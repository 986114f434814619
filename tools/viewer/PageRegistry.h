#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace Viewer {

// One page of the library family as the viewer opens it: a name to ask for
// it by ("bass-note-finder"), a line saying what it is, and how to make it.
struct Page
{
    QString name;
    QString description;
    std::function<QWidget*()> make; // a top-level widget, owned by the caller
};

// Every page the viewer can open. Each family of pages registers itself in
// its own source file in tools/viewer/ (the folder is globbed), so adding
// pages never touches another family's file:
//
//     BC_VIEWER_PAGES(NoteFinderPages)
//     {
//         registry.add("bass-note-finder", "The bass note trainer's page",
//                      [] { return new QZMusic::BassCleforaMainPage; });
//     }
class PageRegistry
{
public:
    using FamilyFunction = void (*)(PageRegistry&);

    static PageRegistry& instance();
    static bool addFamily(FamilyFunction family);

    void add(const QString& name, const QString& description, std::function<QWidget*()> make);
    // By name, sorted; the families are registered on first use.
    QList<Page> pages();
    const Page* find(const QString& name);

private:
    void registerFamilies();

    QList<FamilyFunction> m_families;
    QList<Page> m_pages;
    bool m_registered = false;
};

} // namespace Viewer

#define BC_VIEWER_PAGES(Family) \
    static void Family(Viewer::PageRegistry& registry); \
    [[maybe_unused]] static const bool Family##Added = Viewer::PageRegistry::addFamily(&Family); \
    static void Family(Viewer::PageRegistry& registry)
