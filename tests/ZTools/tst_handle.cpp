/*
 * Checks the reference counting of Handle, its behaviour when empty and the message carried by
 * Error. The test objects add to a shared counter in their destructors, so a test can tell exactly
 * when the last handle let go. That counter is set back before each test, and the expected numbers
 * count from there.
 */
#include "ZTools/Error.h"
#include "ZTools/Handle.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

using ZTools::Error;
using ZTools::Handle;

namespace {

int deletions = 0;

struct Tracked
{
    explicit Tracked(int v = 0)
        : value(v)
    {
    }
    // Also runs after a derived destructor, so a Derived object adds one here as well as setting
    // its flag.
    virtual ~Tracked() { ++deletions; }
    int value;
};

// Deleted through the base's virtual destructor.
struct Derived : Tracked
{
    explicit Derived(bool* flag)
        : flag(flag)
    {
    }
    ~Derived() override { *flag = true; }
    bool* flag;
};

// Holds a handle to its own type, so destroying one node can release the next.
struct Node
{
    virtual ~Node() { ++deletions; }
    Handle<Node> next;
};

QByteArray messageOf(const Error& error)
{
    const ZString text = error.message();
    // The bytes are copied by length, so the result outlives the local string.
    return QByteArray(text.data(), text.length());
}

} // namespace

class TestHandle : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row.
    void init() { deletions = 0; }

    void copiesShareOneObject_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("original first") << QList<int>{0, 1, 2};
        QTest::newRow("original last") << QList<int>{2, 1, 0};
        QTest::newRow("original in between") << QList<int>{1, 0, 2};
    }

    void copiesShareOneObject()
    {
        QFETCH(QList<int>, order);
        // The handles themselves live on the heap so that they can be destroyed in the order of
        // the row.
        auto* original = new Handle<Tracked>(new Tracked(7));
        auto* first = new Handle<Tracked>(*original);
        auto* second = new Handle<Tracked>(*first);
        QCOMPARE(original->count(), 3);
        QCOMPARE(second->count(), 3);
        QCOMPARE((*second)->value, 7);
        (*first)->value = 8;
        QCOMPARE((*original)->value, 8);

        Handle<Tracked>* handles[] = {original, first, second};
        for (int i = 0; i < 3; ++i) {
            delete handles[order.at(i)];
            // The object must survive the first two deletions and go with the third, whichever
            // handle that is.
            QCOMPARE(deletions, i == 2 ? 1 : 0);
        }
    }

    void selfAssignmentKeepsCount()
    {
        Handle<Tracked> a(new Tracked);
        Handle<Tracked> b(a);
        Handle<Tracked>& alias = a;
        a = alias;
        QCOMPARE(a.count(), 2);
        // Taking and releasing the same block must cancel out, leaving the count at 2.
        a = b; // same block through another handle
        QCOMPARE(a.count(), 2);
        QCOMPARE(deletions, 0);
    }

    void assignmentReleasesTheOldBlock()
    {
        Handle<Tracked> a(new Tracked(1));
        Handle<Tracked> b(new Tracked(2));
        // The old block of a had one owner, so it is deleted at once, while the block of b goes
        // from 1 to 2.
        a = b;
        QCOMPARE(deletions, 1);
        QCOMPARE(b.count(), 2);
        QCOMPARE(a->value, 2);

        Handle<Tracked> empty;
        // Assigning an empty handle only releases: the shared block drops from 2 to 1 and lives
        // until b lets go too.
        a = empty;
        QVERIFY(a.isNull());
        QCOMPARE(a.count(), 0);
        QCOMPARE(b.count(), 1);
        QCOMPARE(deletions, 1);
        b = empty;
        QCOMPARE(deletions, 2);

        Handle<Tracked> copyOfEmpty(empty);
        QVERIFY(copyOfEmpty.isNull());
    }

    void assignmentFromInsideTheReleasedObject()
    {
        // The source lives in the object the target lets go of.
        Handle<Node> head(new Node);
        head->next = Handle<Node>(new Node);
        // The new block has to be taken before the old one is released. The second node then goes
        // from 1 to 2 owners, and back to 1 when the first node dies with its next member.
        // Releasing first would destroy the source before it was read.
        head = head->next;
        QCOMPARE(deletions, 1);
        QCOMPARE(head.count(), 1);
        QVERIFY(head->next.isNull());
    }

    void deletesThroughTheVirtualDestructor()
    {
        bool derivedGone = false;
        {
            Handle<Tracked> h(new Derived(&derivedGone));
        }
        QVERIFY(derivedGone);
        QCOMPARE(deletions, 1);
    }

    void emptyHandleThrows()
    {
        Handle<Tracked> empty;
        const Handle<Tracked> constEmpty;
        QVERIFY(empty.isNull());
        // One call for each overload of the arrow operator, non-const and const.
        const std::function<void()> derefs[] = {
            [&] { empty->value = 1; },
            [&] { (void)constEmpty->value; },
        };
        for (const auto& deref : derefs) {
            // Without this flag, a dereference that did not throw would pass unnoticed.
            bool thrown = false;
            try {
                deref();
            } catch (const Error& error) {
                thrown = true;
                QCOMPARE(messageOf(error), QByteArray("Null handle"));
            }
            QVERIFY(thrown);
        }
    }

    void nullPointerHandleIsNotEmpty()
    {
        // A handle made from a null pointer still owns a counted block, unlike a
        // default-constructed one, whose count is 0. It therefore returns the null pointer and
        // does not throw.
        Handle<Tracked> h(nullptr);
        QVERIFY(!h.isNull());
        QCOMPARE(h.count(), 1);
        QVERIFY(h.operator->() == nullptr);
        const Handle<Tracked>& constant = h;
        QVERIFY(constant.operator->() == nullptr);
    }

    void errorCarriesItsMessage()
    {
        try {
            // Catching by value copies the error, and a second copy follows, so the message has to
            // survive copying.
            throw Error("broken");
        } catch (Error error) {
            QCOMPARE(messageOf(error), QByteArray("broken"));
            const Error copy(error);
            QCOMPARE(messageOf(copy), QByteArray("broken"));
        }
    }
};

BC_TEST_CORE_MAIN(TestHandle)
#include "tst_handle.moc"
