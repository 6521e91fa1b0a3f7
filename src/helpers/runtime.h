#pragma once
// What every program reaches below it: the machine and the resident services.
#include "machine/machine.h"
#include "resident/resident.h"

namespace qb::helpers {

struct Runtime {
  machine::Machine& machine;
  resident::Resident& resident;
};

}  // namespace qb::helpers
