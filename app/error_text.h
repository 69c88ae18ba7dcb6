#pragma once

// The texts of the error boxes, as pure functions.

#include <QString>
#include <QtGlobal>

namespace app {

// The default error handler's text: the message, with a full stop appended when the message is
// not empty and its last character's code lies above that of the full stop (46).
QString errorBoxText(const QString& message);

// The last-resort box's two lines: "Exception <class> in module <module> at <address>." and the
// message, with a full stop appended when it is not empty and does not already end in one.
QString lastResortText(const QString& className, const QString& module, quintptr address,
                       const QString& message);

}  // namespace app
