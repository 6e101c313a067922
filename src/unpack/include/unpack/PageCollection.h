#pragma once

#include <string>

#include "book/PageList.h"

// True when the part of the name after its last "." is "jpg" or "jpeg" in any
// mix of ASCII letter case. A name without "." is not a page, nor is a Mac's
// metadata file beside a picture ("._page1.jpg").
bool IsPageName(const std::string& name);

// Appends the pages found below `folder` to `pages`, depth first: each
// folder's subfolders (real folders whose name does not start with ".", other
// than a Mac's metadata folder "__MACOSX"), in
// natural order, before its own page files, also in natural order. Symbolic
// links are neither followed nor taken. An empty folder string, or a folder
// that cannot be read, adds nothing. The list is never cleared here.
void CollectPages(PageList& pages, const std::string& folder);

// Takes out the pages whose files are empty. A failed extractor leaves an
// empty file behind for an entry it could not unpack (one it cannot decrypt,
// say): that is no page of the book.
void DropEmptyPages(PageList& pages);
