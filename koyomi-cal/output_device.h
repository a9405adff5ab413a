// The writing half of koyomi-cal's output, one definition per platform.
#pragma once

#include <string_view>

#include "output.h"

namespace koyomi::cal {

class OutputDevice {
 public:
  OutputDevice();
  ~OutputDevice();
  OutputDevice(const OutputDevice&) = delete;
  OutputDevice& operator=(const OutputDevice&) = delete;

  // Writes all of Bytes; 0, or the errno value of the failure.
  int Write(std::string_view Bytes);

 private:
  struct State;
  std::unique_ptr<State> Own;
};

}  // namespace koyomi::cal
