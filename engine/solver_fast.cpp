// The exact solver's search for a processor with an instruction counting bits: this file alone is
// built for it (on x86, -mpopcnt), and solver.cpp calls it only where the processor has it.
#include "engine/exact.h"

namespace engine {

template struct Solving<true>;

}  // namespace engine
