// What every damaged-copy test needs: a snapshot of a card tree to prove it
// unchanged, and the ways a file is replaced by something that is not one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kwtest {

// The lines of a text of CR LF lines (a memo's text).
std::vector<std::string> Wiersze(const std::string& tekst);

// Every entry below a folder by its OS name: its kind, a link's target, a
// regular file's bytes (of one over 1 MiB, a sparse one, its size, its time of
// change and its first MiB). Nothing is opened but regular files.
std::map<std::string, std::string> Drzewo(const std::string& folder);

// Removes the names the temporary folder's own clean-up cannot handle.
void UsunObceNazwy(const std::string& folder);

// Replaces a file by what `czym` makes at its OS name.
void Zastap(const std::string& plik, const std::function<void(const std::string&)>& czym);
void Fifo(const std::string& n);
void DoZera(const std::string& n);

// Extends a file with a hole up to `rozmiar` bytes, its bytes kept at the start.
// False, the file as it was, where the file system cannot keep it sparse.
bool RozszerzRzadko(const std::string& plik, std::uint64_t rozmiar);

}  // namespace kwtest
