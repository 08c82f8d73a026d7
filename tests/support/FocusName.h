#pragma once

// Which control a keyboard walk has reached.

#include <QString>

namespace testsupport {

// The widget that has the keyboard focus, by its object name, or by its class where it has none;
// empty when nothing has the focus.
QString focusedName();

} // namespace testsupport
