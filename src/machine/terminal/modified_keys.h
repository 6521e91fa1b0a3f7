#pragma once
// The modified keys (Ctrl-Left, Ctrl-Right, Ctrl-End, Alt-F10) have no fixed key codes in
// the terminal library: their codes come from the terminal description, under the
// capability names kLFT5, kRIT5, kEND5 and kf58, and differ between terminal types.
#include "machine/terminal/key_decoder.h"

namespace qb::machine {

// Finds the codes of the modified keys on the running terminal and teaches them to the
// decoder. Sequences the description lacks but common terminals send (xterm, tmux,
// rxvt) are defined as keys of our own. Needs the terminal library started.
void learn_modified_keys(KeyDecoder& decoder);

}  // namespace qb::machine
