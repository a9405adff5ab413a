// The Qt face's side of a control: the widget that shows it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/forms.h"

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

}  // namespace qt
}  // namespace koyomi::platform
