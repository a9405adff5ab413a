// A face that shows nothing and answers nothing: the base of the tests'
// fakes, which override only what they record or answer.
#pragma once

#include <optional>
#include <vector>

#include "control/calendar_control.h"

namespace koyomi {

class TQuietFace : public TCalendarFace {
 public:
  void Repaint() override {}
  void SettleLater() override {}
  void StartTimer(TTimer, int) override {}
  void StopTimer(TTimer) override {}
  void TakeFocus() override {}
  void ShowTip(const TTip&) override {}
  void HideTip() override {}
  std::optional<int> ShowMenu(const std::vector<TMenuItem>&, TPoint) override {
    return std::nullopt;
  }
  bool ReaderListening() const override { return false; }
  void Announce(const TAnnouncement&) override {}
};

}  // namespace koyomi
