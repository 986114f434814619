#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <atomic>
#include <functional>
#include <sched.h>
#include <thread>
#include <utility>
#include <vector>

namespace BcTest {

// The work of a data-driven test's rows, done on every core at once the
// first time a row asks for its result; each row then only checks what
// was found, and still passes or fails on its own. For rows that decode
// or analyse a file each: the work must not touch QTest or shared state.
template<typename Result>
class RowsAhead
{
public:
    // Called from the _data function, once per row.
    void add(const QString& tag, std::function<Result()> work) { m_pending.emplace_back(tag, std::move(work)); }

    const Result& result(const QString& tag)
    {
        if (!m_pending.empty())
            runPending();
        return m_results[tag];
    }

private:
    void runPending()
    {
        std::vector<Result> found(m_pending.size());
        std::atomic<size_t> next{0};
        auto worker = [&] {
            for (size_t i = next++; i < m_pending.size(); i = next++)
                found[i] = m_pending[i].second();
        };
        const size_t threads = std::min<size_t>(m_pending.size(), coresToUse());
        std::vector<std::thread> pool;
        for (size_t i = 1; i < threads; ++i)
            pool.emplace_back(worker);
        worker();
        for (std::thread& thread : pool)
            thread.join();
        for (size_t i = 0; i < m_pending.size(); ++i)
            m_results.insert(m_pending[i].first, std::move(found[i]));
        m_pending.clear();
    }

    // The cores this process may run on, not the machine's: a run pinned
    // to two cores gains nothing from more threads, and each of them may
    // start programs, whose forks cost more the more threads there are.
    static size_t coresToUse()
    {
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof(set), &set) == 0)
            return std::max(1, CPU_COUNT(&set));
        return std::max(1u, std::thread::hardware_concurrency());
    }

    std::vector<std::pair<QString, std::function<Result()>>> m_pending;
    QHash<QString, Result> m_results;
};

} // namespace BcTest
