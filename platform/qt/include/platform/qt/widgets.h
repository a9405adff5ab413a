// The Qt widget behind a control or form, for tests that drive it with
// QTest or look at it with grab(), and for Qt-only helpers. The form's own
// code never needs it.
#pragma once

#include <QWidget>

#include "platform/forms.h"

namespace koyomi::platform::qt {

QWidget* Widget(const TControl& Control);

// How often the calendar asks its clock whether the day has changed, in
// milliseconds (a minute: today's mark moves within a minute of midnight).
inline constexpr int kTodayPollMs = 60'000;

}  // namespace koyomi::platform::qt
