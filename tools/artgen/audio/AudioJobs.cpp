// Registers this family's generator jobs (being written; empty until its recipes land).
#include "core/Job.h"

namespace artgen {

void addAudioJobs(JobList&, const Context&) {}

}  // namespace artgen

namespace artgen {
bool decodeSound(const fs::path&, double&) { return false; }
}  // namespace artgen
