#pragma once

// The x87 control word: the precision and the rounding of every long double operation of
// the thread that reads it. Each thread has its own, so a thread that computes a report must
// hold the same as the thread whose results it stands in for.

#include <fpu_control.h>

#include "calc/extended.h"

namespace velunor::cli {

using velunor::X87ControlWord;

inline void SetX87ControlWord(fpu_control_t word) { _FPU_SETCW(word); }

}  // namespace velunor::cli
