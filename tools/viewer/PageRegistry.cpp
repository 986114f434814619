/*
 * Gathers the page families' functions during static initialisation and runs them once, at the
 * first lookup, into a list sorted by name.
 */
#include "PageRegistry.h"

#include <algorithm>

namespace Viewer {

PageRegistry& PageRegistry::instance()
{
    // Built on the first call, so it is ready whichever source file's static initialiser comes
    // first.
    static PageRegistry registry;
    return registry;
}

bool PageRegistry::addFamily(FamilyFunction family)
{
    instance().m_families.append(family);
    return true;
}

void PageRegistry::add(const QString& name, const QString& description, std::function<QWidget*()> make)
{
    m_pages.append({name, description, std::move(make)});
}

void PageRegistry::registerFamilies()
{
    if (m_registered)
        return;
    // Set before the families run, so a lookup made by one of them cannot start the registration
    // again.
    m_registered = true;
    // Families add their pages once the application object exists.
    for (FamilyFunction family : qAsConst(m_families))
        family(*this);
    std::sort(m_pages.begin(), m_pages.end(), [](const Page& a, const Page& b) { return a.name < b.name; });
}

QList<Page> PageRegistry::pages()
{
    registerFamilies();
    return m_pages;
}

const Page* PageRegistry::find(const QString& name)
{
    registerFamilies();
    // The result points into m_pages, so a later add() can leave it dangling.
    for (const Page& page : qAsConst(m_pages)) {
        if (page.name == name)
            return &page;
    }
    return nullptr;
}

} // namespace Viewer
