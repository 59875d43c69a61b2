// Report files joined into one store of lines: the periodic drivers, the
// combined report card by card and the sales search all gather this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace plat {
class TLines;
class TStringList;
}

namespace kw::raport {

class PostepPetli;

// Every file of the list, in order, appended to `zebrane`, with room made for
// them all at once; the start lines of the daily reports are noted into
// `poczatki` while each file is fresh in the cache. False when the user
// stopped it. A file that cannot be read, one past the load limit included,
// raises ENieczytelnaKarta naming it; so does a list whose lines need more
// memory than the machine can give ("Brak pamięci." with the first and last
// file), before anything is read.
// `dalszeRaporty`: daily reports that later calls will append (a store joined
// card by card). Room is made for them now too, at this list's mean file size
// with a margin, so the store is not moved at every card; room never used
// costs address space only. `poczatkiPlikow`, when given, gets the line each
// file begins at.
bool DolaczPliki(const plat::TStringList& lista, plat::TLines& zebrane, std::vector<int>& poczatki,
                 PostepPetli& postep, bool krokPoPliku = false, std::size_t dalszeRaporty = 0,
                 std::vector<int>* poczatkiPlikow = nullptr);

// The bytes the machine can still give: available memory and free swap
// (nullopt when that cannot be read; nothing is checked then).
std::optional<std::uint64_t> PamiecDoDyspozycji();
// Replaces where PamiecDoDyspozycji looks (tests); an empty function puts the
// machine's own figure back.
void UstawPamiecDoDyspozycji(std::function<std::optional<std::uint64_t>()> zrodlo);

}  // namespace kw::raport
