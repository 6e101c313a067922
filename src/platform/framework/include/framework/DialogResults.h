#pragma once

// What a message box or a modal dialog answers, in the numbering the
// program's calls are written in. A dialog's OK and Cancel buttons carry the
// same numbers as their control ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
