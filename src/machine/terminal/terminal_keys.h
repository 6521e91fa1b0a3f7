#pragma once
// The keys whose codes come from the terminal description rather than fixed key codes of
// the terminal library: the modified keys (Ctrl-Left, Ctrl-Right, Ctrl-End, Alt-F10, under
// the capability names kLFT5, kRIT5, kEND5 and kf58) and the keys of the numeric keypad in
// its application mode (minus, plus, the digits, Enter, ...: xterm describes some as kpSUB,
// kpADD, ka1 ..., tmux and screen none). Their codes differ between terminal types.
#include "machine/terminal/key_decoder.h"

namespace qb::machine {

// Finds the codes of those keys on the running terminal and teaches them to the decoder.
// Sequences the description lacks but common terminals send (xterm, tmux, rxvt) are
// defined as keys of our own. Needs the terminal library started.
void learn_terminal_keys(KeyDecoder& decoder);

}  // namespace qb::machine
