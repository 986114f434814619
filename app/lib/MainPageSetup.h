#pragma once

namespace QZMusic {
class BassCleforaMainPage;
}

// Makes the bass page the program's window: the makers' other bass
// applications, "More Apps" and then the bass shop in its More menu, the
// minimum size and the title.
void setUpMainPage(QZMusic::BassCleforaMainPage& page);
