#pragma once
// Compiled GNU gettext catalogs (.mo files, as msgfmt writes them). The game reads them itself
// because the browser build has no gettext library; only what a catalog of plain texts needs is
// read: contexts come through as "context\x04text", plural forms are not used.
#include <string>

#include "host/texts.h"

namespace host {

/// The source-to-translation pairs of a .mo file's bytes (either byte order). False with `error` set
/// when the bytes are not a catalog, a string lies outside them or the strings overlap (more bytes of
/// strings than the file holds); nothing in the bytes is trusted, and reading costs memory and time in
/// proportion to their size.
/// The header entry (the empty source) and empty translations are left out.
bool parseMo(const std::string& bytes, Catalog& out, std::string& error);

}  // namespace host
