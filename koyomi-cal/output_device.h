// The writing half of koyomi-cal's output, one definition per platform.
#pragma once

#include <string_view>

#include "output.h"

namespace koyomi::cal {

class TOutputDevice {
 public:
  TOutputDevice();
  ~TOutputDevice();
  TOutputDevice(const TOutputDevice&) = delete;
  TOutputDevice& operator=(const TOutputDevice&) = delete;

  // Writes all of Bytes; 0, or the errno value of the failure.
  int Write(std::string_view Bytes);

 private:
  struct TState;
  std::unique_ptr<TState> Own;
};

}  // namespace koyomi::cal
