// Registers this family's generator jobs (being written; empty until its recipes land).
#include "core/Job.h"

namespace artgen {

void addPieceJobs(JobList&, const Context&) {}

}  // namespace artgen

namespace artgen {
void checkPieces(const fs::path&, std::vector<std::string>&) {}
}  // namespace artgen
