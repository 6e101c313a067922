#pragma once

#include <string>

#include "book/PageList.h"

// Appends the pages found below `folder` to `pages` by the page rule
// (PageRule.h), depth first: each folder's book folders, in natural order,
// before its own page files, also in natural order. Only real folders and
// regular files count: symbolic links are neither followed nor taken. An
// empty folder string, or a folder that cannot be read, adds nothing. The
// list is never cleared here.
void CollectPages(PageList& pages, const std::string& folder);

// Takes out the pages whose files are empty. A failed extractor leaves an
// empty file behind for an entry it could not unpack (one it cannot decrypt,
// say): that is no page of the book.
void DropEmptyPages(PageList& pages);
