#pragma once

// Inside the platform layer only: telling assistive technology that an
// object's name changed.

#include <QAccessibleInterface>

// Announces a new accessible name so that a screen reader can speak it
// from the announcement alone, as it does for the object that has the
// focus. Qt before 6.5 sends, on Linux, a reference to the object where
// the new name belongs, which a screen reader cannot speak (and takes the
// next change for no change at all); there the announcement is sent on
// the toolkit's own accessibility connection with the name in it, and
// otherwise through the toolkit as usual.
class AccessibleNameChange {
  public:
    static void Announce(QAccessibleInterface* object);
};
