#pragma once

#include <QCursor>

namespace QZWidgets {

// The application override cursor as the drawing and cropping widgets use
// it: at most one override of theirs stands at a time, so entering,
// leaving, grabbing and closing any number of times never piles them up.
class OverrideCursor
{
public:
    // Replaces the override this class set, or sets one.
    static void set(const QCursor& cursor);
    // Takes this class's override away; nothing when none stands.
    static void release();
    static bool isSet();
};

} // namespace QZWidgets
