// Registers this family's generator jobs (being written; empty until its recipes land).
#include "core/Job.h"

namespace artgen {

void addMonkeyJobs(JobList&, const Context&) {}

}  // namespace artgen
