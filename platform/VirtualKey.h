// Windows virtual-key codes of Qt key events, for handlers that tell keys apart by those codes.
#pragma once

class QKeyEvent;

namespace platform {

// 13 for Return and Enter. A Latin letter A to Z gives its capital ('M' = 77) wherever the layout puts it;
// a letter of another alphabet gives the Latin letter of where its key stands (the Russian layout's "ь"
// key is 'M'), or its own code on a key that is no letter's; an event without a scan code is placed by
// the Russian layout. Any other key gives its Qt key code: the French layout's comma on the us M key is a
// comma.
int VirtualKeyCode(const QKeyEvent& key);

} // namespace platform
