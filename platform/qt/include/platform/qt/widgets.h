// The Qt widget behind a control or form, for tests that drive it with
// QTest or look at it with grab(), and for Qt-only helpers. The form's own
// code never needs it.
#pragma once

#include <QWidget>

#include "platform/forms.h"

namespace koyomi::platform::qt {

QWidget* Widget(const TControl& Control);

}  // namespace koyomi::platform::qt
