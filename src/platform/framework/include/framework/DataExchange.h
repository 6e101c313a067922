#pragma once

#include <string>

class CDialogEx;

// One exchange between a dialog's controls and the variables its
// DoDataExchange binds to them: into the controls, or back out of them
// (`saveAndValidate`). A binding that fails marks the whole exchange failed.
struct DataExchange {
    CDialogEx* dialog = nullptr;
    bool saveAndValidate = false;
    bool failed = false;
};

// Binds a UTF-8 string to the text of a control: an edit's contents, a
// static's or a button's text. A dialog with no control of that id fails
// the exchange and leaves the string as it was.
void DDX_Text(DataExchange& exchange, int controlId, std::string& value);
