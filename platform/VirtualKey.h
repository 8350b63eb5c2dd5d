// Windows virtual-key codes of Qt key events, for handlers that tell keys apart by those codes.
#pragma once

class QKeyEvent;

namespace platform {

// 13 for Return and Enter. A letter key gives its Latin capital ('M' = 77) under every layout: the
// layout's own letter under a Latin one, else the letter of where the key stands (the Russian layout's
// "ь" key is 'M'). Any other key gives its Qt key code.
int VirtualKeyCode(const QKeyEvent& key);

} // namespace platform
