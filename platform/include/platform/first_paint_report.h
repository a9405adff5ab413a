// Start-up measurement for the benchmark: with KOYOMI_FIRST_PAINT_REPORT
// set in the environment, the program prints the CPU time and the peak
// resident memory it has used by the time Form is first painted, then quits.
// Without the variable nothing is installed. The face defines it.
#pragma once

#include "platform/forms.h"

namespace koyomi::platform {

void ReportFirstPaintIfAsked(TForm& Form);

}  // namespace koyomi::platform
