// The Qt face's side of a control: the widget that shows it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/calendar_control.h"
#include "platform/forms.h"

class QMenu;
class QPainter;

namespace koyomi::platform {

struct TControl::TImpl {
  explicit TImpl(QWidget* W) : Widget(W) {}
  // Deletes the widget unless its parent already has.
  virtual ~TImpl() { delete Widget.data(); }
  QPointer<QWidget> Widget;
};

namespace qt {

// The widget a control of Owner lies in: its owner's, when that is a
// control, else none (a window of its own).
inline QWidget* ParentWidget(TComponent* Owner) {
  auto* Control = dynamic_cast<TControl*>(Owner);
  return Control ? Control->Impl().Widget.data() : nullptr;
}

// What the calendar's face draws with and how it fills its menus, for the
// face's other parts: the core's drawing on Painter, and Items as Menu's
// actions (each command in its action's data), its old ones gone.
void PaintWithCanvas(QPainter& Painter, const std::function<void(TCanvas&)>& Paint);
void FillNativeMenu(QMenu& Menu, const std::vector<TMenuItem>& Items);

// The bytes of the regular file at Path, read as the settings file is: at
// most its size limit, never waiting on a FIFO or a device; none when it
// cannot be read, Absent set when there is none.
std::optional<std::string> ReadSmallFile(const QString& Path, bool& Absent);

}  // namespace qt
}  // namespace koyomi::platform
