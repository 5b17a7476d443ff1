// A test library without resources of its own that links one with
// resources: looking for its resources must not find those of the other.
#include "win/types.h"

PCL_EXPORT int restest_answer(void);

PCL_EXPORT int resdep_value(void) { return restest_answer() + 1; }
